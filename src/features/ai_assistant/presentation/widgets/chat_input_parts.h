#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QVariantAnimation;

namespace quorvi {

class AppIconButton;

/// The failure text in a box tinted with the error colour, with a close
/// button.
class ChatErrorWidget final : public QWidget {
  Q_OBJECT
public:
  ChatErrorWidget(const QString& message, std::function<void()> onDismiss, QWidget* parent = nullptr);
  [[nodiscard]] QString text() const;
  /// Presses the close button.
  void dismiss();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QLabel* text_ = nullptr;
  std::function<void()> onDismiss_;
};

/// The round send button: filled with the primary colour when it can send.
class ChatSendButton;

/// The text field (one to four lines, Enter sends) and the send button.
class ChatInputBar final : public QWidget {
  Q_OBJECT
public:
  explicit ChatInputBar(std::function<void(const QString&)> onSend, QWidget* parent = nullptr);
  ~ChatInputBar() override;

  void setEnabledForInput(bool enabled);
  [[nodiscard]] bool isInputEnabled() const { return enabled_; }
  [[nodiscard]] bool hasText() const { return hasText_; }
  [[nodiscard]] bool canSend() const { return hasText_ && enabled_; }
  [[nodiscard]] QPlainTextEdit* field() const { return field_; }
  [[nodiscard]] QString hintText() const;
  void setText(const QString& text);
  [[nodiscard]] QString text() const;
  /// What the send button and Enter do.
  void handleSend();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void textChanged();
  void fitHeight();
  void restyle();

  std::function<void(const QString&)> onSend_;
  QPlainTextEdit* field_ = nullptr;
  QLabel* hint_ = nullptr;
  ChatSendButton* send_ = nullptr;
  bool enabled_ = true;
  bool hasText_ = false;
};

/// Three dots bouncing in turn in an assistant-shaped bubble.
class TypingIndicator final : public QWidget {
  Q_OBJECT
public:
  explicit TypingIndicator(QWidget* parent = nullptr);
  ~TypingIndicator() override;
  [[nodiscard]] QSize sizeHint() const override { return {90, 52}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QList<QVariantAnimation*> animations_;
  qreal offsets_[3] = {0, 0, 0};
};

}  // namespace quorvi
