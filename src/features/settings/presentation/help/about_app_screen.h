#pragma once

#include "core/platform/package_info.h"
#include "core/services/app_link_settings.h"
#include "core/widgets/icons/material_icon.h"
#include "features/settings/presentation/help/info_page_kit.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class AppButton;
class StyledText;

/// The app's logo on the about page: the light logo in dark mode, the dark
/// one in light mode, or a primary-coloured square when it cannot be loaded.
class AboutAppLogo final : public QWidget {
  Q_OBJECT
public:
  explicit AboutAppLogo(QWidget* parent = nullptr);

  /// The asset the current theme asks for.
  [[nodiscard]] static QString assetPath(bool dark);
  [[nodiscard]] bool showsPlaceholder() const { return image_.isNull(); }
  [[nodiscard]] const QString& shownAsset() const { return asset_; }

  static constexpr int kSize = 90;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void load();

  QString asset_;
  QImage image_;
};

/// The about page: the app's name, version and purpose, its main features,
/// technical facts, the official pages and the card of the maker's other app.
class AboutAppScreen final : public InfoPage {
  Q_OBJECT
public:
  struct Dependencies {
    /// Goes back (the app bar's button, Escape).
    std::function<void()> onBack;
    AppLinkSettings links;
    std::shared_ptr<PackageInfoSource> packageInfo;
    /// Opens the download page of the maker's other app.
    std::function<void()> openNuvarisStore;

    /// The configured links, this build's version and the account's promotion
    /// service.
    [[nodiscard]] static Dependencies defaults(std::function<void()> onBack);
  };

  explicit AboutAppScreen(Dependencies deps, QWidget* parent = nullptr);

  /// "الإصدار..." until the package information arrives, then the version
  /// and build number.
  [[nodiscard]] static QString versionText(const std::optional<PackageInfo>& info);
  [[nodiscard]] QString shownVersionText() const;
  /// The paragraph on the product's aim.
  [[nodiscard]] static QString aimParagraph();

  /// Opens `url` outside the app; says so when it could not.
  void launchUrl(const QUrl& url);

  [[nodiscard]] AboutAppLogo* logo() const { return logo_; }
  [[nodiscard]] AppButton* nuvarisButton() const { return nuvarisButton_; }

protected:
  void build() override;

private:
  QWidget* buildHeaderCard(QWidget* parent);
  QWidget* buildFeatureTile(const QString& title, const QString& text, const MaterialIcon& icon, QRgb color,
                            QWidget* parent);
  QWidget* buildInfoRow(const QString& label, const QString& value, QWidget* parent);
  QWidget* buildSocialLink(const QString& title, const QUrl& url, const MaterialIcon& icon, QRgb color,
                           const QString& name, QWidget* parent);
  QWidget* buildNuvarisPromo(QWidget* parent);

  Dependencies deps_;
  std::optional<PackageInfo> info_;
  StyledText* version_ = nullptr;
  AboutAppLogo* logo_ = nullptr;
  AppButton* nuvarisButton_ = nullptr;
};

}  // namespace quorvi
