#include "core/widgets/cards/box_shadow.h"

#include <QCache>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorvi {

namespace {

// The toolkit's conversion from a blur radius to a Gaussian sigma.
qreal sigmaFor(qreal blur) { return blur > 0 ? blur * 0.57735 + 0.5 : 0.0; }

// One horizontal-then-vertical box blur pass over the alpha of a
// premultiplied image with a single colour; three passes approach a Gaussian.
void boxBlurAlpha(std::vector<float>& a, int w, int h, int r) {
  if (r <= 0) return;
  std::vector<float> tmp(a.size());
  const float norm = 1.0f / float(2 * r + 1);
  for (int y = 0; y < h; ++y) {
    float sum = 0;
    const float* row = &a[size_t(y) * w];
    for (int x = -r; x <= r; ++x) sum += row[qBound(0, x, w - 1)];
    for (int x = 0; x < w; ++x) {
      tmp[size_t(y) * w + x] = sum * norm;
      sum += row[qMin(x + r + 1, w - 1)] - row[qMax(x - r, 0)];
    }
  }
  for (int x = 0; x < w; ++x) {
    float sum = 0;
    for (int y = -r; y <= r; ++y) sum += tmp[size_t(qBound(0, y, h - 1)) * w + x];
    for (int y = 0; y < h; ++y) {
      a[size_t(y) * w + x] = sum * norm;
      sum += tmp[size_t(qMin(y + r + 1, h - 1)) * w + x] - tmp[size_t(qMax(y - r, 0)) * w + x];
    }
  }
}

struct Key {
  int w, h, radius10, blur10;
  QRgb color;
  bool operator==(const Key&) const = default;
};

size_t qHash(const Key& k, size_t seed = 0) {
  return qHashMulti(seed, k.w, k.h, k.radius10, k.blur10, k.color);
}

// The blurred picture of a `size` box: padded by the reach on each side.
QImage shadowImage(QSizeF size, qreal radius, qreal blur, QColor color) {
  static QCache<Key, QImage> cache(64 * 1024);  // cost in kilobytes
  const Key key{int(std::ceil(size.width())), int(std::ceil(size.height())), int(radius * 10),
                int(blur * 10), color.rgba()};
  if (QImage* hit = cache.object(key)) return *hit;

  const qreal sigma = sigmaFor(blur);
  const int pad = int(std::ceil(sigma * 3.0));
  const int w = key.w + 2 * pad;
  const int h = key.h + 2 * pad;
  QImage mask(w, h, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(pad, pad, size.width(), size.height()), radius, radius);
  }
  std::vector<float> alpha(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const uchar* line = mask.constScanLine(y);
    for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = line[x] / 255.0f;
  }
  // Three box passes of this width give the Gaussian's sigma.
  const int r = qMax(0, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
  for (int i = 0; i < 3; ++i) boxBlurAlpha(alpha, w, h, r);

  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  const float ca = float(color.alphaF());
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const float a = qBound(0.0f, alpha[size_t(y) * w + x] * ca, 1.0f);
      line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), int(a * 255.0f + 0.5f)));
    }
  }
  cache.insert(key, new QImage(out), qMax<qsizetype>(1, out.sizeInBytes() / 1024));
  return out;
}

}  // namespace

qreal BoxShadowPainter::reach(const BoxShadow& shadow) {
  return std::ceil(sigmaFor(shadow.blur) * 3.0) + qMax(std::abs(shadow.offset.x()), std::abs(shadow.offset.y()));
}

void BoxShadowPainter::paint(QPainter& painter, const QRectF& box, qreal radius, const BoxShadows& shadows) {
  for (const BoxShadow& s : shadows) {
    if (s.color.alpha() == 0 || box.isEmpty()) continue;
    // Away from the corners a shadow is the same along each side, so a long
    // box (a card as tall as a long list) is drawn from the shadow of a box
    // just large enough for its corners, its middle row and column
    // stretched: the blur never runs over the whole box.
    const int pad = int(std::ceil(sigmaFor(s.blur) * 3.0));
    const int corner = int(std::ceil(radius)) + 2 * pad + 2;
    const int fullW = int(std::ceil(box.width()));
    const int fullH = int(std::ceil(box.height()));
    const int w = std::min(fullW, 2 * corner + 1);
    const int h = std::min(fullH, 2 * corner + 1);
    const QImage img = shadowImage(QSizeF(w < fullW ? w : box.width(), h < fullH ? h : box.height()), radius, s.blur,
                                   s.color);
    const QPointF origin = box.topLeft() + s.offset - QPointF(pad, pad);
    if (w == fullW && h == fullH) {
      painter.drawImage(origin, img);
      continue;
    }
    // Source cut at its middle row and column; the target's middle grows.
    const int iw = img.width();
    const int ih = img.height();
    const int mx = iw / 2;
    const int my = ih / 2;
    const int cols[3][2] = {{0, mx}, {mx, 1}, {mx + 1, iw - mx - 1}};
    const int rows[3][2] = {{0, my}, {my, 1}, {my + 1, ih - my - 1}};
    const int targetCols[3] = {mx, fullW + 2 * pad - iw + 1, iw - mx - 1};
    const int targetRows[3] = {my, fullH + 2 * pad - ih + 1, ih - my - 1};
    qreal y = origin.y();
    for (int r = 0; r < 3; ++r) {
      qreal x = origin.x();
      for (int c = 0; c < 3; ++c) {
        if (cols[c][1] > 0 && rows[r][1] > 0 && targetCols[c] > 0 && targetRows[r] > 0) {
          painter.drawImage(QRectF(x, y, targetCols[c], targetRows[r]), img,
                            QRectF(cols[c][0], rows[r][0], cols[c][1], rows[r][1]));
        }
        x += targetCols[c];
      }
      y += targetRows[r];
    }
  }
}

namespace {

// The widget whose paint event draws the shadow: the nearest ancestor that
// paints something of its own. Plain containers in between paint nothing, so
// a shadow drawn further up shows through them and is not cut at their edges.
QWidget* paintingAncestor(QWidget* target) {
  QWidget* p = target->parentWidget();
  while (p != nullptr && !p->isWindow() && p->parentWidget() != nullptr &&
         p->metaObject() == &QWidget::staticMetaObject && !p->autoFillBackground() &&
         !p->testAttribute(Qt::WA_StyledBackground)) {
    p = p->parentWidget();
  }
  return p;
}

}  // namespace

BoxShadowCaster::BoxShadowCaster(QWidget* target, qreal radius, std::function<BoxShadows()> shadows,
                                 std::function<QRectF()> box)
    : QObject(target), target_(target), radius_(radius), shadows_(std::move(shadows)), box_(std::move(box)) {
  target->installEventFilter(this);
  attachTo(paintingAncestor(target));
}

void BoxShadowCaster::attachTo(QWidget* parent) {
  if (parent_ == parent) return;
  if (parent_) parent_->removeEventFilter(this);
  parent_ = parent;
  if (parent_) parent_->installEventFilter(this);
}

QRectF BoxShadowCaster::boxInParent() const {
  const QRectF local = box_ ? box_() : QRectF(target_->rect());
  return local.translated(target_->mapTo(parent_, QPoint(0, 0)));
}

void BoxShadowCaster::repaintAround(const QRect& geometry) {
  if (!parent_ || !shadows_) return;
  qreal reach = 0;
  for (const BoxShadow& s : shadows_()) reach = qMax(reach, BoxShadowPainter::reach(s));
  const int r = int(std::ceil(reach)) + 1;
  parent_->update(geometry.adjusted(-r, -r, r, r));
}

bool BoxShadowCaster::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_) {
    switch (event->type()) {
      case QEvent::ParentChange:
        attachTo(paintingAncestor(target_));
        break;
      case QEvent::Show:
        // The ancestors are all in place by the time the widget shows.
        attachTo(paintingAncestor(target_));
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Hide:
        if (parent_) repaintAround(QRect(target_->mapTo(parent_, QPoint(0, 0)), target_->size()));
        break;
      default:
        break;
    }
  } else if (watched == parent_ && event->type() == QEvent::Paint && target_ &&
             target_->isVisibleTo(parent_) && shadows_) {
    // The parent's own paint event follows; it draws nothing over the area
    // of its children in the usual case of a plain container.
    QPainter painter(parent_);
    painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    BoxShadowPainter::paint(painter, boxInParent(), radius_, shadows_());
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quorvi
