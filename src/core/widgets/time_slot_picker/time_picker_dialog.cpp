#include "core/widgets/time_slot_picker/time_picker_dialog.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_properties.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorvi {

namespace {

QString titleText() { return AppLocalizations::current().pick(u"اختيار الوقت", u"Select time"); }
QString okText() { return AppLocalizations::current().pick(u"حسنًا", u"OK"); }
QString cancelText() { return AppLocalizations::current().pick(u"إلغاء", u"Cancel"); }
QString amText() { return AppLocalizations::current().pick(u"ص", u"AM"); }
QString pmText() { return AppLocalizations::current().pick(u"م", u"PM"); }

// A number field of two digits in the language's digits; typing either
// kind of digit works.
class TwoDigitField final : public QSpinBox {
public:
  TwoDigitField(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setWrapping(true);
    setAlignment(Qt::AlignCenter);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setMinimumHeight(72);
    setMinimumWidth(96);
  }

protected:
  [[nodiscard]] QString textFromValue(int value) const override {
    return ArabicNumerals::localize(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')),
                                    AppLocalizations::current().localeName());
  }
  [[nodiscard]] int valueFromText(const QString& text) const override {
    return ArabicNumerals::toWestern(text).trimmed().toInt();
  }
  QValidator::State validate(QString& input, int&) const override {
    const QString western = ArabicNumerals::toWestern(input).trimmed();
    if (western.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    const int v = western.toInt(&ok);
    if (!ok || western.size() > 2) return QValidator::Invalid;
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  }

  void changeEvent(QEvent* event) override {
    // The shown digits follow the language.
    if (event->type() == QEvent::LanguageChange) lineEdit()->setText(textFromValue(value()));
    QSpinBox::changeEvent(event);
  }
};

}  // namespace

TimePickerDialog::TimePickerDialog(QTime initial, bool use24Hour, QWidget* parent)
    : QWidget(parent), use24Hour_(use24Hour) {
  setObjectName(QStringLiteral("time-picker-dialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 16);
  column->setSpacing(16);
  title_ = new QLabel(titleText(), this);
  title_->setObjectName(QStringLiteral("time-picker-title"));
  title_->setProperty(themeprop::kTextRole, "labelMedium");
  column->addWidget(title_);

  auto* fields = new QWidget(this);
  // Hour, minute and period read left to right in both languages.
  fields->setLayoutDirection(Qt::LeftToRight);
  auto* row = new QHBoxLayout(fields);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  hour_ = new TwoDigitField(use24Hour ? 0 : 1, use24Hour ? 23 : 12, fields);
  hour_->setObjectName(QStringLiteral("time-picker-hour"));
  minute_ = new TwoDigitField(0, 59, fields);
  minute_->setObjectName(QStringLiteral("time-picker-minute"));
  colon_ = new QLabel(QStringLiteral(":"), fields);
  row->addWidget(hour_, 1);
  row->addWidget(colon_);
  row->addWidget(minute_, 1);
  if (!use24Hour) {
    auto* periods = new QVBoxLayout;
    periods->setSpacing(4);
    auto* group = new QButtonGroup(this);
    am_ = new QPushButton(amText(), fields);
    pm_ = new QPushButton(pmText(), fields);
    for (QPushButton* b : {am_, pm_}) {
      b->setCheckable(true);
      b->setAutoDefault(false);
      b->setProperty(themeprop::kButtonStyle, themeprop::button::kSegment);
      group->addButton(b);
      periods->addWidget(b);
    }
    am_->setObjectName(QStringLiteral("time-picker-am"));
    pm_->setObjectName(QStringLiteral("time-picker-pm"));
    row->addLayout(periods);
  }
  column->addWidget(fields);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  cancel_ = new QPushButton(cancelText(), this);
  cancel_->setObjectName(QStringLiteral("time-picker-cancel"));
  cancel_->setProperty(themeprop::kButtonStyle, themeprop::button::kText);
  cancel_->setAutoDefault(false);
  ok_ = new QPushButton(okText(), this);
  ok_->setObjectName(QStringLiteral("time-picker-ok"));
  ok_->setProperty(themeprop::kButtonStyle, themeprop::button::kText);
  ok_->setDefault(true);
  buttons->addWidget(cancel_);
  buttons->addWidget(ok_);
  column->addLayout(buttons);

  connect(cancel_, &QPushButton::clicked, this, [this] { AppDialogOverlay::closeEnclosing(this); });
  connect(ok_, &QPushButton::clicked, this, [this] { AppDialogOverlay::closeEnclosing(this, QVariant(time())); });
  setTime(initial.isValid() ? initial : QTime(0, 0));
  setFocusProxy(hour_);
  // The big digits' font comes from the theme (its family from the
  // language): set again after every applied theme, which would reset it.
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
}

void TimePickerDialog::restyle() {
  const AppTextStyle& style = AppTheme::current().textTheme.displaySmall;
  const QFont big = style.font();
  for (QSpinBox* box : {hour_, minute_}) {
    box->setFont(big);
    box->setStyleSheet(QStringLiteral("QSpinBox { font-size: %1px; }").arg(qRound(style.size)));
  }
  colon_->setFont(big);
  colon_->setStyleSheet(QStringLiteral("font-size: %1px;").arg(qRound(style.size)));
}

void TimePickerDialog::retranslate() {
  title_->setText(titleText());
  if (am_ != nullptr) am_->setText(amText());
  if (pm_ != nullptr) pm_->setText(pmText());
  cancel_->setText(cancelText());
  ok_->setText(okText());
}

QTime TimePickerDialog::time() const {
  int hour = hour_->value();
  if (!use24Hour_) {
    hour %= 12;
    if (pm_->isChecked()) hour += 12;
  }
  return QTime(hour, minute_->value());
}

void TimePickerDialog::setTime(QTime time) {
  if (use24Hour_) {
    hour_->setValue(time.hour());
  } else {
    const int h = time.hour() % 12;
    hour_->setValue(h == 0 ? 12 : h);
    (time.hour() >= 12 ? pm_ : am_)->setChecked(true);
  }
  minute_->setValue(time.minute());
}

AppDialogOverlay* TimePickerDialog::open(QWidget* context, QTime initial, bool use24Hour,
                                         std::function<void(QTime)> onConfirmed) {
  auto* dialog = new TimePickerDialog(initial, use24Hour);
  AppDialogOverlay::Options options;
  options.insets = QMargins(24, 32, 24, 32);
  options.maxWidth = 328;
  options.fillWidth = true;
  AppDialogOverlay* overlay = AppDialogOverlay::open(context, dialog, options);
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay,
                   [onConfirmed = std::move(onConfirmed)](const QVariant& result) {
                     // A cancel (no value) changes nothing.
                     if (result.isValid() && onConfirmed) onConfirmed(result.toTime());
                   });
  dialog->hour_->setFocus(Qt::OtherFocusReason);
  dialog->hour_->selectAll();
  return overlay;
}

void TimePickerDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppDialogTheme& d = AppTheme::current().dialog;
  painter.setPen(d.border.width > 0 ? QPen(d.border.color, d.border.width) : QPen(Qt::NoPen));
  painter.setBrush(d.background);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), d.radius, d.radius);
}

void TimePickerDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
