/*
 * Drives the form's widgets one at a time, without the whole add-student screen around them. The
 * tests trigger child controls with click() or activated(), then read what the signals carried.
 * The widgets report a wish and leave the new state to their owner, so the tests play the owner by
 * calling setters such as setValues, setSelectedGrade or setEnrollment. Dates are counted from a
 * fixed day, and the date picker is a lambda that answers at once, which keeps every run the same.
 */
#include "features/students/presentation/widgets/form/add_student_basic_info_section.h"
#include "features/students/presentation/widgets/form/add_student_group_section.h"
#include "features/students/presentation/widgets/form/add_student_save_button.h"
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"
#include "features/students/presentation/widgets/form/student_teaching_mode_section.h"

#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/form_kit.h"

#include "student_form_sections_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

namespace quorvi {
namespace {

using AddStudentBasicInfoSectionTest = testing::StudentFormSectionsTest;
using StudentTeachingModeSectionTest = testing::StudentFormSectionsTest;
using AddStudentGroupSectionTest = testing::StudentFormSectionsTest;
using GroupEnrollmentStartEditorTest = testing::StudentFormSectionsTest;
using AddStudentSaveButtonTest = testing::StudentFormSectionsTest;

// Grades are stored under their Arabic names whatever the screen's language, so these constants
// serve as filter values, signal payloads and combo box data, and must match the offered list
// letter for letter.
const QString kFirstSecondary = QString::fromUtf8("الصف الأول الثانوي");
const QString kThirdSecondary = QString::fromUtf8("الصف الثالث الثانوي");

// Passed to the widgets as their clock. The 18th lies inside a month, so a start can fall in an
// earlier month, earlier in this month, or later.
QDateTime sectionsNow() { return QDateTime(QDate(2026, 3, 18), QTime(10, 30)); }

TEST_F(AddStudentBasicInfoSectionTest, GradesNameValidatorAndAGradeOffTheList) {
  const QStringList& grades = AddStudentBasicInfoSection::grades();
  // Stops the test on a wrong size, because the index 10 read below needs a list at least that
  // long.
  ASSERT_EQ(grades.size(), 15);
  EXPECT_EQ(grades.front(), QString::fromUtf8("رياض أطفال"));
  EXPECT_EQ(grades[10], kFirstSecondary);
  EXPECT_EQ(grades.back(), QString::fromUtf8("أخرى"));

  auto* name = new QLineEdit;
  AddStudentBasicInfoSection section(name, QString::fromUtf8("الكل"));
  // A grade copied from a group that is not offered: no selection, still held.
  EXPECT_EQ(section.gradeBox()->currentIndex(), -1);
  EXPECT_EQ(section.selectedGrade(), QString::fromUtf8("الكل"));
  QStringList chosen;
  QObject::connect(&section, &AddStudentBasicInfoSection::gradeChosen, [&](const QString& g) { chosen.append(g); });
  // Emitting activated() takes the route of a user's choice but does not move the box itself.
  // Index 10 is the first secondary grade, so index 12 is the third, and its Arabic name is what
  // gets reported.
  section.gradeBox()->activated(12);
  EXPECT_EQ(chosen, QStringList{kThirdSecondary});
  section.setSelectedGrade(kThirdSecondary);
  // The stored grade is the Arabic name; the English screen shows its English name.
  EXPECT_EQ(section.gradeBox()->currentData().toString(), kThirdSecondary);
  EXPECT_EQ(section.gradeBox()->currentText(), QStringLiteral("Secondary 3"));

  // The line edit is still empty here. The failed check leaves its message in nameError(), and the
  // next check that passes clears it.
  EXPECT_FALSE(section.validate());
  EXPECT_EQ(section.nameError(), QStringLiteral("Name is required"));
  name->setText(QStringLiteral("  "));  // blanks go only when the student is built
  EXPECT_TRUE(section.validate());
  EXPECT_TRUE(section.nameError().isEmpty());
}

TEST_F(StudentTeachingModeSectionTest, BothTilesAreChecksAndReportTheOpposite) {
  StudentTeachingModeSection section(true, false);
  EXPECT_EQ(section.grid()->objectName(), QStringLiteral("student_teaching_mode"));
  EXPECT_TRUE(section.privateTile()->isMultiSelect());
  EXPECT_TRUE(section.privateTile()->isSelected());
  EXPECT_FALSE(section.groupTile()->isSelected());
  QSignalSpy privateSpy(&section, &StudentTeachingModeSection::privateSwitched);
  QSignalSpy groupSpy(&section, &StudentTeachingModeSection::groupSwitched);
  // A tile reports the value it should change to, not the one it has: the private tile is on and
  // sends false, the group tile is off and sends true. One signal in each spy also shows that
  // neither tile touches the other.
  section.privateTile()->click();
  section.groupTile()->click();
  ASSERT_EQ(privateSpy.size(), 1);
  EXPECT_FALSE(privateSpy[0][0].toBool());
  ASSERT_EQ(groupSpy.size(), 1);
  EXPECT_TRUE(groupSpy[0][0].toBool());
  // Both may be on together; the tiles do not exclude each other.
  section.setValues(true, true);
  EXPECT_TRUE(section.groupTile()->isSelected());
}

// Two groups of the first secondary grade, one of the third, and "c", for which no grade is
// passed. The ids run a to d in list order, which the order checks on chips and editors rely on.
std::vector<StudentGroup> sectionGroups() {
  return {testing::studentFormGroup(QStringLiteral("a"), QStringLiteral("Chemistry A"), kFirstSecondary),
          testing::studentFormGroup(QStringLiteral("b"), QStringLiteral("Physics B"), kThirdSecondary),
          testing::studentFormGroup(QStringLiteral("c"), QStringLiteral("Open C")),
          testing::studentFormGroup(QStringLiteral("d"), QStringLiteral("Chemistry D"), kFirstSecondary)};
}

// Object names are "group-chip-" plus the group's id, listed in the order the section holds its
// chips, so one comparison checks both the choice and the order.
QStringList chipNames(const AddStudentGroupSection& section) {
  QStringList names;
  for (QAbstractButton* chip : section.chips()) names.append(chip->objectName());
  return names;
}

TEST_F(AddStudentGroupSectionTest, TheGradeFiltersChipsButSelectedGroupsKeepTheirEditors) {
  const std::vector<StudentGroup> groups = sectionGroups();
  // Three ways of saying "no grade filter": no value, QString() and the Arabic word for "all".
  // Each keeps all four groups.
  EXPECT_EQ(AddStudentGroupSection::groupsForGrade(groups, std::nullopt).size(), 4u);
  EXPECT_EQ(AddStudentGroupSection::groupsForGrade(groups, QString()).size(), 4u);
  EXPECT_EQ(AddStudentGroupSection::groupsForGrade(groups, QString::fromUtf8("الكل")).size(), 4u);

  // The selection is given as d, b, against the order of the group list, so the checks below can
  // tell selection order from list order.
  AddStudentGroupSection section(nullptr, {kFirstSecondary, {QStringLiteral("d"), QStringLiteral("b")}, {}},
                                 sectionsNow);
  EXPECT_TRUE(section.chips().isEmpty());
  section.setGroupsState(GroupsLoading{});
  EXPECT_NE(section.loadingIndicator(), nullptr);
  section.setGroupsState(GroupsLoaded{groups});
  // With the first secondary grade only "a" and "d" get a chip. "b" belongs to another grade, and
  // "c" is not offered either.
  EXPECT_EQ(chipNames(section), (QStringList{QStringLiteral("group-chip-a"), QStringLiteral("group-chip-d")}));
  // The cast is unchecked, so the section's chips have to stay FilterChoiceChip objects.
  EXPECT_TRUE(static_cast<FilterChoiceChip*>(section.chip(QStringLiteral("d")))->isSelected());
  // "b" is of another grade: no chip, still selected, its editor stays;
  // editors follow the list's order.
  ASSERT_EQ(section.editors().size(), 2);
  EXPECT_EQ(section.editors()[0]->group().id, QStringLiteral("b"));
  EXPECT_EQ(section.editors()[1]->group().id, QStringLiteral("d"));
  // Without an entry an editor starts now, for reports only.
  EXPECT_EQ(section.editors()[0]->enrollment().historicalBillingChoice, HistoricalBillingChoice::reportsOnly);

  std::vector<QList<QString>> reported;
  QObject::connect(&section, &AddStudentGroupSection::selectionChanged,
                   [&](const QList<QString>& ids) { reported.push_back(ids); });
  // Each report is the whole new selection, worked out from the one the section was last given.
  // Clicking "a" adds it at the end of d, b. Clicking "d" then yields b alone, without "a",
  // because the first report was never handed back through setValues.
  section.chip(QStringLiteral("a"))->click();
  section.chip(QStringLiteral("d"))->click();
  EXPECT_EQ(reported, (std::vector<QList<QString>>{{QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("a")},
                                                   {QStringLiteral("b")}}));

  // No group has this grade and nothing is selected, so the section has neither chips nor editors
  // and shows its empty label.
  section.setValues({QString::fromUtf8("جامعي"), {}, {}});
  ASSERT_NE(section.emptyLabel(), nullptr);
  EXPECT_EQ(section.emptyLabel()->text(), QStringLiteral("No groups found"));
  // An error shows nothing at all.
  section.setGroupsState(GroupsError{QStringLiteral("boom"), std::nullopt});
  EXPECT_TRUE(section.chips().isEmpty());
  EXPECT_TRUE(section.editors().isEmpty());
}

TEST_F(GroupEnrollmentStartEditorTest, PresetQuestionAndChoices) {
  const QDate today(2026, 3, 18);
  struct Case {
    QDate start;
    QDate groupStart;
    EnrollmentStartPreset preset;
    bool asks;
  };
  // The preset is tested in order: today, then the group's start, then custom. The billing
  // question depends only on the month: a start before the first day of the current month asks, so
  // 28 February asks while 1 March and the future 1 April do not.
  const Case cases[] = {
      {today, today, EnrollmentStartPreset::today, false},  // today wins
      {QDate(2026, 1, 10), QDate(2026, 1, 10), EnrollmentStartPreset::groupStart, true},
      {QDate(2026, 4, 1), QDate(2026, 4, 1), EnrollmentStartPreset::groupStart, false},
      {QDate(2026, 3, 1), QDate(2026, 1, 10), EnrollmentStartPreset::custom, false},
      {QDate(2026, 2, 28), QDate(2026, 1, 10), EnrollmentStartPreset::custom, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(GroupEnrollmentStartEditor::presetFor(c.start, today, c.groupStart), c.preset);
    EXPECT_EQ(GroupEnrollmentStartEditor::asksHistoricalBilling(c.start, today), c.asks);
  }

  // An empty answer stands for a picker closed without a date. The lambda holds these variables by
  // reference and calls done before it returns, so a report, if there is one, has arrived by the
  // time activated() returns.
  std::optional<QDate> answer;
  QDate initial, last;
  GroupEnrollmentStartEditor editor(
      testing::studentFormGroup(QStringLiteral("g"), QStringLiteral("Chemistry"), {}, QDate(2026, 5, 1)),
      GroupEnrollment{QStringLiteral("g"), QDate(2026, 1, 5).startOfDay(), HistoricalBillingChoice::reportsOnly},
      sectionsNow, [&](QWidget*, const QDate& i, const QDate&, const QDate& l, auto done) {
        initial = i;
        last = l;
        done(answer);
      });
  EXPECT_EQ(editor.presetBox()->objectName(), QStringLiteral("enrollment-start-g"));
  EXPECT_EQ(editor.startText(), QStringLiteral("Jan 5, 2026"));
  ASSERT_NE(editor.historicalQuestion(), nullptr);
  EXPECT_TRUE(editor.historicalChoice(HistoricalBillingChoice::reportsOnly)->isChecked());

  std::vector<GroupEnrollment> reported;
  QObject::connect(&editor, &GroupEnrollmentStartEditor::enrollmentChanged,
                   [&](const GroupEnrollment& e) { reported.push_back(e); });
  // Sends the new billing choice together with the unchanged start of 5 January.
  editor.historicalChoice(HistoricalBillingChoice::fromEnrollmentDate)->click();
  editor.presetBox()->activated(int(EnrollmentStartPreset::groupStart));  // in the future: allowed
  editor.presetBox()->activated(int(EnrollmentStartPreset::custom));      // closed: nothing
  answer = QDate(2025, 12, 24);
  editor.presetBox()->activated(int(EnrollmentStartPreset::custom));
  const auto choice = HistoricalBillingChoice::reportsOnly;
  // Three reports from four actions, since the closed picker adds none. Starts are sent as the
  // beginning of their day, and both date changes carry reportsOnly although fromEnrollmentDate
  // was clicked before them.
  EXPECT_EQ(reported,
            (std::vector<GroupEnrollment>{
                {QStringLiteral("g"), QDate(2026, 1, 5).startOfDay(), HistoricalBillingChoice::fromEnrollmentDate},
                {QStringLiteral("g"), QDate(2026, 5, 1).startOfDay(), choice},
                {QStringLiteral("g"), QDate(2025, 12, 24).startOfDay(), choice}}));
  // The editor still holds 5 January after reporting 1 May, so the picker opens there; only
  // setEnrollment moves it. The range ends today, even though the group-start preset may report a
  // later day.
  EXPECT_EQ(initial, QDate(2026, 1, 5));
  EXPECT_EQ(last, QDate(2026, 3, 18));

  // Back in this month the question goes; the choice is kept.
  editor.setEnrollment({QStringLiteral("g"), QDate(2026, 3, 2).startOfDay(), HistoricalBillingChoice::fromEnrollmentDate});
  EXPECT_EQ(editor.historicalQuestion(), nullptr);
  EXPECT_EQ(editor.enrollment().historicalBillingChoice, HistoricalBillingChoice::fromEnrollmentDate);
}

TEST_F(AddStudentSaveButtonTest, LabelAndBusyStates) {
  // The first argument picks the label: false for adding a student, true for editing one.
  AddStudentSaveButton add(false, false, nullptr);
  EXPECT_EQ(add.label(), QStringLiteral("Add student"));
  AddStudentSaveButton edit(true, false, nullptr);
  EXPECT_EQ(edit.label(), QStringLiteral("Save changes"));
  QSignalSpy saves(&add, &AddStudentSaveButton::saveRequested);
  add.click();
  EXPECT_EQ(saves.size(), 1);
  // Either flag alone must block saving. In the second round busy is cleared before loading is
  // set, so it is the loading flag that disables the button there.
  for (auto [busy, loading] : {std::pair{true, false}, std::pair{false, true}}) {
    add.setBusy(busy);
    add.setStudentsLoading(loading);
    EXPECT_TRUE(add.isBusy());
    EXPECT_FALSE(add.isEnabled());
    add.click();
  }
  // Clicks on a disabled button do nothing, so the count is still the one from before the loop.
  // Busy is already off by now, and clearing the loading flag is enough to enable the button
  // again.
  EXPECT_EQ(saves.size(), 1);
  add.setStudentsLoading(false);
  EXPECT_TRUE(add.isEnabled());
  EXPECT_EQ(add.sizeHint().height(), AddStudentSaveButton::kHeight);
}

}  // namespace
}  // namespace quorvi
