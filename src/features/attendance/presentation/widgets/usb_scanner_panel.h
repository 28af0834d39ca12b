#pragma once

// Offered for reuse by other features.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace quorvi {

class CircularSpinner;

/// The status card of a USB barcode reader: inactive (a tap activates the
/// reader), ready, or the code just read with a busy line while the screen
/// looks it up. It never takes the keyboard focus, so a tap leaves the focus
/// with the reader.
class UsbScannerPanel : public QWidget {
  Q_OBJECT
public:
  explicit UsbScannerPanel(QWidget* parent = nullptr);

  void setHasFocus(bool hasFocus);
  void setOnRequestFocus(std::function<void()> requestFocus);
  void setLastCode(std::optional<QString> code);
  void setBusy(bool busy);
  void setBusyLine(std::optional<QString> line);

  /// A last code is present and the screen is busy with it.
  [[nodiscard]] bool isReading() const { return lastCode_.has_value() && busy_; }
  [[nodiscard]] QString titleText() const;
  /// The lines under the title as shown (the code, or the two hints).
  [[nodiscard]] QStringList lineTexts() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  [[nodiscard]] QColor stateColor() const;

  bool hasFocus_ = false;
  bool busy_ = false;
  std::optional<QString> lastCode_;
  std::optional<QString> busyLine_;
  std::function<void()> requestFocus_;
  QLabel* title_ = nullptr;
  QLabel* firstLine_ = nullptr;
  QLabel* secondLine_ = nullptr;
  QLabel* code_ = nullptr;
  QWidget* busyRow_ = nullptr;
  QLabel* busyText_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
};

}  // namespace quorvi
