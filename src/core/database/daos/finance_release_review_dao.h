#pragma once

#include "core/database/database_accessor.h"
#include "core/database/query_stream.h"
#include "core/database/tables/ledger_tables.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Dues that lost their reason while holding money, waiting for the
/// teacher's decision: the only writer of `finance_release_reviews`. A due
/// has at most one active review.
class FinanceReleaseReviewDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Starts a waiting review of the due unless one is active; the check and
  /// the insert share one transaction.
  void hold(const QString& currency, qint64 heldAmount, const QString& obligationId,
            const std::optional<QString>& sessionId, const QString& studentId);
  /// Whether the due has an active review, whatever its resolution.
  [[nodiscard]] bool isHeld(const QString& obligationId);
  /// Records the decision; the review stays active only for exactly "kept".
  /// Returns the rows changed (0 or 1).
  int resolve(const QString& reviewId, const QString& resolution);
  /// The due is valid again: a waiting review becomes "moot", and a kept
  /// one stops being active.
  void clearForValidDue(const QString& obligationId);
  [[nodiscard]] std::optional<FinanceReleaseReviewRow> byId(const QString& reviewId);
  /// Waiting reviews (active, no resolution), oldest first.
  [[nodiscard]] QueryStream<std::vector<FinanceReleaseReviewRow>> watchWaiting();
};

}  // namespace quorvi
