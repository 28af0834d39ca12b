#pragma once

#include "core/startup/delay_scheduler.h"
#include "core/services/cloud_backup_recovery.h"
#include "features/auth/domain/post_login_auth_gateway.h"
#include "features/auth/presentation/post_login_status_view.h"

#include <QFuture>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QSettings;
class QStackedLayout;

namespace quorvi {

class Shimmer;

/// What the post-login sequence works with. `defaults()` wires the
/// application's; tests give their own.
struct PostLoginServices {
  std::function<PostLoginAuthGateway&()> gateway;
  std::function<QFuture<void>(const QString& uid)> initializeUserScope;
  std::function<QFuture<void>()> disposeUserScope;
  /// Whether the account's database file exists; opens nothing.
  std::function<bool(const QString& uid)> userDatabaseExists;
  /// None, or the failure details of a database that does not open.
  std::function<std::optional<QString>()> checkUserDatabaseOpens;
  /// The cloud backup operations of the account scope.
  std::function<CloudBackupRecovery&()> cloudBackup;
  std::function<QFuture<void>()> refreshIdToken;
  std::function<QFuture<void>()> startWorkspaceServices;
  /// The uid of the open account scope, or none.
  std::function<std::optional<QString>()> liveAccountUid;
  std::function<QSettings&()> settings;
  std::function<bool(QSettings&)> hasProfile;
  /// Null when the container holds none.
  std::function<QFuture<void>()> unregisterRemotePush;
  std::function<QFuture<void>()> signOut;
  std::function<bool()> currentUserUsesPassword;
  std::function<std::optional<QString>()> currentEmail;
  std::function<QFuture<void>(const QString& languageCode)> resendVerification;
  std::function<void(const QString& location, const QVariant& extra)> navigate;
  std::function<void(const QString& error, const QString& reason)> recordNonFatalError;
  std::function<void(const QString& line)> log;
  DelayScheduler delay;

  [[nodiscard]] static PostLoginServices defaults(std::function<void(const QString&, const QVariant&)> navigate);
};

/// The page of "/post-login-loading", where every sign-in ends: checks the
/// identity (15 s), opens the account scope (20 s), recovers the account's
/// data from its cloud backup when this device has none (45 s), checks the
/// database, records the signed-in state and goes to the dashboard or the
/// profile setup. The database is not opened before the recovery has
/// decided when the device holds no file for the account.
class PostLoginLoadingScreen final : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kIdentityLimit{15'000};
  static constexpr std::chrono::milliseconds kScopeLimit{20'000};
  static constexpr std::chrono::milliseconds kRecoveryLimit{45'000};

  explicit PostLoginLoadingScreen(PostLoginServices services, QWidget* parent = nullptr);
  ~PostLoginLoadingScreen() override;

  [[nodiscard]] PostLoginViewStatus status() const { return status_; }
  /// The status view while one is shown, else null.
  [[nodiscard]] PostLoginStatusView* statusView() const { return statusView_; }

  /// Runs the sequence again from the identity check.
  void retry();
  void changeAccount();
  void resendVerification();

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  class Run;
  void run();
  void setStatus(PostLoginViewStatus status);
  void log(const QString& line) const;

  PostLoginServices s_;
  PostLoginViewStatus status_ = PostLoginViewStatus::loading;
  bool started_ = false;
  QWidget* loadingView_;
  QStackedLayout* stack_;
  PostLoginStatusView* statusView_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
