#include "core/config/app_environment.h"

#include "core/config/build_settings.h"

namespace quorvi {

namespace {

QString setting(const char* value) { return QString::fromUtf8(value).trimmed(); }

}  // namespace

void AppEnvironment::assertNotEmpty(const QString& name, const QString& value) {
  if (!value.trimmed().isEmpty()) return;
  throw ConfigurationError((name + QStringLiteral(" is empty - make sure it is set in the build's settings "
                                                  "(a CMake option -D") +
                            name + QStringLiteral("=... or an environment variable of that name when "
                                                  "configuring) and build again with those settings."))
                               .toStdString());
}

QUrl AppEnvironment::quorviApiBaseUrl() {
  const QString value = setting(build_settings::kQuorviApiBaseUrl);
  assertNotEmpty(QStringLiteral("QUORVI_API_BASE_URL"), value);
  return QUrl(value);
}

QString AppEnvironment::desktopGoogleClientId() {
  const QString value = setting(build_settings::kGoogleDesktopClientId);
  assertNotEmpty(QStringLiteral("GOOGLE_DESKTOP_CLIENT_ID"), value);
  return value;
}

QString AppEnvironment::desktopGoogleClientSecret() {
  const QString value = setting(build_settings::kGoogleDesktopClientSecret);
  assertNotEmpty(QStringLiteral("GOOGLE_DESKTOP_CLIENT_SECRET"), value);
  return value;
}

QString AppEnvironment::mobileGoogleClientId() { return setting(build_settings::kGoogleMobileClientId); }

QUrl AppEnvironment::hostedBackendUrl() { return QUrl(setting(build_settings::kBackendUrl)); }

QString AppEnvironment::hostedBackendAnonKey() { return setting(build_settings::kBackendAnonKey); }

QString AppEnvironment::identityApiKey() { return setting(build_settings::kIdentityApiKey); }

QUrl AppEnvironment::exchangeRateUrl() { return QUrl(setting(build_settings::kExchangeRateUrl)); }

QString AppEnvironment::pushImageHostSuffix() { return setting(build_settings::kPushImageHostSuffix); }

}  // namespace quorvi
