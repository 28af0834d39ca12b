/*
 * Drives the subject picker through its search field, add chip and subject chips, and checks the
 * caller's list after each action. Labels are matched without regard to case, yet the list keeps
 * the text as it was entered, and many of the cases turn on that difference. As with the owner's
 * list in real use, the fixture holds `selected` and the picker edits it through a pointer. The
 * helpers send real key events and then let the interface settle, because chips are rebuilt as the
 * query or the selection changes.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/subject_picker.h"

#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/kit_text_block.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/toggle_chip.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_presets.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "wizard_blocks_test_support.h"

#include <QLineEdit>
#include <QTest>

namespace quorvi::wizard_blocks {
namespace {

using namespace Qt::StringLiterals;

class SubjectPickerTest : public uikit::UiKitTest {
protected:
  // `selected` is replaced before the picker is built, so its first chips already reflect the
  // initial list. `changes` is not reset here; a test that builds several pickers has to do that
  // itself.
  SubjectPicker* makePicker(QStringList initial) {
    selected = std::move(initial);
    picker = place(new SubjectPicker(&selected, false, [this] {
      ++changes;
      seenAtCallback = selected;
    }));
    return picker;
  }
  /// Types into the field as a user would.
  void type(const QString& text) {
    QLineEdit* edit = picker->searchField()->lineEdit();
    edit->setFocus();
    // Selecting the old text makes the first typed key replace it, so each call sets the whole
    // query instead of adding to it.
    edit->selectAll();
    // Typing an empty string would send no key and leave the old text in place; Backspace deletes
    // the selection instead.
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    else typeWizardText(edit, text);
    settle();
  }
  void submit() {
    QTest::keyClick(picker->searchField()->lineEdit(), Qt::Key_Return);
    settle();
  }
  [[nodiscard]] QStringList chipLabels() const {
    QStringList labels;
    for (const ToggleChip* chip : picker->chips()) labels.append(chip->label());
    return labels;
  }
  // Compares the label exactly, so `chip("math")` is null even while the Math chip is selected by
  // a stored "math". Chips may be rebuilt after a click, so the tests look them up again instead
  // of keeping the pointer.
  [[nodiscard]] ToggleChip* chip(const QString& label) const {
    for (ToggleChip* c : picker->chips()) {
      if (c->label() == label) return c;
    }
    return nullptr;
  }

  QStringList selected;
  QStringList seenAtCallback;
  int changes = 0;
  SubjectPicker* picker = nullptr;
};

TEST_F(SubjectPickerTest, OffersTheThirtyOnePresetsInOrder) {
  const QStringList expected{
      u"اللغة العربية"_s, u"اللغة الإنجليزية"_s, u"اللغة الفرنسية"_s, u"اللغة الألمانية"_s,
      u"اللغة الإيطالية"_s, u"اللغة الإسبانية"_s, u"الرياضيات"_s, u"رياضيات بحتة"_s,
      u"رياضيات تطبيقية"_s, u"الإحصاء"_s, u"العلوم"_s, u"علوم متكاملة"_s,
      u"الفيزياء"_s, u"الكيمياء"_s, u"الأحياء"_s, u"الجيولوجيا"_s,
      u"التاريخ"_s, u"الجغرافيا"_s, u"الدراسات الاجتماعية"_s, u"الفلسفة والمنطق"_s,
      u"علم النفس والاجتماع"_s, u"التربية الدينية"_s, u"القرآن الكريم"_s, u"المواد الشرعية الأزهرية"_s,
      u"الحاسب الآلي"_s, u"تكنولوجيا المعلومات"_s, u"البرمجة والذكاء الاصطناعي"_s, u"تأسيس"_s,
      u"Math"_s, u"Science"_s, u"English"_s};
  EXPECT_EQ(presetSubjects(), expected);
  makePicker({});
  EXPECT_EQ(chipLabels(), expected);
  // With nothing typed there is nothing to add, so the add chip does not exist at all.
  EXPECT_EQ(picker->addChip(), nullptr);
  // Custom subjects come first, in their order; a preset in another case is
  // not a second option.
  EXPECT_EQ(SubjectPicker::optionsFor({u"Robotics"_s, u"math"_s, u"Chess"_s}),
            QStringList({u"Robotics"_s, u"Chess"_s}) + expected);
}

TEST_F(SubjectPickerTest, SearchAndEntryFollowTheCaseRules) {
  uikit::useTheme(true, false);
  enum class Act { none, submit, tapAdd };
  struct Case {
    const char* name;
    QStringList selected;
    QString typed;
    Act act;
    QStringList selectedAfter;
    QStringList chipsAfter;  // with an empty list: checked only when `chipsCheck`
    bool chipsCheck;
    QString addChip;  // "" when none
    // Counts callback runs, not differences in the list: submitting "MATH" while "Math" is
    // selected leaves the list alone but still counts as 1.
    int changes;
  };
  // Three outcomes are told apart. Text equal to a preset in any case gives no add chip, text that
  // merely occurs inside labels still does, and blank text is ignored on submit. Submitting "math"
  // stores "math", not the preset's spelling, while the add chip stores "  Robotics  " without its
  // spaces.
  const Case cases[] = {
      {"preset in lower case shows only it and no add chip", {}, u"math"_s, Act::none, {}, {u"Math"_s}, true, {}, 0},
      {"unknown subject offers the add chip", {}, u"Robotics"_s, Act::none, {}, {}, true, u"Add «Robotics»"_s, 0},
      {"the add chip selects the trimmed text", {}, u"  Robotics  "_s, Act::tapAdd, {u"Robotics"_s}, {}, false, {}, 1},
      {"submitting a preset in lower case keeps the typed text", {}, u"math"_s, Act::submit, {u"math"_s}, {}, false,
       {}, 1},
      {"a blank field changes nothing", {u"Math"_s}, u"   "_s, Act::submit, {u"Math"_s}, {}, false, {}, 0},
      {"a subject selected in another case only empties the field", {u"Math"_s}, u"MATH"_s, Act::submit,
       {u"Math"_s}, {}, false, {}, 1},
      {"the query matches part of labels and equals none", {}, u"رياضيات"_s, Act::none, {},
       {u"الرياضيات"_s, u"رياضيات بحتة"_s, u"رياضيات تطبيقية"_s}, true, u"Add «رياضيات»"_s, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the count from the case before must not leak into this one.
    changes = 0;
    makePicker(c.selected);
    type(c.typed);
    if (c.act == Act::submit) submit();
    if (c.act == Act::tapAdd) {
      ASSERT_NE(picker->addChip(), nullptr);
      picker->addChip()->click();
      settle();
    }
    EXPECT_EQ(selected, c.selectedAfter);
    EXPECT_EQ(changes, c.changes);
    // An empty `chipsAfter` is ambiguous: for "Robotics" it means that no chip may be left, while
    // elsewhere the chips are simply not compared. The flag tells the two apart.
    if (c.chipsCheck) { EXPECT_EQ(chipLabels(), c.chipsAfter); }
    EXPECT_EQ(picker->addChip() != nullptr ? picker->addChip()->text() : QString(), c.addChip);
    // An accepted entry clears the query and the field together; if one of them stayed, the chips
    // would be filtered by text that the user no longer sees.
    if (c.act != Act::none && c.changes > 0) {
      EXPECT_EQ(picker->query(), QString());
      EXPECT_EQ(picker->searchField()->text(), QString());
    }
    // Each case gets a new picker; deleting this one keeps old widgets from piling up in the
    // window and taking part in later cases.
    delete picker;
  }
}

TEST_F(SubjectPickerTest, AnAddedSubjectLeadsTheChipsAndLeavesWhenDeselected) {
  makePicker({});
  type(u"Robotics"_s);
  picker->addChip()->click();
  settle();
  ASSERT_FALSE(picker->chips().isEmpty());
  EXPECT_EQ(picker->chips().first()->label(), u"Robotics"_s);
  EXPECT_TRUE(picker->chips().first()->isSelected());
  // The 31 presets plus the one custom subject.
  EXPECT_EQ(picker->chips().size(), 32);

  picker->chips().first()->click();
  settle();
  EXPECT_TRUE(selected.isEmpty());
  // A custom subject has a chip only while it is in the list, so deselecting it brings the count
  // back to 31.
  EXPECT_EQ(picker->chips().size(), 31);
  EXPECT_EQ(chip(u"Robotics"_s), nullptr);
}

TEST_F(SubjectPickerTest, APresetChipTogglesAnEntryInAnyCase) {
  makePicker({u"math"_s});
  ASSERT_NE(chip(u"Math"_s), nullptr);
  EXPECT_TRUE(chip(u"Math"_s)->isSelected());
  // The click has to remove the stored "math" although the chip says "Math"; an exact comparison
  // would leave the list as it was or add a second entry.
  chip(u"Math"_s)->click();
  settle();
  EXPECT_TRUE(selected.isEmpty());
  EXPECT_FALSE(chip(u"Math"_s)->isSelected());
  chip(u"الفيزياء"_s)->click();
  settle();
  EXPECT_EQ(selected, QStringList{u"الفيزياء"_s});
  EXPECT_TRUE(chip(u"الفيزياء"_s)->isSelected());
}

TEST_F(SubjectPickerTest, ChangesTheOwnersListInPlaceBeforeCallingBack) {
  makePicker({u"Chess"_s});
  const QStringList* owner = &selected;
  chip(u"Science"_s)->click();
  settle();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seenAtCallback, QStringList({u"Chess"_s, u"Science"_s}));
  EXPECT_EQ(&selected, owner);
  // The owner changes its list and asks for a rebuild.
  selected.clear();
  // The picker is not told when the owner edits the list directly, so its chips show the old
  // selection until this call.
  picker->rebuild();
  settle();
  EXPECT_EQ(chip(u"Chess"_s), nullptr);
  EXPECT_FALSE(chip(u"Science"_s)->isSelected());
}

TEST_F(SubjectPickerTest, ShowsTheErrorOnlyWhenAsked) {
  uikit::useTheme(true, false);
  makePicker({});
  // An empty selection alone does not bring up the message; the owner decides when to show it.
  EXPECT_EQ(picker->errorLabel(), nullptr);
  picker->setShowError(true);
  settle();
  ASSERT_NE(picker->errorLabel(), nullptr);
  EXPECT_TRUE(picker->errorLabel()->isVisible());
  EXPECT_EQ(picker->errorLabel()->text(), u"Pick at least one subject to continue"_s);
  picker->setShowError(false);
  // Read without settling first: the label has to be gone as soon as the call returns.
  EXPECT_EQ(picker->errorLabel(), nullptr);
}

}  // namespace
}  // namespace quorvi::wizard_blocks
