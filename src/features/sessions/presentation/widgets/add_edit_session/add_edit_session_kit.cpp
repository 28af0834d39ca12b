/*
 * Supplies the themed building blocks of the lesson form: a painted icon, a rounded box that can
 * act as a button, and helper functions for texts, choice looks, dividers and chip rows. Colours
 * are passed as functions and called during painting, so a repaint reads the colour afresh. In a
 * tile, mouse and keyboard both end in the one tap action, while the focus handler records how
 * focus arrived and painting uses that to decide on a focus ring.
 */
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"

#include "core/theme/theme_applier.h"
#include "core/widgets/cards/theme_text.h"

#include <QFocusEvent>
#include <QFrame>
#include <QScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace quorvi {

SessionFormIcon::SessionFormIcon(const MaterialIcon& icon, int size, StyledText::ColorFn color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(std::move(color)) {
  setFixedSize(size, size);
  // Lets clicks fall through to the widget beneath, so an icon lying on a tappable tile doesn't
  // swallow the tap.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize SessionFormIcon::sizeHint() const { return {size_, size_}; }

void SessionFormIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  MaterialIconPainter::paint(painter, rect(), icon_, color_ ? color_() : palette().color(QPalette::WindowText),
                             layoutDirection());
}

SessionFormTile::SessionFormTile(Look look, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), look_(std::move(look)), onTap_(std::move(onTap)) {
  // A tile without an action gets neither hand cursor nor focus, which keeps purely decorative
  // boxes out of the Tab order.
  if (onTap_) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
}

void SessionFormTile::tap() {
  if (onTap_) onTap_();
}

void SessionFormTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so the box shrinks by half the border: with width 2 the inset is
  // 1, and the stroke covers 0 to 2 instead of being cut at the widget's edge.
  const double inset = look_.borderWidth / 2;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  QPainterPath path;
  path.addRoundedRect(box, look_.radius, look_.radius);
  if (look_.fill) painter.fillPath(path, look_.fill());
  if (look_.border && look_.borderWidth > 0) {
    painter.setPen(QPen(look_.border(), look_.borderWidth));
    painter.drawPath(path);
  }
  if (hasFocus() && keyboardFocus_) {
    painter.setPen(QPen(AppTheme::current().scheme.primary, 1, Qt::DotLine));
    painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), look_.radius, look_.radius);
  }
}

void SessionFormTile::focusInEvent(QFocusEvent* event) {
  // Only Tab and Shift+Tab count as keyboard focus; a click also focuses the tile but leaves the
  // dotted ring off.
  keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QWidget::focusInEvent(event);
}

void SessionFormTile::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the box cancels the tap.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // The action may rebuild the page that holds this tile.
    const auto action = onTap_;
    action();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void SessionFormTile::keyPressEvent(QKeyEvent* event) {
  if (onTap_ && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // Runs a copy for the same reason as the mouse path; no member may be touched after the call.
    const auto action = onTap_;
    action();
    return;
  }
  QWidget::keyPressEvent(event);
}

StyledText* sessionFormText(const QString& text, AppTextStyle AppTextTheme::*role, QColor AppColorScheme::*color,
                            int weight, int maxLines) {
  // A weight of 0 or less passes no override to the role's font; 700 is passed on as given. The
  // label has no parent until a layout or caller adopts it.
  auto* label = new StyledText(text, themetext::font(role, std::nullopt, weight > 0 ? std::optional<int>(weight)
                                                                                   : std::nullopt),
                               themetext::color(color));
  label->setMaxLines(maxLines);
  return label;
}

SessionFormTile::Look sessionFormChoiceLook(bool selected, StyledText::ColorFn selectedFill) {
  SessionFormTile::Look look;
  if (selected) {
    look.fill = std::move(selectedFill);
    look.border = themetext::color(&AppColorScheme::primary);
    look.borderWidth = 2;
  } else {
    look.fill = themetext::color(&AppColorScheme::surfaceContainerLowest);
    // The width stays at the default of 1 from Look.
    look.border = themetext::color(&AppColorScheme::outline, 0.5);
  }
  return look;
}

QWidget* sessionFormDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  // The frame paints its Window role as background, so the callback below needs to change only
  // that role.
  line->setAutoFillBackground(true);
  ThemeApplier::restyleOnApply(line, [line] {
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, AppTheme::current().scheme.outlineVariant);
    line->setPalette(pal);
  });
  return line;
}

QWidget* sessionFormChipStrip(QWidget* row, QWidget* parent) {
  auto* strip = new QScrollArea(parent);
  strip->setWidget(row);
  strip->setWidgetResizable(true);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The height is taken once from the row's size hint, so the row must already hold its chips when
  // it is passed in.
  strip->setFixedHeight(row->sizeHint().height() + 4);
  strip->viewport()->setAutoFillBackground(false);
  // Must follow setWidget, which turns background filling on for the widget it receives.
  row->setAutoFillBackground(false);
  return strip;
}

}  // namespace quorvi
