#pragma once

#include "core/access/workspace_context.h"
#include "core/access/workspace_context_store.h"

#include <QString>

#include <functional>
#include <optional>

class QSettings;

namespace quorvi {

/// The context cache: the account's last known membership in the settings
/// store under "workspace_context_<uid>", a JSON object whose keys keep the
/// order workspaceId, membershipId, workspaceName, role, status,
/// permissions.
class WorkspaceLocalDataSource final : public WorkspaceContextStore {
public:
  WorkspaceLocalDataSource(QSettings& settings, std::function<QString()> uid);

  /// Writes and flushes the entry; the future fails when the store cannot
  /// be written.
  [[nodiscard]] QFuture<void> write(const WorkspaceContext& context) override;
  [[nodiscard]] QFuture<void> clear() override;

  /// The stored entry, or none when absent or unreadable. Only ever used as
  /// the last known membership, never as granted rights.
  [[nodiscard]] std::optional<WorkspaceContext> readLastKnown() const;

  [[nodiscard]] static QString keyFor(const QString& uid);
  /// The entry's JSON text for a context.
  [[nodiscard]] static QString encode(const WorkspaceContext& context);
  [[nodiscard]] static std::optional<WorkspaceContext> decode(const QString& text);

private:
  QSettings& settings_;
  std::function<QString()> uid_;
};

}  // namespace quorvi
