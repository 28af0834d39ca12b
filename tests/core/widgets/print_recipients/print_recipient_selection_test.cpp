/*
 * Checks the choice of students for a printout on two levels: the cubit that holds the set of
 * ticked positions, and selectPrintRecipients(), which shows them in a bottom sheet and hands back
 * the chosen items. In the fixture, select() starts a choice and its callback stores the answer in
 * `result` and counts it in `completions`. The count matters because an empty `result` is both the
 * starting value and the answer of a dismissed sheet. sheet() finds the open sheet, or null when
 * there is none.
 */
#include "core/widgets/print_recipients/print_recipient_selection_cubit.h"
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

TEST(PrintRecipientSelectionCubitTest, StartsAllTickedAndTogglesOnePositionAtATime) {
  PrintRecipientSelectionCubit cubit(3);
  EXPECT_EQ(cubit.state(), (std::set<int>{0, 1, 2}));
  std::vector<std::set<int>> seen;
  Subscription sub = cubit.listen([&](const std::set<int>& s) { seen.push_back(s); });
  cubit.toggle(1);
  cubit.toggle(0);
  cubit.toggle(1);
  cubit.selectAvailable();
  // From {0, 1, 2}: toggling 1 leaves {0, 2}, toggling 0 leaves {2}, toggling 1 again gives {1,
  // 2}, and selectAvailable() restores all three. Four entries for four calls also show that
  // listening does not report the starting state.
  EXPECT_EQ(seen, (std::vector<std::set<int>>{{0, 2}, {2}, {1, 2}, {0, 1, 2}}));
  EXPECT_EQ(cubit.recipientCount(), 3);
  EXPECT_EQ(PrintRecipientSelectionCubit(0).state(), std::set<int>{});
}

// The defaulted comparison covers id and name and lets the tests compare whole lists of students.
struct Student {
  QString id;
  QString name;
  bool operator==(const Student&) const = default;
};

class SelectPrintRecipientsTest : public uikit::UiKitTest {
protected:
  void select(const QList<Student>& items) {
    selectPrintRecipients<Student>(window, items, [](const Student& s) { return s.name; },
                                   [this](std::optional<QList<Student>> r) {
                                     ++completions;
                                     result = std::move(r);
                                   });
    settle();
  }
  // Unwraps the topmost overlay, then its bottom sheet, then the selection inside. Null at any
  // step means no selection sheet is on top, which the tests also use to show that none opened.
  PrintRecipientSelectionSheet* sheet() {
    AppDialogOverlay* overlay = AppDialogOverlay::topmost(window);
    if (overlay == nullptr) return nullptr;
    auto* bottom = qobject_cast<AppBottomSheet*>(overlay->content());
    return bottom == nullptr ? nullptr : qobject_cast<PrintRecipientSelectionSheet*>(bottom->content());
  }
  const QList<Student> three = {{u"1"_s, u"أحمد"_s}, {u"2"_s, u"منى"_s}, {u"3"_s, u"يوسف"_s}};
  int completions = 0;
  std::optional<QList<Student>> result;
};

TEST_F(SelectPrintRecipientsTest, EmptyAndSingleListsCompleteAtOnceWithoutASheet) {
  select({});
  // The count tells a real empty answer from a callback that never ran, as `result` was empty
  // before.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(sheet(), nullptr);
  // With a single student there is nothing to choose, so that student comes back without a
  // question.
  select({three[1]});
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(result, std::optional<QList<Student>>(QList<Student>{three[1]}));
  EXPECT_EQ(sheet(), nullptr);
}

TEST_F(SelectPrintRecipientsTest, OpensWithEveryoneTicked) {
  // Set before the sheet opens, as the texts below are the English ones. The other tests keep the
  // Arabic of SetUp.
  uikit::useTheme(true, false);
  select(three);
  PrintRecipientSelectionSheet* s = sheet();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(s->findChild<QLabel*>(u"print-recipient-title"_s)->text(), u"Choose students for output"_s);
  EXPECT_EQ(s->countText(), u"3 selected · 3 students"_s);
  EXPECT_EQ(s->continueButton()->text(), u"Continue with 3 students"_s);
  EXPECT_EQ(s->selectAllButton()->text(), u"Select all"_s);
  ASSERT_EQ(s->rows().size(), 3);
  for (PrintRecipientRow* row : s->rows()) EXPECT_TRUE(row->isChecked());
  EXPECT_EQ(s->rows()[2]->text(), u"يوسف"_s);
  // The sheet sets its own height: 80 % of the window.
  EXPECT_EQ(AppBottomSheet::enclosing(s)->height(), int(window->height() * 0.8));
  // The page is 600 high, so the sheet takes 480. The selection inside has to get more than 300 of
  // that.
  EXPECT_GT(s->height(), 300);
}

TEST_F(SelectPrintRecipientsTest, UntickingEveryoneDisablesContinueAndSelectAllTicksThemAgain) {
  select(three);
  PrintRecipientSelectionSheet* s = sheet();
  ASSERT_NE(s, nullptr);
  // All rows start ticked, so one click on each leaves none.
  for (PrintRecipientRow* row : s->rows()) QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_FALSE(s->continueButton()->isEnabled());
  EXPECT_EQ(s->countText(), u"تم تحديد 0 من 3 طالبًا"_s);
  EXPECT_EQ(s->continueButton()->text(), u"متابعة مع 0 طلاب"_s);
  QTest::mouseClick(s->selectAllButton(), Qt::LeftButton);
  EXPECT_TRUE(s->continueButton()->isEnabled());
  for (PrintRecipientRow* row : s->rows()) EXPECT_TRUE(row->isChecked());
  EXPECT_EQ(s->countText(), u"تم تحديد 3 من 3 طالبًا"_s);
}

TEST_F(SelectPrintRecipientsTest, ContinuingReturnsTheTickedItemsInListOrder) {
  select(three);
  PrintRecipientSelectionSheet* s = sheet();
  ASSERT_NE(s, nullptr);
  QTest::mouseClick(s->rows()[1], Qt::LeftButton);
  EXPECT_EQ(s->continueButton()->text(), u"متابعة مع 2 طلاب"_s);
  QTest::mouseClick(s->continueButton(), Qt::LeftButton);
  ASSERT_EQ(completions, 1);
  // Unticking position 1 leaves positions 0 and 2, the first and third student.
  EXPECT_EQ(result, std::optional<QList<Student>>(QList<Student>{three[0], three[2]}));
  // The answer is there right after the click, while the sheet itself may take a few more turns of
  // the event loop to go.
  ASSERT_TRUE(uikit::waitUntil([&] { return sheet() == nullptr; }));
}

TEST_F(SelectPrintRecipientsTest, EnterContinuesAndKeyboardTogglesRows) {
  select(three);
  PrintRecipientSelectionSheet* s = sheet();
  ASSERT_NE(s, nullptr);
  s->rows()[0]->setFocus();
  QTest::keyClick(s->rows()[0], Qt::Key_Space);
  EXPECT_FALSE(s->rows()[0]->isChecked());
  // Enter on a focused row toggles it, as Space does.
  QTest::keyClick(AppDialogOverlay::topmost(window), Qt::Key_Return);
  // The key was sent to the overlay, not to the row, so the overlay has to act on the row that
  // holds the focus.
  EXPECT_TRUE(s->rows()[0]->isChecked());
  // The first row goes off with Space, on with Enter and off again here, so the answer below
  // leaves the first student out.
  QTest::keyClick(s->rows()[0], Qt::Key_Space);
  // Away from the rows, Enter continues.
  s->rows()[0]->clearFocus();
  QTest::keyClick(AppDialogOverlay::topmost(window), Qt::Key_Return);
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(result, std::optional<QList<Student>>(QList<Student>{three[1], three[2]}));
}

TEST_F(SelectPrintRecipientsTest, DismissingReturnsNothingWhateverWasTicked) {
  select(three);
  // One row is unticked first, to show that a changed choice is dropped too.
  QTest::mouseClick(sheet()->rows()[0], Qt::LeftButton);
  // A point in the overlay's top corner, outside the sheet at the bottom.
  QTest::mouseClick(AppDialogOverlay::topmost(window), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(result, std::nullopt);

  select(three);
  // Sent to the widget that holds the focus, as a real key press would be, and it has to close the
  // sheet from there.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  // `result` was already empty after the first round, so only the count shows that Escape gave an
  // answer as well.
  ASSERT_EQ(completions, 2);
  EXPECT_EQ(result, std::nullopt);
}

}  // namespace
}  // namespace quorvi
