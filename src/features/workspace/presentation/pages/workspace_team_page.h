#pragma once

#include "features/workspace/presentation/pages/workspace_page_frame.h"

#include <functional>
#include <memory>

namespace quorvi {

class AppButton;
class Subscription;
class WorkspaceTeamCubit;

/// The screen of `/workspace/team`: the owner's team, an active assistant's
/// own access, the waiting, rejected and paused states, loading and error.
/// Its holder belongs to the route; everything it opens shares it.
class WorkspaceTeamPage final : public WorkspaceScreen {
  Q_OBJECT
public:
  WorkspaceTeamPage(WorkspaceTeamCubit& cubit, std::function<void()> onBack, QWidget* parent = nullptr);
  ~WorkspaceTeamPage() override;

  /// Which view the body shows: "loading", "error", "pending", "rejected",
  /// "disabled", "owner" or "assistant".
  [[nodiscard]] const QString& mode() const { return mode_; }
  [[nodiscard]] AppButton* addAssistantButton() const { return add_; }
  /// The route's holder, which every page opened from here shares.
  [[nodiscard]] WorkspaceTeamCubit& cubit() const { return cubit_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void rebuild();
  void placeAddButton();

  WorkspaceTeamCubit& cubit_;
  std::unique_ptr<Subscription> listening_;
  QWidget* body_ = nullptr;
  AppButton* add_ = nullptr;
  QString mode_;
};

}  // namespace quorvi
