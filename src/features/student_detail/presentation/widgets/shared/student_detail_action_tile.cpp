/*
 * Draws a tappable tile: background and glyph are painted, while the texts are child widgets in a
 * layout. A left click and the Return, Enter and Space keys end in `activate`, which runs the
 * given callback if there is one. `pressed_` links press, paint and release, and the glyph's
 * default tone colours the border, fill and focus ring.
 */
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

namespace {
constexpr int kActionTileRadius = 14;
// Used for both the layout spacer and the painted box, so the texts do not run under the glyph.
constexpr int kActionTileGlyphBox = 34;
}  // namespace

StudentDetailActionTile::StudentDetailActionTile(QuorviGlyph glyph, const QString& title, const QString& subtitle,
                                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), glyph_(glyph), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("StudentDetailActionTile"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(title);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  // The glyph box is painted; this spacer reserves its place.
  row->addSpacing(kActionTileGlyphBox);

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(1);
  // A copy is captured so that the colour function does not hold `this`.
  const QuorviGlyph toneGlyph = glyph;
  title_ = new StyledText(title, StudentDetailText::value().font,
                          [toneGlyph] { return titleColorFor(toneGlyph, AppTheme::current().scheme); }, this);
  title_->setObjectName(QStringLiteral("tileTitle"));
  texts->addWidget(title_);
  if (!subtitle.isEmpty()) {
    subtitle_ = StudentDetailText::make(subtitle, StudentDetailText::caption(), 1, this);
    subtitle_->setObjectName(QStringLiteral("tileSubtitle"));
    texts->addWidget(subtitle_);
  }
  row->addLayout(texts, 1);
  // 34 + 20 = 54: the glyph box with the row's margin of 10 above and below.
  setMinimumHeight(kActionTileGlyphBox + 20);
}

QColor StudentDetailActionTile::titleColorFor(QuorviGlyph glyph, const AppColorScheme& scheme) {
  if (scheme.isDark()) return scheme.onSurface;
  return QuorviIcon::toneColor(QuorviIcon::defaultTone(glyph), scheme.brightness);
}

void StudentDetailActionTile::activate() {
  if (onTap_) onTap_();
}

void StudentDetailActionTile::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QColor tone = QuorviIcon::toneColor(QuorviIcon::defaultTone(glyph_), scheme.brightness);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1-pixel border on whole pixels, so it is sharp and not cut at
  // the edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(AppColorScheme::withOpacity(tone, scheme.isDark() ? 0.45 : 0.30), 1));
  // A press adds 0.08 to the opacity: from 0.08 to 0.16 in light mode and from 0.16 to 0.24 in
  // dark mode.
  painter.setBrush(AppColorScheme::withOpacity(tone, (scheme.isDark() ? 0.16 : 0.08) + (pressed_ ? 0.08 : 0.0)));
  painter.drawRoundedRect(box, kActionTileRadius, kActionTileRadius);

  // The glyph box sits at the start side, mirrored once for right to left.
  const QRect logical(12, (height() - kActionTileGlyphBox) / 2, kActionTileGlyphBox, kActionTileGlyphBox);
  // In a tile 200 wide the box covers 12 to 45 left to right, and 154 to 187 right to left.
  const QRectF glyphBox = QRectF(QStyle::visualRect(layoutDirection(), rect(), logical));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QuorviSurfaces::card(scheme));
  painter.drawRoundedRect(glyphBox, 10, 10);
  QuorviIcon::paintGlyph(painter, glyphBox.adjusted(7, 7, -7, -7), glyph_, QuorviIcon::defaultTone(glyph_),
                         scheme.brightness);
  if (hasFocus()) {
    painter.setPen(QPen(tone, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), kActionTileRadius, kActionTileRadius);
  }
}

void StudentDetailActionTile::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Set for the left button alone, and checked on release to tell a tap that began on this tile.
  pressed_ = true;
  update();
  event->accept();
}

void StudentDetailActionTile::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  event->accept();
  // Letting go outside the tile cancels the tap. The callback runs last, when the pressed state is
  // already cleared.
  if (rect().contains(event->position().toPoint())) activate();
}

// Relies on the focus that `Qt::StrongFocus` allows; other keys pass on to the base class.
void StudentDetailActionTile::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    event->accept();
    activate();
    return;
  }
  QWidget::keyPressEvent(event);
}

void StudentDetailActionTile::changeEvent(QEvent* event) {
  // The glyph box is painted, not laid out, so a direction change needs a repaint to move it.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
