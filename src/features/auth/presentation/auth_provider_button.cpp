/*
 * Paints a sign-in button by hand: a rounded box, a focus ring, then the logo and the elided label
 * as one centred group. The loading flag ties the parts together: while it is set, the press
 * callback is held back, painting stops after the box and the ring, and the child spinner is shown
 * instead. The setters store their values and ask for a repaint, and the spinner is placed again
 * on each resize.
 */
#include "features/auth/presentation/auth_provider_button.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/circular_spinner.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvi {

AuthProviderButton::AuthProviderButton(const QString& label, const MaterialIcon& logo, QColor background,
                                       QColor foreground, std::optional<QColor> border,
                                       std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), logo_(logo), background_(background), foreground_(foreground), border_(border) {
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
  spinner_ = new CircularSpinner(22, 2.5, this);
  spinner_->setColors(foreground_, QColor());
  spinner_->hide();
  connect(this, &QAbstractButton::clicked, this, [this, onPressed = std::move(onPressed)] {
    // Loading does not disable the button, so clicks still arrive and are dropped here.
    if (!loading_ && onPressed) onPressed();
  });
}

void AuthProviderButton::setColors(QColor background, QColor foreground, std::optional<QColor> border) {
  background_ = background;
  foreground_ = foreground;
  border_ = border;
  // The spinner is a widget with its own colours, so it has to be told; update() alone repaints
  // the button with the new ones.
  spinner_->setColors(foreground_, QColor());
  update();
}

void AuthProviderButton::setLoading(bool loading) {
  // An unchanged state returns early and costs no repaint.
  if (loading_ == loading) return;
  loading_ = loading;
  spinner_->setVisible(loading_);
  update();
}

void AuthProviderButton::setLabel(const QString& label) {
  setText(label);
  setAccessibleName(label);
  update();
}

QSize AuthProviderButton::sizeHint() const { return {320, kHeight}; }
QSize AuthProviderButton::minimumSizeHint() const { return {120, kHeight}; }

void AuthProviderButton::resizeEvent(QResizeEvent*) {
  const QSize s = spinner_->sizeHint();
  // Centres the spinner: with a 22 by 22 hint in a 320 by 56 button it sits at (149, 17).
  spinner_->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

void AuthProviderButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Set before any drawing, so it dims the box, the ring, the logo and the label alike.
  if (!isEnabled()) p.setOpacity(0.5);
  // A stroke is centred on its path, so half a pixel of inset keeps the 1-wide border inside the
  // widget and on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(border_ ? QPen(*border_, 1.0) : Qt::NoPen);
  p.setBrush(background_);
  p.drawRoundedRect(box, kRadius, kRadius);
  if (hasFocus()) {
    p.setPen(QPen(AppTheme::current().scheme.primary, 2.0));
    p.setBrush(Qt::NoBrush);
    // The ring lies one pixel further in, and its radius shrinks by the same pixel to keep the
    // corners parallel.
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);
  }
  if (loading_) return;

  QFont font = AppTheme::current().textTheme.titleMedium.font();
  font.setPixelSize(17);
  font.setWeight(QFont::DemiBold);
  const QFontMetrics metrics(font);
  // 22 * 1.35 is 29.7, cut to 29.
  const int slot = int(kLogoSize * 1.35);
  constexpr int gap = 12;
  // With a width of 320 this leaves 320 - 32 - 29 - 12 = 247 for the label; the result is negative
  // below 73, hence the lower bound of 0 in the next step.
  const int available = width() - 2 * 16 - slot - gap;
  const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, available));
  const int total = slot + gap + metrics.horizontalAdvance(label);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // For a 100-wide label in a 320-wide button, total is 141 and start is 89: left to right the
  // logo is at 89 and the text at 130, right to left the text is at 89 and the logo at 201.
  const int start = (width() - total) / 2;
  // The logo leads the label: on the right in right-to-left.
  const QRect logoRect = rtl ? QRect(start + total - slot, (height() - slot) / 2, slot, slot)
                             : QRect(start, (height() - slot) / 2, slot, slot);
  const QRect textRect = rtl ? QRect(start, 0, total - slot - gap, height())
                             : QRect(start + slot + gap, 0, total - slot - gap, height());
  MaterialIconPainter::paint(p, logoRect, logo_, foreground_, layoutDirection());
  p.setFont(font);
  p.setPen(foreground_);
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignHCenter, label);
}

}  // namespace quorvi
