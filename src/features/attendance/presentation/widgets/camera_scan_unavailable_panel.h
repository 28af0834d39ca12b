#pragma once

// Offered for reuse by other features.

#include <QWidget>

class QLabel;

namespace quorvi {

/// Shown in place of the camera tab when no camera is present: a rounded,
/// centred card with a crossed-out camera and a pointer to the USB reader.
class CameraScanUnavailablePanel : public QWidget {
  Q_OBJECT
public:
  explicit CameraScanUnavailablePanel(QWidget* parent = nullptr);

  [[nodiscard]] QString messageText() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  QLabel* message_ = nullptr;
};

}  // namespace quorvi
