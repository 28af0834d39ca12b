#pragma once

#include "features/workspace/presentation/pages/workspace_page_frame.h"

#include <functional>

namespace quorvi {

/// Announces the team feature; the settings' team entry opens it.
class WorkspaceComingSoonPage final : public WorkspaceScreen {
  Q_OBJECT
public:
  explicit WorkspaceComingSoonPage(std::function<void()> onBack, QWidget* parent = nullptr);
};

}  // namespace quorvi
