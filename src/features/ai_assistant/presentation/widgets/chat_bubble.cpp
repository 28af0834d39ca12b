/*
 * Measures, places and paints one message. bubbleRect() is the one source of the geometry: the
 * height reported to the layout, the label's place and the painted shape all come from it, so they
 * agree as long as none of them computes its own.
 */
#include "features/ai_assistant/presentation/widgets/chat_bubble.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {
constexpr int kBubblePadH = 14;
constexpr int kBubblePadV = 10;
constexpr int kBubbleOuter = 12;
}  // namespace

// Walks clockwise from the top left. Qt counts arc angles counter-clockwise, hence the sweeps of
// -90. For rightEdge the bottom right radius is 4 and the bottom left 18; otherwise they swap.
QPainterPath chatBubblePath(const QRectF& r, bool rightEdge) {
  const qreal big = 18, small = 4;
  const qreal bl = rightEdge ? big : small;
  const qreal br = rightEdge ? small : big;
  QPainterPath path;
  path.moveTo(r.left() + big, r.top());
  path.lineTo(r.right() - big, r.top());
  path.arcTo(QRectF(r.right() - 2 * big, r.top(), 2 * big, 2 * big), 90, -90);
  path.lineTo(r.right(), r.bottom() - br);
  path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
  path.lineTo(r.left() + bl, r.bottom());
  path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  path.lineTo(r.left(), r.top() + big);
  path.arcTo(QRectF(r.left(), r.top(), 2 * big, 2 * big), 180, -90);
  path.closeSubpath();
  return path;
}

ChatBubble::ChatBubble(ChatMessage message, QWidget* parent) : QWidget(parent), message_(std::move(message)) {
  text_ = new QLabel(this);
  // Plain text, so markup in a message is shown as typed.
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLayoutDirection(Qt::RightToLeft);
  // AlignAbsolute keeps right meaning right; without it Qt mirrors the alignment in a
  // right-to-left widget.
  text_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  text_->setText(message_.content);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
}

void ChatBubble::restyle() {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPalette p = text_->palette();
  p.setColor(QPalette::WindowText, isUser() ? s.onPrimary : s.onSurface);
  text_->setPalette(p);
  QFont f = text_->font();
  f.setPixelSize(15);
  text_->setFont(f);
  updateGeometry();
  update();
}

// For a width of 320 the cap is int(249.6) = 249 and inner is 221, so a message that fills inner
// gives a bubble 221 + 28 = 249 wide, at x = 320 - 249 - 12 = 59 for the user. The y of 4 is half
// of the 8 that heightForWidth() adds.
QRect ChatBubble::bubbleRect(int width) const {
  const int maxWidth = int(width * 0.78);
  const int inner = std::max(40, maxWidth - 2 * kBubblePadH);
  // The text's own width, up to the cap.
  const QFontMetrics fm(text_->font());
  const QRect used = fm.boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap | Qt::AlignRight, message_.content);
  const int textWidth = std::min(inner, used.width() + 2);
  const int textHeight = message_.content.isEmpty() ? fm.height() : used.height();
  const int w = std::max(36, textWidth + 2 * kBubblePadH);
  const int h = std::max(textHeight, text_->fontMetrics().height()) + 2 * kBubblePadV;
  const int x = isUser() ? width - w - kBubbleOuter : kBubbleOuter;
  return QRect(x, 4, w, h);
}

void ChatBubble::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect b = bubbleRect(width());
  text_->setGeometry(b.adjusted(kBubblePadH, kBubblePadV, -kBubblePadH, -kBubblePadV));
}

void ChatBubble::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF b = bubbleRect(width());
  QColor shadow = s.shadow;
  shadow.setAlphaF(0.08);
  // The same outline 2 lower, painted first so that only its lower rim shows.
  p.fillPath(chatBubblePath(b.translated(0, 2), isUser()), shadow);
  p.fillPath(chatBubblePath(b, isUser()), isUser() ? s.primary : s.surfaceContainerHigh);
}

}  // namespace quorvi
