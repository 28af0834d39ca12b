/*
 * Opens the dialog that removes a student from a group and follows it until its future finishes.
 * Confirming saves the student without the group and finishes with true, and a notice then tells
 * how the save went; cancelling finishes with false and saves nothing. The remaining tests cover
 * the texts, the fixed accent colour and the rendered looks.
 */
#include "features/groups/presentation/widgets/group_detail/remove_student_dialog.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog.h"

#include "group_detail_dialogs_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class RemoveStudentDialogTest : public testing::GroupDetailDialogTest {
protected:
  // Keeps the future in answer and lets the window settle before looking for the dialog. Each call
  // overwrites answer, so the previous dialog has to be finished first.
  RemoveStudentDialog* open() {
    answer = showRemoveStudentDialog(window, student, groupsEnv.repository->groups[0], students);
    settle();
    return shownDialog<RemoveStudentDialog>();
  }
  QFuture<bool> answer;
};

TEST_F(RemoveStudentDialogTest, TheNoticeFollowsTheSavesOutcome) {
  struct Case {
    const char* label;
    std::optional<Failure> failure;
    SnackBarType type;
    QString message;
  };
  const Case cases[] = {
      {"saved", std::nullopt, SnackBarType::success, RemoveStudentDialog::successText()},
      {"refused", ValidationFailure(u"لا يمكن تعديل الطالب الآن"_s), SnackBarType::error,
       u"لا يمكن تعديل الطالب الآن"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one fixture, so earlier saves are cleared for the count below to mean this
    // case alone.
    saved.clear();
    saveFailure = c.failure;
    RemoveStudentDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->removeButton()->click();
    ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
    // True in the refused case as well: the future reports that the user confirmed, and the notice
    // reports whether the save worked.
    EXPECT_TRUE(answer.result());
    // A refused save is recorded too, so both cases expect exactly one.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].groupIds, QStringList{u"g2x"_s});  // only this group goes
    EXPECT_EQ(saved[0].id, u"s1"_s);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->type(), c.type);
    EXPECT_EQ(notice()->message(), c.message);
    // The students holder belongs to the caller and serves the next case, so the dialog must leave
    // it open.
    EXPECT_FALSE(students->isClosed());
  }
}

TEST_F(RemoveStudentDialogTest, CancelSavesNothing) {
  RemoveStudentDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleText()->text(), u"حذف من المجموعة"_s);
  EXPECT_EQ(RemoveStudentDialog::messageFor(u"Mariam Adel"_s),
            u"هل أنت متأكد من حذف الطالب Mariam Adel من المجموعة؟\n(لن يتم حذف الطالب من النظام)"_s);
  // The line break of the message is kept on screen.
  const QStringList lines = dialog->content()->findChild<StyledText*>(u"removeMessage"_s)->shownLines();
  // The message has a single line feed before the bracketed note, so it has to show as two lines
  // and not run together.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1], u"(لن يتم حذف الطالب من النظام)"_s);
  dialog->cancelButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  EXPECT_FALSE(answer.result());
  EXPECT_TRUE(saved.empty());
}

// The dialog's red is fixed, like its remove button: a switch each way
// leaves the badge and the accent band in it, though it is the light error.
TEST_F(RemoveStudentDialogTest, TheAccentStaysRedThroughSwitches) {
  uikit::useTheme(false, false);
  RemoveStudentDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const QColor red = QColor::fromRgb(0xD33A3A);
  // Starting from light, this order switches to dark, back and to dark again, so both directions
  // are covered on one open dialog.
  for (const bool dark : {false, true, false, true}) {
    uikit::useTheme(false, dark);
    EXPECT_EQ(dialog->badge()->accent(), red) << (dark ? "dark" : "light");
  }
  dialog->cancelButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  // Puts the light look back, since the loop ends in dark.
  uikit::useTheme(false, false);
}

TEST_F(RemoveStudentDialogTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      RemoveStudentDialog* dialog = open();
      ASSERT_NE(dialog, nullptr);
      // Gives names such as remove_student_dialog_ar_dark.png, one per look, so no image
      // overwrites another.
      const QString name = u"remove_student_dialog_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s,
                                                                      dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(name), {480, 440}));
      dialog->cancelButton()->click();
      // The dialog has to be gone before the next round, where open() looks for a shown dialog of
      // the same type.
      ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
    }
  }
}

}  // namespace
}  // namespace quorvi
