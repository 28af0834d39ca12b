/*
 * Builds the form for adding or editing one student's exam and carries its result to the service
 * and back to the opener. The constructor lays out the inputs and fills them from the existing
 * result, if there is one. Saving runs validate() first, then parses the texts and calls the
 * service; deleting waits for a confirmation before it does so. Success and cancelling both end in
 * finish(), which closes the enclosing bottom sheet with a bool that show() hands to its callback.
 * The flags saving_ and finished_ keep these paths from overlapping or running twice.
 */
#include "features/private_students/presentation/widgets/private_exam_sheet.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_properties.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/private_students/domain/private_exams.h"
#include "features/private_students/domain/private_exam_input.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

StyledText* privateExamLabel(const QString& text, QWidget* parent) {
  return new StyledText(text, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600),
                        themetext::color(&AppColorScheme::onSurface), parent);
}

// Starts hidden and empty, so an untouched form shows no errors and takes no space for them;
// privateExamShowError() reveals it. Long messages are held to two lines.
StyledText* privateExamErrorText(QWidget* parent) {
  auto* t = new StyledText({}, themetext::font(&AppTextTheme::bodySmall), themetext::color(&AppColorScheme::error),
                           parent);
  t->setMaxLines(2);
  t->hide();
  return t;
}

// Stacks label, field and optional error in a new box and moves the field and error into it.
// Callers may therefore create a field without a parent, as with name_ and max_: the box owns it
// from here on. Pass a null error for a field that has no check, such as the date.
QWidget* privateExamField(const QString& label, QWidget* field, StyledText* error, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(privateExamLabel(label, box));
  // The label is drawn beside the field: a screen reader says it for it.
  if (!qobject_cast<QAbstractButton*>(field) && field->accessibleName().isEmpty()) field->setAccessibleName(label);
  field->setParent(box);
  column->addWidget(field);
  if (error) {
    error->setParent(box);
    column->addWidget(error);
  }
  return box;
}

// Visibility follows the message: an empty one hides the label, so a corrected field loses its old
// error on the next validate(). The public error getters depend on this pairing.
void privateExamShowError(StyledText* label, const QString& message) {
  label->setText(message);
  label->setVisible(!message.isEmpty());
}

// Turns a stored score into editable text: no score gives an empty string, 17.0 gives "17" without
// a decimal part, and 17.5 takes the last line and gives "17.5". The shortest form is used there
// so that the text reads back as the same double.
QString privateExamScoreText(const std::optional<double>& score) {
  if (!score) return {};
  if (std::floor(*score) == *score) return QString::number(qint64(*score));
  return QString::number(*score, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

PrivateExamSheet::Dependencies PrivateExamSheet::Dependencies::fromContainer() {
  Dependencies d;
  // The pointer is borrowed from the container, not owned. It stays null when nothing is
  // registered; the form still opens then, and save() reports an error instead of calling it.
  if (sl().isRegistered<PrivateExams>()) d.service = &sl().get<PrivateExams>();
  d.confirmDelete = [](QWidget* context, std::function<void(bool)> answer) {
    const AppLocalizations& l10n = AppLocalizations::of(context);
    ConfirmationDialog::show(context, l10n.pick(u"حذف الامتحان", u"Delete exam"),
                             l10n.pick(u"هل أنت متأكد من حذف هذا الامتحان؟ سيتم حذف جميع الدرجات المسجلة له بشكل نهائي.",
                                       u"Are you sure you want to delete this exam? All recorded scores for it will be "
                                       u"permanently deleted."),
                             {}, l10n.pick(u"حذف", u"Delete"), true)
        .then(context, [answer = std::move(answer)](bool yes) { answer(yes); });
  };
  return d;
}

PrivateExamSheet::PrivateExamSheet(Student student, std::optional<StudentExamResult> existing,
                                   Dependencies dependencies, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), existing_(std::move(existing)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("private-exam-sheet"));
  setAutoFillBackground(true);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const bool editing = existing_.has_value();
  // An edited exam keeps its own date until another is picked. A new one starts at the injected
  // clock, or at the system time if the clock function is empty.
  date_ = editing ? existing_->exam.date : (deps_.clock ? deps_.clock() : QDateTime::currentDateTime());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(14);

  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new StyledText(editing ? l10n.pick(u"تعديل الامتحان", u"Edit exam")
                                             : l10n.pick(u"إضافة امتحان جديد", u"Add new exam"),
                                     themetext::font(&AppTextTheme::titleMedium, 20, 700),
                                     themetext::color(&AppColorScheme::onSurface), this),
                      1);
  if (editing) {
    deleteButton_ = new AppButton(l10n.pick(u"حذف", u"Delete"), AppButtonVariant::danger, AppButtonSize::sm, this);
    deleteButton_->setObjectName(QStringLiteral("private-exam-delete"));
    deleteButton_->setToolTip(l10n.pick(u"حذف", u"Delete"));
    deleteButton_->setOnPressed([this] { deleteExam(); });
    titleRow->addWidget(deleteButton_);
  }
  column->addLayout(titleRow);
  auto* who = new StyledText(student_.name, themetext::font(&AppTextTheme::bodyMedium),
                             themetext::color(&AppColorScheme::onSurfaceVariant), this);
  column->addWidget(who);

  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("private-exam-name"));
  name_->setPlaceholderText(l10n.pick(u"مثال: اختبار الباب الأول", u"e.g. Unit 1 test"));
  nameError_ = privateExamErrorText(this);
  column->addWidget(privateExamField(l10n.pick(u"اسم الامتحان", u"Exam name"), name_, nameError_, this));

  // Limits typing to Western and Arabic-Indic digits and the two decimal marks. It filters
  // characters only: an empty text or "1.2.3" still gets through, so judging the number is left to
  // PrivateExamInput in validate().
  const QRegularExpression allowed(QStringLiteral("[0-9٠-٩.٫]*"));
  auto* pair = new QHBoxLayout;
  pair->setSpacing(12);
  max_ = new QLineEdit;
  max_->setObjectName(QStringLiteral("private-exam-max"));
  max_->setPlaceholderText(l10n.pick(u"مثال: 20", u"e.g. 20"));
  max_->setValidator(new QRegularExpressionValidator(allowed, max_));
  max_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  totalError_ = privateExamErrorText(this);
  pair->addWidget(privateExamField(l10n.pick(u"الدرجة النهائية", u"Total score"), max_, totalError_, this), 1);
  dateButton_ = new AppButton(AppDateFormatter::shortDate(l10n.localeName(), date_), AppButtonVariant::outlined,
                              AppButtonSize::md, this);
  dateButton_->setObjectName(QStringLiteral("private-exam-date"));
  // Fills its half of the row like the total beside it.
  dateButton_->setFullWidth(true);
  dateButton_->setOnPressed([this] { pickDate(); });
  pair->addWidget(privateExamField(l10n.pick(u"التاريخ", u"Date"), dateButton_, nullptr, this), 1);
  column->addLayout(pair);

  score_ = new QLineEdit;
  score_->setObjectName(QStringLiteral("private-exam-score"));
  // Needs its own accessible name because privateExamField() receives the surrounding scoreBox,
  // not this input, and would name only the box.
  score_->setAccessibleName(l10n.pick(u"درجة الطالب", u"Student's score"));
  score_->setValidator(new QRegularExpressionValidator(allowed, score_));
  score_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  scoreError_ = privateExamErrorText(this);
  auto* scoreBox = new QWidget(this);
  auto* scoreRow = new QHBoxLayout(scoreBox);
  scoreRow->setContentsMargins(0, 0, 0, 0);
  scoreRow->addWidget(score_, 1);
  scoreSuffix_ = new StyledText({}, themetext::font(&AppTextTheme::bodyMedium),
                                themetext::color(&AppColorScheme::onSurfaceVariant), scoreBox);
  scoreRow->addWidget(scoreSuffix_);
  column->addWidget(privateExamField(l10n.pick(u"درجة الطالب", u"Student's score"), scoreBox, scoreError_, this));

  absent_ = new QCheckBox(l10n.pick(u"لم يحضر الامتحان", u"Didn't sit the exam"), this);
  absent_->setObjectName(QStringLiteral("private-exam-absent"));
  absent_->setProperty(themeprop::kCheckStyle, QString::fromLatin1(themeprop::kSwitch));
  // Ticking absence disables the score but leaves its text, so unticking brings the typed value
  // back. The saving_ test keeps the input from being enabled by a toggle during a save.
  connect(absent_, &QCheckBox::toggled, this, [this](bool on) { score_->setEnabled(!on && !saving_); });
  column->addWidget(absent_);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  auto* cancel = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::outlined, AppButtonSize::lg, this);
  cancel->setObjectName(QStringLiteral("private-exam-cancel"));
  cancel->setFullWidth(true);
  cancel->setOnPressed([this] { finish(false); });
  saveButton_ = new AppButton(l10n.pick(u"حفظ الامتحان", u"Save exam"), AppButtonVariant::primary, AppButtonSize::lg, this);
  saveButton_->setObjectName(QStringLiteral("private-exam-save"));
  saveButton_->setFullWidth(true);
  saveButton_->setOnPressed([this] { save(); });
  buttons->addWidget(cancel, 1);
  buttons->addWidget(saveButton_, 2);
  column->addLayout(buttons);

  // Runs after the toggled connection above, so setting the absence of an existing result also
  // disables the score input.
  if (editing) {
    name_->setText(existing_->exam.name);
    max_->setText(QString::number(existing_->exam.maxScore));
    score_->setText(privateExamScoreText(existing_->score.score));
    absent_->setChecked(existing_->score.isAbsent);
  } else {
    // Focus waits for the next turn of the event loop, giving show() time to place the form in its
    // bottom sheet first. Only a new exam takes focus by itself.
    QTimer::singleShot(0, name_, [f = QPointer<QLineEdit>(name_)] {
      if (f) f->setFocus();
    });
  }
  connect(name_, &QLineEdit::returnPressed, max_, [this] { max_->setFocus(); });
  connect(max_, &QLineEdit::textChanged, this, [this] { refreshScoreSuffix(); });
  // Needed once by hand: the prefill above happened before textChanged was connected, so an edited
  // exam would otherwise open without its total beside the score.
  refreshScoreSuffix();
}

AppBottomSheet* PrivateExamSheet::show(QWidget* context, const Student& student,
                                       std::optional<StudentExamResult> existing, std::function<void(bool)> done,
                                       Dependencies dependencies) {
  auto* sheet = new PrivateExamSheet(student, std::move(existing), std::move(dependencies), context);
  AppBottomSheet::Options options;
  options.maxHeightFactor = 1.0;
  options.maxWidth = 640;
  options.showDragHandle = true;
  AppBottomSheet* shown = AppBottomSheet::show(context, sheet, options);
  // A result that is missing or not true counts as false, so dismissing the sheet without finish()
  // reports the same as Cancel. An empty callback is allowed.
  QObject::connect(shown, &AppBottomSheet::finished, shown, [done = std::move(done)](const QVariant& result) {
    if (done) done(result.isValid() && result.toBool());
  });
  return shown;
}

// Asks for visibility relative to the form, not the screen, so the message can be read even while
// the form itself is not shown.
QString PrivateExamSheet::nameError() const { return nameError_->isVisibleTo(this) ? nameError_->text() : QString(); }
QString PrivateExamSheet::totalError() const { return totalError_->isVisibleTo(this) ? totalError_->text() : QString(); }
QString PrivateExamSheet::scoreError() const { return scoreError_->isVisibleTo(this) ? scoreError_->text() : QString(); }

// Mirrors the total beside the score as it is typed: "20" becomes "/ 20", with digits then adapted
// to the locale. A blank total clears the suffix rather than leaving a lone slash.
void PrivateExamSheet::refreshScoreSuffix() {
  const QString total = max_->text().trimmed();
  scoreSuffix_->setText(total.isEmpty() ? QString()
                                        : ArabicNumerals::localize(QStringLiteral("/ ") + total,
                                                                   AppLocalizations::of(this).localeName()));
}

// Works out all three messages before showing any, without stopping at the first failure, so every
// wrong field is marked in one pass. The score check also gets the total and the absence flag,
// since its outcome depends on both.
bool PrivateExamSheet::validate() {
  const bool en = AppLocalizations::of(this).isEnglish();
  const QString nameMessage = name_->text().trimmed().isEmpty()
                                  ? (en ? QStringLiteral("Please enter the exam name")
                                        : QStringLiteral("يرجى إدخال اسم الامتحان"))
                                  : QString();
  const QString totalMessage = PrivateExamInput::totalError(max_->text(), en).value_or(QString());
  const QString scoreMessage =
      PrivateExamInput::scoreError(score_->text(), max_->text(), absent_->isChecked(), en).value_or(QString());
  privateExamShowError(nameError_, nameMessage);
  privateExamShowError(totalError_, totalMessage);
  privateExamShowError(scoreError_, scoreMessage);
  return nameMessage.isEmpty() && totalMessage.isEmpty() && scoreMessage.isEmpty();
}

void PrivateExamSheet::save() {
  if (saving_ || finished_) return;
  if (!validate()) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (!deps_.service) {
    AppSnackBar::showError(this, l10n.pick(u"تعذر حفظ الامتحان", u"The exam could not be saved"));
    return;
  }
  // Set before the service call so that a second save() or a deleteExam() returns early. The
  // delete handler is also removed meanwhile and must be put back on failure.
  saving_ = true;
  saveButton_->setLoading(true);
  if (deleteButton_) deleteButton_->setOnPressed({});
  const bool absent = absent_->isChecked();
  // Absence wins over any text left in the disabled score input: with "15" typed and the box
  // ticked, no score is passed on.
  const std::optional<double> score = absent ? std::nullopt : PrivateExamInput::number(score_->text());
  const qint64 total = PrivateExamInput::roundedTotal(PrivateExamInput::number(max_->text()).value_or(0));
  const auto saved =
      deps_.service->save(student_.id, existing_ ? std::optional<QString>(existing_->exam.id) : std::nullopt,
                          name_->text(), total, date_, score, absent);
  // On success saving_ is left set, as the form is closing. On failure the state is restored and
  // the inputs keep their text, so the user can try again.
  if (saved) {
    AppSnackBar::showSuccess(this, l10n.pick(u"تم حفظ الامتحان", u"Exam saved"));
    finish(true);
    return;
  }
  saving_ = false;
  saveButton_->setLoading(false);
  if (deleteButton_) deleteButton_->setOnPressed([this] { deleteExam(); });
  AppSnackBar::showError(this, saved.error().message());
}

void PrivateExamSheet::deleteExam() {
  if (!existing_ || saving_ || finished_ || !deps_.confirmDelete) return;
  // The answer arrives later, when the form may already be destroyed or finished; the guarded
  // pointer and the repeated checks in the callback cover both.
  QPointer<PrivateExamSheet> self(this);
  deps_.confirmDelete(this, [self](bool yes) {
    if (!yes || !self || self->finished_ || !self->deps_.service) return;
    const auto deleted = self->deps_.service->deleteExam(self->existing_->exam.id, self->student_.id);
    if (!deleted) {
      // The sheet stays open and the exam stays.
      AppSnackBar::showError(self, deleted.error().message());
      return;
    }
    self->finish(true);
  });
}

void PrivateExamSheet::pickDate() {
  if (!deps_.pickDate || saving_) return;
  QPointer<PrivateExamSheet> self(this);
  const QDate now = (deps_.clock ? deps_.clock() : QDateTime::currentDateTime()).date();
  // Offers days from the start of 2000 up to 365 days after the clock's today, so exams can be
  // planned ahead. The callback checks that the form still exists before touching it.
  deps_.pickDate(this, date_.date(), QDate(2000, 1, 1), now.addDays(365), [self](QDate day) {
    if (!self) return;
    // The picker yields only a day, so the time of day held before is replaced by the start of
    // that day.
    self->date_ = day.startOfDay();
    self->dateButton_->setLabel(AppDateFormatter::shortDate(AppLocalizations::of(self).localeName(), self->date_));
  });
}

// Takes effect once: the flag is set before closing, so calls triggered by the closing do nothing.
// Without an enclosing bottom sheet the form just hides itself, and the result goes nowhere.
void PrivateExamSheet::finish(bool result) {
  if (finished_) return;
  finished_ = true;
  if (!AppBottomSheet::closeEnclosing(this, result)) hide();
}

}  // namespace quorvi
