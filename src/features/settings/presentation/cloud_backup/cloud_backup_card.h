#pragma once

#include "core/widgets/cards/app_card.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include "core/bloc/cubit.h"
#include "core/services/cloud_backup_service.h"
#endif

class QAbstractButton;
class QVBoxLayout;

namespace quorvi {

class AppExit;

/// The data page's card for the cloud copy: upload now, restore the latest
/// copy or an earlier version, the automatic upload interval, and the
/// choice between this device and the cloud when another device uploaded.
/// Follows the service's status live; every outcome ends in a message or
/// the restart dialog. A restore's follow-up also comes when the card has
/// gone meanwhile: it is then shown over the window.
class CloudBackupCard final : public AppCard {
  Q_OBJECT
public:
  struct Dependencies {
    /// The account's cloud backup; null when none is registered (the
    /// actions then do nothing).
    std::shared_ptr<CloudBackupService> service;
    std::shared_ptr<AppExit> exit;

    /// The registered service and the process exit.
    [[nodiscard]] static Dependencies defaults();
  };

  /// `onStatusChanged` has the hosting page rebuilt (fresh backup dates).
  explicit CloudBackupCard(std::function<void()> onStatusChanged, QWidget* parent = nullptr);
  CloudBackupCard(std::function<void()> onStatusChanged, Dependencies deps, QWidget* parent = nullptr);
  ~CloudBackupCard() override;

  /// The flows behind the actions and the banner's buttons.
  void upload(bool overwriteCloudChanges = false);
  void requestRestore();
  void requestVersions();
  void requestKeepThisDevice();
  void chooseSyncInterval(int value);

  [[nodiscard]] QAbstractButton* uploadAction() const { return upload_; }
  [[nodiscard]] QAbstractButton* restoreAction() const { return restore_; }
  [[nodiscard]] QAbstractButton* versionsAction() const { return versions_; }
  /// Null unless the status is a cloud change or a conflict.
  [[nodiscard]] QWidget* banner() const { return banner_; }
  /// The notice shown instead of the actions on a computer without a
  /// hosted backend (the actions are then null); null otherwise.
  [[nodiscard]] QWidget* notSetUpNotice() const { return notSetUp_; }
  /// The interval chips, in the order 1, 2, 0.
  [[nodiscard]] const std::vector<QAbstractButton*>& intervalChips() const { return chips_; }

  /// "yyyy/MM/dd - HH:mm" in local time, digits of the current language.
  [[nodiscard]] static QString formatCloudDate(const QDateTime& at);

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();
  void rebuildSection();
  [[nodiscard]] QWidget* buildBanner(SyncStatus status, QWidget* parent);
  [[nodiscard]] QWidget* buildIntervalSelector(QWidget* parent);
  [[nodiscard]] QString restoreText() const;
  void restoreVersion(int slot);
  void followRestore(const QFuture<CloudRestoreOutcome>& restoring);
  void restoreFinished(CloudRestoreOutcome outcome);
  void showRestartDialog();
  void showFailure();

  std::function<void()> onStatusChanged_;
  Dependencies deps_;
  Subscription statusSubscription_;
  QWidget* content_ = nullptr;
  QVBoxLayout* section_ = nullptr;
  QWidget* sectionHost_ = nullptr;
  QAbstractButton* upload_ = nullptr;
  QAbstractButton* restore_ = nullptr;
  QAbstractButton* versions_ = nullptr;
  QWidget* banner_ = nullptr;
  QWidget* notSetUp_ = nullptr;
  std::vector<QAbstractButton*> chips_;
};

}  // namespace quorvi
