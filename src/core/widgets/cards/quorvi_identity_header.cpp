/*
 * Lays out and draws a header box tinted with an accent, and the wrapping tag pills that can sit
 * in it. One routine, pillRects, places the pills both for painting and for height-for-width, so
 * the height reserved by the layout matches what is drawn. Colours are read from the current theme
 * while painting, which is why a palette change has to trigger a repaint.
 */
#include "core/widgets/cards/quorvi_identity_header.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/theme_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace quorvi {

namespace {
constexpr qreal kPillPadH = 9;
constexpr qreal kPillPadV = 3;
constexpr qreal kPillGap = 6;
constexpr qreal kLineGap = 4;
}  // namespace

QuorviTagWrap::QuorviTagWrap(QStringList tags, QWidget* parent) : QWidget(parent) {
  for (const QString& t : tags) {
    if (!t.trimmed().isEmpty()) pills_ << t;
  }
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QFont QuorviTagWrap::pillFont() const { return themetext::roleFont(&AppTextTheme::labelSmall, 11, 700); }

// Fills each line from the start and wraps when the next pill would pass `width`. At width 100,
// pills 58 and 50 wide go on two lines: after the first, x is 58 + 6 = 64, and 64 + 50 is over
// 100.
QList<QRectF> QuorviTagWrap::pillRects(int width) const {
  const QFontMetricsF fm(pillFont());
  const qreal h = fm.height() + 2 * kPillPadV;
  QList<QRectF> rects;
  qreal x = 0;
  qreal y = 0;
  for (const QString& t : pills_) {
    // A pill wider than the row is held to the row's width, and to at least 1 px when the width is
    // zero or less.
    const qreal w = qMin<qreal>(std::ceil(fm.horizontalAdvance(t)) + 2 * kPillPadH, qMax(1, width));
    // The test for x > 0 keeps the first pill of a line where it is, so no line is left empty.
    if (x > 0 && x + w > width) {
      x = 0;
      y += h + kLineGap;
    }
    // Logical position, mirrored for right to left.
    QRectF r(x, y, w, h);
    // Only the rectangle is mirrored; x goes on counting from the start side. At width 100, a
    // first pill 58 wide lands at 42 and ends at the right edge.
    if (layoutDirection() == Qt::RightToLeft) r.moveLeft(width - x - w);
    rects << r;
    x += w + kPillGap;
  }
  return rects;
}

QSize QuorviTagWrap::sizeHint() const {
  const QFontMetricsF fm(pillFont());
  qreal w = 0;
  for (const QString& t : pills_) w += fm.horizontalAdvance(t) + 2 * kPillPadH + kPillGap;
  // The width drops the gap after the last pill, while the height is asked with it still included:
  // one pill with an advance of 40 makes w 64, the hint 58 wide and the height that of width 65.
  // Without pills both come to 0.
  return {int(std::ceil(qMax<qreal>(0, w - kPillGap))), heightForWidth(int(w) + 1)};
}

int QuorviTagWrap::heightForWidth(int width) const {
  const QList<QRectF> rects = pillRects(width);
  qreal bottom = 0;
  for (const QRectF& r : rects) bottom = qMax(bottom, r.bottom());
  return int(std::ceil(bottom));
}

void QuorviTagWrap::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) {
    // The pill font is fetched on each call and may measure differently now, so the layout has to
    // ask for the size again.
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

void QuorviTagWrap::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(pillFont());
  const QFontMetricsF fm(pillFont());
  // One rectangle per entry of pills_, in the same order, so i indexes both.
  const QList<QRectF> rects = pillRects(width());
  for (int i = 0; i < rects.size(); ++i) {
    // The half-pixel inset puts the centre of the 1 px pen inside the widget, so the outline is
    // not cut at the edges.
    const QRectF r = rects[i].adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(s.outlineVariant, 1));
    p.setBrush(QuorviSurfaces::card(s));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(s.onSurface);
    // Cut only a pill wider than the whole row.
    const QString shown = fm.elidedText(pills_[i], Qt::ElideRight, rects[i].width() - 2 * kPillPadH + 1);
    // The extra 1 px in the elision width keeps rounding from shortening a text that fits its
    // pill.
    p.drawText(rects[i], Qt::AlignCenter | Qt::TextSingleLine, shown);
  }
}

QuorviIdentityHeader::QuorviIdentityHeader(QWidget* leading, const QString& title, const QString& subtitle,
                                           const QStringList& tags, QColor accent, QWidget* parent)
    : QWidget(parent), accent_(accent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 14, 14, 14);
  row->setSpacing(14);
  if (leading != nullptr) row->addWidget(leading, 0, Qt::AlignVCenter);
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  column->setContentsMargins(0, 0, 0, 0);
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleMedium, 17),
                          themetext::color(&AppColorScheme::onSurface));
  column->addWidget(title_);
  if (!subtitle.trimmed().isEmpty()) {
    column->addSpacing(2);
    subtitle_ = new StyledText(subtitle, themetext::font(&AppTextTheme::bodySmall, 12.5),
                               themetext::color(&AppColorScheme::onSurfaceVariant));
    column->addWidget(subtitle_);
  }
  if (!tags.isEmpty()) {
    column->addSpacing(8);
    tags_ = new QuorviTagWrap(tags);
    column->addWidget(tags_);
  }
  // Joining the column to the row gives the title, subtitle and tags this widget as their parent;
  // the column has none to offer before that.
  row->addLayout(column, 1);
}

QColor QuorviIdentityHeader::backgroundColor() const {
  const AppColorScheme& s = AppTheme::current().scheme;
  return themetext::flatten(AppColorScheme::withOpacity(accent_, s.isDark() ? 0.16 : 0.07), QuorviSurfaces::card(s));
}

QColor QuorviIdentityHeader::borderColor() const {
  // Stays translucent, unlike the fill, so the outline blends with what is already painted beneath
  // it.
  return AppColorScheme::withOpacity(accent_, AppTheme::current().isDark() ? 0.30 : 0.14);
}

void QuorviIdentityHeader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void QuorviIdentityHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(borderColor(), 1));
  p.setBrush(backgroundColor());
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

}  // namespace quorvi
