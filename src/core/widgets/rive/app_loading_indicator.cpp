#include "core/widgets/rive/app_loading_indicator.h"

#include "core/theme/app_theme.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/motion/shimmer.h"
#include "core/widgets/page_loading.h"
#include "core/widgets/rive/asset_bundle.h"

#include <QDebug>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvi {

namespace {

// The light theme's shimmer greys are fixed values, not scheme roles.
constexpr QRgb kLightShimmerBase = 0xE0E0E0;
constexpr QRgb kLightShimmerHighlight = 0xF5F5F5;

// Decoded once per file for the process; a missing file is logged once.
// Keyed by the file, so a bundle moved elsewhere is read afresh.
const QImage& cachedLogo(const QString& asset) {
  static QHash<QString, QImage> cache;
  const QString key = AssetBundle::filePath(asset) + u'|' + asset;
  auto it = cache.find(key);
  if (it == cache.end()) {
    QImage image;
    const auto bytes = AssetBundle::read(asset);
    if (bytes) image.loadFromData(*bytes);
    if (image.isNull()) qDebug().noquote() << QStringLiteral("[AppLoadingIndicator] logo=%1 missing=true").arg(asset);
    it = cache.insert(key, image);
  }
  return *it;
}

// The logo fitted into a square of `pixels` device pixels; scaled once per
// image and size, since the shimmer repaints it every frame.
const QImage& fittedLogo(const QImage& image, int pixels) {
  static QHash<QPair<qint64, int>, QImage> cache;
  const QPair<qint64, int> key(image.cacheKey(), pixels);
  auto it = cache.find(key);
  if (it == cache.end()) {
    it = cache.insert(key, image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  return *it;
}

}  // namespace

AppLoadingIndicator::AppLoadingIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AppLoadingIndicator"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Shown only while its page loads.
  setPageLoading(this, true);
  dark_ = AppTheme::current().isDark();
  const auto [base, highlight] = shimmerColorsFor(dark_);
  shimmer_ = new Shimmer(this, base, highlight);
}

QString AppLoadingIndicator::logoAssetFor(bool dark) {
  return dark ? QStringLiteral("assets/images/logo_light.png") : QStringLiteral("assets/images/logo_dark.png");
}

std::pair<QColor, QColor> AppLoadingIndicator::shimmerColorsFor(bool dark) {
  if (!dark) return {QColor::fromRgb(kLightShimmerBase), QColor::fromRgb(kLightShimmerHighlight)};
  const AppColorScheme& s = AppTheme::current().scheme;
  const QColor base = s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface;
  const QColor highlight = s.surfaceContainer.isValid() ? s.surfaceContainer : s.surface;
  return {base, highlight};
}

const QImage& AppLoadingIndicator::logo() const { return cachedLogo(logoAssetFor(dark_)); }

bool AppLoadingIndicator::hasLogo() const { return !logo().isNull(); }

QSize AppLoadingIndicator::sizeHint() const {
  const int s = int(std::ceil(ScreenScaling::instance().w(kLogoBox)));
  return {s, s};
}

void AppLoadingIndicator::syncTheme() {
  dark_ = AppTheme::current().isDark();
  const auto [base, highlight] = shimmerColorsFor(dark_);
  shimmer_->setColors(base, highlight);
}

void AppLoadingIndicator::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) syncTheme();
  QWidget::changeEvent(event);
}

void AppLoadingIndicator::paintEvent(QPaintEvent*) {
  const qreal side = ScreenScaling::instance().w(kLogoBox);
  const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  const qreal dpr = devicePixelRatioF();
  // The logo's shape, then the shimmer painted through it.
  QImage layer(QSize(int(std::ceil(side * dpr)), int(std::ceil(side * dpr))), QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(dpr);
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& image = logo();
    if (!image.isNull()) {
      const QImage& fitted = fittedLogo(image, layer.width());
      const QSizeF shown = QSizeF(fitted.size()) / dpr;
      lp.drawImage(QRectF((side - shown.width()) / 2, (side - shown.height()) / 2, shown.width(), shown.height()),
                   fitted);
    } else {
      // Stand-in mark when the logo file cannot be read: a rounded tile with a ring.
      QPainterPath mark;
      mark.addRoundedRect(QRectF(side * 0.1, side * 0.1, side * 0.8, side * 0.8), side * 0.24, side * 0.24);
      QPainterPath hole;
      hole.addEllipse(QPointF(side / 2, side / 2), side * 0.2, side * 0.2);
      lp.fillPath(mark.subtracted(hole), Qt::black);
    }
    lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    lp.fillRect(QRectF(0, 0, side, side), shimmer_->gradient(QRectF(0, 0, side, side)));
  }
  QPainter p(this);
  p.drawImage(box.topLeft(), layer);
}

}  // namespace quorvi
