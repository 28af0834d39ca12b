#pragma once

#include <QString>
#include <QUrl>

#include <stdexcept>

namespace quorvi {

/// A build-time setting that the build left empty.
class ConfigurationError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

/// Values fixed when the application is built (CMake options, or the
/// environment at configure time). A required value the build left empty is
/// refused when it is asked for.
class AppEnvironment {
public:
  AppEnvironment() = delete;

  /// QUORVI_API_BASE_URL, parsed. Throws ConfigurationError when empty.
  [[nodiscard]] static QUrl quorviApiBaseUrl();
  /// GOOGLE_DESKTOP_CLIENT_ID. Throws ConfigurationError when empty.
  [[nodiscard]] static QString desktopGoogleClientId();
  /// GOOGLE_DESKTOP_CLIENT_SECRET. A secret: never log it. Throws
  /// ConfigurationError when empty.
  [[nodiscard]] static QString desktopGoogleClientSecret();
  /// The mobile Google client id; used only to sign the Google account out.
  [[nodiscard]] static QString mobileGoogleClientId();

  /// QUORVI_BACKEND_URL: the hosted backend; empty means none (the local one).
  [[nodiscard]] static QUrl hostedBackendUrl();
  /// QUORVI_BACKEND_ANON_KEY: the backend's anonymous key; may be empty.
  [[nodiscard]] static QString hostedBackendAnonKey();
  /// QUORVI_IDENTITY_API_KEY: the hosted identity service's key; empty
  /// means the accounts of this computer.
  [[nodiscard]] static QString identityApiKey();
  /// QUORVI_EXCHANGE_RATE_URL: the exchange-rate web service; empty means
  /// offline (stored and built-in rates only).
  [[nodiscard]] static QUrl exchangeRateUrl();
  /// QUORVI_PUSH_IMAGE_HOST_SUFFIX: the host suffix of the backend projects
  /// whose storage serves remote notice pictures; empty means no pictures.
  [[nodiscard]] static QString pushImageHostSuffix();

  /// Does nothing for a non-empty value; otherwise throws ConfigurationError
  /// whose message starts with `name`.
  static void assertNotEmpty(const QString& name, const QString& value);
};

}  // namespace quorvi
