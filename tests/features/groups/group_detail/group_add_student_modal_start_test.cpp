// The add-existing-students sheet's start: a day picked in the start editor
// is shown back in it, brings up the question about past months, and is
// what the sheet submits with the answer given.
#include "features/groups/presentation/widgets/add_student/group_add_student_modal.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"

#include "roster_test_support.h"
#include "scoped_local_zone.h"

#include <QComboBox>
#include <QListView>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class GroupAddStudentModalTest : public testing::RosterTest {};

TEST_F(GroupAddStudentModalTest, APickedStartIsShownAsksAboutPastMonthsAndIsSubmitted) {
  roster = {testing::rosterStudent(QStringLiteral("s2"), QStringLiteral("Omar"), {})};
  students->loadStudents();
  groups->loadGroups();
  const QDate picked(2026, 2, 10);
  GroupAddStudentModalView::Options options;
  options.clock = [] { return QDateTime(QDate(2026, 3, 20), QTime(12, 0)); };
  options.pickDate = [picked](QWidget*, const QDate&, const QDate&, const QDate&,
                              std::function<void(std::optional<QDate>)> done) { done(picked); };
  auto* view = new GroupAddStudentModalView(group(), students, groups, options, window);
  layout->addWidget(view);
  testing::processEvents();
  GroupEnrollmentStartEditor* editor = view->startEditor();
  ASSERT_EQ(editor->historicalQuestion(), nullptr);
  QListView* list = view->listView();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(view->candidates()->index(0)).center());

  // "Choose a date" from the drop-down.
  QComboBox* preset = editor->presetBox();
  preset->setCurrentIndex(int(EnrollmentStartPreset::custom));
  Q_EMIT preset->activated(int(EnrollmentStartPreset::custom));
  testing::processEvents();
  EXPECT_EQ(view->enrollment().enrollmentDate.date(), picked);
  EXPECT_EQ(preset->currentIndex(), int(EnrollmentStartPreset::custom));
  EXPECT_EQ(editor->startText(), AppDateFormatter::mediumDate(u"ar", picked.startOfDay()));
  ASSERT_NE(editor->historicalQuestion(), nullptr);
  EXPECT_TRUE(editor->historicalQuestion()->isVisible());

  // Billing from the picked day keeps that day.
  QTest::mouseClick(editor->historicalChoice(HistoricalBillingChoice::fromEnrollmentDate), Qt::LeftButton);
  EXPECT_EQ(view->enrollment().enrollmentDate.date(), picked);
  EXPECT_EQ(view->enrollment().historicalBillingChoice, HistoricalBillingChoice::fromEnrollmentDate);
  EXPECT_TRUE(editor->historicalChoice(HistoricalBillingChoice::fromEnrollmentDate)->isChecked());
  QTest::mouseClick(view->addButton(), Qt::LeftButton);
  EXPECT_EQ(groupsEnv.calls.filter(QStringLiteral("addStudentsToGroup")),
            QStringList{QStringLiteral("addStudentsToGroup(g1,s2)")});
}

// In Cairo 24 April 2026 has no midnight (the clocks go from 00:00 to
// 01:00): a start of today is that day's first moment, not an invalid time.
TEST_F(GroupAddStudentModalTest, TodaysStartOnADayWithoutAMidnightIsItsFirstMoment) {
  testing::ScopedLocalZone cairo("Africa/Cairo");
  GroupAddStudentModalView::Options options;
  options.clock = [] { return QDateTime(QDate(2026, 4, 24), QTime(10, 0)); };
  auto* view = new GroupAddStudentModalView(group(), students, groups, options, window);
  layout->addWidget(view);
  testing::processEvents();
  const QDateTime start = view->enrollment().enrollmentDate;
  ASSERT_TRUE(start.isValid());
  EXPECT_EQ(start.date(), QDate(2026, 4, 24));
  EXPECT_EQ(start.time(), QTime(1, 0));
}

}  // namespace
}  // namespace quorvi
