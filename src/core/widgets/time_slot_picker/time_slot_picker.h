#pragma once

#include "core/widgets/time_slot_picker/time_range.h"

#include <QAbstractButton>
#include <QList>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QVariantAnimation;

namespace quorvi {

class AppLocalizations;

/// One start time of the picker. Its object name is "time-slot-<minutes>".
class TimeSlotButton final : public QAbstractButton {
  Q_OBJECT
public:
  enum class State { free, conflicting, selected };

  TimeSlotButton(int minutes, const QString& label, State state, QWidget* parent = nullptr);
  ~TimeSlotButton() override;

  [[nodiscard]] int minutes() const { return minutes_; }
  [[nodiscard]] State state() const { return state_; }
  void setState(State state);

  /// The fill, border and label colours of a state.
  struct Colors {
    QColor fill;
    QColor border;
    QColor label;
  };
  [[nodiscard]] static Colors colorsFor(State state);
  /// The colours drawn now (mid-animation, a blend).
  [[nodiscard]] Colors currentColors() const;

  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kAnimationMs = 200;
  static constexpr int kRadius = 12;
  static constexpr int kSidePadding = 20;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;

  int minutes_;
  State state_;
  State from_;
  double progress_ = 1;
  QVariantAnimation* animation_ = nullptr;
};

/// Picks the start time of a lesson of known length from a grid of start
/// times, split into a morning and an afternoon line, with every start that
/// would overlap a busy range marked as a conflict. A time off the grid can
/// be entered through the time picker dialog. It only shows and reports:
/// a conflicting slot can still be picked, and the picker keeps no
/// selection of its own (the caller passes the new `selectedTime` back).
class TimeSlotPicker final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QList<TimeRange> busyRanges;
    int durationMinutes = 60;
    std::optional<QTime> selectedTime;
    std::function<void(QTime)> onSelected;
    int startHour = 8;
    int endHour = 23;
    int intervalMinutes = 30;
    /// The time the manual entry starts at without a selected time.
    std::function<QTime()> clock = [] { return QTime::currentTime(); };
  };

  /// The start times of both lines, in minutes after midnight.
  struct Lines {
    QList<int> morning;
    QList<int> afternoon;
    bool operator==(const Lines&) const = default;
  };

  explicit TimeSlotPicker(Config config, QWidget* parent = nullptr);

  /// Rebuilds the picker from new inputs.
  void setConfig(Config config);
  void setSelectedTime(std::optional<QTime> time);
  void setBusyRanges(QList<TimeRange> ranges);
  [[nodiscard]] const Config& config() const { return config_; }

  /// The grid plus the selected time when the grid lacks it.
  [[nodiscard]] static Lines buildLines(int startHour, int endHour, int intervalMinutes, int durationMinutes,
                                        std::optional<QTime> selectedTime);
  /// True when a lesson from `start` to `end` overlaps a busy range; ranges
  /// that only touch do not.
  [[nodiscard]] static bool hasConflict(const QList<TimeRange>& busyRanges, int start, int end);
  [[nodiscard]] bool hasConflict(int start, int end) const;
  /// The slot's label in the language's time format (12- or 24-hour).
  [[nodiscard]] static QString formatMinutes(int minutes, const AppLocalizations& localizations, bool use24Hour);

  /// Whether times are shown on a 24-hour clock: as the app's language
  /// writes its times (like every sheet of the app), unless overridden.
  [[nodiscard]] static bool use24HourFormat();
  /// Overrides the language's clock; none gives it back.
  static void setUse24HourFormat(std::optional<bool> value);

  [[nodiscard]] TimeSlotButton* slotButton(int minutes) const;
  [[nodiscard]] QList<TimeSlotButton*> slotButtons() const;
  /// Opens the time picker dialog as the manual entry button does.
  void enterTimeManually();

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void clear();
  [[nodiscard]] TimeSlotButton::State stateFor(int minutes) const;
  QWidget* line(const QList<int>& slots);

  Config config_;
  QVBoxLayout* column_ = nullptr;
};

}  // namespace quorvi
