/*
 * Shows the groups offered for the chosen grade as chips and, under them, a start editor for each
 * selected group in the loaded list. A tap does not change values_: it only sends
 * selectionChanged, and the chips follow once the owner hands the new selection back through
 * setValues(). A new groups state or a changed grade or selection ends in rebuild(), which
 * replaces the picker and the editors. If only enrollments changed, the existing editors are
 * updated in place. picker_ holds the loading ring, the empty note or the row of chips, and the
 * object name given in rebuild() tells them apart.
 */
#include "features/students/presentation/widgets/form/add_student_group_section.h"

#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

// An empty grade string also means no filter. Otherwise the comparison is exact: for groups of
// grades A, B, A and the grade A, the first and third are returned. A grade that no group has
// gives an empty vector, which rebuild() turns into the empty note.
std::vector<StudentGroup> AddStudentGroupSection::groupsForGrade(const std::vector<StudentGroup>& groups,
                                                                const std::optional<QString>& grade) {
  if (!grade || grade->isEmpty() || *grade == kGroupsGradeAll) return groups;
  std::vector<StudentGroup> matching;
  for (const StudentGroup& g : groups) {
    if (g.grade == *grade) matching.push_back(g);
  }
  return matching;
}

AddStudentGroupSection::AddStudentGroupSection(GroupsCubit* groups, Values values, StudentFormClock clock,
                                               StudentFormDatePicker pickDate, QWidget* parent)
    : QWidget(parent),
      values_(std::move(values)),
      state_(groups ? groups->state() : GroupsState{GroupsInitial{}}),
      clock_(std::move(clock)),
      pickDate_(std::move(pickDate)) {
  setObjectName(QStringLiteral("AddStudentGroupSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* pickerInner = new QWidget;
  pickerColumn_ = new QVBoxLayout(pickerInner);
  pickerColumn_->setContentsMargins(0, 10, 0, 10);
  // pickerInner was created without a parent; the box takes it over here.
  pickerBox_ = new AddStudentInputContainer(pickerInner, this);
  column->addWidget(pickerBox_);
  editorsColumn_ = new QVBoxLayout;
  editorsColumn_->setSpacing(10);
  column->addLayout(editorsColumn_);
  if (groups != nullptr) {
    // Subscribed only after the columns exist, because the callback runs rebuild(), which fills
    // them. The current state was already read in the initializer list.
    subscription_ = groups->listen([this](const GroupsState& state) { setGroupsState(state); });
  }
  rebuild();
}

void AddStudentGroupSection::setValues(const Values& values) {
  if (values == values_) return;
  // Must be worked out before values_ is overwritten. Values has three fields, so if grade and ids
  // are equal, only the enrollments can differ; a further field would have to be considered here
  // too.
  const bool onlyEnrollments =
      values.selectedGrade == values_.selectedGrade && values.selectedGroupIds == values_.selectedGroupIds;
  values_ = values;
  if (onlyEnrollments) {
    // A changed start keeps the editors (and the focus in them).
    for (GroupEnrollmentStartEditor* editor : editors()) {
      const QString id = editor->group().id;
      // The same fallback as in rebuild(), for a group with no stored enrollment. The two must
      // stay alike, or an editor's start would depend on which path filled it.
      editor->setEnrollment(values_.enrollments.value(
          id, GroupEnrollment{id, clock_(), HistoricalBillingChoice::reportsOnly}));
    }
    return;
  }
  rebuild();
}

// The selection is left alone. A selected group that drops out of the list loses its editor but
// stays selected, and gets an editor again when it returns.
void AddStudentGroupSection::setGroupsState(const GroupsState& state) {
  state_ = state;
  rebuild();
}

// Works on a copy and sends the complete list. With [a, b] selected, adding c sends [a, b, c] and
// removing a sends [b]; an id already present is not added twice.
void AddStudentGroupSection::toggle(const QString& groupId, bool selected) {
  QList<QString> next = values_.selectedGroupIds;
  if (selected) {
    if (!next.contains(groupId)) next.append(groupId);
  } else {
    next.removeAll(groupId);
  }
  Q_EMIT selectionChanged(next);
}

void AddStudentGroupSection::rebuild() {
  // Later: a chip or an editor may be the sender of the change that got
  // here.
  const auto retire = [](QWidget* w) {
    if (w == nullptr) return;
    w->hide();
    // Detached at once, so a search by object name under this section does not find old widgets
    // that still wait for the event loop to delete them.
    w->setParent(nullptr);
    w->deleteLater();
  };
  retire(picker_);
  picker_ = nullptr;
  while (QLayoutItem* item = editorsColumn_->takeAt(0)) {
    retire(item->widget());
    // takeAt() hands over the layout item, which must be deleted here; the item does not own its
    // widget, hence the separate retire().
    delete item;
  }
  if (std::holds_alternative<GroupsLoading>(state_)) {
    picker_ = new AppLoadingIndicator(pickerBox_->child());
    picker_->setObjectName(QStringLiteral("groups-loading"));
    pickerColumn_->addWidget(picker_);
  }
  const GroupsLoaded* loaded = loadedGroupsOf(state_);
  // In a state with neither a list nor a ring the whole box is hidden, so no empty frame remains.
  pickerBox_->setVisible(loaded != nullptr || picker_ != nullptr);
  if (loaded == nullptr) return;

  const std::vector<StudentGroup> matching = groupsForGrade(loaded->groups, values_.selectedGrade);
  if (matching.empty()) {
    auto* empty = addStudentNote(pickerBox_->child());
    empty->setObjectName(QStringLiteral("groups-empty"));
    empty->setText(AppLocalizations::current().text(sftexts::noGroups));
    picker_ = empty;
  } else {
    picker_ = new QWidget(pickerBox_->child());
    picker_->setObjectName(QStringLiteral("groups-chips"));
    auto* flow = new KitFlowLayout(8, 8, picker_);
    for (const StudentGroup& g : matching) {
      const bool selected = values_.selectedGroupIds.contains(g.id);
      // The tap handler keeps copies of the id and of the selected flag, since g lives only as
      // long as the local vector. The flag stays right because a changed selection builds new
      // chips.
      auto* chip = new FilterChoiceChip(
          {.label = g.name, .selected = selected, .onTap = [this, id = g.id, selected] { toggle(id, !selected); }},
          picker_);
      chip->setObjectName(QStringLiteral("group-chip-") + g.id);
      flow->addWidget(chip);
    }
  }
  pickerColumn_->addWidget(picker_);

  // One editor per selected group, in the order of the list; a selected
  // group of another grade keeps its editor.
  for (const StudentGroup& g : loaded->groups) {
    // With the list A, B, C and the selection [C, A], the editors appear as A, C. An id that is
    // not in the loaded list gets none.
    if (!values_.selectedGroupIds.contains(g.id)) continue;
    const GroupEnrollment enrollment =
        values_.enrollments.value(g.id, GroupEnrollment{g.id, clock_(), HistoricalBillingChoice::reportsOnly});
    auto* editor = new GroupEnrollmentStartEditor(g, enrollment, clock_, pickDate_, this);
    connect(editor, &GroupEnrollmentStartEditor::enrollmentChanged, this,
            &AddStudentGroupSection::enrollmentChanged);
    editorsColumn_->addWidget(editor);
  }
}

QAbstractButton* AddStudentGroupSection::chip(const QString& groupId) const {
  return picker_ ? picker_->findChild<QAbstractButton*>(QStringLiteral("group-chip-") + groupId) : nullptr;
}

QList<QAbstractButton*> AddStudentGroupSection::chips() const {
  if (picker_ == nullptr) return {};
  QList<QAbstractButton*> all;
  for (auto* c : picker_->findChildren<FilterChoiceChip*>()) all.append(c);
  return all;
}

// Read from the layout and not from the child widgets, so the result has the order on screen.
QList<GroupEnrollmentStartEditor*> AddStudentGroupSection::editors() const {
  QList<GroupEnrollmentStartEditor*> all;
  for (int i = 0; i < editorsColumn_->count(); ++i) {
    if (auto* e = qobject_cast<GroupEnrollmentStartEditor*>(editorsColumn_->itemAt(i)->widget())) all.append(e);
  }
  return all;
}

QWidget* AddStudentGroupSection::loadingIndicator() const {
  return picker_ && picker_->objectName() == u"groups-loading" ? picker_ : nullptr;
}

QLabel* AddStudentGroupSection::emptyLabel() const {
  // The cast relies on rebuild() giving this name only to the label from addStudentNote().
  return picker_ && picker_->objectName() == u"groups-empty" ? static_cast<QLabel*>(picker_) : nullptr;
}

void AddStudentGroupSection::changeEvent(QEvent* event) {
  // Only the note holds a translated text here; the chips show group names, which are data.
  if (event->type() == QEvent::LanguageChange && emptyLabel() != nullptr) {
    emptyLabel()->setText(AppLocalizations::current().text(sftexts::noGroups));
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
