#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/schedule/domain/entities/recurring_conflict_check_result.h"
#include "features/schedule/presentation/bloc/weekly_schedule_state.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QDateTime>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace quorvi {

class AddRecurringSlotDetailsInputs;
class AddRecurringSlotTargetSelector;
class AppBottomSheet;
class AppButton;
class RecurringSessionConflictChecker;
class StyledText;
class WeeklyScheduleCubit;

/// The time field of the add-slot sheet: the chosen time, or a muted
/// "Select Time", and the overlap warning with the loaded timetable.
class AddRecurringSlotTimeField final : public QWidget {
  Q_OBJECT
public:
  explicit AddRecurringSlotTimeField(std::function<void()> onTap, QWidget* parent = nullptr);

  void setShown(const QString& text, bool chosen, bool overlaps);
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] bool showsOverlap() const { return overlaps_; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> onTap_;
  QString text_;
  bool chosen_ = false;
  bool overlaps_ = false;
};

/// The sheet that adds one recurring weekly slot for a group or a single
/// student. On save it checks the slot against the stored lessons of the
/// coming weeks and the timetable on screen, asks through the recurring
/// conflict dialog when anything conflicts, then hands the slot to the
/// weekly state holder and closes; the outcome reaches the teacher as the
/// weekly page's snack bars.
class AddRecurringSlotBottomSheet final : public QWidget {
  Q_OBJECT
public:
  /// Opens the system time picker at `initial`; calls `picked` only when a
  /// time was chosen.
  using TimePicker = std::function<void(QWidget* context, QTime initial, std::function<void(QTime)> picked)>;

  /// The page's state holders (not owned) and the checker of stored lessons.
  struct Dependencies {
    WeeklyScheduleCubit* weekly = nullptr;
    Cubit<GroupsState>* groups = nullptr;
    Cubit<StudentsState>* students = nullptr;
    const RecurringSessionConflictChecker* conflicts = nullptr;
    /// The time picker dialog by default.
    TimePicker pickTime;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  AddRecurringSlotBottomSheet(int dayOfWeek, Dependencies deps, QWidget* parent = nullptr);
  ~AddRecurringSlotBottomSheet() override;

  /// Opens the sheet over `context`'s window with `dayOfWeek` chosen.
  static AppBottomSheet* show(QWidget* context, int dayOfWeek, Dependencies deps);

  /// Runs the save: the checks, the conflict question and the add.
  void save();

  [[nodiscard]] AddRecurringSlotTargetSelector* targetSelector() const { return target_; }
  [[nodiscard]] AddRecurringSlotDetailsInputs* detailsInputs() const { return details_; }
  [[nodiscard]] AddRecurringSlotTimeField* timeField() const { return timeField_; }
  [[nodiscard]] StyledText* overlapWarning() const { return warningText_; }
  [[nodiscard]] StyledText* groupHint() const { return hint_; }
  [[nodiscard]] AppButton* saveButton() const { return save_; }
  [[nodiscard]] int selectedDayOfWeek() const { return _selectedDayOfWeek; }
  [[nodiscard]] int durationMinutes() const { return duration_; }

  [[nodiscard]] QSize sizeHint() const override;

  /// Whether an active slot of `state`'s timetable on that day overlaps
  /// (each starts before the other ends).
  [[nodiscard]] static bool overlapsTimetable(const WeeklyScheduleState& state, int dayOfWeek, int startMinutes,
                                              int durationMinutes);

private:
  void pickTime();
  void refreshTimeField();
  void refreshHint();
  void continueSave(const RecurringConflictCheckResult& result);
  void addAndClose(bool force);

  Dependencies deps_;
  int _selectedDayOfWeek;
  std::optional<QTime> time_;
  int duration_ = 60;
  bool isGroup_ = true;
  std::optional<QString> groupId_;
  std::optional<QString> studentId_;
  QWidget* body_ = nullptr;
  QLineEdit* price_ = nullptr;
  AddRecurringSlotTargetSelector* target_ = nullptr;
  AddRecurringSlotDetailsInputs* details_ = nullptr;
  StyledText* hint_ = nullptr;
  AddRecurringSlotTimeField* timeField_ = nullptr;
  QWidget* warningRow_ = nullptr;
  StyledText* warningText_ = nullptr;
  AppButton* save_ = nullptr;
};

}  // namespace quorvi
