#pragma once

#include <QDateTime>
#include <QString>

namespace quorvi {

/// How the months before the current one are billed when students join a
/// group. Never stored: memberships read back carry `reportsOnly`.
enum class HistoricalBillingChoice {
  /// Monthly dues from the enrolment month up to the current month.
  fromEnrollmentDate,
  /// The enrolment date only dates the membership; dues start this month.
  reportsOnly,
};

/// From when a student belongs to a group, and how his past months are billed.
struct GroupEnrollment {
  QString groupId;
  /// Stored as the membership's `joined_at`.
  QDateTime enrollmentDate;
  HistoricalBillingChoice historicalBillingChoice = HistoricalBillingChoice::reportsOnly;

  /// A copy whose enrolment date is reduced to its calendar date.
  [[nodiscard]] GroupEnrollment normalized() const;

  friend bool operator==(const GroupEnrollment&, const GroupEnrollment&) = default;
};

}  // namespace quorvi
