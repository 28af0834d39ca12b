#pragma once

// Offered for reuse by other features.

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

namespace quorvi {

/// Where scanned codes come from.
enum class BarcodeScanSource { camera, usb };

/// The labelled two-way switch between the camera and the USB reader. It
/// shows the source it is given and reports a choice; the owner sets the
/// new source back.
class BarcodeScanSourceSelector final : public QWidget {
  Q_OBJECT
public:
  explicit BarcodeScanSourceSelector(BarcodeScanSource source, std::function<void(BarcodeScanSource)> onChanged,
                                     QWidget* parent = nullptr);

  void setSource(BarcodeScanSource source);
  [[nodiscard]] BarcodeScanSource source() const { return source_; }
  [[nodiscard]] QAbstractButton* cameraButton() const { return camera_; }
  [[nodiscard]] QAbstractButton* usbButton() const { return usb_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void applyTexts();

  BarcodeScanSource source_;
  std::function<void(BarcodeScanSource)> onChanged_;
  QLabel* label_ = nullptr;
  QAbstractButton* camera_ = nullptr;
  QAbstractButton* usb_ = nullptr;
};

}  // namespace quorvi
