/*
 * Edits the start date of one group enrollment and, for a start before the current month, how the
 * earlier months are billed. User input does not change the stored enrollment here: a choice goes
 * out through enrollmentChanged, and the shown date moves only when the owner hands a value back
 * through setEnrollment. That call, a language or palette change and the opening of the date
 * picker all end in refresh, which derives the dropdown item, the date line and the visibility of
 * the question from the stored enrollment and the clock.
 */
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

// The order of the tests settles ties: when the group itself starts today, both match and the
// today item is shown. With today 10 May and a group start of 1 May, a start of 1 May gives
// groupStart and 3 May gives custom.
EnrollmentStartPreset GroupEnrollmentStartEditor::presetFor(const QDate& start, const QDate& today,
                                                            const QDate& groupStart) {
  if (start == today) return EnrollmentStartPreset::today;
  if (start == groupStart) return EnrollmentStartPreset::groupStart;
  return EnrollmentStartPreset::custom;
}

// The limit is the first day of today's month, and that day itself does not raise the question.
// With today 15 May 2024, a start of 30 April gives true and 1 May gives false.
bool GroupEnrollmentStartEditor::asksHistoricalBilling(const QDate& start, const QDate& today) {
  return start < QDate(today.year(), today.month(), 1);
}

GroupEnrollmentStartEditor::GroupEnrollmentStartEditor(StudentGroup group, GroupEnrollment enrollment,
                                                       StudentFormClock clock, StudentFormDatePicker pickDate,
                                                       QWidget* parent)
    : QWidget(parent),
      group_(std::move(group)),
      enrollment_(std::move(enrollment)),
      clock_(std::move(clock)),
      pickDate_(std::move(pickDate)) {
  setObjectName(QStringLiteral("enrollment-editor-") + group_.id);
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(6);

  title_ = new QLabel(inner);
  title_->setWordWrap(true);
  column->addWidget(title_);
  presetLabel_ = addStudentFieldLabel(inner);
  column->addWidget(presetLabel_);
  preset_ = new QComboBox(inner);
  preset_->setObjectName(QStringLiteral("enrollment-start-") + group_.id);
  // The position of an item equals the value of its EnrollmentStartPreset; choosePreset and
  // refresh cast between the two, so items and enum must keep the same order. The texts stay empty
  // until retranslate fills them.
  for (int i = 0; i < 3; ++i) preset_->addItem(QString(), i);
  // activated is emitted only for a choice by the user, so setting the index in refresh does not
  // come back as a new choice. It also fires when the current item is picked again, which lets the
  // user reopen the date picker while custom is already shown.
  connect(preset_, &QComboBox::activated, this, &GroupEnrollmentStartEditor::choosePreset);
  column->addWidget(preset_);
  start_ = addStudentNote(inner);
  start_->setObjectName(QStringLiteral("enrollment-start-date"));
  column->addWidget(start_);

  question_ = new QWidget(inner);
  question_->setObjectName(QStringLiteral("historical-billing-question"));
  auto* questionColumn = new QVBoxLayout(question_);
  questionColumn->setContentsMargins(0, 4, 0, 0);
  questionColumn->setSpacing(4);
  questionText_ = new QLabel(question_);
  questionText_->setWordWrap(true);
  questionColumn->addWidget(questionText_);
  fromEnrollment_ = new QRadioButton(question_);
  fromEnrollment_->setObjectName(QStringLiteral("historical-from-enrollment"));
  reportsOnly_ = new QRadioButton(question_);
  reportsOnly_->setObjectName(QStringLiteral("historical-reports-only"));
  auto* choices = new QButtonGroup(question_);
  choices->addButton(fromEnrollment_);
  choices->addButton(reportsOnly_);
  // Only the billing choice is replaced; the stored start date is sent along unchanged.
  const auto report = [this](HistoricalBillingChoice choice) {
    GroupEnrollment next{group_.id, enrollment_.enrollmentDate, choice};
    Q_EMIT enrollmentChanged(next);
  };
  connect(fromEnrollment_, &QRadioButton::clicked, this,
          [report] { report(HistoricalBillingChoice::fromEnrollmentDate); });
  connect(reportsOnly_, &QRadioButton::clicked, this, [report] { report(HistoricalBillingChoice::reportsOnly); });
  questionColumn->addWidget(fromEnrollment_);
  questionColumn->addWidget(reportsOnly_);
  column->addWidget(question_);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new AddStudentInputContainer(inner, this));
  // Must come last, because it writes to the widgets made above.
  retranslate();
}

QDate GroupEnrollmentStartEditor::today() const { return clock_().date(); }

// Takes the value without emitting enrollmentChanged, so the owner can answer that signal by
// calling this without starting a loop.
void GroupEnrollmentStartEditor::setEnrollment(const GroupEnrollment& enrollment) {
  if (enrollment == enrollment_) return;
  enrollment_ = enrollment;
  refresh();
}

QString GroupEnrollmentStartEditor::startText() const { return start_->text(); }

// isHidden tells whether the question itself was switched off by refresh, so the answer is right
// even before the editor is on screen, where isVisible would still be false.
QWidget* GroupEnrollmentStartEditor::historicalQuestion() const {
  return question_->isHidden() ? nullptr : question_;
}

QRadioButton* GroupEnrollmentStartEditor::historicalChoice(HistoricalBillingChoice choice) const {
  return choice == HistoricalBillingChoice::fromEnrollmentDate ? fromEnrollment_ : reportsOnly_;
}

void GroupEnrollmentStartEditor::choosePreset(int index) {
  const QDate now = today();
  switch (static_cast<EnrollmentStartPreset>(index)) {
    case EnrollmentStartPreset::today:
      reportStart(now);
      break;
    case EnrollmentStartPreset::groupStart:
      reportStart(group_.groupStartDate.date());
      break;
    case EnrollmentStartPreset::custom: {
      const QDate start = enrollment_.enrollmentDate.date();
      // The picker opens on the stored start, or on today if that start is invalid or in the
      // future, since today is also the latest date handed to the picker. With today 10 May, a
      // stored 20 May opens on 10 May.
      const QDate initial = start > now || !start.isValid() ? now : start;
      // The answer can arrive after this editor is destroyed; the guarded pointer is null by then
      // and the answer is dropped. No date or an invalid one is dropped as well.
      QPointer<GroupEnrollmentStartEditor> self(this);
      pickDate_(this, initial, QDate(1900, 1, 1), now, [self](std::optional<QDate> picked) {
        if (self && picked && picked->isValid()) self->reportStart(*picked);
      });
      // Until a date comes back the dropdown shows the stored start.
      refresh();
      break;
    }
  }
}

// Sends the chosen day as the start of that day in local time and carries the stored billing
// choice over, even while the question is hidden.
void GroupEnrollmentStartEditor::reportStart(const QDate& start) {
  Q_EMIT enrollmentChanged(
      GroupEnrollment{group_.id, start.startOfDay(), enrollment_.historicalBillingChoice});
}

void GroupEnrollmentStartEditor::refresh() {
  const QDate now = today();
  const QDate start = enrollment_.enrollmentDate.date();
  {
    // Keeps currentIndexChanged from anyone connected through presetBox(), since this only updates
    // the display.
    const QSignalBlocker block(preset_);
    preset_->setCurrentIndex(static_cast<int>(presetFor(start, now, group_.groupStartDate.date())));
  }
  start_->setText(AppDateFormatter::mediumDate(AppLocalizations::current().localeName(),
                                               enrollment_.enrollmentDate));
  question_->setVisible(asksHistoricalBilling(start, now));
  // setChecked emits toggled but not clicked, so the report handlers stay silent. The button group
  // unchecks the other button when one becomes checked.
  fromEnrollment_->setChecked(enrollment_.historicalBillingChoice == HistoricalBillingChoice::fromEnrollmentDate);
  reportsOnly_->setChecked(enrollment_.historicalBillingChoice == HistoricalBillingChoice::reportsOnly);
}

void GroupEnrollmentStartEditor::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::current();
  const AppTheme& theme = AppTheme::current();
  title_->setText(group_.name);
  title_->setFont(theme.textTheme.titleSmall.withWeight(QFont::Bold).font());
  presetLabel_->setText(l10n.text(sftexts::enrollmentStart));
  preset_->setItemText(0, l10n.text(sftexts::fromToday));
  preset_->setItemText(1, l10n.text(sftexts::fromGroupStart));
  preset_->setItemText(2, l10n.text(sftexts::chooseDate));
  questionText_->setText(l10n.text(sftexts::historicalQuestion));
  questionText_->setFont(theme.textTheme.bodyMedium.withWeight(QFont::DemiBold).font());
  fromEnrollment_->setText(l10n.text(sftexts::historicalFromStart));
  reportsOnly_->setText(l10n.text(sftexts::historicalReportsOnly));
  // The date line is formatted for the current language, so it has to be rebuilt together with the
  // texts.
  refresh();
}

void GroupEnrollmentStartEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
