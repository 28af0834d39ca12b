/*
 * Joins a scanner listener to its status panel. Focus changes and codes flow from the listener to
 * the panel, and codes go on to the owner's callback; a click on the panel flows back as a focus
 * request. The tab keeps its own copy of the last code, which is replaced and cleared together
 * with the panel's.
 */
#include "features/attendance/presentation/widgets/usb_scan_tab.h"

#include "features/attendance/presentation/widgets/usb_scanner_panel.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

UsbScanTab::UsbScanTab(std::function<void(const QString&)> onCode, UsbScannerListener::Clock clock, QWidget* parent)
    : QWidget(parent), onCode_(std::move(onCode)) {
  setObjectName(QStringLiteral("UsbScanTab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  listener_ = new UsbScannerListener(ScannerKeystrokeConfig{}, std::move(clock), this);
  panel_ = new UsbScannerPanel;
  listener_->setContent(panel_);
  panel_->setOnRequestFocus([this] { listener_->requestFocus(); });
  listener_->setOnScanned([this](const QString& code) { onScanned(code); });
  connect(listener_, &UsbScannerListener::readerFocusChanged, panel_, &UsbScannerPanel::setHasFocus);
  layout->addWidget(listener_);
  refreshBusyLine();
}

void UsbScanTab::setBusy(bool busy) { panel_->setBusy(busy); }

void UsbScanTab::setCodesEnabled(bool enabled) { listener_->setScanEnabled(enabled); }

void UsbScanTab::resetScan() {
  lastCode_.reset();
  panel_->setLastCode(std::nullopt);
  listener_->reclaimFocus();
}

void UsbScanTab::onScanned(const QString& code) {
  lastCode_ = code;
  panel_->setLastCode(code);
  // The panel gets the code before the callback runs, so a callback that calls setBusy(true)
  // switches the panel to its reading state with the new code already in place.
  if (onCode_) onCode_(code);
}

void UsbScanTab::refreshBusyLine() {
  panel_->setBusyLine(AppLocalizations::of(this).pick(u"جاري البحث عن الطالب...", u"Looking up the student..."));
}

void UsbScanTab::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refreshBusyLine();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
