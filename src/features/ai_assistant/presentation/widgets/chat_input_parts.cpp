/*
 * Provides the lower part of the chat: a dismissible error box, the input bar with its send
 * button, and the animated dots shown for a pending answer. In the input bar each edit passes
 * through textChanged(), which refits the height, shows or hides the hint and updates hasText_.
 * That flag and enabled_ together make canSend(), which drives the look of the button. Enter and a
 * click both end in handleSend(), which empties the field and then passes the trimmed text to the
 * callback. The three widgets share no state with one another.
 */
#include "features/ai_assistant/presentation/widgets/chat_input_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/ai_assistant/presentation/widgets/chat_bubble.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>
#include <QEvent>
#include <QVariantAnimation>

#include <algorithm>

namespace quorvi {

namespace {
constexpr MaterialIcon kChatErrorIcon{0xe000, MaterialIconStyle::rounded};
}  // namespace

// Two states are kept apart here. Qt's enabled state decides whether the button takes clicks; the
// active state changes only its look. An enabled but inactive button still emits clicked, so the
// input bar tests canSend() before it acts.
class ChatSendButton final : public QAbstractButton {
public:
  explicit ChatSendButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(44, 44);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(200);
    QObject::connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      mix_ = v.toReal();
      update();
    });
  }
  // The fade starts from the present mix_, not from an end point, so a quick change of mind does
  // not jump: turned off at 0.6, it runs from 0.6 to 0. A call with the same value returns early
  // and leaves a running fade alone.
  void setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    fade_->stop();
    fade_->setStartValue(mix_);
    fade_->setEndValue(active ? 1.0 : 0.0);
    fade_->start();
  }
  [[nodiscard]] bool isActive() const { return active_; }

protected:
  // Handled as an event because it then also covers a change that comes from a disabled or enabled
  // parent, without a call to setEnabled on the button itself.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) {
      if (isEnabled()) setCursor(Qt::PointingHandCursor);
      else unsetCursor();
      update();
    }
    QAbstractButton::changeEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Mixes each channel in a straight line: with mix_ at 0.5, channels of 0.2 and 0.8 give 0.5.
    // Alpha is not carried over, so the disc is opaque.
    const auto blend = [this](const QColor& a, const QColor& b) {
      return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * mix_, a.greenF() + (b.greenF() - a.greenF()) * mix_,
                              a.blueF() + (b.blueF() - a.blueF()) * mix_);
    };
    p.setPen(Qt::NoPen);
    // Tested before anything else, so a disabled button looks the same whatever mix_ holds at that
    // moment.
    if (!isEnabled()) {
      // Nothing can be sent at all: a flat faint disc, not a waiting button.
      QColor fill = s.onSurface;
      fill.setAlphaF(0.08);
      p.setBrush(fill);
      p.drawEllipse(rect());
      QColor icon = s.onSurface;
      icon.setAlphaF(0.22);
      MaterialIconPainter::paint(p, QRectF(rect()).adjusted(11, 11, -11, -11), MaterialIcons::send, icon,
                                 Qt::RightToLeft);
      return;
    }
    p.setBrush(blend(s.surfaceContainerHigh, s.primary));
    p.drawEllipse(rect());
    // The icon follows active_ and changes at once, while the disc behind it takes the length of
    // the fade.
    QColor icon = active_ ? s.onPrimary : s.onSurface;
    if (!active_) icon.setAlphaF(0.4);
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(11, 11, -11, -11), MaterialIcons::send, icon,
                               Qt::RightToLeft);
  }

private:
  QVariantAnimation* fade_ = nullptr;
  // 0 is the resting fill and 1 the primary colour; values between them occur only during a fade.
  qreal mix_ = 0.0;
  bool active_ = false;
};

ChatErrorWidget::ChatErrorWidget(const QString& message, std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), onDismiss_(std::move(onDismiss)) {
  setLayoutDirection(Qt::RightToLeft);
  auto* row = new QHBoxLayout(this);
  // Room for the painted error icon at the start (right).
  row->setContentsMargins(8, 10, 44, 10);
  row->setSpacing(10);
  text_ = new QLabel(message, this);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* close = new AppIconButton(MaterialIcons::close, 20, QStringLiteral("إغلاق"), [this] { dismiss(); }, this);
  close->setObjectName(QStringLiteral("chatErrorClose"));
  row->addWidget(text_, 1);
  row->addWidget(close);
  ThemeApplier::restyleOnApply(this, [this] {
    QPalette p = text_->palette();
    p.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurface);
    text_->setPalette(p);
  });
}

QString ChatErrorWidget::text() const { return text_->text(); }

void ChatErrorWidget::dismiss() {
  // The box neither hides nor deletes itself. Removing it is the task of whoever supplied the
  // callback; with an empty callback the close button has no effect.
  if (onDismiss_) onDismiss_();
}

void ChatErrorWidget::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill = s.error;
  fill.setAlphaF(0.10);
  QColor line = s.error;
  line.setAlphaF(0.3);
  p.setPen(QPen(line, 1));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  // The icon spans from 34 to 12 pixels before the right edge. With the layout's right margin of
  // 44, that leaves a gap of 10 to the text; move one and the other must follow.
  MaterialIconPainter::paint(p, QRectF(width() - 34, (height() - 22) / 2.0, 22, 22), kChatErrorIcon, s.error,
                             Qt::RightToLeft);
}

ChatInputBar::ChatInputBar(std::function<void(const QString&)> onSend, QWidget* parent)
    : QWidget(parent), onSend_(std::move(onSend)) {
  setLayoutDirection(Qt::RightToLeft);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  field_ = new QPlainTextEdit(this);
  field_->setObjectName(QStringLiteral("chatInputField"));
  // The hint is a label of its own: the field's own placeholder follows the
  // app's direction, and this one is right to left in both languages.
  hint_ = new QLabel(QStringLiteral("اكتب رسالتك هنا..."), field_->viewport());
  hint_->setObjectName(QStringLiteral("chatInputHint"));
  // A click on the hint goes through to the field, which then takes the focus and places its
  // cursor.
  hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  hint_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  // Two filters are needed: the viewport reports the resizes that place the hint, while key
  // presses and font changes arrive at the field itself. hint_ must exist before this point, as
  // the filter uses it.
  field_->viewport()->installEventFilter(this);
  field_->setLayoutDirection(Qt::RightToLeft);
  field_->viewport()->setLayoutDirection(Qt::RightToLeft);
  // Tab moves on to the next widget and does not insert a tab character, so the keyboard can leave
  // the field.
  field_->setTabChangesFocus(true);
  field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  field_->installEventFilter(this);
  // The option is a copy, so it has to be written back after the changes. Set on the document, it
  // covers every paragraph typed later.
  QTextOption option = field_->document()->defaultTextOption();
  option.setTextDirection(Qt::RightToLeft);
  option.setAlignment(Qt::AlignRight);
  field_->document()->setDefaultTextOption(option);
  send_ = new ChatSendButton(this);
  send_->setObjectName(QStringLiteral("chatSendButton"));
  QObject::connect(send_, &QAbstractButton::clicked, this, [this] {
    if (canSend()) handleSend();
  });
  // Start side of the reading direction: the send button first.
  row->addWidget(send_, 0, Qt::AlignBottom);
  row->addWidget(field_, 1);
  QObject::connect(field_, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
  fitHeight();
}

ChatInputBar::~ChatInputBar() = default;

void ChatInputBar::restyle() {
  const AppColorScheme& s = AppTheme::current().scheme;
  QFont f = font();
  f.setPixelSize(15);
  field_->setFont(f);
  hint_->setFont(f);
  QPalette hp = hint_->palette();
  QColor hintColor = s.onSurfaceVariant;
  hintColor.setAlphaF(0.8);
  hp.setColor(QPalette::WindowText, hintColor);
  // The hint lies inside the field, so disabling the field disables it too, and Qt then takes this
  // colour by itself.
  QColor disabledHint = s.onSurface;
  disabledHint.setAlphaF(0.3);
  hp.setColor(QPalette::Disabled, QPalette::WindowText, disabledHint);
  hint_->setPalette(hp);
  // A field that takes no text shows it: no filled pill, only a faint outline.
  QColor disabledLine = s.onSurface;
  disabledLine.setAlphaF(0.12);
  QColor disabledText = s.onSurface;
  disabledText.setAlphaF(0.38);
  // The disabled rule trades 1 pixel of padding for its 1 pixel border: 5 + 1 and 13 + 1 equal the
  // 6 and 14 of the enabled rule, so the text does not shift when the state changes. HexArgb is
  // needed to keep the alpha of the faint colours.
  field_->setStyleSheet(QStringLiteral("QPlainTextEdit#chatInputField { background: %1; color: %2; border: none; "
                                       "border-radius: 22px; padding: 6px 14px; }"
                                       "QPlainTextEdit#chatInputField:disabled { background: transparent; color: %3; "
                                       "border: 1px solid %4; padding: 5px 13px; }")
                            .arg(s.surfaceContainerLow.name(QColor::HexArgb), s.onSurface.name(QColor::HexArgb),
                                 disabledText.name(QColor::HexArgb), disabledLine.name(QColor::HexArgb)));
  // The new font can change the line spacing on which the height depends.
  fitHeight();
  update();
}

// Counts lines as drawn, so a long paragraph that wraps counts more than once, and a block that is
// not laid out yet counts as one. With a line spacing of 18, one line gives 42, raised to 44 to
// match the send button; three give 78; four or more stay at 96, and the field scrolls.
void ChatInputBar::fitHeight() {
  const int line = field_->fontMetrics().lineSpacing();
  int lines = 0;
  for (QTextBlock b = field_->document()->begin(); b.isValid(); b = b.next())
    lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
  lines = std::clamp(lines, 1, 4);
  field_->setFixedHeight(std::max(44, lines * line + 24));
}

void ChatInputBar::textChanged() {
  fitHeight();
  // The hint and the send state use different tests. A field with only spaces hides the hint,
  // since something has been typed, yet hasText_ stays false because nothing is left after
  // trimming.
  hint_->setVisible(field_->document()->isEmpty());
  const bool now = !field_->toPlainText().trimmed().isEmpty();
  // Most edits do not switch between blank and filled, so the button is left alone; the height and
  // the hint above are updated on each edit.
  if (now == hasText_) return;
  hasText_ = now;
  send_->setActive(canSend());
}

// enabled_ is stored first because canSend() reads it at the end. Typed text stays in the field,
// so enabling the bar again makes the button active at once if text is there.
void ChatInputBar::setEnabledForInput(bool enabled) {
  enabled_ = enabled;
  field_->setReadOnly(!enabled);
  field_->setEnabled(enabled);
  send_->setEnabled(enabled);
  send_->setActive(canSend());
}

// Goes through the field's change signal, so the height, the hint and hasText_ follow just as they
// do for typing.
void ChatInputBar::setText(const QString& text) { field_->setPlainText(text); }

QString ChatInputBar::text() const { return field_->toPlainText(); }

QString ChatInputBar::hintText() const { return hint_->text(); }

// Enter comes here without a canSend() test, so blank text and a disabled bar are turned away
// here. The text is copied and the field cleared before the callback runs: the callback finds an
// empty bar, and any text it puts back is not wiped.
void ChatInputBar::handleSend() {
  const QString text = field_->toPlainText().trimmed();
  if (text.isEmpty() || !enabled_) return;
  field_->clear();
  if (onSend_) onSend_(text);
}

bool ChatInputBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_->viewport() && event->type() == QEvent::Resize) {
    const int line = field_->fontMetrics().lineSpacing();
    // The 4 pixel inset equals the default margin of a text document, which puts the hint where
    // the first typed line appears. Its height is one line, so it stays at the top.
    hint_->setGeometry(QRect(4, 4, field_->viewport()->width() - 8, std::max(line, 1)));
  }
  // The app's sheet gives the field its font when it is polished, after the
  // first fit: fit again to the font the field draws with.
  if (watched == field_ && event->type() == QEvent::FontChange) fitHeight();
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift with Enter is not caught and reaches the field as a line break. Plain Enter is always
    // consumed, even when there is nothing to send, so it never adds an empty line.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
      handleSend();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ChatInputBar::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.fillRect(rect(), s.surface);
  p.fillRect(QRect(0, 0, width(), 1), s.outlineVariant);
}

// All three animations last 600 ms and differ only in their start, at 0, 150 and 300 ms. As the
// durations are equal, the dots keep that distance and move as a wave.
TypingIndicator::TypingIndicator(QWidget* parent) : QWidget(parent) {
  setFixedHeight(52);
  for (int i = 0; i < 3; ++i) {
    auto* a = new QVariantAnimation(this);
    a->setDuration(600);
    a->setStartValue(0.0);
    a->setEndValue(-8.0);
    a->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(a, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& v) {
      offsets_[i] = v.toReal();
      update();
    });
    // Back and forth, for as long as the indicator lives.
    QObject::connect(a, &QVariantAnimation::finished, this, [a] {
      a->setDirection(a->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                    : QAbstractAnimation::Forward);
      a->start();
    });
    animations_ << a;
    // The start is delayed, so the guard covers an animation that is deleted before its timer
    // fires.
    QPointer<QVariantAnimation> guard(a);
    QTimer::singleShot(i * 150, this, [guard] {
      if (guard) guard->start();
    });
  }
}

// The animations are children, deleted only in the QObject base destructor, when offsets_ no
// longer exists. Their handlers are therefore cut off first, and then they are stopped.
TypingIndicator::~TypingIndicator() {
  for (QVariantAnimation* a : animations_) {
    QObject::disconnect(a, nullptr, this, nullptr);
    a->stop();
  }
}

void TypingIndicator::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The bubble leaves 6 pixels above and below in the fixed height of 52 and ends at 82 of the
  // suggested width of 90.
  const QRectF bubble(12, 6, 70, 40);
  p.fillPath(chatBubblePath(bubble, false), s.surfaceContainerHigh);
  QColor dot = s.onSurface;
  dot.setAlphaF(0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(dot);
  for (int i = 0; i < 3; ++i) {
    // Gives dots at 29, 43 and 57. The last one ends at 65, so 17 pixels stay free on each side of
    // the bubble. At rest a dot's top is at 22, and at the height of its bounce at 14, still
    // inside the bubble.
    const qreal x = bubble.left() + 17 + i * 14;
    p.drawEllipse(QRectF(x, bubble.center().y() - 4 + offsets_[i], 8, 8));
  }
}

}  // namespace quorvi
