/*
 * Lists the stored conversations in a side panel and lets the user open one or start another. The
 * ChatCubit is the single source of the list: each state it reports makes rebuild() throw away the
 * rows and create them again from the sessions in that state. A click on a row goes through pick()
 * and the button at the top through startNew(); both tell the cubit first and then call onClose_.
 * The panel does not hide itself, so closing is up to that callback.
 */
#include "features/ai_assistant/presentation/widgets/chat_history_drawer.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/ai_assistant/presentation/bloc/chat_cubit.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

/// One stored conversation: the assistant icon, the title on one line and
/// the day it began.
class ChatSessionRow final : public QAbstractButton {
public:
  // The title label is left without text here, because how much of the title fits is known only
  // once the row has a width; resizeEvent fills it in.
  ChatSessionRow(const ChatSession& session, bool current, QWidget* parent)
      : QAbstractButton(parent), current_(current) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(60);
    setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    auto* icon = new QuorviIcon(QuorviGlyph::ai, 28, std::nullopt, {}, this);
    // The icon and both labels let mouse events through, so a press on them reaches the row and
    // counts as a click on it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    title_ = new QLabel(this);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label holds only the shortened text, so the whole title is kept here; a row that grows
    // wider can then show more of it again.
    fullTitle_ = session.title;
    // The day is that of the local time zone: a conversation begun at 23:30 UTC shows the next
    // day's date where the clock is two hours ahead.
    date_ = new QLabel(session.createdAt.toLocalTime().toString(QStringLiteral("yyyy/MM/dd")), this);
    date_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title_);
    texts->addWidget(date_);
    row->addWidget(icon);
    row->addLayout(texts, 1);
    const AppColorScheme& s = AppTheme::current().scheme;
    QFont tf = font();
    tf.setPixelSize(14);
    tf.setBold(current);
    title_->setFont(tf);
    QPalette tp = title_->palette();
    tp.setColor(QPalette::WindowText, current ? s.primary : s.onSurface);
    title_->setPalette(tp);
    QFont df = font();
    df.setPixelSize(12);
    date_->setFont(df);
    QPalette dp = date_->palette();
    dp.setColor(QPalette::WindowText, s.onSurfaceVariant);
    date_->setPalette(dp);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QAbstractButton::resizeEvent(event);
    // The 80 covers the side margins (24), the icon (28) and the gap (10), with 18 to spare. A row
    // 276 wide leaves 196 pixels for the title; one narrower than 120 still gets the minimum of
    // 40.
    title_->setText(title_->fontMetrics().elidedText(fullTitle_, Qt::ElideRight, std::max(40, width() - 80)));
  }
  void paintEvent(QPaintEvent*) override {
    // An ordinary row paints nothing and shows what lies behind it. The current row keeps its
    // stronger tint under the mouse as well.
    if (!current_ && !underMouse()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = AppTheme::current().scheme.primary;
    tint.setAlphaF(current_ ? 0.10 : 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 10, 10);
  }

private:
  bool current_;
  QLabel* title_ = nullptr;
  QLabel* date_ = nullptr;
  QString fullTitle_;
};

}  // namespace

// The cubit is held by reference and must outlive the drawer.
ChatHistoryDrawer::ChatHistoryDrawer(ChatCubit& cubit, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), cubit_(cubit), onClose_(std::move(onClose)) {
  setLayoutDirection(Qt::RightToLeft);
  setFixedWidth(300);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 16, 12, 12);
  column->setSpacing(12);
  auto* add = new AppButton(QStringLiteral("محادثة جديدة"), AppButtonVariant::primary, AppButtonSize::lg, this);
  add->setObjectName(QStringLiteral("chatNewSession"));
  add->setFixedHeight(50);
  add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  add->setButtonIcon(MaterialIcons::add);
  add->setOnPressed([this] { startNew(); });
  column->addWidget(add);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  column->addWidget(line);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget(scroll);
  // The holder becomes this layout's parent widget, which is how rebuild() finds the parent for
  // new rows.
  list_ = new QVBoxLayout(holder);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(2);
  scroll->setWidget(holder);
  column->addWidget(scroll, 1);
  // Subscribed only after list_ exists, since rebuild() writes to it. The direct call that follows
  // fills the list from the present state without waiting for a change.
  subscription_ = cubit_.listen([this](const ChatState&) { rebuild(); });
  rebuild();
}

ChatHistoryDrawer::~ChatHistoryDrawer() = default;

// These are the full titles, even where a row shows a shortened one.
QStringList ChatHistoryDrawer::rowTitles() const { return titles_; }

// Runs for every reported state, not only when the sessions differ. titles_ is cleared and
// refilled in step with the rows, so both keep the order of the sessions.
void ChatHistoryDrawer::rebuild() {
  clearLayoutWidgets(list_);
  titles_.clear();
  const std::vector<ChatSession>& sessions = chatStateSessions(cubit_.state());
  if (sessions.empty()) {
    auto* none = new QLabel(QStringLiteral("لا يوجد محادثات سابقة"), list_->parentWidget());
    none->setAlignment(Qt::AlignCenter);
    QPalette p = none->palette();
    p.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurfaceVariant);
    none->setPalette(p);
    // A stretch on each side centres the notice in the height, while the list of rows has a single
    // stretch at its end that holds the rows at the top.
    list_->addStretch(1);
    list_->addWidget(none);
    list_->addStretch(1);
    return;
  }
  for (const ChatSession& s : sessions) {
    auto* row = new ChatSessionRow(s, s.id == cubit_.currentSessionId(), list_->parentWidget());
    row->setObjectName(QStringLiteral("chatSession_") + s.id);
    // The id is copied for the handler, because the loop's reference must not be relied on once
    // the cubit has moved to another state.
    const QString id = s.id;
    QObject::connect(row, &QAbstractButton::clicked, this, [this, id] { pick(id); });
    list_->addWidget(row);
    titles_ << s.title;
  }
  list_->addStretch(1);
}

void ChatHistoryDrawer::pick(const QString& sessionId) {
  // Picking the conversation that is already open loads nothing, but the drawer still closes.
  if (sessionId != cubit_.currentSessionId()) cubit_.loadSession(sessionId);
  if (onClose_) onClose_();
}

void ChatHistoryDrawer::startNew() {
  cubit_.startNewSession();
  // The callback comes last in both actions, and no member is used after it returns.
  if (onClose_) onClose_();
}

void ChatHistoryDrawer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The scheme is read at paint time, so the next repaint after a theme change already has the new
  // surface colour.
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

}  // namespace quorvi
