/*
 * Shows one card side as a widget by painting it into a pixmap that later paint events simply
 * copy. The setters store a value and drop the pixmap through invalidate(); those that can change
 * the widget's size also call updateGeometry(). Width, scale and card rectangle follow from the
 * fixed width or, without one, from the widget's own width less the shadow margins.
 */
#include "features/student_id_card/engine/card_scene_view.h"

#include "features/student_id_card/engine/card_scene_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace quorvi {

namespace {

// A soft shadow approximated by rounded rectangles growing outward with
// falling opacity; `blur` and `offset` in logical pixels.
void paintCardSceneShadow(QPainter& p, const QRectF& card, double radius, QColor color, QPointF offset, double blur) {
  // Equal layers from blur/2 outside the edge to blur/2 inside it: the
  // opacity ramps up across the blur and reaches the colour's under the card.
  const int steps = std::max(1, int(std::ceil(blur)));
  const double alpha = color.alphaF() / steps;
  p.setPen(Qt::NoPen);
  for (int i = 0; i < steps; ++i) {
    // With a blur of 18 there are 18 layers and `grow` runs from 9 down to -8, one pixel per
    // layer.
    const double grow = blur / 2 - blur * double(i) / steps;
    QColor c = color;
    c.setAlphaF(alpha);
    p.setBrush(c);
    const QRectF r = card.translated(offset).adjusted(-grow, -grow, grow, grow);
    // The corner grows and shrinks with its layer to keep the outlines parallel, and stops at 0
    // where the layer shrinks by more than the radius.
    const double corner = std::max(0.0, radius + grow);
    p.drawRoundedRect(r, corner, corner);
  }
}

}  // namespace

CardSceneView::CardSceneView(CardScene scene, CardFont font, CardImageProviders images, std::optional<int> width,
                             bool shadow, QWidget* parent)
    : QWidget(parent), scene_(std::move(scene)), font_(font), images_(std::move(images)), width_(width), shadow_(shadow) {
  CardFont::ensureRegistered();
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // A given width is fixed for the layout, otherwise the parent may stretch the view; in both
  // cases the height follows through heightForWidth().
  QSizePolicy policy(width_ ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void CardSceneView::setScene(const CardScene& scene) {
  if (scene == scene_) return;
  scene_ = scene;
  updateGeometry();
  invalidate();
}

void CardSceneView::setCardFont(CardFont font) {
  if (font == font_) return;
  font_ = font;
  invalidate();
}

void CardSceneView::setImages(const CardImageProviders& images) {
  if (images == images_) return;
  images_ = images;
  invalidate();
}

void CardSceneView::setCardWidth(std::optional<int> width) {
  width_ = width;
  updateGeometry();
  invalidate();
}

void CardSceneView::setShadow(bool shadow) {
  if (shadow == shadow_) return;
  shadow_ = shadow;
  updateGeometry();
  invalidate();
}

// Room for the larger shadow in paintEvent(): a blur of 18 reaches 9 sideways, and its offset of 8
// makes that 17 below the card. Change these margins together with the shadows.
QMargins CardSceneView::shadowMargins() const { return shadow_ ? QMargins(10, 9, 10, 18) : QMargins(); }

double CardSceneView::cardWidth() const {
  if (width_) return *width_;
  const QMargins m = shadowMargins();
  const int available = width() - m.left() - m.right();
  // Before the view has a usable width the default stands in, so scale() does not fall to zero or
  // below.
  return available > 0 ? available : kDefaultWidth;
}

QRectF CardSceneView::cardRect() const {
  const QMargins m = shadowMargins();
  const double w = cardWidth();
  return {double(m.left()), double(m.top()), w, w / scene_.widthMm * scene_.heightMm};
}

QSize CardSceneView::sizeHint() const {
  const QMargins m = shadowMargins();
  const int w = width_ ? *width_ : kDefaultWidth;
  return {w + m.left() + m.right(), int(std::ceil(w / scene_.widthMm * scene_.heightMm)) + m.top() + m.bottom()};
}

int CardSceneView::heightForWidth(int width) const {
  const QMargins m = shadowMargins();
  // At least 1, as a layout may ask about widths narrower than the margins.
  const int w = width_ ? *width_ : std::max(1, width - m.left() - m.right());
  return int(std::ceil(w / scene_.widthMm * scene_.heightMm)) + m.top() + m.bottom();
}

void CardSceneView::invalidate() {
  cache_ = QPixmap();
  update();
}

void CardSceneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A fixed-width card does not depend on the widget's width, so its pixmap is not dropped here;
  // paintEvent() still compares the sizes.
  if (!width_) invalidate();
}

void CardSceneView::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // A move to a screen with another pixel ratio also ends here. Both sides round the same product,
  // so a fresh pixmap matches at fractional ratios too.
  if (cache_.isNull() || cache_.size() != size() * ratio) {
    cache_ = QPixmap(size() * ratio);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::transparent);
    QPainter p(&cache_);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    if (shadow_) {
      const double radius = scene_.cornerRadiusMm * scale();
      paintCardSceneShadow(p, card, radius, QColor::fromRgba(0x1A0A1432), QPointF(0, 8), 18);
      paintCardSceneShadow(p, card, radius, QColor::fromRgba(0x1F0A1432), QPointF(0, 1), 2);
    }
    paintCardScene(p, scene_, card, font_, CardPaintImages{images_.photo, images_.logo});
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, cache_);
}

}  // namespace quorvi
