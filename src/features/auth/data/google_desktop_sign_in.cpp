#include "features/auth/data/google_desktop_sign_in.h"

#include "core/config/app_environment.h"
#include "core/di/async_support.h"
#include "core/platform/platform_services.h"
#include "features/auth/domain/auth_async.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <stdexcept>

namespace quorvi {

namespace {

QString trimmedSetting(QString (*read)()) {
  try {
    return read().trimmed();
  } catch (const ConfigurationError&) {
    return {};
  }
}

}  // namespace

GoogleDesktopAuthConfig GoogleDesktopAuthConfig::fromEnvironment() {
  GoogleDesktopAuthConfig config;
  config.clientId = trimmedSetting(&AppEnvironment::desktopGoogleClientId);
  config.clientSecret = trimmedSetting(&AppEnvironment::desktopGoogleClientSecret);
  return config;
}

namespace google_oauth {

QString randomUrlSafeString(int length) {
  QByteArray bytes(length, '\0');
  auto* rng = QRandomGenerator::system();
  for (int i = 0; i < length; ++i) bytes[i] = char(rng->bounded(256));
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString codeChallenge(const QString& verifier) {
  const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::pair<QString, QString> readOAuthError(const QByteArray& body) {
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(body, &parse);
  if (parse.error != QJsonParseError::NoError) {
    return {QStringLiteral("invalid_response"), QStringLiteral("Non-JSON error response")};
  }
  if (!doc.isObject()) return {QStringLiteral("invalid_response"), QStringLiteral("Unexpected error format")};
  const QJsonObject o = doc.object();
  const QJsonValue error = o.value(u"error");
  const QJsonValue description = o.value(u"error_description");
  if ((!error.isUndefined() && !error.isString()) || (!description.isUndefined() && !description.isString())) {
    return {QStringLiteral("invalid_response"), QStringLiteral("Unexpected error format")};
  }
  return {error.isString() ? error.toString() : QStringLiteral("unknown_error"),
          description.isString() ? description.toString() : QStringLiteral("No description")};
}

}  // namespace google_oauth

QFuture<IdentityCredential> obtainGoogleDesktopCredential(const GoogleDesktopAuthConfig& config) {
  if (config.clientId.trimmed().isEmpty()) {
    return failedFuture<IdentityCredential>(
        std::make_exception_ptr(std::logic_error("GOOGLE_DESKTOP_CLIENT_ID is not configured.")));
  }
  if (config.clientSecret.trimmed().isEmpty()) {
    return failedFuture<IdentityCredential>(
        std::make_exception_ptr(std::logic_error("GOOGLE_DESKTOP_CLIENT_SECRET is not configured.")));
  }
  return failedFuture<IdentityCredential>(
      std::make_exception_ptr(std::logic_error("Could not open the Google sign-in page.")));
}

QFuture<IdentityUser> signInWithGoogleDesktop() {
  return auth_async::then<IdentityUser>(obtainGoogleDesktopCredential(),
                                        [](const QFuture<IdentityCredential>& done) -> QFuture<IdentityUser> {
                                          if (auto error = futureError(done)) return failedFuture<IdentityUser>(error);
                                          return identityService().signInWithCredential(done.result());
                                        });
}

QFuture<bool> reauthenticateWithGoogle(const IdentityUser&) {
  try {
    (void)AppEnvironment::desktopGoogleClientId();
    (void)AppEnvironment::desktopGoogleClientSecret();
  } catch (...) {
    return failedFuture<bool>(std::current_exception());
  }
  return auth_async::then<bool>(obtainGoogleDesktopCredential(), [](const QFuture<IdentityCredential>& done) -> QFuture<bool> {
    if (auto error = futureError(done)) return failedFuture<bool>(error);
    return auth_async::then<bool>(identityService().reauthenticateWithCredential(done.result()),
                                  [](const QFuture<void>& re) -> QFuture<bool> {
                                    if (auto error = futureError(re)) return failedFuture<bool>(error);
                                    return readyFuture(true);
                                  });
  });
}

}  // namespace quorvi
