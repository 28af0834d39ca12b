#pragma once

#include "core/input/barcode/scanner_keystroke_config.h"
#include "core/input/barcode/scanner_keystroke_parser.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi {

/// A focusable element that reads a keyboard-wedge barcode reader: it owns
/// the keyboard focus, turns key presses (by physical key, whatever the
/// layout) into codes with a ScannerKeystrokeParser and reports each code.
/// Ordinary typing elsewhere is left alone: the focus is taken back only
/// when no control holds it and nothing lies above the listener's page.
///
///   auto* listener = new UsbScannerListener({}, {}, this);
///   listener->setContent(panel);   // shown inside; never takes the focus
///   listener->setOnScanned([](const QString& code) { ... });
///   connect(listener, &UsbScannerListener::readerFocusChanged, panel, ...);
class UsbScannerListener : public QWidget {
  Q_OBJECT
public:
  using Clock = ScannerKeystrokeParser::Clock;

  explicit UsbScannerListener(ScannerKeystrokeConfig config = {}, Clock clock = {}, QWidget* parent = nullptr);

  /// Called with each complete code while scanning is enabled.
  void setOnScanned(std::function<void(const QString&)> onScanned);
  /// The visible content; it and its children are made unfocusable so a
  /// click on them leaves the focus with the reader. Takes ownership.
  void setContent(QWidget* content);
  [[nodiscard]] QWidget* content() const { return content_; }

  /// When false, codes are still collected but not reported. Turning it on
  /// discards a half-collected code and takes the focus back when free.
  void setScanEnabled(bool enabled);
  [[nodiscard]] bool isScanEnabled() const { return scanEnabled_; }

  [[nodiscard]] bool hasReaderFocus() const { return hasReaderFocus_; }
  [[nodiscard]] bool isCollecting() const { return parser_.isCollecting(); }
  [[nodiscard]] const ScannerKeystrokeConfig& config() const { return parser_.config(); }

public Q_SLOTS:
  /// Asks for the keyboard focus while the listener is shown.
  void requestFocus();
  /// Asks for the focus again unless a control holds it or a dialog or
  /// another page lies above the listener.
  void reclaimFocus();

Q_SIGNALS:
  void readerFocusChanged(bool hasFocus);
  void scanned(const QString& code);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  /// True when the key press was consumed.
  bool handleKeyPress(QKeyEvent& event);
  void terminate();
  void setReaderFocus(bool hasFocus);
  void reclaimFocusLater();
  [[nodiscard]] bool isCoveredByAnotherLayer() const;

  ScannerKeystrokeParser parser_;
  std::function<void(const QString&)> onScanned_;
  QWidget* content_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  bool scanEnabled_ = true;
  bool hasReaderFocus_ = false;
  bool shownOnce_ = false;
};

}  // namespace quorvi
