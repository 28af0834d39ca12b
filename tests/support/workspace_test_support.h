#pragma once

// Small helpers of the workspace tests: a membership as the backend would
// report it, and waiting for a future while the event loop runs.
#include "features/workspace/domain/workspace_context.h"

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>

namespace quorvi::testing {

[[nodiscard]] inline WorkspaceContext workspaceMember(WorkspaceRole role, WorkspaceMemberStatus status,
                                                      WorkspacePermissionSet permissions = {},
                                                      QString workspaceId = QStringLiteral("ws-1")) {
  WorkspaceContext context;
  context.workspaceId = std::move(workspaceId);
  context.membershipId = QStringLiteral("m-1");
  context.workspaceName = QStringLiteral("مركز النور");
  context.role = role;
  context.status = status;
  context.permissions = std::move(permissions);
  return context;
}

/// Runs the event loop until the future has finished (at most 10 s) and
/// tells whether it did.
template <class T>
bool awaitWithEvents(const QFuture<T>& future) {
  if (!future.isFinished()) {
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!future.isFinished()) loop.exec();
  }
  return future.isFinished();
}

}  // namespace quorvi::testing
