/*
 * Turns the cubit's states into widgets and hands the user's actions back to the cubit. A state
 * change runs render(), which picks the spinner or the conversation, brings the bubbles, the
 * banner and the input bar in line with the state, and last opens or drops the confirmation sheet.
 * The widgets call the cubit and the page redraws when a new state comes. The ids kept from the
 * last render let a repeated state leave the list and the sheet alone.
 */
#include "features/ai_assistant/presentation/pages/chat_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/ai_assistant/presentation/bloc/chat_cubit.h"
#include "features/ai_assistant/presentation/widgets/chat_bubble.h"
#include "features/ai_assistant/presentation/widgets/chat_empty_state.h"
#include "features/ai_assistant/presentation/widgets/chat_history_drawer.h"
#include "features/ai_assistant/presentation/widgets/chat_input_parts.h"
#include "features/ai_assistant/presentation/widgets/tool_confirmation_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kChatMenuIcon{0xe5d2, MaterialIconStyle::filled};

/// The app bar: the back button at the reading start with the drawer's menu
/// button beside it, and the centred title with the assistant icon.
class ChatAppBar final : public QWidget {
public:
  ChatAppBar(std::function<void()> onMenu, std::function<void()> onBack, QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setFixedHeight(60);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    auto* back = new AppBackButton(std::move(onBack), this, 24);
    back->setObjectName(QStringLiteral("chatBackButton"));
    // The page's texts are Arabic in both languages.
    back->setToolTip(QStringLiteral("رجوع"));
    back->setAccessibleName(back->toolTip());
    row->addWidget(back);
    auto* menu = new AppIconButton(kChatMenuIcon, 24, QStringLiteral("المحادثات"), std::move(onMenu), this);
    menu->setObjectName(QStringLiteral("chatMenuButton"));
    row->addWidget(menu);
    row->addStretch(1);
    title_ = new QLabel(QStringLiteral("المساعد الشخصي"), this);
    row->addWidget(title_);
    row->addSpacing(6);
    row->addWidget(new QuorviIcon(QuorviGlyph::ai, 26, std::nullopt, {}, this));
    row->addStretch(1);
    // As wide as the two buttons, so the title stays centred.
    row->addSpacing(2 * AppIconButton::kSize + row->spacing());
    ThemeApplier::restyleOnApply(this, [this] {
      QFont f = font();
      f.setPixelSize(18);
      f.setBold(true);
      title_->setFont(f);
      QPalette p = title_->palette();
      p.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurface);
      title_->setPalette(p);
    });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.fillRect(rect(), s.surface);
    p.fillRect(QRect(0, height() - 1, width(), 1), s.outlineVariant);
  }

private:
  QLabel* title_ = nullptr;
};

}  // namespace

ChatPage::ChatPage(std::unique_ptr<ChatCubit> cubit, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), onBack_(std::move(onBack)) {
  // Fixed Arabic: right to left in both app languages.
  setLayoutDirection(Qt::RightToLeft);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ChatAppBar([this] { openDrawer(); },
                                   [this] {
                                     if (onBack_) onBack_();
                                   },
                                   this));
  body_ = new QStackedWidget(this);
  column->addWidget(body_, 1);

  spinner_ = new QWidget(body_);
  auto* spinnerLayout = new QVBoxLayout(spinner_);
  spinnerLayout->addStretch(1);
  spinnerLayout->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, spinner_),
                           0, Qt::AlignCenter);
  spinnerLayout->addStretch(1);
  body_->addWidget(spinner_);

  conversation_ = new QWidget(body_);
  auto* conv = new QVBoxLayout(conversation_);
  conv->setContentsMargins(0, 0, 0, 0);
  conv->setSpacing(0);
  messageArea_ = new QStackedWidget(conversation_);
  emptyHolder_ = new QWidget(messageArea_);
  emptyLayout_ = new QVBoxLayout(emptyHolder_);
  emptyLayout_->setContentsMargins(0, 0, 0, 0);
  messageArea_->addWidget(emptyHolder_);
  scroll_ = new QScrollArea(messageArea_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll_);
  list->setObjectName(QStringLiteral("chatMessageList"));
  // Bubbles keep their edges in both languages: user right, assistant left.
  list->setLayoutDirection(Qt::LeftToRight);
  bubbles_ = new QVBoxLayout(list);
  bubbles_->setContentsMargins(0, 12, 0, 12);
  bubbles_->setSpacing(6);
  bubbles_->addStretch(1);
  scroll_->setWidget(list);
  messageArea_->addWidget(scroll_);
  conv->addWidget(messageArea_, 1);
  // Anchored at the bottom: a growing list stays on its newest message.
  QObject::connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                   [this](int, int max) { scroll_->verticalScrollBar()->setValue(max); });

  typing_ = new TypingIndicator(conversation_);
  typing_->setLayoutDirection(Qt::LeftToRight);
  conv->addWidget(typing_);
  errorSlot_ = new QVBoxLayout();
  errorSlot_->setContentsMargins(12, 6, 12, 6);
  conv->addLayout(errorSlot_);
  input_ = new ChatInputBar([this](const QString& text) { cubit_->sendMessage(text); }, conversation_);
  conv->addWidget(input_);
  body_->addWidget(conversation_);

  // The scrim and the drawer are children of the page but not in its layout, so they float over
  // the column and placeDrawer() has to size them.
  scrim_ = new QWidget(this);
  scrim_->setObjectName(QStringLiteral("chatDrawerScrim"));
  scrim_->setStyleSheet(QStringLiteral("#chatDrawerScrim { background: rgba(0, 0, 0, 90); }"));
  scrim_->installEventFilter(this);
  scrim_->hide();
  drawer_ = new ChatHistoryDrawer(*cubit_, [this] { closeDrawer(); }, this);
  drawer_->hide();

  ThemeApplier::restyleOnApply(this, [this] {
    const QString page = AppTheme::current().scheme.surfaceContainerLowest.name(QColor::HexArgb);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: %1; border: none; } "
                                          "QWidget#qt_scrollarea_viewport, QWidget#chatMessageList { background: %1; }")
                               .arg(page));
    update();
  });
  // Comes after the widgets are built, because render() uses them without null checks. The direct
  // call below shows the state the cubit already holds.
  subscription_ = cubit_->listen([this](const ChatState&) { render(); });
  render();
  // After the first frame.
  QTimer::singleShot(0, this, [this] { cubit_->loadHistory(); });
}

ChatPage::~ChatPage() {
  // The subscription ends first, so nothing close() may emit reaches render() on a page being torn
  // down. Disconnecting the sheet keeps a late finish from being taken as the user's answer.
  subscription_.cancel();
  if (sheet_) sheet_->disconnect(this);
  cubit_->close();
}

ChatEmptyState* ChatPage::emptyState() const { return emptyHolder_->findChild<ChatEmptyState*>(); }

AppBottomSheet* ChatPage::openSheet() const { return sheet_.data(); }

bool ChatPage::isSpinnerShown() const { return body_->currentWidget() == spinner_; }

bool ChatPage::isDrawerOpen() const { return drawer_->isVisible(); }

QStringList ChatPage::bubbleTexts() const {
  QStringList out;
  for (int i = 0; i < bubbles_->count(); ++i)
    if (auto* b = qobject_cast<ChatBubble*>(bubbles_->itemAt(i)->widget())) out << b->message().content;
  return out;
}

void ChatPage::render() {
  const ChatState& state = cubit_->state();
  if (std::holds_alternative<ChatInitial>(state)) {
    body_->setCurrentWidget(spinner_);
    return;
  }
  body_->setCurrentWidget(conversation_);
  showMessages(chatStateMessages(state));
  const auto* loaded = std::get_if<ChatLoaded>(&state);
  typing_->setVisible(loaded && loaded->isLoading);
  const auto* error = std::get_if<ChatError>(&state);
  // The banner is kept while its text stays the same. When an error "A" gives way to "B", the old
  // widget is hidden and forgotten, and the next check builds a new one. deleteLater() matters
  // because the banner's own callback runs dismissError(), which can lead back here while the
  // banner is still handling the click.
  if (error_ && (!error || error_->text() != error->errorMessage)) {
    error_->deleteLater();
    error_->hide();
    error_ = nullptr;
  }
  if (error && !error_) {
    error_ = new ChatErrorWidget(error->errorMessage, [this] { cubit_->dismissError(); }, conversation_);
    errorSlot_->addWidget(error_);
  }
  // Typing needs a ChatLoaded that isn't loading. While a tool call waits for its answer or an
  // error is shown, loaded is null and the bar stays disabled.
  input_->setEnabledForInput(loaded && !loaded->isLoading && cubit_->isAssistantAvailable());
  offerPendingCall();
}

// Compares the messages by id alone with those shown at the last render, so a message counts as
// unchanged as long as its id is the same.
void ChatPage::showMessages(const std::vector<ChatMessage>& messages) {
  std::vector<QString> ids;
  ids.reserve(messages.size());
  for (const ChatMessage& m : messages) ids.push_back(m.id);
  if (messages.empty()) {
    if (shownIds_.empty() && emptyState()) {
      messageArea_->setCurrentWidget(emptyHolder_);
      return;
    }
    // Reached on the first empty render, or when a filled conversation gives way to an empty one.
    // In the second case the code below still has to remove the old bubbles, so there is no return
    // here.
    clearLayoutWidgets(emptyLayout_);
    emptyLayout_->addWidget(new ChatEmptyState([this](const QString& text) { cubit_->sendMessage(text); },
                                               cubit_->isAssistantAvailable(), emptyHolder_));
    messageArea_->setCurrentWidget(emptyHolder_);
  } else {
    messageArea_->setCurrentWidget(scroll_);
  }
  if (ids == shownIds_) return;
  // Only new messages at the end are added; anything else rebuilds the list.
  const bool appended = ids.size() >= shownIds_.size() && std::equal(shownIds_.begin(), shownIds_.end(), ids.begin());
  if (!appended) {
    // Index 0 is the stretch that keeps the list at the bottom.
    while (bubbles_->count() > 1) {
      QLayoutItem* item = bubbles_->takeAt(bubbles_->count() - 1);
      // takeAt() hands over only the layout item. The bubble is still a child of the list, so it
      // is hidden at once and deleted when control returns to the event loop.
      if (QWidget* w = item->widget()) {
        w->hide();
        w->deleteLater();
      }
      delete item;
    }
  }
  for (std::size_t i = appended ? shownIds_.size() : 0; i < messages.size(); ++i)
    bubbles_->insertWidget(bubbles_->count(), new ChatBubble(messages[i], scroll_->widget()));
  shownIds_ = std::move(ids);
}

// Keeps the sheet in step with the state: one for a pending call, none in the other states.
// render() can run several times for one call, and offeredCallId_ tells whether it was offered
// already.
void ChatPage::offerPendingCall() {
  const auto* pending = std::get_if<ChatToolPending>(&cubit_->state());
  if (!pending) {
    offeredCallId_.clear();
    // The call is no longer waiting (another session was opened): its sheet goes.
    if (sheet_) {
      AppBottomSheet* stale = sheet_.data();
      // Cleared and disconnected before the dismissal; otherwise the finished signal would count
      // as a cancel and reject a call the user never answered.
      sheet_.clear();
      stale->disconnect(this);
      stale->dismiss();
    }
    return;
  }
  // The sheet opens once per pending call.
  if (pending->pendingToolCall.id == offeredCallId_) return;
  offeredCallId_ = pending->pendingToolCall.id;
  // A copy, since pending points into the cubit's state and the answer arrives later, when that
  // state may have changed.
  const ToolCall call = pending->pendingToolCall;
  auto* content = new ToolConfirmationSheet(
      call, pending->details,
      [this] {
        // The buttons only close the sheet with a result. The cubit is called from the finished
        // handler, so buttons, Escape and dragging take the same path.
        if (sheet_) sheet_->dismiss(QStringLiteral("confirm"));
      },
      [this] {
        if (sheet_) sheet_->dismiss(QStringLiteral("cancel"));
      });
  AppBottomSheet::Options options;
  options.isDismissible = true;
  // Tapping outside keeps it; Escape and dragging it down count as cancel.
  options.barrierDismissible = false;
  options.transparentBackground = true;
  options.maxWidth = 560;
  options.maxHeightFactor = 0.9;
  sheet_ = AppBottomSheet::show(this, content, options);
  QObject::connect(sheet_, &AppBottomSheet::finished, this, [this, call](const QVariant& result) {
    // Cleared first, because the calls below can emit a state at once and so re-enter
    // offerPendingCall(), which may store the next call's sheet in sheet_.
    sheet_.clear();
    // Anything but "confirm" is a refusal, including a result without a value, which converts to
    // an empty string.
    if (result.toString() == QStringLiteral("confirm")) {
      cubit_->confirmToolExecution(call);
    } else {
      cubit_->rejectToolExecution(call);
    }
  });
}

void ChatPage::openDrawer() {
  placeDrawer();
  scrim_->show();
  // Raised in this order so the drawer ends up above the scrim.
  scrim_->raise();
  drawer_->show();
  drawer_->raise();
}

void ChatPage::closeDrawer() {
  drawer_->hide();
  scrim_->hide();
}

// With a page 400 wide and a drawer 300 wide, the drawer starts at x = 100 and its right edge
// meets the page's.
void ChatPage::placeDrawer() {
  scrim_->setGeometry(rect());
  // The drawer opens from the start side of the reading direction (right).
  drawer_->setGeometry(width() - drawer_->width(), 0, drawer_->width(), height());
}

bool ChatPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrim_ && event->type() == QEvent::MouseButtonPress) {
    closeDrawer();
    // Consumes the press, so the tap that closes the drawer does nothing else.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ChatPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeDrawer();
}

void ChatPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surfaceContainerLowest);
}

}  // namespace quorvi
