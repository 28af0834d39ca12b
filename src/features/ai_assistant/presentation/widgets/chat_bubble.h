#pragma once

#include "core/database/daos/chat_message.h"

#include <QWidget>

class QLabel;

namespace quorvi {

/// One message: the user's at the right edge on the primary colour, every
/// other at the left on the raised surface; text only, selectable, right to
/// left, at most 78 % of the available width.
class ChatBubble final : public QWidget {
  Q_OBJECT
public:
  explicit ChatBubble(ChatMessage message, QWidget* parent = nullptr);
  [[nodiscard]] const ChatMessage& message() const { return message_; }
  [[nodiscard]] bool isUser() const { return message_.role == ChatRole::user; }
  [[nodiscard]] QLabel* textLabel() const { return text_; }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override { return bubbleRect(width).height() + 8; }
  [[nodiscard]] QSize sizeHint() const override { return {320, heightForWidth(width() > 0 ? width() : 320)}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void restyle();
  [[nodiscard]] QRect bubbleRect(int width) const;

  ChatMessage message_;
  QLabel* text_ = nullptr;
};

/// The bubble's outline: corners of 18, the bottom corner on its own edge 4.
[[nodiscard]] QPainterPath chatBubblePath(const QRectF& rect, bool rightEdge);

}  // namespace quorvi
