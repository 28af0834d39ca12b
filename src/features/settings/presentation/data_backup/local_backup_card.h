#pragma once

#include "core/widgets/cards/app_card.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace quorvi {

class AppExit;
class BackupActionRow;
class BackupRestoreService;
class CloudBackupService;

/// The card for backups kept as files on this computer: opens the backups
/// page, restores the newest backup after a confirmation, offers to undo the
/// last restore while a pre-restore copy exists, and after a successful
/// restore shows the dialog whose one action closes the app. A restore's
/// follow-up (the cloud baseline, the restart dialog, a failure message)
/// happens also when the page was left while it ran: it then goes to the
/// window the restore was started from.
class LocalBackupCard final : public AppCard {
  Q_OBJECT
public:
  struct Dependencies {
    std::shared_ptr<BackupRestoreService> service;
    /// The cloud service registered now, or null; asked after a restore.
    std::function<std::shared_ptr<CloudBackupService>()> cloud;
    /// Opens the backups page; `closed` runs once it has been closed.
    std::function<void(std::function<void()> closed)> openBackupManagement;
    std::shared_ptr<AppExit> exit;

    /// The container's services and the process exit.
    [[nodiscard]] static Dependencies defaults(std::function<void(std::function<void()> closed)> openBackupManagement);
  };

  LocalBackupCard(Dependencies deps, std::function<void()> onStatusChanged, QWidget* parent = nullptr);

  /// Looks for a pre-restore copy again (the undo action follows it).
  void refresh();
  void openManagement();
  /// Asks, then restores the newest backup of the backups folder.
  void requestRestore();
  /// Asks, then puts back the newest pre-restore copy.
  void requestUndo();

  [[nodiscard]] bool isRestoring() const { return restoring_ != Running::none; }
  [[nodiscard]] BackupActionRow* manageAction() const { return manage_; }
  [[nodiscard]] BackupActionRow* restoreAction() const { return restore_; }
  /// Hidden while there is no pre-restore copy.
  [[nodiscard]] BackupActionRow* undoAction() const { return undo_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  enum class Running { none, restore, undo };

  void build();
  void showRunning();
  // What a restore's follow-up needs once the card may be gone.
  struct FollowUp {
    QPointer<QWidget> window;
    std::function<std::shared_ptr<CloudBackupService>()> cloud;
    std::shared_ptr<AppExit> exit;
  };

  void askThenRestore(const QString& title, const QString& message, bool undo);
  static void afterRestore(QPointer<LocalBackupCard> card, FollowUp followUp, bool succeeded);
  [[nodiscard]] bool stillShown() const;

  Dependencies deps_;
  std::function<void()> onStatusChanged_;
  Running restoring_ = Running::none;
  BackupActionRow* manage_ = nullptr;
  BackupActionRow* restore_ = nullptr;
  BackupActionRow* undo_ = nullptr;
};

}  // namespace quorvi
