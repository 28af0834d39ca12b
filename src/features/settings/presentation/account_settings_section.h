#pragma once

#include "core/platform/identity_user.h"
#include "features/auth/domain/account_deletion_service.h"
#include "features/settings/presentation/settings_components/settings_card.h"
#include "features/settings/presentation/settings_components/settings_tile.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class EmailAuthService;
class SettingsSectionHeader;

/// The account part of the settings hub: the header and one card with the
/// password row (accounts with an e-mail address) and the delete row
/// (whenever someone is signed in).
class AccountSettingsSection final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::function<std::optional<IdentityUser>()> currentUser;
    /// A fresh service, asked at every build whether the account has a
    /// password.
    std::function<std::unique_ptr<EmailAuthService>()> makeEmailAuth;
    /// The container's deletion service, taken when the deletion starts.
    std::function<QFuture<AccountDeletionResult>()> deleteAccount;
    /// Opens the password page over `context`'s page; told true once a
    /// password was saved or reset there.
    std::function<void(QWidget* context, std::function<void(bool saved)> onClosed)> openPasswordSettings;
    /// Replaces the whole navigation stack.
    std::function<void(const QString& location)> go;

    [[nodiscard]] static Dependencies defaults(std::function<void(const QString&)> go);
  };

  explicit AccountSettingsSection(Dependencies deps, QWidget* parent = nullptr);
  ~AccountSettingsSection() override;

  [[nodiscard]] bool isDeleting() const { return deleting_; }
  /// Null when the row does not apply.
  [[nodiscard]] SettingsTile* passwordTile() const { return passwordTile_; }
  [[nodiscard]] SettingsTile* deleteTile() const { return deleteTile_; }
  [[nodiscard]] SettingsCard* card() const { return card_; }

  /// Builds the rows again from the signed-in account.
  void refresh();

protected:
  void changeEvent(QEvent* event) override;

private:
  void openPasswordSettings();
  void confirmAndDeleteAccount();

  Dependencies deps_;
  bool deleting_ = false;
  QVBoxLayout* column_;
  SettingsSectionHeader* header_;
  QPointer<SettingsCard> card_;
  QPointer<SettingsTile> passwordTile_;
  QPointer<SettingsTile> deleteTile_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
