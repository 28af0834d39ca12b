#pragma once

#include "features/groups/presentation/bloc/create_group_form_state.h"
#include "features/groups/presentation/widgets/group_form_pickers.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class AppLoadingIndicator;
class FilterChoiceChip;

/// Step 2's lesson days, their start times and the one lesson length. It
/// shows the form's state and reports each change; it remembers only the
/// times picked here.
class CreateGroupSchedule final : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(const QString& day, bool selected)> toggleDay;
    std::function<void(const QString& day, const QTime& time)> updateStartTime;
    std::function<void(int minutes)> updateDuration;
  };

  /// `weekdayOf` reads a day name of either language; `clock` gives the
  /// time a picker starts at for a day without one.
  CreateGroupSchedule(Actions actions, GroupFormPickers pickers, std::function<int(const QString&)> weekdayOf,
                      std::function<QDateTime()> clock, QWidget* parent = nullptr);

  void setValues(const DayScheduleMap& days, int durationMinutes, bool loadingSchedules);

  /// The lengths offered, in minutes.
  static constexpr int kDurations[] = {30, 45, 60, 90, 120, 150, 180};

  /// The chip of an offered day name, or null.
  [[nodiscard]] FilterChoiceChip* dayChip(const QString& day) const;
  /// The day names of the rows shown, in order.
  [[nodiscard]] QStringList rowDays() const;
  /// What a row's time pill says, by the day's stored name.
  [[nodiscard]] QString timeText(const QString& day) const;
  /// Whether a row shows the missing-time tints.
  [[nodiscard]] bool rowMissesTime(const QString& day) const;
  /// The duration tiles' minutes that are highlighted.
  [[nodiscard]] std::vector<int> highlightedDurations() const;
  [[nodiscard]] QAbstractButton* durationTile(int minutes) const;
  [[nodiscard]] bool showsLoading() const;

  /// Opens the time picker of a selected day.
  void openTimePicker(const QString& day);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void removeDay(const QString& day);
  [[nodiscard]] std::optional<QTime> shownTime(const QString& day) const;

  Actions actions_;
  GroupFormPickers pickers_;
  std::function<int(const QString&)> weekdayOf_;
  std::function<QDateTime()> clock_;
  DayScheduleMap days_;
  int duration_ = 60;
  bool loading_ = false;
  QMap<QString, QTime> picked_;

  QLabel* daysLabel_ = nullptr;
  QWidget* chips_ = nullptr;
  std::vector<FilterChoiceChip*> chipList_;
  AppLoadingIndicator* loadingView_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  QLabel* durationLabel_ = nullptr;
  std::vector<QAbstractButton*> durationTiles_;
};

}  // namespace quorvi
