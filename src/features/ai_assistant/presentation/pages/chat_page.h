#pragma once

#include "core/bloc/cubit.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppBottomSheet;
class ChatCubit;
class ChatEmptyState;
class ChatErrorWidget;
class ChatHistoryDrawer;
class ChatInputBar;
class TypingIndicator;
struct ChatMessage;

/// The page of /chat: one conversation with the assistant, the history
/// drawer, the typing indicator, the error banner, the input bar, and the
/// confirmation sheet for tool calls that change data. Fixed Arabic texts,
/// the same layout in both languages. Owns its state holder.
class ChatPage final : public QWidget {
  Q_OBJECT
public:
  ChatPage(std::unique_ptr<ChatCubit> cubit, std::function<void()> onBack, QWidget* parent = nullptr);
  ~ChatPage() override;

  [[nodiscard]] ChatCubit& cubit() const { return *cubit_; }
  [[nodiscard]] ChatInputBar* inputBar() const { return input_; }
  [[nodiscard]] ChatEmptyState* emptyState() const;
  [[nodiscard]] ChatErrorWidget* errorBanner() const { return error_; }
  [[nodiscard]] TypingIndicator* typingIndicator() const { return typing_; }
  [[nodiscard]] ChatHistoryDrawer* drawer() const { return drawer_; }
  [[nodiscard]] AppBottomSheet* openSheet() const;
  /// The texts of the shown bubbles, oldest first.
  [[nodiscard]] QStringList bubbleTexts() const;
  [[nodiscard]] bool isSpinnerShown() const;
  [[nodiscard]] bool isDrawerOpen() const;
  void openDrawer();
  void closeDrawer();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void render();
  void showMessages(const std::vector<ChatMessage>& messages);
  void offerPendingCall();
  void placeDrawer();

  std::unique_ptr<ChatCubit> cubit_;
  std::function<void()> onBack_;
  QStackedWidget* body_ = nullptr;
  QWidget* spinner_ = nullptr;
  QWidget* conversation_ = nullptr;
  QStackedWidget* messageArea_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* bubbles_ = nullptr;
  QWidget* emptyHolder_ = nullptr;
  QVBoxLayout* emptyLayout_ = nullptr;
  TypingIndicator* typing_ = nullptr;
  ChatErrorWidget* error_ = nullptr;
  QVBoxLayout* errorSlot_ = nullptr;
  ChatInputBar* input_ = nullptr;
  QWidget* scrim_ = nullptr;
  ChatHistoryDrawer* drawer_ = nullptr;
  QPointer<AppBottomSheet> sheet_;
  QString offeredCallId_;
  std::vector<QString> shownIds_;
  Subscription subscription_;
};

}  // namespace quorvi
