#pragma once

// Offered for reuse by other features.

#include "core/access/workspace_permission.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class WorkspaceSessionService;

/// Shows the part of a screen that `build` gives for whether the current
/// member holds a permission, and builds it again when that answer changes.
/// A teacher working alone (no context, none cached) is allowed; a member
/// not yet confirmed by the backend and last known as an assistant is not.
class WorkspacePermissionBuilder final : public QWidget {
  Q_OBJECT
public:
  /// `build` receives the parent to build into and whether it is allowed;
  /// it may answer null for nothing.
  using Builder = std::function<QWidget*(QWidget* parent, bool allowed)>;

  /// Without `session`, the account scope's service (if any) is used.
  WorkspacePermissionBuilder(WorkspacePermission permission, Builder build, QWidget* parent = nullptr,
                             WorkspaceSessionService* session = nullptr);

  [[nodiscard]] bool allowed() const { return allowed_.value_or(false); }
  [[nodiscard]] QWidget* built() const { return built_; }

  /// Whether `permission` is allowed for the service's current member.
  [[nodiscard]] static bool isAllowed(const WorkspaceSessionService* session, WorkspacePermission permission);

private:
  void refresh();

  WorkspacePermission permission_;
  Builder build_;
  QPointer<WorkspaceSessionService> session_;
  std::optional<bool> allowed_;
  QPointer<QWidget> built_;
};

}  // namespace quorvi
