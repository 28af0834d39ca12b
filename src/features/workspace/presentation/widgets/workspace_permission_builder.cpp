#include "features/workspace/presentation/widgets/workspace_permission_builder.h"

#include "core/access/permission_service.h"
#include "core/access/workspace_session_service.h"
#include "core/di/injection_container.h"
#include "core/di/revision_notifier.h"
#include "core/di/service_locator.h"

#include <QVBoxLayout>

namespace quorvi {

namespace {

WorkspaceSessionService* scopeWorkspaceSession() {
  if (!liveAccountUid()) return nullptr;
  ServiceLocator& locator = sl();
  if (!locator.isRegistered<WorkspaceSessionService>()) return nullptr;
  try {
    return &locator.get<WorkspaceSessionService>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

WorkspacePermissionBuilder::WorkspacePermissionBuilder(WorkspacePermission permission, Builder build, QWidget* parent,
                                                       WorkspaceSessionService* session)
    : QWidget(parent), permission_(permission), build_(std::move(build)) {
  session_ = session ? session : scopeWorkspaceSession();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (session_) connect(session_, &WorkspaceSessionService::contextChanged, this, [this] { refresh(); });
  // A resolution that leaves the published context as it was still ends the
  // reliance on the cached membership; it raises the scope's revision.
  connect(&accountScopeRevision(), &RevisionNotifier::changed, this, [this] { refresh(); });
  refresh();
}

bool WorkspacePermissionBuilder::isAllowed(const WorkspaceSessionService* session, WorkspacePermission permission) {
  const std::optional<WorkspaceContext> context = session ? session->currentContext() : std::nullopt;
  if (!context) return true;
  // Cached rights of an assistant count only once the backend confirms them.
  if (!session->isResolved() && context->role == WorkspaceRole::assistant) return false;
  return PermissionService().can(*context, permission);
}

void WorkspacePermissionBuilder::refresh() {
  const bool now = isAllowed(session_.data(), permission_);
  if (allowed_ == now) return;
  allowed_ = now;
  if (built_) delete built_.data();
  built_ = build_ ? build_(this, now) : nullptr;
  if (built_) layout()->addWidget(built_);
  // Nothing to show hides the box; a box without a parent is not shown as a window.
  if (!built_ || parentWidget()) setVisible(built_ != nullptr);
}

}  // namespace quorvi
