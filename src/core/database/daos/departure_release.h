#pragma once

#include "core/database/database_accessor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace quorvi {

/// The dues a departure released (soft-deleted) and those it kept because
/// money was already allocated to them, each in the order handled.
struct DepartureReleaseResult {
  QStringList cancelledObligationIds;
  QStringList keptPaidObligationIds;

  /// Both lists empty.
  static const DepartureReleaseResult empty;

  /// Whether any due was released; kept dues do not count.
  [[nodiscard]] bool hasCancelled() const { return !cancelledObligationIds.isEmpty(); }

  friend DepartureReleaseResult operator+(DepartureReleaseResult a, const DepartureReleaseResult& b) {
    a.cancelledObligationIds += b.cancelledObligationIds;
    a.keptPaidObligationIds += b.keptPaidObligationIds;
    return a;
  }
  friend bool operator==(const DepartureReleaseResult&, const DepartureReleaseResult&) = default;
};

inline const DepartureReleaseResult DepartureReleaseResult::empty{};

/// Releases a departed student's monthly dues of a group for the months
/// after the month of leaving. Opens no transaction: inside a caller's it is
/// part of it.
class BillingDaoDepartureRelease final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Nothing while the student still has an open membership in the group.
  /// Otherwise each live monthly due of a later month is soft-deleted when
  /// no allocation ever named it, else kept untouched and listed.
  DepartureReleaseResult releaseMonthlyDuesAfterDeparture(const QString& groupId, const QDateTime& leftAt,
                                                          const QString& studentId);
  /// What one student and group's release gave.
  using PairReleased = std::function<void(const QString& studentId, const QString& groupId,
                                          const DepartureReleaseResult& result)>;
  /// One release per student and group whose memberships are all closed,
  /// at the latest leave time, each told to `onPair` when given. Each soft
  /// deletion commits by itself.
  DepartureReleaseResult releaseAllDuesAfterDepartures(const PairReleased& onPair = {});
};

}  // namespace quorvi
