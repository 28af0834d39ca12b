/*
 * Shows a vector scene as a fixed-size widget by way of two caches. The scene's tokenised SVG is
 * resolved once per scene and brightness into a process-wide table, and each widget keeps its
 * rendered pixmap, which paintEvent draws anew only when the pixel size or brightness has changed.
 * A palette change merely schedules that repaint.
 */
#include "core/widgets/illustrations/quorvi_illustration.h"

#include "core/widgets/illustrations/picture_accessibility.h"
#include "core/widgets/illustrations/quorvi_illustration_palette.h"
#include "core/widgets/illustrations/widget_scheme.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace quorvi {

namespace {

QHash<int, QString>& documentCache() {
  static QHash<int, QString> cache;
  return cache;
}

}  // namespace

QuorviIllustration::QuorviIllustration(QuorviScene scene, qreal width, QWidget* parent)
    : QWidget(parent), scene_(scene), width_(width) {
  installPictureAccessibility();
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sizeHint());
}

QSize QuorviIllustration::sizeHint() const {
  // Rounding up keeps fractional sizes whole: a width of 250 gives 187.5, so the widget is 188
  // high.
  return {static_cast<int>(std::ceil(width_)), static_cast<int>(std::ceil(width_ * 0.75))};
}

const QString& QuorviIllustration::svgFor(QuorviScene scene, AppBrightness brightness) {
  const bool dark = brightness == AppBrightness::dark;
  QHash<int, QString>& cache = documentCache();
  // Each scene owns two neighbouring keys, light even and dark odd: scene value 3 gives 6 and 7.
  const int key = static_cast<int>(scene) * 2 + (dark ? 1 : 0);
  auto it = cache.find(key);
  if (it == cache.end()) {
    const QuorviIllustrationPalette& palette =
        dark ? QuorviIllustrationPalette::dark() : QuorviIllustrationPalette::light();
    it = cache.insert(key, palette.resolve(sceneSvg(scene)));
  }
  return *it;
}

int QuorviIllustration::cachedDocumentCount() { return static_cast<int>(documentCache().size()); }

void QuorviIllustration::paintScene(QPainter& painter, const QRectF& rect, QuorviScene scene,
                                    AppBrightness brightness) {
  QSvgRenderer renderer(svgFor(scene, brightness).toUtf8());
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(&painter, rect);
}

void QuorviIllustration::paintEvent(QPaintEvent*) {
  const AppBrightness brightness = widgetColorScheme(*this).brightness;
  const qreal dpr = devicePixelRatioF();
  const QSize pixels(qRound(width() * dpr), qRound(height() * dpr));
  // Sizes are compared in device pixels, so a change of screen scale renders afresh: 240 x 180 at
  // 1.5 needs 360 x 270.
  if (picture_.isNull() || picture_.size() != pixels || pictureBrightness_ != brightness) {
    picture_ = QPixmap(pixels);
    // Must precede the painter, which then works in logical units on the denser pixmap.
    picture_.setDevicePixelRatio(dpr);
    picture_.fill(Qt::transparent);
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing);
    paintScene(p, QRectF(0, 0, width_, width_ * 0.75), scene_, brightness);
    pictureBrightness_ = brightness;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void QuorviIllustration::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
