/*
 * Lets the user pick who a slot belongs to: two radio buttons choose the kind, and one of two
 * dropdown boxes is shown to match. Both lists are refilled whenever their state holder reports a
 * new state, including the hidden one. The widget keeps its own copy of the kind and the two ids
 * so that a refill can restore the choice, and it reports user changes through the callbacks.
 */
#include "features/schedule/presentation/widgets/add_recurring_slot_target_selector.h"

#include "core/widgets/cards/theme_text.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

StyledText* slotFieldLabel(const QString& text) {
  auto* label = new StyledText(text, themetext::font(&AppTextTheme::labelLarge),
                               themetext::color(&AppColorScheme::onSurfaceVariant));
  return label;
}

/// A labelled dropdown with the loading indicator in its place while its
/// list loads.
QWidget* ownerDropdownBox(const QString& label, QComboBox*& dropdown, AppLoadingIndicator*& loading) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(slotFieldLabel(label));
  // The dropdown and the indicator are returned through the reference parameters, which the
  // constructor binds to its member pointers.
  dropdown = new QComboBox();
  // The placeholder is what the closed dropdown shows while its index is -1, so an unchosen owner
  // reads as a prompt.
  dropdown->setPlaceholderText(label);
  dropdown->setAccessibleName(label);
  dropdown->setMinimumHeight(44);
  column->addWidget(dropdown);
  loading = new AppLoadingIndicator();
  column->addWidget(loading);
  return box;
}

/// Fills `dropdown` with (name, id) pairs, keeping `chosen` when it is listed.
template <class Item>
void fillOwnerDropdown(QComboBox* dropdown, const std::vector<Item>& items, const std::optional<QString>& chosen) {
  // Rebuilding the list moves the current index; blocking signals keeps those interim changes from
  // looking like new choices to a listener.
  const QSignalBlocker quiet(dropdown);
  dropdown->clear();
  int current = -1;
  for (const Item& item : items) {
    // The count before the insert is the index the item is about to get: with items a, b, c and b
    // chosen, the count is 1 when b is reached, so `current` becomes 1.
    if (chosen && item.id == *chosen) current = dropdown->count();
    dropdown->addItem(item.name, item.id);
  }
  // An id that is no longer listed leaves -1 and shows the placeholder. The stored id is
  // untouched, so a later list that contains it selects it again.
  dropdown->setCurrentIndex(current);
}

}  // namespace

// Starts from the caller's kind and ids without reporting them back. `groups` and `students` are
// kept as references, so both must outlive this widget.
AddRecurringSlotTargetSelector::AddRecurringSlotTargetSelector(
    Cubit<GroupsState>& groups, Cubit<StudentsState>& students, bool isGroup,
    std::function<void(bool isGroup)> onKindChanged, const std::optional<QString>& groupId,
    std::function<void(const QString&)> onGroupChosen, const std::optional<QString>& studentId,
    std::function<void(const QString&)> onStudentChosen, QWidget* parent)
    : QWidget(parent), groups_(groups), students_(students), isGroup_(isGroup), groupId_(groupId),
      studentId_(studentId) {
  setObjectName(QStringLiteral("AddRecurringSlotTargetSelector"));
  const AppLocalizations& texts = AppLocalizations::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* kinds = new QHBoxLayout();
  kinds->setSpacing(16);
  groupChoice_ = new QRadioButton(texts.pick(u"المجموعة", u"Group"));
  groupChoice_->setObjectName(QStringLiteral("groupChoice"));
  individualChoice_ = new QRadioButton(texts.pick(u"فردي", u"Individual"));
  individualChoice_->setObjectName(QStringLiteral("individualChoice"));
  auto* exclusive = new QButtonGroup(this);
  exclusive->addButton(groupChoice_);
  exclusive->addButton(individualChoice_);
  // Checked before the toggled handlers are connected, so the initial kind does not trigger
  // `onKindChanged`.
  groupChoice_->setChecked(isGroup_);
  individualChoice_->setChecked(!isGroup_);
  kinds->addWidget(groupChoice_, 1);
  kinds->addWidget(individualChoice_, 1);
  column->addLayout(kinds);

  groupBox_ = ownerDropdownBox(texts.pick(u"اختر المجموعة", u"Select Group"), groupDropdown_, groupsLoading_);
  groupDropdown_->setObjectName(QStringLiteral("groupDropdown"));
  studentBox_ = ownerDropdownBox(texts.pick(u"اختر الطالب", u"Select Student"), studentDropdown_, studentsLoading_);
  studentDropdown_->setObjectName(QStringLiteral("studentDropdown"));
  column->addWidget(groupBox_);
  column->addWidget(studentBox_);

  // Ignores a kind that is already current. The member and the visible box are updated before the
  // callback runs, so a receiver that asks isGroup() sees the new value.
  const auto kindChosen = [this, onKindChanged](bool group) {
    if (group == isGroup_) return;
    isGroup_ = group;
    showKind();
    if (onKindChanged) onKindChanged(group);
  };
  // One click toggles both buttons of the exclusive pair, one on and one off; acting only on the
  // one switched on gives a single report per change.
  connect(groupChoice_, &QRadioButton::toggled, this, [kindChosen](bool on) {
    if (on) kindChosen(true);
  });
  connect(individualChoice_, &QRadioButton::toggled, this, [kindChosen](bool on) {
    if (on) kindChosen(false);
  });
  // The id is stored here as well as reported, because the next refill needs it to find the row
  // again.
  connect(groupDropdown_, &QComboBox::activated, this, [this, onGroupChosen](int index) {
    groupId_ = groupDropdown_->itemData(index).toString();
    if (onGroupChosen) onGroupChosen(*groupId_);
  });
  connect(studentDropdown_, &QComboBox::activated, this, [this, onStudentChosen](int index) {
    studentId_ = studentDropdown_->itemData(index).toString();
    if (onStudentChosen) onStudentChosen(*studentId_);
  });

  groups_.listen(this, [this](const GroupsState&) { fillGroups(); });
  students_.listen(this, [this](const StudentsState&) { fillStudents(); });
  // The first fill is done by hand from the current states, so lists that are already loaded
  // appear at once.
  fillGroups();
  fillStudents();
  showKind();
}

// Exactly one of the dropdown and the indicator is left unhidden. Without a loaded list the old
// entries stay in the hidden dropdown until the next fill replaces them.
void AddRecurringSlotTargetSelector::fillGroups() {
  const GroupsLoaded* loaded = loadedGroupsOf(groups_.state());
  groupDropdown_->setVisible(loaded != nullptr);
  groupsLoading_->setVisible(loaded == nullptr);
  if (loaded != nullptr) fillOwnerDropdown(groupDropdown_, loaded->groups, groupId_);
}

void AddRecurringSlotTargetSelector::fillStudents() {
  const StudentsLoaded* loaded = loadedStudentsOf(students_.state());
  studentDropdown_->setVisible(loaded != nullptr);
  studentsLoading_->setVisible(loaded == nullptr);
  if (loaded != nullptr) fillOwnerDropdown(studentDropdown_, loaded->students, studentId_);
}

// Switches whole boxes, label included. The hidden dropdown keeps its choice, so switching back to
// that kind shows it again.
void AddRecurringSlotTargetSelector::showKind() {
  groupBox_->setVisible(isGroup_);
  studentBox_->setVisible(!isGroup_);
}

}  // namespace quorvi
