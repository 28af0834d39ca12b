/*
 * Shows a round profile photo that acts as a button, with a ring around it and a camera badge on
 * its edge. Setting a path decodes the file once into a pixmap, and painting only reads that
 * pixmap, so repaints never touch the disk. A null pixmap is the one sign that there is no photo,
 * and painting then draws a user icon instead. Clicks count only inside the circle, and the tap
 * action is held by the base button.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/avatar_picker.h"

#include "core/theme/app_theme.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/icons/huge_icon.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace quorvi::wizard_blocks {

namespace {
constexpr MaterialIcon kAvatarCameraIcon{0xe412, MaterialIconStyle::rounded};  // photo_camera
}

AvatarPicker::AvatarPicker(std::optional<QString> path, const QString& accessibleLabel, std::function<void()> onTap,
                           QWidget* parent)
    : BlockButton(std::move(onTap), parent) {
  setAccessibleName(accessibleLabel);
  setToolTip(accessibleLabel);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setPath(std::move(path));
}

// The old photo is dropped first, so a null or empty path, a missing file or a failed decode all
// end with the icon.
void AvatarPicker::setPath(std::optional<QString> path) {
  path_ = std::move(path);
  photo_ = QPixmap();
  if (path_ && !path_->isEmpty() && QFileInfo(*path_).isFile()) {
    // Decoded at the size shown: a photo may be large.
    QImageReader reader(*path_);
    // Turns the photo by its stored orientation. The size read below is from before that turn, but
    // the target box is square, so swapped sides still cover it.
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const int side = kDiameter * 2;
    if (full.isValid() && (full.width() > side || full.height() > side)) {
      // Expanding makes the shorter side equal `side`: 4000 × 3000 becomes 4/3 `side` × `side`.
      reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    }
    const QImage image = reader.read();
    if (!image.isNull()) photo_ = QPixmap::fromImage(image);
  }
  update();
}

QSize AvatarPicker::sizeHint() const { return {kDiameter, kDiameter}; }

bool AvatarPicker::hitButton(const QPoint& pos) const {
  const QPointF c(width() / 2.0, height() / 2.0);
  const QPointF d = QPointF(pos) - c;
  // Compares squared distances, so no root is needed; the corners of the square widget don't
  // react.
  return d.x() * d.x() + d.y() * d.y() <= (kDiameter / 2.0) * (kDiameter / 2.0);
}

void AvatarPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const AppColorScheme& s = AppTheme::current().scheme;
  const QRectF outer(0, 0, kDiameter, kDiameter);

  painter.setPen(Qt::NoPen);
  painter.setBrush(AppColorScheme::withOpacity(s.primary, 0.35));
  painter.drawEllipse(outer);
  const QRectF inner = outer.adjusted(kRing, kRing, -kRing, -kRing);
  painter.setBrush(s.surface);
  painter.drawEllipse(inner);
  if (!photo_.isNull()) {
    QPainterPath clip;
    clip.addEllipse(inner);
    // The clip must end before the badge, which reaches outside the inner circle.
    painter.save();
    painter.setClipPath(clip);
    // Fills the circle without distortion: for a 90-pixel circle, a 400 × 300 photo is drawn at
    // 120 × 90, losing 15 at each side.
    const QSizeF size = QSizeF(photo_.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(inner.center().x() - size.width() / 2, inner.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter.drawPixmap(target, photo_, QRectF(photo_.rect()));
    painter.restore();
  } else {
    painter.setBrush(AppColorScheme::withOpacity(s.primary, 0.08));
    painter.drawEllipse(inner);
    HugeIconPainter::paint(painter,
                           QRectF(inner.center().x() - 24, inner.center().y() - 24, 48, 48), HugeIcons::user,
                           s.primary);
  }
  if (underMouse() || hasFocus() || isDown()) {
    painter.setBrush(AppColorScheme::withOpacity(s.primary, isDown() ? 0.14 : 0.08));
    painter.drawEllipse(inner);
  }

  // The camera badge sits at the bottom corner on the end side.
  const QRectF badge =
      kitVisualRect(*this, QRectF(kDiameter - kBadge, kDiameter - kBadge, kBadge, kBadge)).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(s.surface, 2.5));
  painter.setBrush(s.primary);
  painter.drawEllipse(badge);
  KitIcon(kAvatarCameraIcon).paint(painter, badge, 17, s.onPrimary, layoutDirection());
}

void AvatarPicker::changeEvent(QEvent* event) {
  // Colours and the badge's side are worked out while painting, so a repaint is enough.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
  BlockButton::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
