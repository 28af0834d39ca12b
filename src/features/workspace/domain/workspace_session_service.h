#pragma once

#include "features/workspace/domain/workspace_context.h"

#include <QObject>

#include <functional>
#include <optional>

namespace quorvi {

/// Holds the signed-in member's current workspace context, or none (until
/// the membership is resolved, or for an account without a workspace).
/// Every change of the context is announced and calls the scope-change
/// callback, which raises the account-scope revision.
class WorkspaceSessionService : public QObject {
  Q_OBJECT
public:
  explicit WorkspaceSessionService(std::function<void()> onScopeChanged = {}, QObject* parent = nullptr)
      : QObject(parent), onScopeChanged_(std::move(onScopeChanged)) {}

  [[nodiscard]] const std::optional<WorkspaceContext>& currentContext() const { return context_; }

  /// Sets or clears the context (resolving the membership does this).
  void setCurrentContext(std::optional<WorkspaceContext> context) {
    if (context == context_) return;
    context_ = std::move(context);
    Q_EMIT contextChanged();
    if (onScopeChanged_) onScopeChanged_();
  }

Q_SIGNALS:
  void contextChanged();

private:
  std::function<void()> onScopeChanged_;
  std::optional<WorkspaceContext> context_;
};

}  // namespace quorvi
