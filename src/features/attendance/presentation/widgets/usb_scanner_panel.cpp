/*
 * Draws a status card derived from the focus flag, the busy flag and the last code. The state
 * setters store their value and end in refresh, which rewrites the labels, their visibility, the
 * accessible texts and the cursor, then schedules a repaint; paintEvent draws the border and badge
 * behind the labels. A code alone changes nothing visible: the card shows it only while busy is
 * also set, and otherwise shows the ready or inactive hints.
 */
#include "features/attendance/presentation/widgets/usb_scanner_panel.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kUsbPanelBarcodeScanIcon{0xf206, MaterialIconStyle::filled};
constexpr MaterialIcon kUsbPanelCheckCircleIcon{0xe86c, MaterialIconStyle::filled};
constexpr int kUsbPanelBadge = 56;
constexpr int kUsbPanelRadius = 20;
constexpr int kUsbPanelPadding = 20;

void usbPanelStyleLabel(QLabel* label, const AppTextStyle& style, const QColor& color) {
  label->setFont(style.font());
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::Text, color);
  label->setPalette(pal);
}

}  // namespace

UsbScannerPanel::UsbScannerPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UsbScannerPanel"));
  setFocusPolicy(Qt::NoFocus);
  auto* column = new QVBoxLayout(this);
  // The badge is painted and not part of the layout, so the top margin reserves its space: 20 + 56
  // + 12 = 88 pixels before the title.
  column->setContentsMargins(kUsbPanelPadding, kUsbPanelPadding + kUsbPanelBadge + 12, kUsbPanelPadding,
                             kUsbPanelPadding);
  column->setSpacing(6);
  title_ = new QLabel(this);
  firstLine_ = new QLabel(this);
  secondLine_ = new QLabel(this);
  code_ = new QLabel(this);
  // A code reads left to right whatever the language.
  code_->setLayoutDirection(Qt::LeftToRight);
  // QLabel guesses the format by default, so a code that resembles markup would be rendered as
  // rich text instead of shown character by character.
  code_->setTextFormat(Qt::PlainText);
  code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // This has to follow setTextInteractionFlags, which gives a mouse-selectable label click focus;
  // in the other order a click on the code would take the keyboard from the reader.
  code_->setFocusPolicy(Qt::NoFocus);
  for (QLabel* label : {title_, firstLine_, secondLine_, code_}) {
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    column->addWidget(label);
  }
  busyRow_ = new QWidget(this);
  auto* row = new QHBoxLayout(busyRow_);
  row->setContentsMargins(0, 4, 0, 0);
  row->setSpacing(8);
  spinner_ = new CircularSpinner(16, 2, busyRow_);
  busyText_ = new QLabel(busyRow_);
  row->addStretch();
  row->addWidget(spinner_);
  row->addWidget(busyText_);
  row->addStretch();
  column->addWidget(busyRow_);
  column->addStretch();
  // Runs last because refresh writes to every label and to the busy row created above.
  refresh();
}

void UsbScannerPanel::setHasFocus(bool hasFocus) {
  if (hasFocus_ == hasFocus) return;
  hasFocus_ = hasFocus;
  refresh();
}

void UsbScannerPanel::setOnRequestFocus(std::function<void()> requestFocus) { requestFocus_ = std::move(requestFocus); }

void UsbScannerPanel::setLastCode(std::optional<QString> code) {
  lastCode_ = std::move(code);
  refresh();
}

void UsbScannerPanel::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  refresh();
}

void UsbScannerPanel::setBusyLine(std::optional<QString> line) {
  busyLine_ = std::move(line);
  refresh();
}

QString UsbScannerPanel::titleText() const {
  const AppLocalizations& l = AppLocalizations::of(this);
  return isReading() ? l.pick(u"✓ تم قراءة الباركود", u"✓ Barcode read") : l.pick(u"قارئ Barcode", u"Barcode reader");
}

QStringList UsbScannerPanel::lineTexts() const {
  const AppLocalizations& l = AppLocalizations::of(this);
  // One entry while reading, two otherwise; refresh relies on this split. The dereference is valid
  // because isReading requires a code.
  if (isReading()) return {*lastCode_};
  if (!hasFocus_) {
    return {l.pick(u"القارئ غير نشط", u"Reader inactive"),
            l.pick(u"اضغط هنا لتفعيل القارئ", u"Click here to activate the reader")};
  }
  return {l.pick(u"جاهز للمسح...", u"Ready to scan..."),
          l.pick(u"وجّه قارئ الباركود إلى الكارت", u"Point the barcode reader at the card")};
}

// Focus is tested before reading, so a card that loses focus in the middle of a lookup gets the
// outline colour while its title and icon still say that a code was read. A scheme without a valid
// tertiary colour falls back to secondary.
QColor UsbScannerPanel::stateColor() const {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  if (!hasFocus_) return scheme.outline;
  if (!isReading()) return scheme.primary;
  return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

void UsbScannerPanel::refresh() {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& scheme = theme.scheme;
  title_->setText(titleText());
  usbPanelStyleLabel(title_, theme.textTheme.titleMedium.withWeight(QFont::Bold), scheme.onSurface);
  const QStringList lines = lineTexts();
  const bool reading = isReading();
  firstLine_->setVisible(!reading);
  secondLine_->setVisible(!reading);
  code_->setVisible(reading);
  if (reading) {
    code_->setText(lines.value(0));
    AppTextStyle codeStyle = theme.textTheme.headlineSmall.withWeight(QFont::Bold);
    codeStyle.letterSpacing = 1.5;
    usbPanelStyleLabel(code_, codeStyle, scheme.onSurface);
  } else {
    firstLine_->setText(lines.value(0));
    secondLine_->setText(lines.value(1));
    usbPanelStyleLabel(firstLine_, theme.textTheme.bodyLarge.withWeight(QFont::DemiBold), stateColor());
    usbPanelStyleLabel(secondLine_, theme.textTheme.bodyMedium, scheme.onSurfaceVariant);
  }
  // Busy without a code shows no row, since reading needs both, and a missing busy line hides the
  // spinner along with the text.
  const bool showBusy = reading && busyLine_.has_value();
  busyRow_->setVisible(showBusy);
  if (showBusy) {
    busyText_->setText(*busyLine_);
    usbPanelStyleLabel(busyText_, theme.textTheme.bodySmall, scheme.onSurfaceVariant);
  }
  // Without the focus the panel is the control that gives it back.
  setAccessibleName(title_->text());
  setAccessibleDescription(lines.join(u' '));
  setCursor(hasFocus_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // The labels repaint themselves, but the border, tint and icon depend on the same state and are
  // drawn only in paintEvent.
  update();
}

void UsbScannerPanel::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = stateColor();
  // A 2 pixel pen is centred on its path, so insetting by 1 keeps the whole stroke inside the
  // widget. A 300 by 200 panel gives a card of 298 by 198.
  const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(color, 2));
  painter.setBrush(scheme.surfaceContainerLow);
  painter.drawRoundedRect(card, kUsbPanelRadius, kUsbPanelRadius);

  // In a panel 300 wide the card's centre is x = 150, so the badge starts at 150 - 28 = 122. It
  // spans y = 21 to 77, ending above the title area that begins at 88.
  const QRectF badge(card.center().x() - kUsbPanelBadge / 2.0, card.top() + kUsbPanelPadding, kUsbPanelBadge,
                     kUsbPanelBadge);
  QColor tint = color;
  tint.setAlphaF(0.12);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawEllipse(badge);
  // Insetting 14 on each side leaves a 28 pixel icon in the 56 pixel badge.
  MaterialIconPainter::paint(painter, badge.adjusted(14, 14, -14, -14), isReading() ? kUsbPanelCheckCircleIcon : kUsbPanelBarcodeScanIcon, color,
                             layoutDirection());
}

void UsbScannerPanel::mousePressEvent(QMouseEvent* event) {
  // The focus flag is not changed here: it follows only when the owner reports the new state
  // through setHasFocus. Other clicks go to the base class, which leaves them for the parent
  // widget.
  if (!hasFocus_ && requestFocus_ && event->button() == Qt::LeftButton) {
    requestFocus_();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void UsbScannerPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::LocaleChange) {
    // Texts depend on the language and label colours on the theme, so both kinds of change need a
    // full refresh. It sets palettes on the labels and not on the panel, so handling PaletteChange
    // here does not set off another one.
    refresh();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
