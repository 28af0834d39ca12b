/*
 * Shows a page that takes one barcode and hands it to a callback at most once. The USB source has
 * a listener that delivers codes, while the camera source only shows a panel. A read, the back
 * button and the overlay closing all end in finish(), which reports either the code or no value.
 * The page can sit in an overlay through open(), or be a route whose callback pops the router;
 * pushScannerScreen() then turns the popped result back into an optional code.
 */
#include "features/students/presentation/pages/scanner_screen.h"

#include "core/router/route_navigation.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/rive/asset_bundle.h"
#include "features/attendance/presentation/widgets/camera_scan_unavailable_panel.h"
#include "features/attendance/presentation/widgets/usb_scanner_panel.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QSoundEffect>
#include <QVBoxLayout>

#include <exception>

namespace quorvi {

namespace {

constexpr auto kScannerRoute = "/students/scanner";

// The page's own reader rules; they equal the app-wide defaults, spelled out
// because this page is where a keyboard-wedge burst turns into a lookup.
ScannerKeystrokeConfig scannerScreenKeystrokes() {
  ScannerKeystrokeConfig config;
  config.maxKeyGapMs = 50;
  config.minLength = 3;
  config.maxLength = 64;
  config.duplicateWindowMs = 300;
  return config;
}

}  // namespace

/// The read signal; released with the page.
struct ScannerScreen::Sound {
  QSoundEffect effect;
};

ScannerScreen::ScannerScreen(OnClosed onClosed, Services services, QWidget* parent)
    : QWidget(parent), onClosed_(std::move(onClosed)), services_(std::move(services)) {
  setObjectName(QStringLiteral("ScannerScreen"));
  const AppColorScheme& s = AppTheme::current().scheme;
  setAutoFillBackground(true);
  // The colour is looked up inside the lambda, not captured, so each run paints with the theme
  // current at that moment.
  ThemeApplier::restyleOnApply(this, [this] {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::current().scheme.surface);
    setPalette(pal);
  });
  // The built-in effect exists only when no replacement was passed in; playSound() tests the two
  // in the same order.
  if (!services_.playReadSound) {
    sound_ = std::make_unique<Sound>();
    sound_->effect.setSource(readSoundUrl());
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("ScannerScreenAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(12, 12, 12, 8);
  auto* backButton = new AppBackButton([this] { back(); }, bar, 22);
  backButton->setObjectName(QStringLiteral("ScannerScreenBack"));
  // A click on the back button must not take keyboard focus from the reader, whose codes arrive as
  // key presses.
  backButton->setFocusPolicy(Qt::NoFocus);
  setPageBackButton(backButton);
  barRow->addWidget(backButton);
  title_ = new QLabel(titleText(), bar);
  QFont f = title_->font();
  f.setPixelSize(19);
  f.setBold(true);
  title_->setFont(f);
  title_->setStyleSheet(QStringLiteral("color:%1").arg(s.onSurface.name()));
  barRow->addWidget(title_, 1);
  column->addWidget(bar);

  auto* bodyRow = new QHBoxLayout;
  bodyRow->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("ScannerScreenBody"));
  body->setMaximumWidth(kMaxBodyWidth);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(16, 16, 16, 16);
  bodyColumn->setSpacing(0);
  selector_ = new BarcodeScanSourceSelector(source_, [this](BarcodeScanSource chosen) { setSource(chosen); }, body);
  bodyColumn->addWidget(selector_);
  bodyColumn->addSpacing(16);
  // The source widgets get a host of their own, so switching source replaces only its content and
  // leaves the selector in place.
  auto* slotHost = new QWidget(body);
  sourceSlot_ = new QVBoxLayout(slotHost);
  sourceSlot_->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(slotHost);
  bodyColumn->addStretch(1);
  bodyRow->addStretch(1);
  // The stretches 1, 100 and 1 give the body nearly all the width: 1020 px split into about 10,
  // 1000 and 10. Once the body reaches its maximum width, the two sides share the rest and keep it
  // centred.
  bodyRow->addWidget(body, 100);
  bodyRow->addStretch(1);
  column->addLayout(bodyRow, 1);

  // Comes last because it fills sourceSlot_, which must exist by now.
  rebuildSource();
}

ScannerScreen::~ScannerScreen() = default;

ScannerScreen* ScannerScreen::open(QWidget* context, OnClosed onClosed, Services services) {
  auto* screen = new ScannerScreen(std::move(onClosed), std::move(services));
  AppDialogOverlay::Options options;
  options.fillWidth = true;
  options.fillHeight = true;
  options.barrierDismissible = false;
  options.animate = false;
  AppDialogOverlay* overlay = AppDialogOverlay::open(context, screen, options);
  QPointer<ScannerScreen> guard(screen);
  // Escape closes the overlay: that is leaving by back.
  QObject::connect(overlay, &AppDialogOverlay::finished, screen, [guard](const QVariant&) {
    if (guard) guard->finish(std::nullopt);
  });
  return screen;
}

QUrl ScannerScreen::readSoundUrl() {
  const QString file = AssetBundle::filePath(QStringLiteral("assets/sound/videoplayback.wav"));
  // A missing asset gives an empty URL, which is not valid, so playSound() stays silent.
  return file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file);
}

UsbScannerPanel* ScannerScreen::usbPanel() const { return panel_; }

QString ScannerScreen::titleText() const {
  // One text in both languages.
  return QStringLiteral("مسح الباركود");
}

void ScannerScreen::setSource(BarcodeScanSource source) {
  // The selector is updated before the equality check, so it also follows calls from code. An
  // unchanged source then returns early and keeps the running listener.
  selector_->setSource(source);
  if (source == source_) return;
  source_ = source;
  rebuildSource();
}

// Each branch sets all three pointers, so those of the removed source become null and finish()
// cannot reach a listener that was cleared away.
void ScannerScreen::rebuildSource() {
  clearLayoutWidgets(sourceSlot_);
  if (source_ == BarcodeScanSource::usb) {
    auto* listener = new UsbScannerListener(scannerScreenKeystrokes(), services_.readerClock);
    auto* panel = new UsbScannerPanel;
    listener->setContent(panel);
    listener->setScanEnabled(true);
    // The wiring runs both ways: the panel asks the listener for focus, and the listener tells the
    // panel whether it has it.
    panel->setOnRequestFocus([listener] { listener->requestFocus(); });
    connect(listener, &UsbScannerListener::readerFocusChanged, panel, &UsbScannerPanel::setHasFocus);
    listener->setOnScanned([this](const QString& code) { onUsbScanned(code); });
    sourceSlot_->addWidget(listener);
    listener_ = listener;
    panel_ = panel;
    cameraPanel_ = nullptr;
  } else {
    auto* panel = new CameraScanUnavailablePanel;
    sourceSlot_->addWidget(panel);
    cameraPanel_ = panel;
    listener_ = nullptr;
    panel_ = nullptr;
  }
}

void ScannerScreen::onUsbScanned(const QString& code) {
  if (handled_) return;
  // Never reset: if two codes arrive in a row, the first is reported and the second is dropped
  // without a sound.
  handled_ = true;
  playSound();
  finish(code);
}

void ScannerScreen::playSound() {
  // The signal is a courtesy: nothing about it may keep the code back.
  try {
    if (services_.playReadSound) {
      services_.playReadSound();
    } else if (sound_ && sound_->effect.source().isValid()) {
      sound_->effect.play();
    }
  } catch (const std::exception& e) {
    qDebug().noquote() << "[ScannerScreen] read sound failed:" << e.what();
  } catch (...) {
    qDebug().noquote() << "[ScannerScreen] read sound failed";
  }
}

void ScannerScreen::back() { finish(std::nullopt); }

// The flag must be set before the overlay closes, because its finished signal calls back in here
// with no value. For a read of "A12" that nested call returns at once and the callback still gets
// "A12". The callback is moved to a local and runs last, so it needs no member after the close.
void ScannerScreen::finish(std::optional<QString> code) {
  if (closed_) return;
  closed_ = true;
  if (listener_) listener_->setScanEnabled(false);
  OnClosed onClosed = std::move(onClosed_);
  onClosed_ = {};
  AppDialogOverlay::closeEnclosing(this);
  if (onClosed) onClosed(std::move(code));
}

std::optional<QString> scannedCodeFrom(const std::any& result) {
  // The pointer form of any_cast yields null for an empty result or another type instead of
  // throwing. An empty QString still counts as a code.
  if (const auto* code = std::any_cast<QString>(&result)) return *code;
  return std::nullopt;
}

void pushScannerScreen(AppRouter& router, std::function<void(std::optional<QString> code)> onResult) {
  router.push(QString::fromLatin1(kScannerRoute), {}, [onResult = std::move(onResult)](const std::any& result) {
    if (onResult) onResult(scannedCodeFrom(result));
  });
}

QWidget* scannerRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  return new ScannerScreen(
      [guard](std::optional<QString> code) {
        if (!guard) return;
        if (code) {
          // The value must be exactly a QString, the type scannedCodeFrom() casts to; anything
          // else would read as no code.
          guard->pop(std::any(*code));
        } else {
          guard->pop();
        }
      },
      {}, parent);
}

}  // namespace quorvi
