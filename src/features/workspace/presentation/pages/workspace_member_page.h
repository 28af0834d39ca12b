#pragma once

#include "features/workspace/presentation/bloc/workspace_team_state.h"

#include <QString>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace quorvi {

class WorkspaceTeamCubit;
class Subscription;

/// The owner's page of one assistant: access on or off, what they may do,
/// editing it and removing them. Reads the member from the shared team
/// state and rebuilds on each change of it.
class WorkspaceMemberPage final : public QWidget {
  Q_OBJECT
public:
  WorkspaceMemberPage(WorkspaceTeamCubit& cubit, QString memberId, QWidget* parent = nullptr);
  ~WorkspaceMemberPage() override;

  void setEnabledAccess(bool enabled);
  void editPermissions();
  void removeMember();
  [[nodiscard]] QString pageTitle() const;

private:
  void rebuild();

  WorkspaceTeamCubit& cubit_;
  QString memberId_;
  std::unique_ptr<Subscription> listening_;
  QWidget* content_ = nullptr;
  QVBoxLayout* outer_ = nullptr;
};

}  // namespace quorvi
