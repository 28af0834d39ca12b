/*
 * Drives a button that runs an asynchronous output action, and the cubit behind it, through
 * success, failure, an immediate throw and closing midway. The fixture's action hands out the
 * future of a promise the test keeps, so a test decides when the run ends: click, check the busy
 * state, finish the promise, run events, check again. The last two tests use the cubit alone, with
 * a promise of their own.
 */
#include "core/widgets/buttons/output_action_button.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"

#include <QPointer>
#include <QPromise>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class OutputActionButtonTest : public uikit::UiKitTest {
protected:
  // An action that stays running until the test finishes it.
  OutputCubit::Action pendingAction() {
    return [this] {
      ++runs;
      // Each run replaces the promise, so finishing or failing it reaches the latest run only.
      promise = std::make_shared<QPromise<void>>();
      promise->start();
      return promise->future();
    };
  }
  void fail() {
    // The exception has to be stored before finish(), because a finished promise takes no further
    // exception.
    promise->setException(std::make_exception_ptr(QUnhandledException(
        std::make_exception_ptr(std::runtime_error("printer on fire")))));
    promise->finish();
    testing::processEvents();
  }
  QString noticeText() {
    auto* n = AppSnackBarHost::of(window).current();
    return n == nullptr ? QString() : n->message();
  }

  int runs = 0;
  std::shared_ptr<QPromise<void>> promise;
};

TEST_F(OutputActionButtonTest, CannotRunTwiceWhileBusy) {
  auto* button = place(new OutputActionButton(u"طباعة"_s, pendingAction()));
  EXPECT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(button->isBusy());
  QTest::mouseClick(button, Qt::LeftButton);
  // Goes to the cubit directly, since a disabled button swallows the click before the cubit sees
  // it; this checks the cubit's own guard.
  button->cubit().run(pendingAction());  // a second run while busy does nothing
  EXPECT_EQ(runs, 1);

  promise->finish();
  testing::processEvents();
  EXPECT_FALSE(button->isBusy());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(noticeText().isEmpty());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(runs, 2);
}

TEST_F(OutputActionButtonTest, AFailureShowsTheFixedNoticeAndFreesTheButton) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    auto* button = place(new OutputActionButton(u"PDF"_s, pendingAction()));
    QTest::mouseClick(button, Qt::LeftButton);
    fail();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(noticeText(), english ? u"Output could not be completed. Please try again."_s
                                    : u"تعذر إتمام الطباعة أو المشاركة. حاول مرة أخرى."_s);
    delete button;
  }
}

TEST_F(OutputActionButtonTest, AnActionThatThrowsAtOnceCountsAsAFailure) {
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  auto* button = place(new OutputActionButton(u"PDF"_s, []() -> QFuture<void> { throw std::runtime_error("no"); }));
  QTest::mouseClick(button, Qt::LeftButton);
  testing::processEvents();
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(noticeText().isEmpty());
}

TEST_F(OutputActionButtonTest, ClosingTheScreenDuringTheActionTouchesNothingAfterwards) {
  QPointer<OutputActionButton> button = place(new OutputActionButton(u"طباعة"_s, pendingAction()));
  QTest::mouseClick(button, Qt::LeftButton);
  // The promise belongs to the fixture, so the action outlives the button and can still fail.
  delete button;
  fail();  // must not crash nor show a notice
  EXPECT_TRUE(noticeText().isEmpty());
}

TEST(OutputCubitTest, RunPassesTheFailureOnAndClearsTheFlag) {
  OutputCubit cubit;
  QPromise<void> p;
  p.start();
  QFuture<void> done = cubit.run([&] { return p.future(); });
  EXPECT_TRUE(cubit.isBusy());
  p.setException(std::make_exception_ptr(QUnhandledException()));
  p.finish();
  uikit::waitUntil([&] { return done.isFinished(); });
  // Read right after the wait, so the flag must already be down when the returned future finishes.
  EXPECT_FALSE(cubit.isBusy());
  EXPECT_THROW(done.waitForFinished(), QException);
}

TEST(OutputCubitTest, AClosedHolderKeepsItsFlag) {
  OutputCubit cubit;
  QPromise<void> p;
  p.start();
  QFuture<void> done = cubit.run([&] { return p.future(); });
  // After close() the run still completes for whoever holds the future, but the busy state is no
  // longer updated.
  cubit.close();
  p.finish();
  uikit::waitUntil([&] { return done.isFinished(); });
  EXPECT_TRUE(cubit.isBusy());
}

}  // namespace
}  // namespace quorvi
