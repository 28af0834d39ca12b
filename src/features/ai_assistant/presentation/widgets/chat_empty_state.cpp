/*
 * Fills the chat area while a conversation has no messages, and offers ready questions to tap. One
 * static list of suggestions feeds both labels() and the chips of QuickSuggestionsRow, so the two
 * agree in text and order. A tapped chip hands its own label text to the callback given at
 * construction; the row itself sends nothing. ChatEmptyState passes that callback on only when the
 * assistant is available; otherwise no row is built and suggestions() stays null. Colours are set
 * in callbacks registered with ThemeApplier, which read the current scheme on each run.
 */
#include "features/ai_assistant/presentation/widgets/chat_empty_state.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/ai_assistant/domain/repositories/ai_assistant_repository.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

/// A pill tinted with the primary colour: label, then icon.
class ChatSuggestionChip final : public QAbstractButton {
public:
  ChatSuggestionChip(const QString& label, MaterialIcon icon, QWidget* parent)
      : QAbstractButton(parent), icon_(icon) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    setObjectName(QStringLiteral("chatSuggestion"));
  }
  [[nodiscard]] QSize sizeHint() const override {
    // The sum is side padding 18 + 18, icon 20 and gap 6 around the text, so a label 80 pixels
    // wide asks for 142. paintEvent places its parts with the same numbers; change both together
    // or the text is cut.
    return {fontMetrics().horizontalAdvance(text()) + 18 + 18 + 20 + 6, 40};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the 1 pixel outline wholly inside the widget; on the bare rect
    // half of it would be clipped.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = s.primary;
    fill.setAlphaF(underMouse() ? 0.16 : 0.10);
    QColor line = s.primary;
    line.setAlphaF(0.25);
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // Right to left: the label first (at the right), the icon after it.
    const QRectF iconRect(18 - 2, (height() - 20) / 2.0, 20, 20);
    MaterialIconPainter::paint(p, iconRect, icon_, s.primary, Qt::RightToLeft);
    p.setPen(s.primary);
    // The text gets what is left between the icon's gap and the right padding. For a chip 142 wide
    // the icon ends at 36, so the text box runs from 42 to 124, which is 82 pixels for an 80 pixel
    // label.
    p.drawText(QRectF(iconRect.right() + 6, 0, width() - iconRect.right() - 6 - 18, height()),
               Qt::AlignVCenter | Qt::AlignRight, text());
  }

private:
  MaterialIcon icon_;
};

// The label points to a string literal in UTF-8, so it needs no owner, but it must go through
// QString::fromUtf8 before it is shown.
struct ChatSuggestion {
  const char* label;
  MaterialIcon icon;
};

// The list is built at the first call and then shared, so the returned reference stays valid for
// the rest of the run.
const std::vector<ChatSuggestion>& chatSuggestions() {
  static const std::vector<ChatSuggestion> list = {
      {"حصص النهاردة", MaterialIcons::todayRounded},
      {"المدفوعات المتأخرة", MaterialIcon{0xe870, MaterialIconStyle::rounded}},
      {"ضيف طالب", MaterialIcon{0xe7fe, MaterialIconStyle::rounded}},
      {"المجموعات", MaterialIcons::groupsRounded},
      {"ملخص مالي", MaterialIcons::barChartRounded},
  };
  return list;
}

}  // namespace

QStringList QuickSuggestionsRow::labels() {
  QStringList out;
  for (const ChatSuggestion& s : chatSuggestions()) out << QString::fromUtf8(s.label);
  return out;
}

QuickSuggestionsRow::QuickSuggestionsRow(std::function<void(const QString&)> onSuggestionTap, QWidget* parent)
    : QWidget(parent) {
  // 40 for a chip plus the 1 pixel margins above and below it in the strip.
  setFixedHeight(42);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Scrolls sideways by wheel or touch; no bar under the chips.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the strip widen to the viewport when the chips need less than the full width; the stretch
  // after the last chip takes the surplus.
  scroll->setWidgetResizable(true);
  // Reversed in the reading direction (right to left): the first chip sits
  // at the end side, the left, where the row starts scrolled.
  scroll->setLayoutDirection(Qt::LeftToRight);
  auto* strip = new QWidget(scroll);
  // The style sheet below selects the strip by this name, so the two must stay the same.
  strip->setObjectName(QStringLiteral("chatSuggestionStrip"));
  strip->setLayoutDirection(Qt::LeftToRight);
  // The viewport and the strip are coloured along with the scroll area because both lie over it
  // and would otherwise show a background of their own.
  ThemeApplier::restyleOnApply(scroll, [scroll] {
    const QString page = AppTheme::current().scheme.surfaceContainerLowest.name(QColor::HexArgb);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: %1; border: none; } "
                                         "QWidget#qt_scrollarea_viewport, QWidget#chatSuggestionStrip { background: %1; }")
                              .arg(page));
  });
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 1, 0, 1);
  row->setSpacing(8);
  for (const ChatSuggestion& s : chatSuggestions()) {
    auto* chip = new ChatSuggestionChip(QString::fromUtf8(s.label), s.icon, strip);
    const QString label = chip->text();
    // The label and the callback are captured by value, since the click comes long after this
    // constructor has returned. An empty callback is tested first because calling an empty
    // std::function throws.
    QObject::connect(chip, &QAbstractButton::clicked, chip, [onSuggestionTap, label] {
      if (onSuggestionTap) onSuggestionTap(label);
    });
    row->addWidget(chip);
  }
  row->addStretch(1);
  scroll->setWidget(strip);
  outer->addWidget(scroll);
}

ChatEmptyState::ChatEmptyState(std::function<void(const QString&)> onSuggestionTap, bool assistantAvailable,
                               QWidget* parent)
    : QWidget(parent) {
  setLayoutDirection(Qt::RightToLeft);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(10);
  // This stretch and the one at the end share the spare height, which centres the content
  // vertically.
  column->addStretch(1);
  auto* art = new QuorviIllustration(QuorviScene::support, 200, this);
  column->addWidget(art, 0, Qt::AlignHCenter);
  title_ = new QLabel(QStringLiteral("مرحبًا! أنا مساعدك الذكي"), this);
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(title_);
  text_ = new QLabel(this);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignCenter);
  column->addWidget(text_);
  // hint_ and suggestions_ are created only in this branch and stay null in the other, so code
  // that uses them must test for null, as restyle() does.
  if (assistantAvailable) {
    text_->setText(QStringLiteral("اسألني عن أي حاجة — الطلاب، الحصص، المدفوعات، أو أي حاجة تانية في التطبيق."));
    hint_ = new QLabel(QStringLiteral("جرب تسأل:"), this);
    hint_->setAlignment(Qt::AlignCenter);
    column->addSpacing(8);
    column->addWidget(hint_);
    suggestions_ = new QuickSuggestionsRow(std::move(onSuggestionTap), this);
    column->addWidget(suggestions_);
  } else {
    // Without a hosted backend nothing can be asked: say why.
    text_->setText(kAssistantNotConfiguredText);
    text_->setObjectName(QStringLiteral("chatNoBackendNotice"));
  }
  column->addStretch(1);
  // Registered last because restyle() uses title_ and text_ without a null test.
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
}

void ChatEmptyState::restyle() {
  const AppColorScheme& s = AppTheme::current().scheme;
  QFont tf = font();
  tf.setPixelSize(20);
  tf.setBold(true);
  title_->setFont(tf);
  QPalette tp = title_->palette();
  tp.setColor(QPalette::WindowText, s.onSurface);
  title_->setPalette(tp);
  QFont bf = font();
  bf.setPixelSize(15);
  text_->setFont(bf);
  QPalette bp = text_->palette();
  bp.setColor(QPalette::WindowText, s.onSurfaceVariant);
  text_->setPalette(bp);
  if (hint_) {
    QFont hf = font();
    hf.setPixelSize(14);
    hf.setBold(true);
    hint_->setFont(hf);
    // The hint takes the palette already made for the body text, so the two share one muted
    // colour.
    hint_->setPalette(bp);
  }
}

}  // namespace quorvi
