#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <functional>

namespace quorvi {

/// One of the two report buttons: tinted and outlined in its channel's
/// colour, the channel's icon and a one-line label in that colour.
class StudentContactActionButton final : public QAbstractButton {
  Q_OBJECT
public:
  enum class Channel { whatsapp, telegram };

  StudentContactActionButton(Channel channel, QWidget* parent = nullptr);

  [[nodiscard]] Channel channel() const { return channel_; }
  [[nodiscard]] QColor colour() const;
  [[nodiscard]] QString label() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  Channel channel_;
};

/// The two buttons of equal width under the student's month card: "WhatsApp
/// report" and "Telegram report".
class StudentContactActions final : public QWidget {
  Q_OBJECT
public:
  StudentContactActions(std::function<void()> onWhatsApp, std::function<void()> onTelegram, QWidget* parent = nullptr);

  [[nodiscard]] StudentContactActionButton* whatsAppButton() const { return whatsApp_; }
  [[nodiscard]] StudentContactActionButton* telegramButton() const { return telegram_; }

private:
  StudentContactActionButton* whatsApp_ = nullptr;
  StudentContactActionButton* telegram_ = nullptr;
};

}  // namespace quorvi
