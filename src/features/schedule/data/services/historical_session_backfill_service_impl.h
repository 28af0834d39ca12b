#pragma once

#include "features/schedule/data/services/historical_session_backfill_service.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class DatabaseConnection;
class WorkspaceSessionsSyncService;

/// Inserts the group's missing past occurrences under their occurrence ids,
/// each with the roster of the members admitted on its day, in one
/// transaction. An instant that already has a lesson of the group (deleted,
/// hand-made or of another slot) is skipped, so it meets the materialisation
/// without duplicates.
class HistoricalSessionBackfillServiceImpl final : public HistoricalSessionBackfillService {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    /// None: new lessons are queued, no sync starts.
    WorkspaceSessionsSyncService* sync = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit HistoricalSessionBackfillServiceImpl(Dependencies deps);

  SessionBackfillResult backfillGroup(const QDate& startDate, const QString& groupId) override;

private:
  Dependencies deps_;
};

}  // namespace quorvi
