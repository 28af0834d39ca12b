#include "core/input/barcode/usb_scanner_listener.h"

#include "core/input/barcode/scanner_key_map.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

UsbScannerListener::UsbScannerListener(ScannerKeystrokeConfig config, Clock clock, QWidget* parent)
    : QWidget(parent), parser_(config, std::move(clock)) {
  setObjectName(QStringLiteral("UsbScannerListener"));
  setFocusPolicy(Qt::StrongFocus);
  // It takes the keyboard for the reader: a screen reader says what it is.
  setAccessibleName(AppLocalizations::current().pick(u"قارئ الباركود", u"Barcode reader"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
}

void UsbScannerListener::setOnScanned(std::function<void(const QString&)> onScanned) {
  onScanned_ = std::move(onScanned);
}

void UsbScannerListener::setContent(QWidget* content) {
  if (content_ != nullptr) content_->deleteLater();
  content_ = content;
  if (content_ == nullptr) return;
  content_->setFocusPolicy(Qt::NoFocus);
  for (QWidget* child : content_->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
  layout_->addWidget(content_);
}

void UsbScannerListener::setScanEnabled(bool enabled) {
  if (enabled == scanEnabled_) return;
  scanEnabled_ = enabled;
  if (enabled) {
    parser_.reset();
    reclaimFocusLater();
  }
}

void UsbScannerListener::requestFocus() {
  if (isVisible()) setFocus(Qt::OtherFocusReason);
}

bool UsbScannerListener::isCoveredByAnotherLayer() const {
  // An overlay dialog or sheet of this window that does not hold us.
  if (const AppDialogOverlay* top = AppDialogOverlay::topmost(this); top != nullptr && !top->isAncestorOf(this)) {
    return true;
  }
  // A modal window, or another window of the app in front.
  if (const QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window()) return true;
  const QWidget* active = QApplication::activeWindow();
  return active != nullptr && active != window();
}

void UsbScannerListener::reclaimFocus() {
  if (!isVisible() || hasFocus() || isCoveredByAnotherLayer()) return;
  // Only a free focus is taken: nothing focused, or a container (a focus
  // scope such as the page or the window) rather than a control.
  const QWidget* focused = window()->focusWidget();
  const bool free = focused == nullptr || focused == window() || focused->focusPolicy() == Qt::NoFocus ||
                    focused->isAncestorOf(this) || !focused->isVisible();
  if (free) setFocus(Qt::OtherFocusReason);
}

void UsbScannerListener::reclaimFocusLater() {
  QTimer::singleShot(0, this, &UsbScannerListener::reclaimFocus);
}

void UsbScannerListener::setReaderFocus(bool hasFocus) {
  if (hasFocus == hasReaderFocus_) return;
  hasReaderFocus_ = hasFocus;
  Q_EMIT readerFocusChanged(hasFocus);
}

void UsbScannerListener::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  QTimer::singleShot(0, this, &UsbScannerListener::requestFocus);
}

void UsbScannerListener::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  setReaderFocus(true);
}

void UsbScannerListener::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  setReaderFocus(false);
  parser_.reset();
  reclaimFocusLater();
}

void UsbScannerListener::terminate() {
  const std::optional<QString> code = parser_.addTerminator();
  if (!code || !scanEnabled_) return;
  QPointer<UsbScannerListener> alive(this);
  Q_EMIT scanned(*code);
  if (alive && onScanned_) onScanned_(*code);
}

bool UsbScannerListener::handleKeyPress(QKeyEvent& event) {
  // A held key repeats; a reader never does.
  if (event.isAutoRepeat()) return false;
  const quint32 usage = hidUsageOf(event);
  if (usage == hid_usage::kTab || event.key() == Qt::Key_Backtab) {
    // Tab keeps moving the focus unless it ends a code being typed.
    if (!parser_.isCollecting()) return false;
    terminate();
    return true;
  }
  if (isScannerTerminator(usage)) {
    terminate();
    return true;
  }
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  const std::optional<QChar> character = scannerCharacterFor(usage, event.text(), shift);
  if (!character) return false;
  parser_.addCharacter(*character);
  return true;
}

bool UsbScannerListener::event(QEvent* event) {
  // Tab reaches event() before keyPressEvent and would move the focus there.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      if (handleKeyPress(*key)) {
        key->accept();
        return true;
      }
      return QWidget::event(event);
    }
  }
  return QWidget::event(event);
}

void UsbScannerListener::keyPressEvent(QKeyEvent* event) {
  if (handleKeyPress(*event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quorvi
