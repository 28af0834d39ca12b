/*
 * Shows students as a tick list narrowed by a search text, and hands the ticked ids to a callback
 * on Confirm. The model holds the loaded students in one list and the visible rows as indexes into
 * it; a new search text or a new load rebuilds those indexes. Ticks are held apart from both, by
 * student id, so they outlast filtering and reloading. The widget turns between a spinner page and
 * the list according to the state of the students holder.
 */
#include "features/finance/presentation/widgets/add_additional_due/additional_due_student_picker.h"

#include "core/utils/search_text.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

// picked_ is filled from the member selected_, not from the parameter, which has been moved from
// by then. This relies on selected_ being declared before picked_.
AdditionalDueStudentPickerModel::AdditionalDueStudentPickerModel(QStringList selected, bool single, QObject* parent)
    : QAbstractListModel(parent), selected_(std::move(selected)), picked_(selected_.begin(), selected_.end()),
      single_(single) {}

void AdditionalDueStudentPickerModel::setStudents(const std::vector<Student>& students) {
  beginResetModel();
  all_.clear();
  all_.reserve(students.size());
  // The normalized name is stored once per student, so a keystroke compares strings without
  // normalizing the whole list again.
  for (const Student& s : students) all_.push_back({s.id, s.name, SearchText::normalize(s.name)});
  // shown_ still holds indexes into the old list here, so it must be rebuilt before the reset ends
  // and views read rows again.
  refilter();
  endResetModel();
}

void AdditionalDueStudentPickerModel::setQuery(const QString& text) {
  const QString query = SearchText::normalize(text.trimmed());
  // Text that normalizes to the same query, such as a trailing space added to it, causes no reset,
  // so the view keeps its current row.
  if (query == query_) return;
  beginResetModel();
  query_ = query;
  refilter();
  endResetModel();
}

// Changes the row count without telling views, so call it only between beginResetModel() and
// endResetModel().
void AdditionalDueStudentPickerModel::refilter() {
  shown_.clear();
  for (int i = 0; i < int(all_.size()); ++i) {
    if (query_.isEmpty() || all_[i].lowered.contains(query_)) shown_.push_back(i);
  }
}

// selected_ keeps the order of ticking and picked_ answers lookups while painting; both must
// change together. With several allowed, toggling a in [a, b] gives [b], and toggling it again
// gives [b, a].
void AdditionalDueStudentPickerModel::toggle(const QString& id) {
  if (single_) {
    // Ticking the ticked student keeps it ticked.
    selected_ = QStringList{id};
    picked_ = {id};
  } else if (picked_.contains(id)) {
    // removeAll also clears an id that the initial list held twice, which keeps the list in step
    // with the set.
    selected_.removeAll(id);
    picked_.remove(id);
  } else {
    selected_.append(id);
    picked_.insert(id);
  }
  // The whole visible range is announced because a single choice also unticks another row. With no
  // visible rows there is no valid index to send.
  if (!shown_.empty()) Q_EMIT dataChanged(index(0), index(int(shown_.size()) - 1), {Qt::CheckStateRole});
  Q_EMIT selectionChanged();
}

QString AdditionalDueStudentPickerModel::idAt(int row) const {
  if (row < 0 || row >= int(shown_.size())) return {};
  return all_[shown_[row]].id;
}

int AdditionalDueStudentPickerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(shown_.size());
}

QVariant AdditionalDueStudentPickerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(shown_.size())) return {};
  const Entry& e = all_[shown_[index.row()]];
  switch (role) {
    case Qt::DisplayRole:
      return e.name;
    case Qt::CheckStateRole:
      return picked_.contains(e.id) ? Qt::Checked : Qt::Unchecked;
    case keyRole:
      return QStringLiteral("student-picker-item-") + e.id;
    case idRole:
      return e.id;
    default:
      return {};
  }
}

AdditionalDueStudentPicker::AdditionalDueStudentPicker(StudentsCubit* students, const QStringList& initial,
                                                       bool single, QWidget* parent)
    : QWidget(parent), students_(students), model_(new AdditionalDueStudentPickerModel(initial, single, this)) {
  setObjectName(QStringLiteral("additional-due-student-picker"));
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("student-picker-search"));
  search_->setPlaceholderText(l10n.pick(u"ابحث عن طالب...", u"Search for a student..."));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::textChanged, model_, &AdditionalDueStudentPickerModel::setQuery);
  column->addWidget(search_);

  body_ = new QStackedWidget(this);
  auto* waiting = new QWidget(body_);
  auto* waitColumn = new QVBoxLayout(waiting);
  waitColumn->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, waiting),
                        0, Qt::AlignCenter);
  body_->addWidget(waiting);
  list_ = new QListView(body_);
  list_->setObjectName(QStringLiteral("student-picker-list"));
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  // Ticks are the only mark of a choice. The view still has a current row, which the Space
  // shortcut below toggles.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  connect(list_, &QListView::clicked, this,
          [this](const QModelIndex& index) { model_->toggle(index.data(AdditionalDueStudentPickerModel::idRole).toString()); });
  // Bound to the list's own focus, so Space typed in the search field stays a character.
  auto* space = new QShortcut(QKeySequence(Qt::Key_Space), list_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(space, &QShortcut::activated, this, [this] {
    if (list_->currentIndex().isValid())
      model_->toggle(list_->currentIndex().data(AdditionalDueStudentPickerModel::idRole).toString());
  });
  body_->addWidget(list_);
  column->addWidget(body_, 1);

  confirm_ = new AppButton(l10n.pick(u"تأكيد", u"Confirm"), AppButtonVariant::primary, AppButtonSize::lg, this);
  confirm_->setObjectName(QStringLiteral("student-picker-confirm-button"));
  confirm_->setFullWidth(true);
  confirm_->setOnPressed([this] {
    if (onConfirm) onConfirm(model_->selected());
  });
  // The model signals only on a toggle, so the state for the initial ids is set by hand.
  confirm_->setEnabled(!model_->selected().isEmpty());
  connect(model_, &AdditionalDueStudentPickerModel::selectionChanged, this,
          [this] { confirm_->setEnabled(!model_->selected().isEmpty()); });
  column->addWidget(confirm_);

  // Listening starts before the load, so a state change during the load is not missed. The call
  // after this block covers students that were already loaded, and a null holder.
  if (students_) {
    students_->listen(this, [this](const StudentsState&) { takeStudents(); });
    students_->loadStudents();
  }
  takeStudents();
}

bool AdditionalDueStudentPicker::isWaiting() const { return body_->currentWidget() != list_; }

void AdditionalDueStudentPicker::takeStudents() {
  // Loading and a failed load alike show the progress mark, never an error.
  const auto* loaded = students_ ? std::get_if<StudentsLoaded>(&students_->state()) : nullptr;
  if (!loaded) {
    body_->setCurrentIndex(0);
    return;
  }
  model_->setStudents(loaded->students);
  body_->setCurrentWidget(list_);
}

}  // namespace quorvi
