#pragma once

#include "core/database/query_stream.h"
#include "core/database/tables/ledger_tables.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/finance_release_review_item.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class WorkspaceSessionService;

/// Lists the dues held instead of cancelled and carries out the teacher's
/// decision: keep the amount on the due, or release the due so its money
/// becomes the student's credit. Both decisions need the finance
/// permission; a decided review is never decided again.
class FinanceReleaseReviewService final {
 public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// Optional: without it nothing is published.
    FinanceRevisionService* revisions = nullptr;
    /// Optional: without it the backup is not marked.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    /// The permission gate; none refuses every decision.
    const WorkspaceSessionService* session = nullptr;
  };

  explicit FinanceReleaseReviewService(Dependencies dependencies);

  /// The waiting reviews, oldest first, again after every change.
  [[nodiscard]] QueryStream<std::vector<FinanceReleaseReviewItem>> watchWaiting();
  /// True when the review was waiting and is now kept.
  [[nodiscard]] Result<bool> keep(const QString& reviewId);
  /// True when the review was waiting and is now released.
  [[nodiscard]] Result<bool> release(const QString& reviewId);

 private:
  [[nodiscard]] static std::vector<FinanceReleaseReviewItem> describe(DatabaseConnection& db,
                                                                      const std::vector<FinanceReleaseReviewRow>& rows);
  [[nodiscard]] std::optional<Failure> refusal() const;
  /// "kept" or "released", when the review is still waiting.
  [[nodiscard]] Result<bool> decide(const QString& reviewId, const QString& resolution);
  /// Resolves the review if it is still waiting; whether it did.
  bool resolveWaiting(const QString& reviewId, const QString& resolution);
  void changed(const FinanceReleaseReviewRow& review);

  Dependencies deps_;
};

}  // namespace quorvi
