/*
 * Turns camera frames into at most one reported code at a time and paints the preview behind the
 * scanning frame. The video sink delivers each frame to onVideoFrame(), handleFrame() stores it
 * for painting and decodes some of them, and handleDetection() passes the first usable code to the
 * callback. Two flags hold detections back: processing_, from a report until resetScan(), and
 * busy_, which the owner sets. lastSeen_ additionally stops the same code from being reported
 * frame after frame.
 */
#include "features/attendance/presentation/widgets/barcode_scan_tab.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QCamera>
#include <QCameraDevice>
#include <QEvent>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QVariantAnimation>
#include <QVideoFrame>
#include <QVideoSink>

namespace quorvi {

namespace {

constexpr MaterialIcon kCameraSwitchIcon{0xefeb, MaterialIconStyle::filled};
constexpr MaterialIcon kCameraFlashIcon{0xe3e7, MaterialIconStyle::filled};
constexpr int kCameraCardRadius = 24;
constexpr int kCameraControlSize = 48;
constexpr int kCameraControlGap = 8;
constexpr int kCameraEdge = 16;
constexpr qreal kCameraBracket = 34;

/// A filled-tonal round icon button with a white icon; the label is its
/// tooltip and its background shows whether it is active.
class CameraControlButton final : public QAbstractButton {
public:
  CameraControlButton(MaterialIcon icon, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
    setFixedSize(kCameraControlSize, kCameraControlSize);
    setCursor(Qt::PointingHandCursor);
  }
  // The button does not toggle itself on a click; the tab sets this from the camera's real torch
  // state.
  void setActive(bool active) {
    active_ = active;
    update();
  }
  [[nodiscard]] bool isActive() const { return active_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = active_ ? AppTheme::current().scheme.primary : QColor(255, 255, 255, 56);
    // Scales the fill's own alpha, so the idle white goes from 56 to about 22 when disabled.
    if (!isEnabled()) fill.setAlphaF(fill.alphaF() * 0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    MaterialIconPainter::paint(painter, QRectF(rect()).adjusted(12, 12, -12, -12), icon_, Qt::white,
                               layoutDirection());
  }

private:
  MaterialIcon icon_;
  bool active_ = false;
};

/// Four corner brackets, round caps, in the theme's primary colour.
void cameraPaintScannerFrame(QPainter& painter, const QRectF& area, const QColor& color) {
  painter.save();
  painter.setPen(QPen(color, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  const qreal l = area.left();
  const qreal t = area.top();
  const qreal r = area.right();
  const qreal b = area.bottom();
  const qreal a = kCameraBracket;
  // Each bracket runs arm end, corner, arm end, so one polyline draws it with a joined corner. For
  // an area starting at 0,0 the first is (0,34), (0,0), (34,0).
  const QPointF brackets[4][3] = {
      {{l, t + a}, {l, t}, {l + a, t}},
      {{r - a, t}, {r, t}, {r, t + a}},
      {{r, b - a}, {r, b}, {r - a, b}},
      {{l + a, b}, {l, b}, {l, b - a}},
  };
  for (const auto& bracket : brackets) painter.drawPolyline(bracket, 3);
  painter.restore();
}

}  // namespace

// Exists only when a camera was found, so a null camera_ also means there is none. Members are
// destroyed in reverse order, which takes the sink and the session down before the QCamera the
// session points to. The device list is read once, at construction, and index is a position in it.
struct BarcodeScanTab::Camera {
  QList<QCameraDevice> devices;
  int index = 0;
  std::unique_ptr<QCamera> camera;
  QMediaCaptureSession session;
  QVideoSink sink;
};

BarcodeScanTab::BarcodeScanTab(CodeCallback onCode, QWidget* parent) : QWidget(parent), onCode_(std::move(onCode)) {
  setObjectName(QStringLiteral("BarcodeScanTab"));
  // Gives 332 by 336: the frame is centred, and a control with its margins, 48 + 2 * 16 = 80, fits
  // both above and below it.
  setMinimumSize(kFrameWidth + 2 * kCameraEdge, kFrameHeight + 2 * (kCameraControlSize + 2 * kCameraEdge));
  auto* switchButton = new CameraControlButton(kCameraSwitchIcon, this);
  auto* flashButton = new CameraControlButton(kCameraFlashIcon, this);
  switchButton_ = switchButton;
  flashButton_ = flashButton;
  connect(switchButton_, &QAbstractButton::clicked, this, &BarcodeScanTab::switchCamera);
  connect(flashButton_, &QAbstractButton::clicked, this, &BarcodeScanTab::toggleTorch);

  statusFade_ = new QVariantAnimation(this);
  statusFade_->setDuration(180);
  statusFade_->setStartValue(0.0);
  statusFade_->setEndValue(1.0);
  // The animation drives the opacity of the status text; each step needs a repaint.
  connect(statusFade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    statusOpacity_ = value.toReal();
    update();
  });

  const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
  if (!devices.isEmpty()) {
    camera_ = std::make_unique<Camera>();
    camera_->devices = devices;
    const QCameraDevice preferred = QMediaDevices::defaultVideoInput();
    // indexOf() gives -1 when the default camera is not in the list, and max() turns that into the
    // first device.
    camera_->index = std::max<int>(0, static_cast<int>(devices.indexOf(preferred)));
    // The sink is attached and connected before start(), so the first frames already have a
    // receiver.
    camera_->session.setVideoSink(&camera_->sink);
    connect(&camera_->sink, &QVideoSink::videoFrameChanged, this, &BarcodeScanTab::onVideoFrame);
    camera_->camera = std::make_unique<QCamera>(devices[camera_->index]);
    camera_->session.setCamera(camera_->camera.get());
    camera_->camera->start();
  }
  switchButton_->setEnabled(camera_ && camera_->devices.size() > 1);
  // Torch support belongs to the device, so switchCamera() asks again for the next one.
  flashButton_->setEnabled(camera_ && camera_->camera->isTorchModeSupported(QCamera::TorchOn));
  refreshTexts();
  // An invalid timer lets the first frame be decoded without waiting out the interval.
  lastDecode_.invalidate();
}

// Defined here because Camera is an incomplete type in the header, and the unique_ptr needs the
// full type to delete it.
BarcodeScanTab::~BarcodeScanTab() {
  if (camera_ && camera_->camera) camera_->camera->stop();
}

bool BarcodeScanTab::isCameraAvailable() { return !QMediaDevices::videoInputs().isEmpty(); }

void BarcodeScanTab::setBusy(bool busy) {
  // Setting the same value again must not restart the fade.
  if (busy_ == busy) return;
  busy_ = busy;
  refreshTexts();
  statusFade_->stop();
  statusFade_->start();
}

// lastSeen_ is kept on purpose of the duplicate rule: a code still held before the camera is not
// reported again after a reset until a different one has been decoded.
void BarcodeScanTab::resetScan() {
  processing_ = false;
  update();
}

void BarcodeScanTab::handleDetection(const QList<DetectedBarcode>& batch) {
  if (processing_ || busy_) return;
  for (const DetectedBarcode& code : batch) {
    if (code.rawValue.trimmed().isEmpty()) continue;
    // Set before the callback runs, so a detection arriving while the callback is still working is
    // dropped.
    processing_ = true;
    update();
    // The callback may close the screen and delete this tab. The QPointer then turns null and no
    // member is touched afterwards.
    QPointer<BarcodeScanTab> alive(this);
    // With no callback the code counts as taken, so the tab waits for resetScan(). The text goes
    // out untrimmed; trimming serves just the blank check above.
    const bool taken = !onCode_ || onCode_(code.rawValue);
    // A code the screen ignored would otherwise hold the tab until a reset
    // that never comes.
    if (alive && !taken) resetScan();
    return;
  }
}

void BarcodeScanTab::handleFrame(const QImage& frame) {
  if (frame.isNull()) return;
  // The preview is refreshed before the checks below, so the picture keeps moving while detections
  // are held back.
  preview_ = frame;
  update();
  if (processing_ || busy_) return;
  // With frames about 33 ms apart, one decoded at 0 is followed by skips at 33, 66 and 99 and a
  // decode at 132. start() comes before decoding, so the interval runs from start to start.
  if (lastDecode_.isValid() && lastDecode_.elapsed() < kDecodeIntervalMs) return;
  lastDecode_.start();
  const QList<DetectedBarcode> found = decodeBarcodes(frame);
  // A frame without codes leaves lastSeen_ alone, so a code that drops out for a moment is not
  // read twice. With a reset after each report, the reads A, A, none, A, B, A report A, B, A. Just
  // the first code of a frame is compared.
  if (found.isEmpty() || found.first().rawValue == lastSeen_) return;
  lastSeen_ = found.first().rawValue;
  handleDetection(found);
}

// A frame that cannot be converted becomes a null image, which handleFrame() ignores.
void BarcodeScanTab::onVideoFrame(const QVideoFrame& frame) { handleFrame(frame.toImage()); }

void BarcodeScanTab::switchCamera() {
  if (!camera_ || camera_->devices.size() < 2) return;
  // Wraps round: with two devices, index 1 goes back to 0.
  camera_->index = (camera_->index + 1) % static_cast<int>(camera_->devices.size());
  camera_->camera->stop();
  // The assignment deletes the stopped camera, so the session has to be given the new one before
  // it starts.
  camera_->camera = std::make_unique<QCamera>(camera_->devices[camera_->index]);
  camera_->session.setCamera(camera_->camera.get());
  camera_->camera->start();
  // A new QCamera begins with its torch off, whatever the previous one had.
  static_cast<CameraControlButton*>(flashButton_)->setActive(false);
  flashButton_->setEnabled(camera_->camera->isTorchModeSupported(QCamera::TorchOn));
}

void BarcodeScanTab::toggleTorch() {
  if (!camera_) return;
  QCamera& camera = *camera_->camera;
  const bool on = camera.torchMode() != QCamera::TorchOn;
  camera.setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
  // Reads the mode back because Qt ignores a mode the camera does not support; the button then
  // shows the real state.
  static_cast<CameraControlButton*>(flashButton_)->setActive(camera.torchMode() == QCamera::TorchOn);
}

QString BarcodeScanTab::statusText() const {
  const AppLocalizations& l = AppLocalizations::of(this);
  return busy_ ? l.pick(u"جارٍ التعرف على الطالب...", u"Identifying student...")
               : l.pick(u"وجّه الكاميرا إلى رمز QR أو باركود الطالب",
                        u"Point the camera at the student's QR code or barcode");
}

void BarcodeScanTab::refreshTexts() {
  const AppLocalizations& l = AppLocalizations::of(this);
  switchButton_->setToolTip(l.pick(u"تبديل الكاميرا", u"Switch camera"));
  flashButton_->setToolTip(l.pick(u"الفلاش", u"Flash"));
  switchButton_->setAccessibleName(switchButton_->toolTip());
  flashButton_->setAccessibleName(flashButton_->toolTip());
  update();
}

void BarcodeScanTab::layoutControls() {
  // At the top, on the end side.
  const int top = kCameraEdge;
  QRect flash(width() - kCameraEdge - kCameraControlSize, top, kCameraControlSize, kCameraControlSize);
  // On a tab 332 wide the flash button sits at x 268 and the switch at 212. visualRect() mirrors
  // them to 16 and 72 in a right-to-left layout.
  QRect switcher = flash.translated(-(kCameraControlSize + kCameraControlGap), 0);
  flashButton_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), flash));
  switchButton_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), switcher));
}

void BarcodeScanTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutControls();
}

void BarcodeScanTab::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refreshTexts();
  // A change of direction brings no resize event, so the buttons are placed again here.
  if (event->type() == QEvent::LayoutDirectionChange) layoutControls();
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void BarcodeScanTab::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& scheme = theme.scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), kCameraCardRadius, kCameraCardRadius);
  // Everything painted from here on is cut to the rounded card, including the parts of the preview
  // that overflow it.
  painter.setClipPath(card);
  painter.fillRect(rect(), QColor(16, 18, 22));
  if (!preview_.isNull()) {
    // Cropped to cover the card.
    const QSize scaled = preview_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // A 640 by 480 frame on a 332 by 336 card is scaled to 448 by 336 and starts at x -58, so both
    // sides are cropped equally.
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawImage(target, preview_);
  }
  // The veil lies over the preview but under the brackets and the status line, which stay bright
  // and readable.
  painter.fillRect(rect(), QColor(0, 0, 0, 110));

  const QRectF frame(QPointF((width() - kFrameWidth) / 2.0, (height() - kFrameHeight) / 2.0),
                     QSizeF(kFrameWidth, kFrameHeight));
  cameraPaintScannerFrame(painter, frame, scheme.primary);

  // Status line and dot at the bottom.
  QFont font = theme.textTheme.bodyMedium.withWeight(QFont::DemiBold).font();
  painter.setFont(font);
  const int dot = 10;
  const QRect dotRect(width() / 2 - dot / 2, height() - kCameraEdge - dot, dot, dot);
  // The box ends 8 above the dot. Its text is aligned to the bottom, so a wrapped second line
  // grows upwards and not into the dot.
  const QRect textRect(kCameraEdge, dotRect.top() - 8 - 44, width() - 2 * kCameraEdge, 44);
  painter.setOpacity(statusOpacity_);
  painter.setPen(Qt::white);
  painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, statusText());
  // Restored so that the dot stays solid while the text fades in.
  painter.setOpacity(1.0);
  // A scheme without a tertiary colour falls back to the secondary one.
  const QColor busyColor = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
  painter.setPen(Qt::NoPen);
  painter.setBrush(busy_ ? busyColor : scheme.primary);
  painter.drawEllipse(dotRect);
}

}  // namespace quorvi
