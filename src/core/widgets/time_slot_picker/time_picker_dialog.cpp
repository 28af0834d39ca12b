#include "core/widgets/time_slot_picker/time_picker_dialog.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_properties.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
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

QString refusalText() {
  return AppLocalizations::current().pick(u"أدخل ساعة من ٠ إلى ٢٣ ودقائق من ٠ إلى ٥٩.",
                                          u"Enter an hour from 0 to 23 and minutes from 0 to 59.");
}

// A number field of two digits in the language's digits; typing either
// kind of digit works. The hour field holds the hour of the day (0 to 23)
// on both clocks; on a 12-hour clock it shows it as 1 to 12, and a typed 1
// to 12 is read in the period chosen beside it.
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

  /// Set on the 12-hour clock's hour field: true when the afternoon is chosen.
  std::function<bool()> afternoon;

  [[nodiscard]] QLineEdit* editor() const { return lineEdit(); }

  [[nodiscard]] QString textFromValue(int value) const override {
    int shown = value;
    if (afternoon) shown = value % 12 == 0 ? 12 : value % 12;
    return ArabicNumerals::localize(QStringLiteral("%1").arg(shown, 2, 10, QLatin1Char('0')),
                                    AppLocalizations::current().localeName());
  }
  [[nodiscard]] int valueFromText(const QString& text) const override {
    const QString western = ArabicNumerals::toWestern(text).trimmed();
    const int typed = western.toInt();
    if (!afternoon) return typed;
    // "00" is midnight; 13 to 23 are taken as typed; 1 to 12 are in the period.
    if (typed == 0 || typed > 12) return typed;
    return typed % 12 + (afternoon() ? 12 : 0);
  }
  /// Whether the typed text is a number of this field's clock.
  [[nodiscard]] bool holdsANumber() const {
    const QString western = ArabicNumerals::toWestern(text()).trimmed();
    bool ok = false;
    const int v = western.toInt(&ok);
    if (afternoon && western == u"0") return false;
    return ok && western.size() <= 2 && v >= minimum() && v <= maximum();
  }

protected:
  QValidator::State validate(QString& input, int&) const override {
    const QString western = ArabicNumerals::toWestern(input).trimmed();
    if (western.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    const int v = western.toInt(&ok);
    if (!ok || western.size() > 2) return QValidator::Invalid;
    // A lone 0 on the 12-hour clock may begin 07: midnight needs "00".
    if (afternoon && western == u"0") return QValidator::Intermediate;
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  }

  void changeEvent(QEvent* event) override {
    // The shown digits follow the language.
    if (event->type() == QEvent::LanguageChange) lineEdit()->setText(textFromValue(value()));
    QSpinBox::changeEvent(event);
  }
};

TwoDigitField* asTwoDigitField(QSpinBox* box) { return static_cast<TwoDigitField*>(box); }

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
  auto* hour = new TwoDigitField(0, 23, fields);
  hour_ = hour;
  hour_->setObjectName(QStringLiteral("time-picker-hour"));
  minute_ = new TwoDigitField(0, 59, fields);
  minute_->setObjectName(QStringLiteral("time-picker-minute"));
  nameTimeFields();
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
    hour->afternoon = [this] { return pm_->isChecked(); };
    connect(am_, &QPushButton::clicked, this, [this] { setPeriod(false); });
    connect(pm_, &QPushButton::clicked, this, [this] { setPeriod(true); });
  }
  column->addWidget(fields);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("time-picker-message"));
  message_->setProperty(themeprop::kTextRole, "bodySmall");
  message_->setWordWrap(true);
  message_->hide();
  column->addWidget(message_);
  for (QSpinBox* box : {hour_, minute_}) {
    box->installEventFilter(this);
    asTwoDigitField(box)->editor()->installEventFilter(this);
    connect(asTwoDigitField(box)->editor(), &QLineEdit::textEdited, this, [this] {
      refused_ = false;
      message_->hide();
    });
  }
  // The hour shows as taken (8 and PM for a typed 20) once typed; after
  // the field has done with the keystroke.
  connect(hour_, &QSpinBox::valueChanged, this,
          [this] { QMetaObject::invokeMethod(this, &TimePickerDialog::showHourAsTaken, Qt::QueuedConnection); });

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
  connect(ok_, &QPushButton::clicked, this, &TimePickerDialog::confirm);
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
  ThemeApplier::followStyleSheet(message_, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.error.name(QColor::HexArgb))); });
  colon_->setStyleSheet(QStringLiteral("font-size: %1px;").arg(qRound(style.size)));
}

void TimePickerDialog::nameTimeFields() {
  // The two boxes show digits alone: a screen reader says which is which.
  hour_->setAccessibleName(AppLocalizations::current().pick(u"الساعة", u"Hour"));
  minute_->setAccessibleName(AppLocalizations::current().pick(u"الدقيقة", u"Minute"));
}

void TimePickerDialog::retranslate() {
  title_->setText(titleText());
  nameTimeFields();
  if (!message_->text().isEmpty()) message_->setText(refusalText());
  if (am_ != nullptr) am_->setText(amText());
  if (pm_ != nullptr) pm_->setText(pmText());
  cancel_->setText(cancelText());
  ok_->setText(okText());
}

QTime TimePickerDialog::time() const { return QTime(hour_->value(), minute_->value()); }

void TimePickerDialog::setTime(QTime time) {
  if (!use24Hour_) (time.hour() >= 12 ? pm_ : am_)->setChecked(true);
  hour_->setValue(time.hour());
  minute_->setValue(time.minute());
  showHourAsTaken();
}

void TimePickerDialog::setPeriod(bool afternoon) {
  const int hour = hour_->value();
  if (afternoon && hour < 12) hour_->setValue(hour + 12);
  if (!afternoon && hour >= 12) hour_->setValue(hour - 12);
  showHourAsTaken();
}

void TimePickerDialog::showHourAsTaken() {
  if (use24Hour_) return;
  (hour_->value() >= 12 ? pm_ : am_)->setChecked(true);
  // A typed 13 to 23 or 00 turns into its 12-hour form at once; a 1 to 12
  // (perhaps the start of a longer number) stays as typed.
  TwoDigitField* field = asTwoDigitField(hour_);
  const QString typed = ArabicNumerals::toWestern(field->editor()->text()).trimmed();
  if (!field->holdsANumber() || (typed != u"00" && typed.toInt() <= 12)) return;
  field->editor()->setText(field->textFromValue(hour_->value()));
}

bool TimePickerDialog::checkTyped() {
  const bool ok = !refused_ && asTwoDigitField(hour_)->holdsANumber() && asTwoDigitField(minute_)->holdsANumber();
  if (!ok) {
    message_->setText(refusalText());
    message_->show();
  }
  return ok;
}

void TimePickerDialog::confirm() {
  if (!checkTyped()) {
    // Refused once: the fields show the time that OK now takes.
    refused_ = false;
    return;
  }
  AppDialogOverlay::closeEnclosing(this, QVariant(time()));
}

bool TimePickerDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QSpinBox*>(watched);
  if (box == nullptr && watched->parent() != nullptr) box = qobject_cast<QSpinBox*>(watched->parent());
  if (box != hour_ && box != minute_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !asTwoDigitField(box)->holdsANumber()) {
      // Enter would put the last good number back and confirm it.
      checkTyped();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && !asTwoDigitField(box)->holdsANumber() &&
             !box->text().trimmed().isEmpty()) {
    // Leaving the field puts its last good number back: say so.
    refused_ = true;
    checkTyped();
  }
  return QWidget::eventFilter(watched, event);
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
