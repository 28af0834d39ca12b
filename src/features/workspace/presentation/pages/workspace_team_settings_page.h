#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class Subscription;
class WorkspaceTeamCubit;
class WorkspaceTeamSettingsCubit;

/// The owner's secretary settings: invitation defaults, notification
/// switches and working hours (kept on this device), and pausing or
/// resuming every assistant at once.
class WorkspaceTeamSettingsPage final : public QWidget {
  Q_OBJECT
public:
  WorkspaceTeamSettingsPage(WorkspaceTeamCubit& team, std::shared_ptr<WorkspaceTeamSettingsCubit> settings,
                            QWidget* parent = nullptr);
  ~WorkspaceTeamSettingsPage() override;

  [[nodiscard]] WorkspaceTeamSettingsCubit& settingsCubit() const { return *settings_; }
  void pickPreset();
  void pauseOrResumeEveryone();

private:
  void rebuild();

  WorkspaceTeamCubit& team_;
  std::shared_ptr<WorkspaceTeamSettingsCubit> settings_;
  std::unique_ptr<Subscription> settingsListening_;
  std::unique_ptr<Subscription> teamListening_;
  std::optional<QString> lastError_;
  QVBoxLayout* outer_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace quorvi
