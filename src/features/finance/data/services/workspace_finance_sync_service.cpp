/*
 * Builds an adapter, a remote source and an engine for every finance sync table and hands the
 * engines to one coordinator in table order. It also writes the session's workspace context to the
 * database, once at construction and again whenever the session reports a change.
 */
#include "features/finance/data/services/workspace_finance_sync_service.h"

#include "core/database/database_connection.h"
#include "core/database/migration/finance_change_capture.h"
#include "core/database/migration/finance_sync_table.h"
#include "core/platform/future_support.h"
#include "core/workspace_sync/finance_table_sync_adapter.h"
#include "core/workspace_sync/workspace_sync_coordinator.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>

#include <exception>
#include <stdexcept>

namespace quorvi {

WorkspaceFinanceSyncService::WorkspaceFinanceSyncService(Dependencies dependencies) : deps_(std::move(dependencies)) {
  if (!deps_.database || !deps_.outbox || !deps_.settings || !deps_.revisions || !deps_.session || !deps_.remoteTable) {
    throw std::invalid_argument(
        "WorkspaceFinanceSyncService needs a database, outbox, settings, revisions, session and remote tables");
  }
  QList<WorkspaceSyncEngine*> order;
  for (const FinanceSyncTable& table : financeSyncTables()) {
    if (table.conditional)
      adapters_.push_back(std::make_unique<ConditionalFinanceTableSyncAdapter>(*deps_.database, table));
    else
      adapters_.push_back(std::make_unique<FinanceTableSyncAdapter>(*deps_.database, table));
    remotes_.push_back(deps_.remoteTable(table.remoteTable));
    if (!remotes_.back()) throw std::invalid_argument("WorkspaceFinanceSyncService got no remote table");
    WorkspaceSyncEngine::Dependencies engine;
    // The engine gets plain pointers to the adapter and the remote source, which this service
    // owns. They stay valid while the vectors grow, because only the unique_ptr elements move. The
    // engines are declared after both vectors and are therefore destroyed before them.
    engine.adapter = adapters_.back().get();
    engine.outbox = deps_.outbox;
    engine.settings = deps_.settings;
    engine.remote = remotes_.back().get();
    engine.session = deps_.session;
    engine.revisions = deps_.revisions;
    engines_.push_back(std::make_unique<WorkspaceSyncEngine>(std::move(engine)));
    order.append(engines_.back().get());
  }
  coordinator_ = std::make_unique<WorkspaceSyncCoordinator>(order);
  following_ =
      QObject::connect(deps_.session, &WorkspaceSessionService::contextChanged, [this] { onContextChanged(); });
  // The signal reports only later changes, so the context that already exists is written here.
  onContextChanged();
}

WorkspaceFinanceSyncService::~WorkspaceFinanceSyncService() { dispose(); }

// The connection has no receiver object that would end it, and its lambda holds this object, so it
// must be cut before the object is gone. A second call finds nothing left to disconnect.
void WorkspaceFinanceSyncService::dispose() { QObject::disconnect(following_); }

void WorkspaceFinanceSyncService::onContextChanged() {
  // Errors are logged and not passed on, because Qt does not support exceptions that leave a slot,
  // and the constructor calls this method too.
  try {
    FinanceChangeCapture::writeContext(*deps_.database, deps_.session->context());
    return;
  } catch (...) {
    qDebug().noquote() << QStringLiteral("[WorkspaceFinanceSync] context write failed: ") +
                              describeException(std::current_exception());
  }
  // A context row that no longer matches the membership must not keep
  // capturing changes under old rights.
  try {
    FinanceChangeCapture::clearContext(*deps_.database);
  } catch (...) {
    qDebug().noquote() << QStringLiteral("[WorkspaceFinanceSync] context clear failed: ") +
                              describeException(std::current_exception());
  }
}

}  // namespace quorvi
