#include "core/platform/local_identity_service.h"

#include "core/di/async_support.h"
#include "core/platform/future_support.h"
#include "core/platform/identity_exception.h"
#include "core/utils/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QPromise>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace quorvi {

namespace {

constexpr int kFileVersion = 1;
constexpr auto kPasswordProvider = "password";

QString normalizedEmail(const QString& email) { return email.trimmed().toCaseFolded(); }

bool looksLikeEmail(const QString& email) {
  const qsizetype at = email.indexOf(u'@');
  return at > 0 && at == email.lastIndexOf(u'@') && at < email.size() - 1 && !email.contains(u' ');
}

/// 28 letters and digits, like the hosted service's uids; safe in a file name.
QString randomUid() {
  static const QString alphabet =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  QString uid;
  uid.reserve(28);
  auto* rng = QRandomGenerator::system();
  for (int i = 0; i < 28; ++i) uid.append(alphabet.at(int(rng->bounded(quint32(alphabet.size())))));
  return uid;
}

QString randomToken() {
  QByteArray bytes(32, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 8);
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

template <class T>
QFuture<T> identityError(const char* code, const char* message) {
  return exceptionalFuture<T>(IdentityException(QString::fromLatin1(code), QString::fromLatin1(message)));
}

IdentityException wrongCredentials() {
  // One answer for an unknown e-mail and a wrong password, so the form does
  // not tell which addresses have accounts.
  return IdentityException(QStringLiteral("invalid-credential"),
                           QStringLiteral("The e-mail address or the password is wrong."));
}

}  // namespace

LocalIdentityService::LocalIdentityService(QString accountsFile, int passwordIterations)
    : file_(std::move(accountsFile)),
      hasher_(passwordIterations),
      context_(std::make_unique<QObject>()),
      listeners_(std::make_shared<std::map<int, Listener>>()) {}

LocalIdentityService::~LocalIdentityService() = default;

QString LocalIdentityService::defaultAccountsFile() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.quorvi");
  return QDir(dir).filePath(QStringLiteral("local_accounts.json"));
}

QFuture<void> LocalIdentityService::initializeApp(const IdentityAppOptions&) {
  if (appInitialized_) return QtFuture::makeReadyFuture();
  loadAccounts();
  appInitialized_ = true;
  if (currentUid_) token_ = randomToken();
  for (const auto& [id, listener] : *listeners_) {
    if (!listener.primed) primeListener(id);
  }
  return QtFuture::makeReadyFuture();
}

std::optional<IdentityUser> LocalIdentityService::currentUser() const {
  if (!currentUid_) return std::nullopt;
  if (const Account* a = findByUid(*currentUid_)) return a->user;
  return std::nullopt;
}

Subscription LocalIdentityService::listenAuthState(AuthStateListener listener) {
  const int id = nextListener_++;
  (*listeners_)[id] = Listener{std::move(listener), false};
  if (appInitialized_) primeListener(id);
  std::weak_ptr<std::map<int, Listener>> weak = listeners_;
  return Subscription([weak, id] {
    if (auto l = weak.lock()) l->erase(id);
  });
}

void LocalIdentityService::primeListener(int id) {
  (*listeners_)[id].primed = true;
  std::weak_ptr<std::map<int, Listener>> weak = listeners_;
  QTimer::singleShot(0, context_.get(), [this, weak, id] {
    auto l = weak.lock();
    if (!l || !l->count(id)) return;
    const auto fn = l->at(id).fn;
    fn(currentUser());
  });
}

void LocalIdentityService::notifyAll() {
  const auto user = currentUser();
  const auto listeners = *listeners_;
  for (const auto& [id, listener] : listeners) {
    if (!listeners_->count(id)) continue;
    (*listeners_)[id].primed = true;
    listener.fn(user);
  }
}

QFuture<QString> LocalIdentityService::idToken(bool forceRefresh) {
  if (!currentUser()) return QtFuture::makeReadyFuture(QString());
  if (forceRefresh || token_.isEmpty()) token_ = randomToken();
  return QtFuture::makeReadyFuture(token_);
}

QFuture<IdentityUser> LocalIdentityService::signInWithEmailAndPassword(const QString& email,
                                                                        const QString& password) {
  if (!appInitialized_) return identityError<IdentityUser>("no-app", "The identity service is not initialised.");
  const QString trimmed = email.trimmed();
  if (!looksLikeEmail(trimmed)) return identityError<IdentityUser>("invalid-email", "The e-mail address is not valid.");

  const Account* account = findByEmail(trimmed);
  const std::optional<PasswordHash> stored = account ? std::optional(account->password) : std::nullopt;
  const std::optional<QString> uid = account ? std::optional(account->user.uid) : std::nullopt;

  auto promise = std::make_shared<QPromise<IdentityUser>>();
  promise->start();
  const PasswordHasher hasher = hasher_;
  auto check = runOnWorkerThread([stored, password, hasher] {
    // An unknown address still costs one derivation, so timing tells nothing.
    if (!stored) {
      (void)hasher.hash(password);
      return false;
    }
    return PasswordHasher::verify(password, *stored);
  });
  onFinished(check, context_.get(), [this, promise, uid](const QFuture<bool>& f) {
    const bool matches = !futureException(f) && f.result();
    const Account* account = uid ? findByUid(*uid) : nullptr;
    if (!matches || !account) {
      promise->setException(std::make_exception_ptr(wrongCredentials()));
    } else {
      const IdentityUser user = account->user;
      setSignedIn(user.uid);
      promise->addResult(user);
    }
    promise->finish();
  });
  return promise->future();
}

QFuture<IdentityUser> LocalIdentityService::createUserWithEmailAndPassword(const QString& email,
                                                                            const QString& password) {
  if (!appInitialized_) return identityError<IdentityUser>("no-app", "The identity service is not initialised.");
  const QString trimmed = email.trimmed();
  if (!looksLikeEmail(trimmed)) return identityError<IdentityUser>("invalid-email", "The e-mail address is not valid.");
  if (password.size() < kMinPasswordLength) {
    return identityError<IdentityUser>("weak-password", "The password must have at least 6 characters.");
  }
  if (findByEmail(trimmed)) {
    return identityError<IdentityUser>("email-already-in-use", "An account with this e-mail address exists.");
  }

  auto promise = std::make_shared<QPromise<IdentityUser>>();
  promise->start();
  const PasswordHasher hasher = hasher_;
  auto derive = runOnWorkerThread([hasher, password] { return hasher.hash(password); });
  onFinished(derive, context_.get(), [this, promise, trimmed](const QFuture<PasswordHash>& f) {
    auto fail = [&](std::exception_ptr e) {
      promise->setException(std::move(e));
      promise->finish();
    };
    if (auto e = futureException(f)) return fail(e);
    // Another sign-up for the same address may have finished meanwhile.
    if (findByEmail(trimmed)) {
      return fail(std::make_exception_ptr(IdentityException(
          QStringLiteral("email-already-in-use"), QStringLiteral("An account with this e-mail address exists."))));
    }
    Account account;
    do {
      account.user.uid = randomUid();
    } while (findByUid(account.user.uid));
    account.user.email = trimmed;
    account.user.emailVerified = true;
    account.user.providerIds = {QString::fromLatin1(kPasswordProvider)};
    account.password = f.result();
    accounts_.append(account);
    if (!saveAccounts()) {
      accounts_.removeLast();
      return fail(std::make_exception_ptr(IdentityException(
          QStringLiteral("internal-error"), QStringLiteral("The account could not be saved on this computer."))));
    }
    setSignedIn(account.user.uid);
    promise->addResult(account.user);
    promise->finish();
  });
  return promise->future();
}

QFuture<void> LocalIdentityService::updateDisplayName(const QString& displayName) {
  if (!currentUid_) return identityError<void>("no-current-user", "Nobody is signed in.");
  for (auto& a : accounts_) {
    if (a.user.uid != *currentUid_) continue;
    const QString previous = a.user.displayName;
    a.user.displayName = displayName;
    if (!saveAccounts()) {
      a.user.displayName = previous;
      return identityError<void>("internal-error", "The account could not be saved on this computer.");
    }
  }
  return QtFuture::makeReadyFuture();
}

QFuture<void> LocalIdentityService::reload() { return QtFuture::makeReadyFuture(); }

QFuture<IdentityTokenResult> LocalIdentityService::idTokenResult(bool forceRefresh) {
  if (!currentUser()) return QtFuture::makeReadyFuture(IdentityTokenResult{});
  if (forceRefresh || token_.isEmpty()) token_ = randomToken();
  IdentityTokenResult result;
  result.token = token_;
  result.claims.insert(QStringLiteral("role"), QStringLiteral("authenticated"));
  result.claims.insert(QStringLiteral("sub"), *currentUid_);
  return QtFuture::makeReadyFuture(result);
}

QFuture<void> LocalIdentityService::sendEmailVerification() { return QtFuture::makeReadyFuture(); }

QFuture<void> LocalIdentityService::setLanguageCode(const QString& languageCode) {
  languageCode_ = languageCode;
  return QtFuture::makeReadyFuture();
}

QFuture<IdentityUser> LocalIdentityService::signInWithCredential(const IdentityCredential& credential) {
  if (credential.providerId != QLatin1String(kPasswordProvider)) {
    return identityError<IdentityUser>("operation-not-allowed",
                                       "This sign-in method needs the online account service.");
  }
  return signInWithEmailAndPassword(credential.email, credential.password);
}

QFuture<void> LocalIdentityService::linkWithCredential(const IdentityCredential& credential) {
  if (!currentUid_) return identityError<void>("no-current-user", "Nobody is signed in.");
  if (credential.providerId != QLatin1String(kPasswordProvider)) {
    return identityError<void>("operation-not-allowed", "This sign-in method needs the online account service.");
  }
  // Every local account signs in with a password.
  return identityError<void>("provider-already-linked", "The account already has a password.");
}

QFuture<void> LocalIdentityService::reauthenticateWithCredential(const IdentityCredential& credential) {
  if (!currentUid_) return identityError<void>("no-current-user", "Nobody is signed in.");
  if (credential.providerId != QLatin1String(kPasswordProvider)) {
    return identityError<void>("operation-not-allowed", "This sign-in method needs the online account service.");
  }
  const Account* account = findByUid(*currentUid_);
  if (!account) return identityError<void>("no-current-user", "Nobody is signed in.");
  if (normalizedEmail(account->user.email) != normalizedEmail(credential.email)) {
    return identityError<void>("user-mismatch", "The credential belongs to another account.");
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  const PasswordHash stored = account->password;
  auto check = runOnWorkerThread([stored, password = credential.password] { return PasswordHasher::verify(password, stored); });
  onFinished(check, context_.get(), [promise](const QFuture<bool>& f) {
    if (futureException(f) || !f.result()) promise->setException(std::make_exception_ptr(wrongCredentials()));
    promise->finish();
  });
  return promise->future();
}

QFuture<void> LocalIdentityService::updatePassword(const QString& newPassword) {
  if (!currentUid_) return identityError<void>("no-current-user", "Nobody is signed in.");
  if (newPassword.size() < kMinPasswordLength) {
    return identityError<void>("weak-password", "The password must have at least 6 characters.");
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  const PasswordHasher hasher = hasher_;
  const QString uid = *currentUid_;
  auto derive = runOnWorkerThread([hasher, newPassword] { return hasher.hash(newPassword); });
  onFinished(derive, context_.get(), [this, promise, uid](const QFuture<PasswordHash>& f) {
    if (auto e = futureException(f)) {
      promise->setException(e);
      return promise->finish();
    }
    for (auto& a : accounts_) {
      if (a.user.uid != uid) continue;
      const PasswordHash previous = a.password;
      a.password = f.result();
      if (!saveAccounts()) {
        a.password = previous;
        promise->setException(std::make_exception_ptr(IdentityException(
            QStringLiteral("internal-error"), QStringLiteral("The account could not be saved on this computer."))));
      }
    }
    promise->finish();
  });
  return promise->future();
}

bool LocalIdentityService::removeAccount(const QString& uid) {
  for (qsizetype i = 0; i < accounts_.size(); ++i) {
    if (accounts_[i].user.uid != uid) continue;
    const Account removed = accounts_.takeAt(i);
    const std::optional<QString> signedIn = currentUid_;
    if (currentUid_ == uid) currentUid_.reset();
    if (!saveAccounts()) {
      accounts_.insert(i, removed);
      currentUid_ = signedIn;
      return false;
    }
    if (signedIn == uid) {
      token_.clear();
      notifyAll();
    }
    return true;
  }
  return false;
}

QFuture<void> LocalIdentityService::signOut() {
  if (currentUid_) setSignedIn(std::nullopt);
  return QtFuture::makeReadyFuture();
}

void LocalIdentityService::setSignedIn(std::optional<QString> uid) {
  currentUid_ = std::move(uid);
  token_ = currentUid_ ? randomToken() : QString();
  // The session is still valid for this run when it cannot be remembered.
  saveAccounts();
  notifyAll();
}

const LocalIdentityService::Account* LocalIdentityService::findByEmail(const QString& email) const {
  const QString key = normalizedEmail(email);
  for (const auto& a : accounts_) {
    if (normalizedEmail(a.user.email) == key) return &a;
  }
  return nullptr;
}

const LocalIdentityService::Account* LocalIdentityService::findByUid(const QString& uid) const {
  for (const auto& a : accounts_) {
    if (a.user.uid == uid) return &a;
  }
  return nullptr;
}

void LocalIdentityService::loadAccounts() {
  accounts_.clear();
  currentUid_.reset();
  QFile file(file_);
  if (!file.exists()) return;
  QJsonParseError parseError{};
  QJsonDocument doc;
  if (file.open(QIODevice::ReadOnly)) doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  file.close();
  if (!doc.isObject() || doc.object().value(u"version").toInt() != kFileVersion) {
    // Keep the unreadable file for recovery instead of writing over it.
    const QString aside = file_ + QStringLiteral(".unreadable-") +
                          QString::number(QDateTime::currentSecsSinceEpoch());
    const bool moved = QFile::rename(file_, aside);
    logEvent(u"LocalIdentity", {{u"accounts", QStringLiteral("unreadable")},
                                {u"movedAside", moved ? QStringLiteral("true") : QStringLiteral("false")}});
    return;
  }
  const QJsonObject root = doc.object();
  for (const QJsonValue& v : root.value(u"accounts").toArray()) {
    const QJsonObject o = v.toObject();
    const QJsonObject pw = o.value(u"password").toObject();
    Account a;
    a.user.uid = o.value(u"uid").toString();
    a.user.email = o.value(u"email").toString();
    a.user.emailVerified = o.value(u"emailVerified").toBool();
    a.user.displayName = o.value(u"displayName").toString();
    for (const QJsonValue& p : o.value(u"providerIds").toArray()) a.user.providerIds.append(p.toString());
    a.password.algorithm = pw.value(u"algorithm").toString();
    a.password.iterations = pw.value(u"iterations").toInt();
    a.password.salt = QByteArray::fromBase64(pw.value(u"salt").toString().toLatin1());
    a.password.hash = QByteArray::fromBase64(pw.value(u"hash").toString().toLatin1());
    if (!a.user.uid.isEmpty()) accounts_.append(a);
  }
  const QString signedIn = root.value(u"signedInUid").toString();
  if (!signedIn.isEmpty() && findByUid(signedIn)) currentUid_ = signedIn;
}

bool LocalIdentityService::saveAccounts() const {
  QJsonArray accounts;
  for (const auto& a : accounts_) {
    accounts.append(QJsonObject{
        {QStringLiteral("uid"), a.user.uid},
        {QStringLiteral("email"), a.user.email},
        {QStringLiteral("emailVerified"), a.user.emailVerified},
        {QStringLiteral("displayName"), a.user.displayName},
        {QStringLiteral("providerIds"), QJsonArray::fromStringList(a.user.providerIds)},
        {QStringLiteral("password"), QJsonObject{{QStringLiteral("algorithm"), a.password.algorithm},
                                  {QStringLiteral("iterations"), a.password.iterations},
                                  {QStringLiteral("salt"), QString::fromLatin1(a.password.salt.toBase64())},
                                  {QStringLiteral("hash"), QString::fromLatin1(a.password.hash.toBase64())}}},
    });
  }
  QJsonObject root{{QStringLiteral("version"), kFileVersion}, {QStringLiteral("accounts"), accounts}};
  if (currentUid_) root.insert(QStringLiteral("signedInUid"), *currentUid_);

  QDir().mkpath(QFileInfo(file_).absolutePath());
  QSaveFile out(file_);
  const bool ok = out.open(QIODevice::WriteOnly) &&
                  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                  out.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) >= 0 && out.commit();
  if (!ok) logEvent(u"LocalIdentity", {{QStringLiteral("save"), QStringLiteral("failed")}, {QStringLiteral("error"), out.errorString()}});
  return ok;
}

}  // namespace quorvi
