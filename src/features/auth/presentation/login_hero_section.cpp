/*
 * Stacks a logo, an illustration, a title and a subtitle in one vertical layout and keeps them in
 * step with the size mode, the language and the theme. The constructor makes the labels once and
 * calls rebuild(), which setCompact() calls again when the mode changes. A language change only
 * sets the texts anew, and a palette change only reloads the logo. The logo stays the first item
 * of the layout throughout, and rebuild() relies on that.
 */
#include "features/auth/presentation/login_hero_section.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "core/widgets/rive/asset_bundle.h"
#include "features/auth/presentation/auth_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// The light logo on dark backgrounds and the dark one on light ones, `width`
// wide at the screen's pixel density.
QPixmap loginLogoPixmap(bool dark, int width, qreal dpr) {
  const auto bytes = AssetBundle::read(dark ? QStringLiteral("assets/images/logo_light.png")
                                            : QStringLiteral("assets/images/logo_dark.png"));
  QImage image;
  // An unreadable or undecodable file gives a null pixmap, which refreshLogo() takes as the sign
  // to hide the label.
  if (!bytes || !image.loadFromData(*bytes)) return {};
  // Scaled to physical pixels and then marked with the ratio, so it stays sharp: a width of 88 at
  // a ratio of 1.5 becomes 132 pixels and is still laid out as 88.
  QPixmap pixmap = QPixmap::fromImage(image.scaledToWidth(int(std::lround(width * dpr)), Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

}  // namespace

LoginHeroSection::LoginHeroSection(bool compact, QWidget* parent) : QWidget(parent), compact_(compact) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  logo_ = new QLabel(this);
  logo_->setObjectName(QStringLiteral("loginLogo"));
  logo_->setAlignment(Qt::AlignCenter);
  column->addWidget(logo_, 0, Qt::AlignHCenter);
  title_ = new StyledText({}, {}, themetext::color(&AppColorScheme::onSurface), this);
  title_->setObjectName(QStringLiteral("loginTitle"));
  title_->setHorizontalAlignment(Qt::AlignHCenter);
  title_->setMaxLines(2);
  subtitle_ = new StyledText({}, themetext::font(&AppTextTheme::bodyLarge),
                             themetext::color(&AppColorScheme::onSurfaceVariant), this);
  subtitle_->setObjectName(QStringLiteral("loginSubtitle"));
  subtitle_->setHorizontalAlignment(Qt::AlignHCenter);
  subtitle_->setMaxLines(3);
  subtitle_->setMaximumWidth(340);
  rebuild();
}

void LoginHeroSection::setCompact(bool compact) {
  if (compact_ == compact) return;
  compact_ = compact;
  rebuild();
}

void LoginHeroSection::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  // Takes out everything after the logo at index 0. Deleting a layout item frees only the item, so
  // the title and subtitle live on and are added again below.
  while (column->count() > 1) {
    QLayoutItem* item = column->takeAt(1);
    delete item;
  }
  // The illustration gets its size when constructed, so each rebuild makes a new one; on the first
  // call the pointer is null and the delete does nothing.
  delete illustration_;
  refreshLogo();
  illustration_ = new QuorviIllustration(QuorviScene::welcome, compact_ ? 230 : 300, this);
  const double titleSize = compact_ ? 26 : 30;
  title_->setFontFn(themetext::font(&AppTextTheme::headlineMedium, titleSize, 800));
  const AppLocalizations& l = AppLocalizations::of(this);
  title_->setText(l.text(auth_texts::welcomeBack));
  subtitle_->setText(l.text(auth_texts::welcomeSubtitle));
  column->addWidget(illustration_, 0, Qt::AlignHCenter);
  column->addSpacing(compact_ ? 12 : 20);
  column->addWidget(title_);
  column->addSpacing(8);
  column->addWidget(subtitle_, 0, Qt::AlignHCenter);
}

void LoginHeroSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    const AppLocalizations& l = AppLocalizations::of(this);
    title_->setText(l.text(auth_texts::welcomeBack));
    subtitle_->setText(l.text(auth_texts::welcomeSubtitle));
  } else if (event->type() == QEvent::PaletteChange) {
    refreshLogo();
  }
}

void LoginHeroSection::refreshLogo() {
  const QPixmap logo = loginLogoPixmap(AppTheme::current().isDark(), compact_ ? 72 : 88, devicePixelRatioF());
  logo_->setPixmap(logo);
  logo_->setVisible(!logo.isNull());
}

}  // namespace quorvi
