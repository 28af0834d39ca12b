#pragma once

#include "core/platform/identity_service.h"
#include "core/platform/password_hasher.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <memory>

class QObject;

namespace quorvi {

/// The identity service when no hosted one is configured: e-mail and
/// password accounts kept on this computer in one JSON file (passwords only
/// as salted PBKDF2 hashes, uids random). The signed-in account is
/// remembered in the same file, so it is restored at the next start. No mail
/// can leave the computer, so local accounts count as verified.
class LocalIdentityService final : public IdentityService {
public:
  /// Shortest password accepted, as the hosted service does.
  static constexpr int kMinPasswordLength = 6;

  /// `accountsFile` is created on the first sign-up.
  explicit LocalIdentityService(QString accountsFile,
                                int passwordIterations = PasswordHasher::kDefaultIterations);
  ~LocalIdentityService() override;

  /// The default file: "local_accounts.json" in the app's data folder.
  [[nodiscard]] static QString defaultAccountsFile();

  bool hasApp() const override { return appInitialized_; }
  QFuture<void> initializeApp(const IdentityAppOptions& options) override;
  std::optional<IdentityUser> currentUser() const override;
  Subscription listenAuthState(AuthStateListener listener) override;
  QFuture<QString> idToken(bool forceRefresh = false) override;
  QFuture<IdentityUser> signInWithEmailAndPassword(const QString& email, const QString& password) override;
  QFuture<IdentityUser> createUserWithEmailAndPassword(const QString& email, const QString& password) override;
  QFuture<void> updateDisplayName(const QString& displayName) override;
  QFuture<void> reload() override;
  QFuture<void> signOut() override;
  QFuture<IdentityTokenResult> idTokenResult(bool forceRefresh) override;
  /// Local accounts are verified already; nothing is sent.
  QFuture<void> sendEmailVerification() override;
  QFuture<void> setLanguageCode(const QString& languageCode) override;
  /// E-mail credentials only; Google and Apple are refused.
  QFuture<IdentityUser> signInWithCredential(const IdentityCredential& credential) override;
  QFuture<void> linkWithCredential(const IdentityCredential& credential) override;
  QFuture<void> reauthenticateWithCredential(const IdentityCredential& credential) override;
  QFuture<void> updatePassword(const QString& newPassword) override;

  /// Removes the account of `uid` with its stored hash (signing it out when
  /// it is the signed-in one). False when there is no such account or the
  /// file cannot be written (then nothing changed).
  bool removeAccount(const QString& uid);
  [[nodiscard]] const QString& languageCode() const { return languageCode_; }

private:
  struct Account {
    IdentityUser user;
    PasswordHash password;
  };
  struct Listener {
    AuthStateListener fn;
    bool primed = false;
  };

  void loadAccounts();
  /// Writes the file atomically; false (logged) when it cannot.
  bool saveAccounts() const;
  [[nodiscard]] const Account* findByEmail(const QString& email) const;
  [[nodiscard]] const Account* findByUid(const QString& uid) const;
  void setSignedIn(std::optional<QString> uid);
  void notifyAll();
  void primeListener(int id);

  QString file_;
  PasswordHasher hasher_;
  std::unique_ptr<QObject> context_;
  bool appInitialized_ = false;
  QList<Account> accounts_;
  std::optional<QString> currentUid_;
  QString token_;
  QString languageCode_;
  std::shared_ptr<std::map<int, Listener>> listeners_;
  int nextListener_ = 0;
};

}  // namespace quorvi
