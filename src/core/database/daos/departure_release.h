#pragma once

#include "core/database/database_accessor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quorvi {

/// The dues a departure released (soft-deleted) and those kept for review
/// because money was already allocated to them.
struct DepartureReleaseResult {
  QStringList released;
  QStringList kept;

  friend DepartureReleaseResult operator+(DepartureReleaseResult a, const DepartureReleaseResult& b) {
    a.released += b.released;
    a.kept += b.kept;
    return a;
  }
  friend bool operator==(const DepartureReleaseResult&, const DepartureReleaseResult&) = default;
};

/// Releases a student's monthly dues of a group for the months after the
/// student left it. Opens no transaction: runs inside the caller's.
class BillingDaoDepartureRelease final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Nothing while the student still has an open membership in the group.
  /// Otherwise each live monthly due of a later month is soft-deleted when
  /// nothing is allocated to it, else kept and listed for review.
  DepartureReleaseResult releaseMonthlyDuesAfterDeparture(const QString& groupId, const QDateTime& departure,
                                                          const QString& studentId);
};

}  // namespace quorvi
