/*
 * Keeps two checkable buttons in step with one scan source. A click is passed to the owner's
 * callback and leaves source_ as it is; the stored value changes when the owner calls setSource().
 * Texts are applied separately from the construction of the buttons, so a language change rewrites
 * them in place.
 */
#include "features/attendance/presentation/widgets/barcode_scan_source_selector.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorvi {

namespace {

// %3 fills both the background and the border of the checked segment, so its outline disappears
// into the fill.
QString scanSourceSegmentStyle(const AppColorScheme& s) {
  return QStringLiteral("QPushButton{border:1px solid %1;padding:8px 14px;color:%2;background:transparent;"
                        "font-weight:600}QPushButton:checked{background:%3;color:%4;border-color:%3}")
      .arg(s.outline.name(), s.onSurface.name(), s.secondaryContainer.name(), s.onSecondaryContainer.name());
}

}  // namespace

BarcodeScanSourceSelector::BarcodeScanSourceSelector(BarcodeScanSource source,
                                                     std::function<void(BarcodeScanSource)> onChanged, QWidget* parent)
    : QWidget(parent), source_(source), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("BarcodeScanSourceSelector"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  label_ = new QLabel(this);
  QFont f = label_->font();
  f.setPixelSize(14);
  f.setBold(true);
  label_->setFont(f);
  ThemeApplier::followStyleSheet(label_, [](const AppTheme& t) { return QString(QStringLiteral("color:%1").arg(t.scheme.onSurface.name())); });
  row->addWidget(label_);
  row->addSpacing(12);
  auto* camera = new QPushButton(this);
  auto* usb = new QPushButton(this);
  camera_ = camera;
  usb_ = usb;
  camera->setObjectName(QStringLiteral("ScanSourceCamera"));
  usb->setObjectName(QStringLiteral("ScanSourceUsb"));
  // A button group is exclusive by default: checking one segment unchecks the other, and clicking
  // the checked one leaves it checked.
  auto* group = new QButtonGroup(this);
  for (QPushButton* b : {camera, usb}) {
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    // The reader keeps the keyboard: a click here must not take it.
    b->setFocusPolicy(Qt::NoFocus);
    ThemeApplier::followStyleSheet(b, [](const AppTheme& t) { return scanSourceSegmentStyle(t.scheme); });
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->addButton(b);
    row->addWidget(b, 1);
  }
  const auto choose = [this](BarcodeScanSource chosen) {
    // An empty callback is allowed; the click then moves the check mark and reports nothing.
    if (onChanged_) onChanged_(chosen);
  };
  // clicked is not emitted by setChecked(), so setSource() cannot call back into the owner and
  // start a loop.
  connect(camera, &QPushButton::clicked, this, [choose] { choose(BarcodeScanSource::camera); });
  connect(usb, &QPushButton::clicked, this, [choose] { choose(BarcodeScanSource::usb); });
  setSource(source);
  applyTexts();
}

void BarcodeScanSourceSelector::setSource(BarcodeScanSource source) {
  source_ = source;
  // Both calls are needed. In an exclusive group Qt ignores unchecking the checked button, so when
  // switching to USB it is the second call that clears the camera segment.
  camera_->setChecked(source == BarcodeScanSource::camera);
  usb_->setChecked(source == BarcodeScanSource::usb);
}

void BarcodeScanSourceSelector::applyTexts() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  label_->setText(l10n.pick(u"مصدر المسح", u"Scan source"));
  camera_->setText(l10n.pick(u"كاميرا", u"Camera"));
  usb_->setText(l10n.pick(u"قارئ Barcode USB", u"USB barcode reader"));
}

void BarcodeScanSourceSelector::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) applyTexts();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
