#pragma once

#include <QDate>
#include <QString>

namespace quorvi {

/// Counts of one back-fill, compared in this order.
struct SessionBackfillResult {
  /// Distinct occurrence instants between the effective start and now.
  int expected = 0;
  /// Lessons inserted.
  int created = 0;
  /// Expected instants that already had a lesson, or whose insert was
  /// refused as a duplicate.
  int skipped = 0;

  friend bool operator==(const SessionBackfillResult&, const SessionBackfillResult&) = default;
};

/// Creates a group's past lessons, as unrecorded lessons with their rosters,
/// between its effective start and now.
class HistoricalSessionBackfillService {
public:
  virtual ~HistoricalSessionBackfillService() = default;
  virtual SessionBackfillResult backfillGroup(const QDate& startDate, const QString& groupId) = 0;
};

}  // namespace quorvi
