/*
 * Lets the user type a student's name and pick a grade, and checks that the name is not empty. The
 * name lives in the caller's line edit, while the grade is held here as an optional that may be a
 * value outside the offered list. A pick is only reported through gradeChosen; the held grade
 * changes when the owner calls setSelectedGrade, which then updates the dropdown. The name's error
 * appears after validate() has run and is worked out again when the language changes.
 */
#include "features/students/presentation/widgets/form/add_student_basic_info_section.h"

#include "core/utils/school_grade_names.h"

#include "core/widgets/icons/material_icon.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

namespace {

constexpr MaterialIcon kBasicInfoPersonIcon{0xe7fd, MaterialIconStyle::filled};

}  // namespace

// The order matters: the constructor fills the dropdown from this list, and showGrade uses a list
// position as a dropdown index. These strings are also the values emitted and compared, so
// changing one makes a grade held under the old text count as outside the list.
const QStringList& AddStudentBasicInfoSection::grades() {
  static const QStringList list{
      QStringLiteral("رياض أطفال"),          QStringLiteral("الصف الأول الابتدائي"),
      QStringLiteral("الصف الثاني الابتدائي"), QStringLiteral("الصف الثالث الابتدائي"),
      QStringLiteral("الصف الرابع الابتدائي"), QStringLiteral("الصف الخامس الابتدائي"),
      QStringLiteral("الصف السادس الابتدائي"), QStringLiteral("الصف الأول الإعدادي"),
      QStringLiteral("الصف الثاني الإعدادي"), QStringLiteral("الصف الثالث الإعدادي"),
      QStringLiteral("الصف الأول الثانوي"),   QStringLiteral("الصف الثاني الثانوي"),
      QStringLiteral("الصف الثالث الثانوي"),  QStringLiteral("جامعي"),
      QStringLiteral("أخرى")};
  return list;
}

// Needs an exact match with a list entry, so a translated label or a differently spelled grade
// gives none.
std::optional<QString> AddStudentBasicInfoSection::validGrade(const std::optional<QString>& grade) {
  if (grade && grades().contains(*grade)) return grade;
  return std::nullopt;
}

QString AddStudentBasicInfoSection::validateName(const QString& text) {
  return text.isEmpty() ? AppLocalizations::current().text(sftexts::nameRequired) : QString();
}

AddStudentBasicInfoSection::AddStudentBasicInfoSection(QLineEdit* nameController, std::optional<QString> selectedGrade,
                                                       QWidget* parent)
    : QWidget(parent), name_(nameController), selectedGrade_(std::move(selectedGrade)) {
  setObjectName(QStringLiteral("AddStudentBasicInfoSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  nameField_ = new AddStudentTextField(name_, kBasicInfoPersonIcon, this);
  nameField_->setObjectName(QStringLiteral("student-name-field"));
  column->addWidget(nameField_);

  auto* gradeInner = new QWidget;
  auto* gradeColumn = new QVBoxLayout(gradeInner);
  gradeColumn->setContentsMargins(0, 6, 0, 6);
  gradeColumn->setSpacing(2);
  gradeLabel_ = addStudentFieldLabel(gradeInner);
  gradeColumn->addWidget(gradeLabel_);
  grade_ = new QComboBox(gradeInner);
  grade_->setObjectName(QStringLiteral("student-grade-dropdown"));
  gradeLabel_->setBuddy(grade_);
  // The visible text follows the language, while the item data keeps the listed value. Read the
  // data, not the text, to get a grade.
  for (const QString& g : grades()) grade_->addItem(schoolGradeLabel(g, AppLocalizations::current().isEnglish()), g);
  // `activated` fires for a user's pick, even of the item already shown, and not when code sets
  // the index. The handler leaves selectedGrade_ as it is.
  connect(grade_, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    const QString grade = grade_->itemData(index).toString();
    Q_EMIT gradeChosen(grade);
  });
  gradeColumn->addWidget(grade_);
  auto* gradeBox = new AddStudentInputContainer(gradeInner, this);
  column->addWidget(gradeBox);

  retranslate();
  // Runs once the items exist; an index set on an empty dropdown would not take.
  showGrade();
}

void AddStudentBasicInfoSection::setSelectedGrade(const std::optional<QString>& grade) {
  if (grade == selectedGrade_) return;
  selectedGrade_ = grade;
  showGrade();
}

void AddStudentBasicInfoSection::showGrade() {
  // Keeps listeners on the dropdown's index signals from taking a programmatic update for a user's
  // choice.
  const QSignalBlocker block(grade_);
  const std::optional<QString> valid = validGrade(selectedGrade_);
  // A grade outside the list (copied from a group) stays held but shows as
  // no selection.
  grade_->setCurrentIndex(valid ? grades().indexOf(*valid) : -1);
}

// Sets the error on success too, so an empty string clears a message left by an earlier failed
// run.
bool AddStudentBasicInfoSection::validate() {
  const QString error = validateName(name_->text());
  nameField_->setError(error);
  return error.isEmpty();
}

QString AddStudentBasicInfoSection::nameError() const {
  return nameField_->error();
}

void AddStudentBasicInfoSection::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::current();
  nameField_->setLabel(l10n.text(sftexts::nameLabel));
  gradeLabel_->setText(l10n.text(sftexts::gradeLabel));
  grade_->setPlaceholderText(l10n.text(sftexts::gradeHint));
  // Refreshes only an error already on show, so a language change does not flag a name that was
  // never validated. It validates the current text again: a name filled in since then clears the
  // message, and one still empty gets it in the new language.
  if (!nameField_->error().isEmpty()) nameField_->setError(validateName(name_->text()));
}

void AddStudentBasicInfoSection::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  if (event->type() == QEvent::PaletteChange) restyleAddStudentFieldLabel(*gradeLabel_);
  QWidget::changeEvent(event);
}

}  // namespace quorvi
