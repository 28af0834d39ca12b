/*
 * Offers the students matching the typed text in a popup under a line edit and hands the picked
 * one to a callback. Typing runs refresh(), which filters students_ into shown_, refills the model
 * from it and opens or hides the popup. A popup choice leads back through the row number to shown_
 * and on to pick(). The flag picked_ keeps a new list from reopening the popup after a pick.
 */
#include "features/reports/presentation/widgets/student_detailed/student_search_autocomplete.h"
#include "core/theme/theme_applier.h"
#include "core/utils/search_text.h"

#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;

std::vector<Student> StudentSearchAutocomplete::suggestions(const std::vector<Student>& students, const QString& text) {
  std::vector<Student> out;
  if (text.isEmpty()) return out;
  // The typed text is normalised once here, not again for each student.
  const QString needle = SearchText::normalize(text);
  for (const Student& s : students) {
    if (SearchText::matchesNormalized(s.name, needle)) out.push_back(s);
  }
  return out;
}

StudentSearchAutocomplete::StudentSearchAutocomplete(std::vector<Student> students,
                                                     std::function<void(const Student&)> onSelected, QWidget* parent)
    : QWidget(parent), students_(std::move(students)), onSelected_(std::move(onSelected)) {
  setObjectName(u"studentSearchAutocomplete"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  field_ = new QLineEdit(this);
  field_->setObjectName(u"studentSearchField"_s);
  field_->setPlaceholderText(u"ابحث عن اسم الطالب..."_s);
  field_->setAccessibleName(field_->placeholderText());
  field_->setClearButtonEnabled(true);
  field_->addAction(QIcon::fromTheme(u"edit-find"_s), QLineEdit::LeadingPosition);
  ThemeApplier::restyleOnApply(field_, [field = field_] {
    const AppColorScheme& s = report_ui::scheme();
    field->setStyleSheet(u"QLineEdit { border: 1px solid %1; border-radius: 12px; padding: 10px 12px; background: %2; color: %3; }"_s
                             .arg(s.outline.name(), s.surface.name(), s.onSurface.name()));
  });
  column->addWidget(field_);
  model_ = new QStandardItemModel(this);
  completer_ = new QCompleter(model_, this);
  // The model already holds only the matches, in the list's order.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  // The completer is tied to the field with setWidget(), so the field does not drive it: refresh()
  // decides when the popup opens.
  completer_->setWidget(field_);
  // textEdited fires for the user's typing but not for setText(), so the name written by pick()
  // does not start a new search.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    picked_ = false;
    refresh(text);
  });
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
    // The item carries its position in shown_, so two students with the same name stay distinct.
    const int row = index.data(Qt::UserRole + 1).toInt();
    if (row >= 0 && row < int(shown_.size())) pick(shown_[std::size_t(row)]);
  });
}

void StudentSearchAutocomplete::setStudents(std::vector<Student> students) {
  students_ = std::move(students);
  // A list that comes while the teacher types is offered at once; after a
  // pick the list comes again with every state of the report, and must not
  // open the suggestions over it.
  if (field_->hasFocus() && !picked_) refresh(field_->text());
}

void StudentSearchAutocomplete::refresh(const QString& text) {
  shown_ = suggestions(students_, text);
  model_->clear();
  for (int i = 0; i < int(shown_.size()); ++i) {
    auto* item = new QStandardItem(shown_[std::size_t(i)].name);
    item->setData(i, Qt::UserRole + 1);
    model_->appendRow(item);
  }
  if (shown_.empty()) {
    completer_->popup()->hide();
  } else {
    completer_->complete();
  }
}

void StudentSearchAutocomplete::pick(const Student& student) {
  // Set before the callback: `student` may refer into shown_, and a setStudents() call made from
  // the callback would otherwise refresh and replace that list.
  picked_ = true;
  field_->setText(student.name);
  completer_->popup()->hide();
  if (onSelected_) onSelected_(student);
}

}  // namespace quorvi
