#pragma once

#include "core/error/result.h"
#include "features/schedule/domain/entities/private_schedule_draft.h"
#include "features/students/domain/student.h"

#include <QSet>
#include <QString>

#include <vector>

namespace quorvi {

/// Saves a student together with the student's private weekly lesson times.
class StudentScheduleSetupRepository {
public:
  virtual ~StudentScheduleSetupRepository() = default;

  /// The student's active weekly lesson times, in stored order.
  [[nodiscard]] virtual Result<std::vector<PrivateScheduleDraft>> load(const QString& studentId) = 0;
  /// The student row, its memberships and its weekly lesson times in one
  /// transaction, then the lessons and dues that follow from them.
  [[nodiscard]] virtual Result<Unit> save(bool confirmedConflictOverride, bool isEditing,
                                          const std::vector<PrivateScheduleDraft>& schedules,
                                          const Student& student) = 0;
  /// True when a live due of the student exists in any of the groups.
  [[nodiscard]] virtual Result<bool> hasBillingHistoryForMemberships(const QString& studentId,
                                                                     const QSet<QString>& groupIds) = 0;
};

}  // namespace quorvi
