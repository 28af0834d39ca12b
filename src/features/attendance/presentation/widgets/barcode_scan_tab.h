#pragma once

#include "core/input/barcode/barcode_image_decoder.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QVariantAnimation;
class QVideoFrame;

namespace quorvi {

/// The camera input of quick attendance: the live preview under a dark veil
/// with a scanning frame, camera switch and torch buttons, and a status line.
/// Frames are decoded with decodeBarcodes; the first code of a frame whose
/// trimmed text is not empty is reported (untrimmed), and then no more until
/// resetScan. A code is seen once until a different code has been seen.
class BarcodeScanTab : public QWidget {
  Q_OBJECT
public:
  /// Reports a code; answers whether the screen took it. A code it did not
  /// take (a re-read the duplicate guard drops, say) lets the tab scan on at
  /// once instead of waiting for a reset that will not come.
  using CodeCallback = std::function<bool(const QString&)>;

  explicit BarcodeScanTab(CodeCallback onCode, QWidget* parent = nullptr);
  ~BarcodeScanTab() override;

  /// True when the platform has a camera to scan with.
  [[nodiscard]] static bool isCameraAvailable();

  /// The screen is resolving a code.
  void setBusy(bool busy);
  [[nodiscard]] bool isBusy() const { return busy_; }
  /// Accepts detections again.
  void resetScan();
  [[nodiscard]] bool isProcessing() const { return processing_; }

  /// One batch of codes the scanner found (one frame), after duplicate
  /// suppression.
  void handleDetection(const QList<DetectedBarcode>& batch);
  /// One camera frame: shown as the preview and, at most every
  /// kDecodeIntervalMs, decoded.
  void handleFrame(const QImage& frame);

  [[nodiscard]] QString statusText() const;
  [[nodiscard]] QAbstractButton* switchCameraButton() const { return switchButton_; }
  [[nodiscard]] QAbstractButton* flashButton() const { return flashButton_; }

  static constexpr int kDecodeIntervalMs = 120;
  static constexpr int kFrameWidth = 300;
  static constexpr int kFrameHeight = 176;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Camera;

  void onVideoFrame(const QVideoFrame& frame);
  void switchCamera();
  void toggleTorch();
  void layoutControls();
  void refreshTexts();

  CodeCallback onCode_;
  std::unique_ptr<Camera> camera_;
  QImage preview_;
  QElapsedTimer lastDecode_;
  /// The last code seen, for the duplicate suppression.
  QString lastSeen_;
  bool processing_ = false;
  bool busy_ = false;
  QAbstractButton* switchButton_ = nullptr;
  QAbstractButton* flashButton_ = nullptr;
  QVariantAnimation* statusFade_ = nullptr;
  qreal statusOpacity_ = 1.0;
};

}  // namespace quorvi
