#pragma once

#include "features/workspace/presentation/pages/workspace_page_frame.h"

#include <QPointer>

#include <functional>

class QVBoxLayout;

namespace quorvi {

class WorkspaceSessionService;

/// The dashboard of an active assistant: who they work for and the one
/// section they may open. Follows the session's context live.
class AssistantHomeScreen final : public WorkspaceScreen {
  Q_OBJECT
public:
  /// Without `session`, the account scope's service is used.
  explicit AssistantHomeScreen(std::function<void(const QString&)> go, QWidget* parent = nullptr,
                               WorkspaceSessionService* session = nullptr);

  /// "waiting", "students" or "noAccess".
  [[nodiscard]] const QString& mode() const { return mode_; }

private:
  void rebuild();

  std::function<void(const QString&)> go_;
  QPointer<WorkspaceSessionService> session_;
  QVBoxLayout* outer_ = nullptr;
  QWidget* content_ = nullptr;
  QString mode_;
};

}  // namespace quorvi
