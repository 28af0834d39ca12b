#pragma once

#include "core/input/barcode/usb_scanner_listener.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class UsbScannerPanel;

/// The USB reader input of quick attendance: a UsbScannerListener showing
/// the UsbScannerPanel. Each code read is shown and reported; while not
/// enabled the reader's keys are still read but no code is reported.
class UsbScanTab : public QWidget {
  Q_OBJECT
public:
  explicit UsbScanTab(std::function<void(const QString&)> onCode, UsbScannerListener::Clock clock = {},
                      QWidget* parent = nullptr);

  /// The screen is resolving a code.
  void setBusy(bool busy);
  /// The screen accepts codes (neither resolving nor recording).
  void setCodesEnabled(bool enabled);
  /// Forgets the last code and takes the focus back for the reader.
  void resetScan();

  [[nodiscard]] UsbScannerListener* listener() const { return listener_; }
  [[nodiscard]] UsbScannerPanel* panel() const { return panel_; }
  [[nodiscard]] const std::optional<QString>& lastCode() const { return lastCode_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void onScanned(const QString& code);
  void refreshBusyLine();

  std::function<void(const QString&)> onCode_;
  UsbScannerListener* listener_ = nullptr;
  UsbScannerPanel* panel_ = nullptr;
  std::optional<QString> lastCode_;
};

}  // namespace quorvi
