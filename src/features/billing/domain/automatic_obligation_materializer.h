#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <span>

namespace quorvi {

struct SessionData;

/// The billing engine's creator of dues, as enrolment, group edits and
/// lesson writes use it.
class AutomaticObligationMaterializer {
public:
  virtual ~AutomaticObligationMaterializer() = default;
  /// Creates the missing monthly dues of the month for the memberships of
  /// the group (every monthly group without one; only the student with
  /// one) that are financially eligible then. An existing due is left alone
  /// unless `recalculateExisting`, which recalculates its amount (at the
  /// group's current price with `repriceToGroupRate`). Returns how many it
  /// created or changed; errors reach the caller.
  virtual int ensureMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                            const std::optional<QString>& studentId, bool recalculateExisting,
                                            bool repriceToGroupRate) = 0;
  /// The private monthly dues of the month for students on the monthly
  /// plan (only `studentId` when given); returns how many dues it created,
  /// restored or changed; errors reach the caller.
  virtual int ensurePrivateMonthlyObligations(int year, int month, const std::optional<QString>& studentId = std::nullopt,
                                              bool recalculateExisting = false) = 0;
  /// Brings the dues that depend on one lesson in line with its current
  /// row; errors reach the caller.
  virtual void reconcileSession(const QString& sessionId, bool fromRemoteChange) = 0;
  /// For a private lesson whose student switches billing model after it,
  /// rewrites the lesson's billing to the previous model. Returns whether
  /// the row changed; errors reach the caller.
  virtual bool applyPendingSwitchBilling(const QString& sessionId) = 0;
  /// After a private student's billing start moved (not within one day):
  /// his private months and lessons from the earlier start on are brought
  /// in line; errors reach the caller.
  virtual void reconcilePrivateBillingStartChange(const QDateTime& newStart, const QDateTime& previousStart,
                                                  const QString& studentId) = 0;
  /// After a private student's discount or exemption changed: re-prices his
  /// open dues from the current month on that never held money. Returns how
  /// many changed; errors reach the caller.
  virtual int reapplyBillingAdjustment(const QString& studentId) = 0;

  /// A month's due date: the earliest start among the lessons that are not
  /// deleted, cancelled or postponed; none when no lesson qualifies.
  [[nodiscard]] static std::optional<QDateTime> earliestLessonDate(std::span<const SessionData> sessions);
};

}  // namespace quorvi
