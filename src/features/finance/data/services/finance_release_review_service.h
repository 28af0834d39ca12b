#pragma once

#include "core/database/query_stream.h"
#include "core/database/tables/ledger_tables.h"
#include "core/error/result.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class WorkspaceSessionService;

/// One waiting release review as the banner lists it.
struct FinanceReleaseReviewItem {
  QString reviewId;
  /// Empty when the student row is gone.
  QString studentName;
  /// The lesson whose change caused the hold; none without one.
  std::optional<QDateTime> sessionAt;
  qint64 heldAmount = 0;
  QString currency;
  friend bool operator==(const FinanceReleaseReviewItem&, const FinanceReleaseReviewItem&) = default;
};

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
