#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>

#include <stdexcept>

namespace quorvi {

/// What the published store listing says about the installed version.
struct StoreVersionStatus {
  QString installedVersion;
  QString storeVersion;
  /// A newer version is published.
  bool updateAvailable = false;
  /// The installed version is older than the minimum the listing requires.
  bool blocked = false;
  /// The listing's page, opened by the update action.
  QUrl storeLink;
};

/// The store listing could not be read (offline, or no listing at all).
class StoreListingUnavailable : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// Reads the installed version and the published store listing.
class StoreVersionChecker {
public:
  virtual ~StoreVersionChecker() = default;
  /// The language of the checker's messages.
  [[nodiscard]] virtual QString languageCode() const = 0;
  /// The listing's verdict; fails when the listing cannot be read.
  [[nodiscard]] virtual QFuture<StoreVersionStatus> check() = 0;
};

/// The desktop build is not published in an app store: there is no listing to
/// read, so every check fails with StoreListingUnavailable (logged once per
/// checker).
class DesktopStoreVersionChecker final : public StoreVersionChecker {
public:
  explicit DesktopStoreVersionChecker(QString languageCode = QStringLiteral("ar"))
      : languageCode_(std::move(languageCode)) {}

  [[nodiscard]] QString languageCode() const override { return languageCode_; }
  [[nodiscard]] QFuture<StoreVersionStatus> check() override;

private:
  QString languageCode_;
  bool logged_ = false;
};

}  // namespace quorvi
