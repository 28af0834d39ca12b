#pragma once

// Offered for reuse by other features.

#include "core/database/tables/scheduling_tables.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/group_form_pickers.h"
#include "features/schedule/domain/entities/recurring_conflict_check_result.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quorvi {

class AppButton;

/// Adds one weekly class time to a group: refuses a time that overlaps one
/// of the group's own, asks when it collides with the teacher's other
/// lessons or schedules, stores it, creates its lessons to the end of next
/// month, reloads the weekly schedule, tells its opener and closes.
class GroupAddScheduleBottomSheet final : public QWidget {
  Q_OBJECT
public:
  /// The services the sheet uses; the host wires them to the schedule
  /// services, which this layer does not reach. Each may throw.
  struct Dependencies {
    std::function<QString()> teacherId;
    std::function<bool(int day, int durationMinutes, const QString& groupId, const QString& startTime)>
        hasDuplicateForOwner;
    std::function<bool(int day, int durationMinutes, const QString& startTime, const QString& teacherId)> hasConflict;
    std::function<RecurringConflictCheckResult(const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots,
                                               const QDateTime& to, const QString& teacherId)>
        checkConflicts;
    /// Answers once whether to add despite the conflicts.
    std::function<void(QWidget* context, const RecurringConflictCheckResult& result, std::function<void(bool)> answer)>
        askConflicts;
    std::function<void(RecurringSchedulesCompanion schedule)> insertSchedule;
    std::function<void()> generateSessionsForMonth;
    std::function<void()> reloadWeeklySchedule;
    GroupFormPickers pickers;
    std::function<QDateTime()> clock;
    /// Closes the sheet; by default the enclosing bottom sheet.
    std::function<void(QWidget* sheet)> close;
    /// Where the debug line of a failure goes; qDebug by default.
    std::function<void(const QString&)> log;
  };

  GroupAddScheduleBottomSheet(StudentGroup group, std::function<void()> onAdded, Dependencies deps,
                              QWidget* parent = nullptr);
  ~GroupAddScheduleBottomSheet() override;

  /// Opens the sheet over `context`'s window.
  static GroupAddScheduleBottomSheet* show(QWidget* context, StudentGroup group, std::function<void()> onAdded,
                                           Dependencies deps);

  /// The seven day names, Sunday first, in a language.
  [[nodiscard]] static QStringList getDays(QStringView languageCode);
  static constexpr int kDurations[] = {30, 45, 60, 90, 120, 150};
  /// The price as stored: the trimmed text as a whole number of 0 or more,
  /// 0 for an empty text, none for anything else.
  [[nodiscard]] static std::optional<qint64> parsePrice(const QString& text);
  /// "HH:mm".
  [[nodiscard]] static QString startTimeText(const QTime& time);

  [[nodiscard]] int selectedDay() const { return selectedDay_; }
  void setSelectedDay(int day);
  [[nodiscard]] QTime selectedTime() const { return selectedTime_; }
  [[nodiscard]] int durationMinutes() const { return durationMinutes_; }
  void setDurationMinutes(int minutes);
  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] QComboBox* dayBox() const { return day_; }
  [[nodiscard]] QComboBox* durationBox() const { return duration_; }
  [[nodiscard]] QLineEdit* priceField() const { return price_; }
  [[nodiscard]] QWidget* timeField() const { return time_; }
  [[nodiscard]] QString timeText() const;
  [[nodiscard]] AppButton* addButton() const { return add_; }
  [[nodiscard]] QString priceLabel() const;

  /// Opens the time picker.
  void pickTime();
  /// Runs the save; a second call during a save does nothing.
  void saveSchedule();

  /// The own-slot message, Arabic in both languages.
  static constexpr const char16_t* kOwnSlotMessage = u"هذه المجموعة لديها بالفعل موعد في هذا اليوم والوقت";

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void retranslate();
  void setSaving(bool saving);
  void notify(const QString& message);
  void finish(bool ok);

  StudentGroup group_;
  std::function<void()> onAdded_;
  Dependencies deps_;
  int selectedDay_ = 0;
  QTime selectedTime_{17, 0};
  int durationMinutes_ = 60;
  bool saving_ = false;

  QLabel* title_ = nullptr;
  QLabel* dayLabel_ = nullptr;
  QComboBox* day_ = nullptr;
  QLabel* timeLabel_ = nullptr;
  QWidget* time_ = nullptr;
  QLabel* durationLabel_ = nullptr;
  QComboBox* duration_ = nullptr;
  QLabel* priceLabel_ = nullptr;
  QLineEdit* price_ = nullptr;
  AppButton* add_ = nullptr;
};

}  // namespace quorvi
