#pragma once

// Offered for reuse by other features.

#include "core/input/barcode/usb_scanner_listener.h"
#include "features/attendance/presentation/widgets/barcode_scan_source_selector.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class AppRouter;
class UsbScannerPanel;
struct RouteState;

/// A full page that reads one student code from a USB barcode reader and
/// hands it back: the first code read closes the page with that code; the
/// back button closes it with nothing. The code is passed on as the reader
/// typed it (callers trim it). The camera source reads nothing here.
///
///   // over any page or sheet of the window:
///   ScannerScreen::open(this, [](std::optional<QString> code) { ... });
///   // or through the router:
///   pushScannerScreen(router, [](std::optional<QString> code) { ... });
class ScannerScreen final : public QWidget {
  Q_OBJECT
public:
  /// Told once, when the page closes: the code, or nothing after back.
  using OnClosed = std::function<void(std::optional<QString> code)>;

  struct Services {
    /// Plays the read signal without waiting for it; empty plays the
    /// bundled sound. A failure (even a throw) never keeps the code back.
    std::function<void()> playReadSound;
    /// The keystroke clock of the reader; empty takes the real one.
    UsbScannerListener::Clock readerClock;
  };

  explicit ScannerScreen(OnClosed onClosed, Services services = {}, QWidget* parent = nullptr);
  ~ScannerScreen() override;

  /// Shows the page over the whole window of `context` (also above an open
  /// sheet) and deletes it once closed.
  static ScannerScreen* open(QWidget* context, OnClosed onClosed, Services services = {});

  /// The bundled read sound.
  [[nodiscard]] static QUrl readSoundUrl();

  [[nodiscard]] BarcodeScanSource source() const { return source_; }
  void setSource(BarcodeScanSource source);
  [[nodiscard]] bool isHandled() const { return handled_; }
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] BarcodeScanSourceSelector* sourceSelector() const { return selector_; }
  /// The reader while the USB source is shown; null for the camera.
  [[nodiscard]] UsbScannerListener* listener() const { return listener_; }
  [[nodiscard]] UsbScannerPanel* usbPanel() const;
  /// The camera-unavailable panel while the camera source is shown.
  [[nodiscard]] QWidget* cameraPanel() const { return cameraPanel_; }

  /// Accepts a code read by the reader; later codes are ignored.
  void onUsbScanned(const QString& code);
  /// Leaves without a code.
  void back();

  static constexpr int kMaxBodyWidth = 560;

private:
  void finish(std::optional<QString> code);
  void rebuildSource();
  void playSound();

  OnClosed onClosed_;
  Services services_;
  BarcodeScanSource source_ = BarcodeScanSource::usb;
  bool handled_ = false;
  bool closed_ = false;
  struct Sound;
  std::unique_ptr<Sound> sound_;
  QLabel* title_ = nullptr;
  BarcodeScanSourceSelector* selector_ = nullptr;
  QVBoxLayout* sourceSlot_ = nullptr;
  QPointer<UsbScannerListener> listener_;
  QPointer<UsbScannerPanel> panel_;
  QPointer<QWidget> cameraPanel_;
};

/// The code a closed scanner page handed back through the router.
[[nodiscard]] std::optional<QString> scannedCodeFrom(const std::any& result);

/// Pushes "/students/scanner" and tells `onResult` the code once the page
/// closes (nothing when it was left by back).
void pushScannerScreen(AppRouter& router, std::function<void(std::optional<QString> code)> onResult);

/// The page of "/students/scanner": closes through the router with the code.
[[nodiscard]] QWidget* scannerRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
