#pragma once

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

class QSettings;

namespace quorvi {

class HostedBackendClient;
class IdentityService;

enum class AccountDeletionFailureReason { notAuthenticated, network, server };

struct AccountDeletionResult {
  /// None on success.
  std::optional<AccountDeletionFailureReason> failureReason;
  [[nodiscard]] bool succeeded() const { return !failureReason; }
};

/// Deletes the signed-in account through the backend function
/// "delete-account" and, only once that succeeded, everything the account
/// left on this device: its scope, its database files, every setting, and
/// the signed-in state. Never fails by error.
class AccountDeletionService {
public:
  struct LocalSteps {
    std::function<QFuture<void>()> disposeUserScope;
    /// The account's database file (no existence check).
    std::function<QString(const QString& uid)> databaseFile;
    std::function<QFuture<void>()> googleSignOut;
    std::function<void(const QString& line)> log;
  };

  AccountDeletionService(HostedBackendClient& backend, QSettings& settings, IdentityService& identity,
                         LocalSteps steps);

  [[nodiscard]] QFuture<AccountDeletionResult> deleteAccount();

private:
  HostedBackendClient& backend_;
  QSettings& settings_;
  IdentityService& identity_;
  LocalSteps steps_;
};

}  // namespace quorvi
