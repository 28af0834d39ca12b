/*
 * Runs the two-step assignment screen, selection and then confirmation, with stub pickers and
 * immediately ready answers. One test follows the back button through both steps, and the other
 * renders each step in both languages. The screen owns its cubit, so the tests reach the selection
 * through screen->cubit(), and they learn that the screen has finished through its onFinished
 * callback.
 */
#include "features/finance/presentation/pages/assign_additional_due_screen.h"

#include "features/finance/presentation/bloc/additional_due_types/assign_additional_due_cubit.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "additional_due_types_fakes.h"

#include <QPushButton>

namespace quorvi {
namespace {

class AssignAdditionalDueScreenTest : public uikit::UiKitTest {
protected:
  // The callback writes through `finished`, so the variable behind it must live as long as the
  // screen can still report. It stays nullopt until the screen finishes, which separates "not yet"
  // from "left with false".
  AssignAdditionalDueScreen* open(std::optional<bool>* finished) {
    AssignAdditionalDueCubit::Dependencies d;
    d.issue = [](const AdditionalDueIssueRequest&) {
      return QtFuture::makeReadyFuture(Result<AdditionalDuesIssueResult>(AdditionalDuesIssueResult{}));
    };
    // Every group resolves to no students, which the last picture below uses for the empty group
    // case.
    d.readGroupStudents = [](const QString&) { return QtFuture::makeReadyFuture(Result<QStringList>(QStringList{})); };
    AssignAdditionalDueScreen::Pickers pickers;
    pickers.students = [](QWidget*, const QStringList&, bool) {
      return QtFuture::makeReadyFuture(std::optional<QStringList>(QStringList{"s1", "s2", "s3"}));
    };
    pickers.group = [](QWidget*, const std::optional<QString>&) {
      return QtFuture::makeReadyFuture(std::optional<QString>("g1"));
    };
    auto* screen = place(new AssignAdditionalDueScreen(
        std::make_unique<AssignAdditionalDueCubit>(std::move(d), testing::savedDueType("t1", "Books", 200)),
        std::move(pickers)));
    screen->onFinished = [finished](bool v) { *finished = v; };
    return screen;
  }
  // Settles several times so that work started by one round of events is also finished.
  void drain() {
    for (int i = 0; i < 5; ++i) settle();
  }
};

TEST_F(AssignAdditionalDueScreenTest, BackReturnsToTheFirstStepThenLeavesWithFalse) {
  std::optional<bool> finished;
  auto* screen = open(&finished);
  screen->cubit()->selectMultipleStudentsMode();
  screen->cubit()->setSelectedStudents({"s1", "s2", "s3"});
  drain();
  screen->showConfirmation();
  EXPECT_TRUE(screen->showsConfirmation());
  screen->back();
  EXPECT_FALSE(screen->showsConfirmation());
  // Going back one step must keep the three chosen students; only the step changes.
  EXPECT_EQ(screen->cubit()->preview().studentCount, 3);
  // The first back() stays inside the screen, so nothing has been reported yet. The second one
  // leaves and reports false.
  EXPECT_EQ(finished, std::nullopt);
  screen->back();
  EXPECT_EQ(finished, std::optional<bool>(false));
}

TEST_F(AssignAdditionalDueScreenTest, LooksInBothLanguages) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    // Declared inside the loop and before the screen, so it is still alive when the screen is
    // deleted at the end of the pass.
    std::optional<bool> finished;
    auto* screen = open(&finished);
    screen->cubit()->selectMultipleStudentsMode();
    screen->cubit()->setSelectedStudents({"s1", "s2", "s3"});
    drain();
    const QString lang = english ? "en" : "ar";
    ASSERT_TRUE(testing::renderToPng(*screen, testing::screenshotPath("assign_due_select_" + lang + ".png"), QSize(480, 560)));
    screen->showConfirmation();
    drain();
    ASSERT_TRUE(testing::renderToPng(*screen, testing::screenshotPath("assign_due_confirm_" + lang + ".png"), QSize(480, 560)));
    (void)screen->cubit()->selectGroup("g1");
    // The group is selected while the confirmation is showing, so the screen has to return to the
    // first step for the empty group to appear in the picture.
    screen->back();
    drain();
    ASSERT_TRUE(testing::renderToPng(*screen, testing::screenshotPath("assign_due_empty_group_" + lang + ".png"), QSize(480, 560)));
    delete screen;
  }
}

}  // namespace
}  // namespace quorvi
