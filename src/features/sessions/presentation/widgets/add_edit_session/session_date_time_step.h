#pragma once

// Offered for reuse by other features.

#include "core/widgets/time_slot_picker/time_range.h"
#include "features/groups/domain/student_group.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppButton;
class TimeSlotPicker;

/// Opens a date picker at `initial` limited to [first, last]; calls
/// `picked` only when a date was chosen.
using SessionDatePicker =
    std::function<void(QWidget* context, QDate initial, QDate first, QDate last, std::function<void(QDate)> picked)>;

/// The platform date picker: a calendar in the app's dialog.
void openSessionDatePicker(QWidget* context, QDate initial, QDate first, QDate last,
                           std::function<void(QDate)> picked);

/// The date, the duration and the start time of a lesson, with the start
/// times that would overlap the day's other lessons marked.
class SessionDateTimeStep final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    bool isGroupSession = true;
    std::optional<StudentGroup> selectedGroup;
    std::optional<Student> selectedStudent;
    QDateTime selectedDate;
    int durationMinutes = 60;
    std::optional<QTime> selectedTime;
    bool isLoadingDaySessions = false;
    std::vector<Session> daySessions;
    std::optional<Session> editingSession;
    std::optional<QString> targetName;
    std::function<void(const QDateTime&)> onDateChanged;
    std::function<void(int)> onDurationChanged;
    std::function<void(QTime)> onTimeSelected;
    std::function<void()> onContinue;
    /// The platform date picker by default.
    SessionDatePicker pickDate;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit SessionDateTimeStep(Inputs inputs, QWidget* parent = nullptr);

  /// The day's lessons as busy minutes of the day; the edited lesson is
  /// left out, a lesson without a duration blocks 60 minutes.
  [[nodiscard]] static QList<TimeRange> busyRangesFor(const std::vector<Session>& daySessions,
                                                      const std::optional<Session>& editingSession);

  [[nodiscard]] QString headerName() const;
  [[nodiscard]] QString dateText() const;
  /// Null while the day's lessons load.
  [[nodiscard]] TimeSlotPicker* timePicker() const { return picker_; }
  [[nodiscard]] AppButton* continueButton() const { return continue_; }
  /// The duration chip of `minutes`, named "duration-chip-<minutes>".
  [[nodiscard]] QWidget* durationChip(int minutes) const;
  /// Opens the date picker as the date card does.
  void openDatePicker();

private:
  Inputs in_;
  QString header_;
  QString date_;
  TimeSlotPicker* picker_ = nullptr;
  AppButton* continue_ = nullptr;
};

}  // namespace quorvi
