#pragma once

#include "features/finance/domain/repositories/session_cycle_read_repository.h"

namespace quorvi {

class DatabaseConnection;
struct BillingObligationRow;

/// Reads cycle dues straight from the ledger tables: three queries per read
/// (the dues, their consumptions, their net paid amounts), whatever the
/// number of cycles. No exception leaves it.
class SessionCycleReadRepositoryImpl final : public SessionCycleReadRepository {
public:
  explicit SessionCycleReadRepositoryImpl(DatabaseConnection& database) : database_(database) {}

  [[nodiscard]] Result<std::vector<SessionCycleSummary>> getStudentCycleHistory(const QString& studentId) override;
  [[nodiscard]] Result<std::vector<SessionCycleSummary>> getGroupCycleHistory(const QString& groupId) override;
  [[nodiscard]] Result<std::optional<SessionCycleSummary>> getCurrentCycle(const QString& studentId,
                                                                           const QString& sourceId) override;

private:
  /// The summaries of the canonical cycle rows among `rows`, sorted.
  [[nodiscard]] std::vector<SessionCycleSummary> summariesOf(const std::vector<BillingObligationRow>& rows);

  DatabaseConnection& database_;
};

}  // namespace quorvi
