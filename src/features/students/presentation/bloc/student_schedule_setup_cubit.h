#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/bloc/student_schedule_setup_state.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace quorvi {

class StudentScheduleSetupRepository;

/// One per open student form (or private student's page): the weekly
/// lesson times being edited, and the save of the student with them. Made
/// by the container's factory and closed with its screen.
class StudentScheduleSetupCubit final : public SafeEmitMixin<Cubit<StudentScheduleSetupState>> {
public:
  explicit StudentScheduleSetupCubit(std::shared_ptr<StudentScheduleSetupRepository> repository);

  /// A new student has no lesson times to load.
  void initializeNew();
  void load(const QString& studentId);

  /// Appends Sunday at 17:00 for 60 minutes.
  void addSchedule();
  /// Out of range: nothing.
  void updateSchedule(int index, const PrivateScheduleDraft& schedule);
  /// Out of range: nothing.
  void removeSchedule(int index);

  /// Saves the student with the current lesson times; the outcome is the
  /// state's `isSuccess` or `failure`.
  void save(const Student& student, bool isEditing, bool confirmedConflictOverride = false);
  /// Repeats the last save without the conflict check; nothing before a save.
  void confirmConflictOverride();

  [[nodiscard]] Result<bool> hasBillingHistoryForMemberships(const QString& studentId, const QSet<QString>& groupIds);

  /// Whether a save adds, moves or removes a weekly time against the loaded
  /// ones (a student without private lessons keeps none).
  [[nodiscard]] bool changesSchedules(bool privateEnrollment) const;

private:
  std::shared_ptr<StudentScheduleSetupRepository> repository_;
  std::vector<PrivateScheduleDraft> loaded_;
  std::optional<Student> lastStudent_;
  bool lastIsEditing_ = false;
};

}  // namespace quorvi
