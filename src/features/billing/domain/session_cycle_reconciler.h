#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// The billing engine's session-cycle packages, as renewal and enrolment
/// use them.
class SessionCycleReconciler {
public:
  virtual ~SessionCycleReconciler() = default;
  /// Opens the next prepaid package of the student, or of each member of
  /// the group, whose plan collects before the lessons; returns how many.
  virtual int openNextPrepaidPackages(const QDateTime& at, const std::optional<QString>& groupId,
                                      const std::optional<QString>& studentId) = 0;
  /// When the group already bills prepaid packages collected before the
  /// lessons, opens the joining student's package from his open membership;
  /// whether it did. Runs inside the caller's transaction.
  virtual bool activateJoinedGroupMemberIfPlanActive(const QString& groupId, const QString& studentId) = 0;
};

}  // namespace quorvi
