#pragma once

#include <QStringList>

namespace quorvi {

class DatabaseConnection;

/// Queues the given lessons as "sessions" outbox rows, each with its own
/// workspace id (lessons without one queue nothing). Run it inside the
/// transaction that soft-deleted, paused or resumed them, so peers learn of
/// the change with it. Returns how many were queued.
int queueLessonsForWorkspaceSync(DatabaseConnection& db, const QStringList& sessionIds);

}  // namespace quorvi
