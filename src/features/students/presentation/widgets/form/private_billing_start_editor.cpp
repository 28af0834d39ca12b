/*
 * Lets the user choose the day private billing starts and shows in one or two lines what that
 * start means for the price. The editor reports a choice through startChosen and leaves its own
 * date alone until setStart brings a new one, after which refresh updates the dropdown and the
 * date line. The preview takes no input: its lines are computed by a static function from a
 * language and a set of values, and its refresh copies them into two labels, hiding those without
 * text. The two widgets do not know each other, so the owner has to pass a new start to both.
 */
#include "features/students/presentation/widgets/form/private_billing_start_editor.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "features/billing/domain/first_month_charge_calculator.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

// Today is tested first, so on the first of a month the today item wins over monthStart. With
// today 15 June, a start of 1 June gives monthStart, while 10 June or 1 May gives custom.
PrivateBillingStartPreset PrivateBillingStartEditor::presetFor(const QDate& start, const QDate& today) {
  if (start == today) return PrivateBillingStartPreset::today;
  if (start == QDate(today.year(), today.month(), 1)) return PrivateBillingStartPreset::monthStart;
  return PrivateBillingStartPreset::custom;
}

PrivateBillingStartEditor::PrivateBillingStartEditor(QDate start, StudentFormClock clock,
                                                     StudentFormDatePicker pickDate, QWidget* parent)
    : QWidget(parent), start_(start), clock_(std::move(clock)), pickDate_(std::move(pickDate)) {
  setObjectName(QStringLiteral("PrivateBillingStartEditor"));
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(4);
  label_ = addStudentFieldLabel(inner);
  column->addWidget(label_);
  preset_ = new QComboBox(inner);
  preset_->setObjectName(QStringLiteral("private-billing-start-preset"));
  // Item positions double as PrivateBillingStartPreset values in choosePreset and refresh, so the
  // order must match the enum. retranslate sets the texts by the same positions.
  for (int i = 0; i < 3; ++i) preset_->addItem(QString(), i);
  connect(preset_, &QComboBox::activated, this, &PrivateBillingStartEditor::choosePreset);
  column->addWidget(preset_);
  startLabel_ = addStudentNote(inner);
  startLabel_->setObjectName(QStringLiteral("private-billing-start-date"));
  column->addWidget(startLabel_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new AddStudentInputContainer(inner, this));
  retranslate();
}

QDate PrivateBillingStartEditor::today() const { return clock_().date(); }

// Emits nothing, so it can be called from a handler of startChosen.
void PrivateBillingStartEditor::setStart(const QDate& start) {
  if (start == start_) return;
  start_ = start;
  refresh();
}

QString PrivateBillingStartEditor::startText() const { return startLabel_->text(); }

void PrivateBillingStartEditor::choosePreset(int index) {
  // The clock is read once, so the today item, the month start and the picker limits of one choice
  // all rest on the same day even around midnight.
  const QDate now = today();
  switch (static_cast<PrivateBillingStartPreset>(index)) {
    case PrivateBillingStartPreset::today:
      Q_EMIT startChosen(now);
      break;
    case PrivateBillingStartPreset::monthStart:
      Q_EMIT startChosen(QDate(now.year(), now.month(), 1));
      break;
    case PrivateBillingStartPreset::custom: {
      const QDate initial = start_ > now || !start_.isValid() ? now : start_;
      QPointer<PrivateBillingStartEditor> self(this);
      // Unlike a group start, a billing start may lie ahead: with today 10 June 2024 the upper
      // date passed is 1 January 2025. The callback holds a guarded pointer because the picker may
      // answer after the editor has been destroyed, and an empty or invalid answer emits nothing.
      pickDate_(this, initial, QDate(1900, 1, 1), QDate(now.year() + 1, 1, 1), [self](std::optional<QDate> picked) {
        if (self && picked && picked->isValid()) Q_EMIT self->startChosen(*picked);
      });
      // The user's click has already moved the dropdown to custom; this puts it back to the item
      // matching the stored start until the owner accepts a new date.
      refresh();
      break;
    }
  }
}

void PrivateBillingStartEditor::refresh() {
  {
    // Silences currentIndexChanged for listeners attached through presetBox(); choosePreset hangs
    // on activated, which a programmatic change does not emit.
    const QSignalBlocker block(preset_);
    preset_->setCurrentIndex(static_cast<int>(presetFor(start_, today())));
  }
  startLabel_->setText(AppDateFormatter::mediumDate(AppLocalizations::current().localeName(), start_.startOfDay()));
}

void PrivateBillingStartEditor::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::current();
  label_->setText(l10n.text(sftexts::subscriptionStart));
  preset_->setItemText(0, l10n.text(sftexts::startToday));
  preset_->setItemText(1, l10n.text(sftexts::startMonth));
  preset_->setItemText(2, l10n.text(sftexts::startCustom));
  refresh();
}

void PrivateBillingStartEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Builds the text without touching any widget. An invalid start or a plan other than the two
// handled here gives an empty list, which refresh shows as no lines at all.
QStringList PrivateBillingStartPreview::lines(QStringView languageCode, const Values& values) {
  const AppLocalizationsLookup lookup = lookupAppLocalizations(QLocale(languageCode.toString()));
  // A language without its own localization falls back to the current one instead of failing.
  const AppLocalizations& l10n = lookup ? **lookup : AppLocalizations::current();
  const QDate start = values.start;
  if (!start.isValid()) return {};
  if (values.plan == u"monthly") {
    // The same day proration the dues use, so the preview never differs
    // from the first due.
    const qint64 price = std::max<qint64>(0, values.price);
    // The start serves as both dates of the calculation. If the calculator returns no result, the
    // first line shows 0, and a negative price has already been raised to 0.
    const QDateTime day = start.startOfDay();
    const std::optional<FirstMonthChargeResult> first = FirstMonthChargeCalculator::calculate(
        day, FirstMonthBillingMode::proratedByDays, price, day, 0, 0, std::nullopt);
    QStringList shown{l10n.text(sftexts::firstMonth) + QStringLiteral(": ") + QString::number(first ? first->amount : 0) +
                      u' ' + values.currency};
    // A start on the first of a month gets one line only. Otherwise a second line names the
    // following month with the full price: a start on 15 June at 300 names July and 300.
    if (start.day() != 1) {
      // addMonths shortens the day when the next month lacks it, so 31 January 2023 becomes 28
      // February and the name is still that of the very next month.
      const QDate next = start.addMonths(1);
      const QString month = QLocale(languageCode.toString()).monthName(next.month(), QLocale::LongFormat);
      shown.append(l10n.text(sftexts::from) + u' ' + month + QStringLiteral(": ") + QString::number(price) + u' ' +
                   values.currency + u' ' + l10n.text(sftexts::perMonth));
    }
    return shown;
  }
  if (values.plan == u"per_session") {
    return {l10n.text(sftexts::sessionsCountedFrom) + u' ' + AppDateFormatter::mediumDate(languageCode, start.startOfDay())};
  }
  return {};
}

PrivateBillingStartPreview::PrivateBillingStartPreview(Values values, QWidget* parent)
    : QWidget(parent), values_(std::move(values)) {
  setObjectName(QStringLiteral("PrivateBillingStartPreview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 0, 4, 0);
  column->setSpacing(2);
  first_ = new QLabel(this);
  first_->setObjectName(QStringLiteral("private-preview-first"));
  first_->setWordWrap(true);
  column->addWidget(first_);
  second_ = addStudentNote(this);
  second_->setObjectName(QStringLiteral("private-preview-second"));
  column->addWidget(second_);
  refresh();
}

void PrivateBillingStartPreview::setValues(const Values& values) {
  if (values == values_) return;
  values_ = values;
  refresh();
}

// Reads the labels and not the values, so it reflects what refresh last put there; isHidden makes
// it work before the widget is on screen.
QStringList PrivateBillingStartPreview::shownLines() const {
  QStringList shown;
  if (!first_->isHidden()) shown.append(first_->text());
  if (!second_->isHidden()) shown.append(second_->text());
  return shown;
}

void PrivateBillingStartPreview::refresh() {
  const QStringList shown = lines(AppLocalizations::current().localeName(), values_);
  const AppTheme& theme = AppTheme::current();
  // A per-lesson plan has only the small line.
  const bool monthly = values_.plan == u"monthly";
  first_->setFont(monthly ? theme.textTheme.bodyMedium.withWeight(QFont::Bold).font()
                          : theme.textTheme.bodySmall.font());
  QPalette pal = first_->palette();
  pal.setColor(QPalette::WindowText, monthly ? theme.scheme.primary : theme.scheme.onSurfaceVariant);
  // The palette is set on the child label, so the resulting PaletteChange goes to the label and
  // does not lead back into refresh through changeEvent.
  first_->setPalette(pal);
  // value() gives an empty string for a missing index, so an empty or one-line list needs no
  // separate branch and leaves no stale text in a hidden label.
  first_->setText(shown.value(0));
  first_->setVisible(!shown.isEmpty());
  second_->setText(shown.value(1));
  second_->setVisible(shown.size() > 1);
}

void PrivateBillingStartPreview::changeEvent(QEvent* event) {
  // The colour and fonts are taken from the current theme, so a palette change needs the same
  // rebuild as a new language.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
