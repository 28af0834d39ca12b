#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "core/workspace_sync/workspace_sync_adapter.h"

#include <functional>

class QSettings;

namespace quorvi {

class DatabaseConnection;

/// The workspace sync adapter of `sessions`, pushed conditionally against
/// the server's revision. A lesson's teacher, subject, recitation scores,
/// make-up flag and round pause stay on the device that wrote them.
class SessionWorkspaceAdapter final : public WorkspaceSyncAdapter<SessionData>, public ConditionalPushAdapter {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    /// Gives the teacher id a pulled new lesson takes.
    const QSettings* settings = nullptr;
    /// Told of each applied remote lesson that is new here or whose
    /// status, score, price or billing changed: its dues need a look.
    std::function<void(const QString& sessionId)> outcomeChanged;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit SessionWorkspaceAdapter(Dependencies deps);

  [[nodiscard]] QString targetTable() const override { return QStringLiteral("sessions"); }
  /// Deleted rows included.
  [[nodiscard]] std::optional<SessionData> readLocal(const QString& recordId) override;
  [[nodiscard]] std::optional<QString> workspaceIdOf(const SessionData& row) const override;
  /// The lesson's travelling columns in the wire order; times as UTC texts.
  [[nodiscard]] RemoteRow toRemotePayload(const SessionData& row) const override;
  /// Inserts a new lesson (the local teacher, the table's defaults for what
  /// does not travel) or updates an existing one, which keeps its teacher.
  /// Marked synced. Refuses (throws std::invalid_argument) a row without
  /// id, workspace_id or scheduled_at, or without exactly one owner.
  void applyRemoteRow(const RemoteRow& row) override;
  /// Changes nothing but the flag; an unknown id changes nothing.
  void markLocalSynced(const QString& recordId) override;

private:
  Dependencies deps_;
};

}  // namespace quorvi
