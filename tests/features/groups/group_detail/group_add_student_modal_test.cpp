/*
 * Runs the add-students sheet over a roster of four, one of whom already belongs to the group.
 * Opening the sheet gives a future, which the tests hold while they click rows, type a search and
 * press the buttons, then read once the sheet has closed. What was submitted is checked through
 * the call list of the fake groups repository, and what the user sees through the candidates
 * model, the button label and the snack bar. The choice sheet that offers the three ways of adding
 * a student is driven in the same way.
 */
#include "features/groups/presentation/widgets/add_student/group_add_student_modal.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/groups/presentation/widgets/add_student/group_add_student_choice_sheet.h"
#include "features/groups/presentation/widgets/add_student/group_add_student_sheets.h"
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"

#include "roster_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class GroupAddStudentModalTest : public testing::RosterTest {
protected:
  void SetUp() override {
    RosterTest::SetUp();
    roster = {testing::rosterStudent(u"s1"_s, u"Sara Nabil"_s, {u"g1"_s}),  // already a member
              testing::rosterStudent(u"s2"_s, u"Omar"_s, {}),
              testing::rosterStudent(u"s3"_s, u"Karim"_s, {u"g9"_s}),
              testing::rosterStudent(u"s4"_s, u"Mostafa Isa"_s, {})};
    // Omar is left without a phone so that one row has the "no phone number" subtitle, which the
    // first test reads at index 1. Both this and the roster come before the load.
    roster[1].phone.reset();
    students->loadStudents();
    groups->loadGroups();
  }
  // Each call replaces `answer`, so a sheet must be finished with before the next one opens. The
  // view is found by type under the window and is null if none came up, which is why callers
  // assert on it first.
  GroupAddStudentModalView* open() {
    answer = GroupAddStudentModal::show(window, group(), students, groups);
    settle();
    return window->findChild<GroupAddStudentModalView*>();
  }
  // Finds the row by student id, since a search shifts row numbers, and sends a real click to the
  // middle of its rectangle. Clicking twice therefore unticks, and a disabled row gets its click
  // too. An id that isn't listed fails the test without stopping it.
  void tick(GroupAddStudentModalView* view, const QString& id) {
    auto* model = view->candidates();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row);
      if (index.data(GroupAddStudentCandidatesModel::idRole).toString() != id) continue;
      QListView* list = view->listView();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
      return;
    }
    ADD_FAILURE() << "not listed: " << id.toStdString();
  }
  [[nodiscard]] static QStringList shownIds(GroupAddStudentModalView* view) {
    QStringList ids;
    for (int row = 0; row < view->candidates()->rowCount(); ++row) {
      ids.append(view->candidates()->index(row).data(GroupAddStudentCandidatesModel::idRole).toString());
    }
    return ids;
  }
  // Calls are recorded as text, such as addStudentsToGroup(g1,s4,s2), so the order of the ids is
  // checked along with the ids.
  [[nodiscard]] QStringList addCalls() const { return groupsEnv.calls.filter(u"addStudentsToGroup"_s); }

  // Completes when the sheet closes: with the batch result after a successful add, or with an
  // empty optional when it was closed without one.
  QFuture<std::optional<GroupMembershipBatchResult>> answer;
};

// A member stays in the list, in roster order, but its row is checked and disabled. The click on
// s1 must leave the selection empty, so the button still counts 0 and can't be pressed.
TEST_F(GroupAddStudentModalTest, MembersAreTickedAndCannotBeSelected) {
  GroupAddStudentModalView* view = open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(shownIds(view), (QStringList{u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s}));
  const QModelIndex member = view->candidates()->index(0);
  EXPECT_EQ(member.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_FALSE(member.flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(member.data(GroupAddStudentCandidatesModel::subtitleRole).toString(),
            u"الطالب موجود بالفعل في هذه المجموعة"_s);
  EXPECT_EQ(view->candidates()->index(1).data(GroupAddStudentCandidatesModel::subtitleRole).toString(),
            u"لا يوجد رقم هاتف"_s);
  tick(view, u"s1"_s);
  EXPECT_TRUE(view->candidates()->selected().isEmpty());
  EXPECT_EQ(view->addButton()->label(), u"إضافة المحددين (0)"_s);
  EXPECT_FALSE(view->addButton()->isEnabled());
}

TEST_F(GroupAddStudentModalTest, HiddenTicksAreCountedAndSubmittedWithTheLastStart) {
  GroupAddStudentModalView* view = open();
  ASSERT_NE(view, nullptr);
  tick(view, u"s4"_s);
  tick(view, u"s2"_s);
  tick(view, u"s3"_s);
  tick(view, u"s3"_s);  // unticked again
  // Spaces are trimmed and case is ignored, so "sa" matches Sara and the end of "Mostafa Isa".
  // Omar drops out of the list but stays ticked, which is why the label still says 2 with only one
  // ticked candidate, s4, in view.
  QTest::keyClicks(view->searchField(), u"  SA "_s);
  EXPECT_EQ(shownIds(view), (QStringList{u"s1"_s, u"s4"_s}));  // Sara, Mostafa Isa
  EXPECT_EQ(view->addButton()->label(), u"إضافة المحددين (2)"_s);

  // The start chosen after the ticks is the one submitted.
  view->startEditor()->presetBox()->setCurrentIndex(int(EnrollmentStartPreset::groupStart));
  const GroupEnrollment chosen = view->enrollment();
  EXPECT_EQ(chosen.groupId, u"g1"_s);
  // The selection keeps the order of the ticks, s4 before s2, and not the roster order. The
  // submitted call below has the same order.
  EXPECT_EQ(view->candidates()->selected(), (QStringList{u"s4"_s, u"s2"_s}));

  view->addButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  EXPECT_EQ(addCalls(), QStringList{u"addStudentsToGroup(g1,s4,s2)"_s});
  ASSERT_TRUE(answer.result().has_value());
  EXPECT_EQ(*answer.result(), (GroupMembershipBatchResult{.added = 2}));
}

TEST_F(GroupAddStudentModalTest, ARefusalKeepsTheSheetAndItsSelection) {
  GroupAddStudentModalView* view = open();
  ASSERT_NE(view, nullptr);
  // Set before the click, so the write itself is refused: the call is still recorded once, and the
  // failure's message is what the snack bar must show.
  groupsEnv.repository->writeFailure = ValidationFailure(u"ليس لديك صلاحية إضافة طلاب"_s);
  tick(view, u"s2"_s);
  view->addButton()->click();
  settle();
  EXPECT_EQ(addCalls().size(), 1);
  EXPECT_FALSE(answer.isFinished());
  // With the submitting state cleared and s2 still selected, the user can press the button again
  // without ticking anyone anew.
  EXPECT_FALSE(view->isSubmitting());
  EXPECT_EQ(view->candidates()->selected(), QStringList{u"s2"_s});
  EXPECT_TRUE(view->addButton()->isEnabled());
  AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), SnackBarType::error);
  EXPECT_EQ(notice->message(), u"ليس لديك صلاحية إضافة طلاب"_s);

  // Closing without a result completes with nothing.
  view->closeButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  EXPECT_FALSE(answer.result().has_value());
}

TEST_F(GroupAddStudentModalTest, TheChoiceSheetReturnsTheTappedChoice) {
  struct Case {
    int tile;  // -1: dismissed
    std::optional<GroupAddStudentAction> expected;
  };
  const Case cases[] = {{0, GroupAddStudentAction::createNew},
                        {1, GroupAddStudentAction::selectExisting},
                        {2, GroupAddStudentAction::bulkImport},
                        {-1, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    auto choice = GroupAddStudentChoiceSheet::show(window);
    settle();
    auto* body = window->findChild<GroupAddStudentChoiceBody*>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->tiles().size(), 3u);
    if (c.tile < 0) {
      // No tile is clicked here, and -1 must never reach the indexing below.
      AppBottomSheet::enclosing(body)->dismiss();
    } else {
      body->tiles()[c.tile]->click();
    }
    ASSERT_TRUE(uikit::waitUntil([&] { return choice.isFinished(); }));
    EXPECT_EQ(choice.result(), c.expected);
    // Widgets deleted later are otherwise freed only by the event loop. Flushing them here keeps
    // the next pass from finding the body of the sheet just closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(GroupAddStudentModalTest, Screenshots) {
  window->resize(420, 760);
  for (const bool english : {false, true}) {
    // Four passes, one for each language and theme. Both sheets are closed and flushed within a
    // pass, so the lookups by type in the next one find the new sheet.
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      const QString suffix = (english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      auto choice = GroupAddStudentChoiceSheet::show(window);
      settle();
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"group_add_choice_"_s + suffix + u".png"_s)));
      AppBottomSheet::enclosing(window->findChild<GroupAddStudentChoiceBody*>())->dismiss();
      ASSERT_TRUE(uikit::waitUntil([&] { return choice.isFinished(); }));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

      GroupAddStudentModalView* view = open();
      ASSERT_NE(view, nullptr);
      tick(view, u"s2"_s);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"group_add_modal_"_s + suffix + u".png"_s)));
      view->closeButton()->click();
      ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
}  // namespace quorvi
