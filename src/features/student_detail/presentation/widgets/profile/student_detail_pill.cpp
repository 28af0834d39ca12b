/*
 * Measures a pill around one line of text and paints it. `sizeHint` and `paintEvent` share the
 * same paddings, gap and font choice, so a change to one must be matched in the other or the text
 * may be cut. The font and both colours come from callables that are asked again at each use.
 */
#include "features/student_detail/presentation/widgets/profile/student_detail_pill.h"

#include "core/widgets/icons/huge_icon.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace quorvi {

namespace {
constexpr int kPillPadH = 10;
constexpr int kPillPadV = 4;
constexpr int kPillIconGap = 4;
}  // namespace

StudentDetailPill::StudentDetailPill(QString text, StyledText::FontFn font, StyledText::ColorFn fill,
                                     StyledText::ColorFn textColor, const HugeIcon* icon, QWidget* parent)
    : QWidget(parent),
      text_(std::move(text)),
      font_(std::move(font)),
      fill_(std::move(fill)),
      textColor_(std::move(textColor)),
      icon_(icon) {
  setObjectName(QStringLiteral("StudentDetailPill"));
  setAccessibleName(text_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// `sizeHint` does not use the direction, so a repaint is enough. The icon still follows the page
// direction.
void StudentDetailPill::setForceLeftToRight(bool ltr) {
  forceLtr_ = ltr;
  update();
}

QSize StudentDetailPill::sizeHint() const {
  const QFontMetricsF fm(font_ ? font_() : font());
  const int iconSide = icon_ ? int(std::ceil(fm.height())) : 0;
  // Whole pixels rounded up, and a pixel to spare, so the text is never cut.
  const int text = int(std::ceil(fm.horizontalAdvance(text_))) + 1;
  // For an advance of 41.3 and a font height of 15.2 the text takes 43 and the icon 16, giving 20
  // + 43 + 16 + 4 = 83 wide and 16 + 8 = 24 high.
  const int width = kPillPadH * 2 + text + (icon_ ? iconSide + kPillIconGap : 0);
  return {width, int(std::ceil(fm.height())) + kPillPadV * 2};
}

void StudentDetailPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(currentFill());
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

  const QFont f = font_ ? font_() : font();
  painter.setFont(f);
  const QFontMetrics fm(f);
  const QColor ink = currentTextColor();
  QRect inner = rect().adjusted(kPillPadH, 0, -kPillPadH, 0);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  if (icon_) {
    const int side = fm.height();
    // `QRect::right()` is the last pixel inside, hence the + 1. With a width of 83 and a side of
    // 16, left to right, the icon covers 10 to 25 and the text starts at 30.
    const QRect iconRect(rtl ? inner.right() - side + 1 : inner.left(), (height() - side) / 2, side, side);
    HugeIconPainter::paint(painter, QRectF(iconRect).adjusted(1, 1, -1, -1), *icon_, ink);
    if (rtl) inner.setRight(iconRect.left() - kPillIconGap);
    else inner.setLeft(iconRect.right() + 1 + kPillIconGap);
  }
  painter.setPen(ink);
  QTextOption option(Qt::AlignVCenter | Qt::AlignHCenter);
  option.setTextDirection(forceLtr_ ? Qt::LeftToRight : layoutDirection());
  option.setWrapMode(QTextOption::NoWrap);
  painter.drawText(QRectF(inner), text_, option);
}

void StudentDetailPill::changeEvent(QEvent* event) {
  // A font change alters the measured text, so the layout is asked for a new size as well as a
  // repaint.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::LanguageChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
