/*
 * Checks the yes or no question and the general dialog card it appears in: answers, colours,
 * button order, scrolling, margins and entrance. Showing a question returns a future that the
 * closing of its overlay fulfils, and the tests reach the dialog through the topmost overlay's
 * content. A general dialog reports through the overlay's finished signal with the value given by
 * the pressed action. Tests that open several dialogs in a row close one before asking the next,
 * since the lookup sees only the one on top.
 */
#include "core/widgets/dialogs/confirmation_dialog.h"

#include "../motion/ui_kit_test_support.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/motion/entrance_effect.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class ConfirmationDialogTest : public uikit::UiKitTest {
protected:
  // Gives null both when no overlay is open and when the top one holds something other than a
  // question, so a test can use it to see that the question is gone.
  ConfirmationDialog* shown() {
    auto* overlay = AppDialogOverlay::topmost(window);
    return overlay == nullptr ? nullptr : qobject_cast<ConfirmationDialog*>(overlay->content());
  }
  // The two empty arguments are the button labels, which leaves the dialog to use its default
  // texts. The future returned is normally still open, as it waits for a button, a key or the
  // barrier.
  QFuture<bool> ask(bool destructive = false) {
    QFuture<bool> answer = ConfirmationDialog::show(window, u"حذف الدفعة"_s, u"هل أنت متأكد؟"_s, {}, {}, destructive);
    settle();
    return answer;
  }
  // Waits up to 500 ms for the future and then reads its state again, so a question that stays
  // unanswered gives false instead of hanging the test.
  static bool answered(QFuture<bool>& f) {
    uikit::waitUntil([&] { return f.isFinished(); }, 500);
    return f.isFinished();
  }
};

TEST_F(ConfirmationDialogTest, OnlyTheConfirmButtonAnswersTrue) {
  struct Case {
    const char* name;
    // Receives the fixture for its window and the dialog for its buttons; a case uses the one it
    // needs.
    std::function<void(ConfirmationDialogTest&, ConfirmationDialog&)> close;
    bool expected;
  };
  // The two key cases send to the focus widget and not to a button, so they also check that the
  // open question holds the keyboard. Only the confirm button and Enter may give true.
  const Case cases[] = {
      {"confirm", [](auto&, ConfirmationDialog& d) { QTest::mouseClick(d.confirmButton(), Qt::LeftButton); }, true},
      {"cancel", [](auto&, ConfirmationDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); }, false},
      {"barrier", [](ConfirmationDialogTest& t, auto&) {
         // Outside the card, where the pointer lands on the scrim.
         QWidget* under = t.window->childAt(3, 3);
         // The click needs the point in the found widget's own coordinates, so the window's (3, 3)
         // is mapped into it.
         QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(t.window, QPoint(3, 3)));
       }, false},
      {"escape", [](ConfirmationDialogTest& t, auto&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); (void)t; }, false},
      {"enter", [](ConfirmationDialogTest& t, auto&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); (void)t; }, true},
  };
  for (const Case& c : cases) {
    QFuture<bool> answer = ask();
    ConfirmationDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr) << c.name;
    // Must still be open here; otherwise the answer checked below might not come from the close
    // under test.
    EXPECT_FALSE(answer.isFinished());
    c.close(*this, *dialog);
    // Asserted before the result is read, because QFuture::result() blocks while no result is
    // there.
    ASSERT_TRUE(answered(answer)) << c.name;
    EXPECT_EQ(answer.result(), c.expected) << c.name;
    EXPECT_EQ(answer.resultCount(), 1) << c.name;
    // The overlay has to be gone by now, or the next case would meet the old question.
    EXPECT_EQ(shown(), nullptr) << c.name;
  }
}

TEST_F(ConfirmationDialogTest, AnswersOnlyOnceWhateverComesAfter) {
  QFuture<bool> answer = ask();
  auto* overlay = AppDialogOverlay::topmost(window);
  int finished = 0;
  QObject::connect(overlay, &AppDialogOverlay::finished, window, [&] { ++finished; });
  // The barrier counts as a no. The overlay is used again on the next line, so it must outlive its
  // own closing at least until control returns to the event loop.
  overlay->dismissByBarrier();
  overlay->dismiss(true);  // too late: the first close counted
  ASSERT_TRUE(answered(answer));
  EXPECT_FALSE(answer.result());
  // Counting the signal as well as reading the answer shows that the second close was dropped, not
  // merely overruled.
  EXPECT_EQ(finished, 1);
}

TEST_F(ConfirmationDialogTest, DestructiveQuestionIsRedWithTheWarningIcon) {
  const AppColorScheme& s = AppTheme::current().scheme;
  ask(true);
  ConfirmationDialog* d = shown();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->badge()->accent(), s.error);
  EXPECT_EQ(d->badge()->icon().codePoint, 0xe002);
  EXPECT_EQ(d->confirmButton()->variant(), AppButtonVariant::danger);
  EXPECT_EQ(d->cancelButton()->variant(), AppButtonVariant::outlined);
  // Closes the first question so that the second is the only one up when shown() looks for it.
  AppDialogOverlay::topmost(window)->dismiss();
  settle();

  ask(false);
  d = shown();
  ASSERT_NE(d, nullptr);
  // The plain question differs from the destructive one in accent, icon and confirm variant, so
  // each is read again here.
  EXPECT_EQ(d->badge()->accent(), s.primary);
  EXPECT_EQ(d->badge()->icon().codePoint, 0xe8fd);
  EXPECT_EQ(d->confirmButton()->variant(), AppButtonVariant::primary);
  EXPECT_EQ(d->confirmButton()->buttonSize(), AppButtonSize::md);
}

// A question left open across a light or dark switch paints its badge in
// the new scheme's role, as one asked after the switch does; the light
// error, though it equals the fixed overdue red, goes with its role.
TEST_F(ConfirmationDialogTest, AnOpenQuestionsBadgeFollowsASwitchOfTheLook) {
  // Both looks are built up front, so the expected colours come from fixed themes and not from
  // whichever one is current.
  const AppTheme light = AppTheme::forLocale(QLocale(QLocale::Arabic), false);
  const AppTheme dark = AppTheme::forLocale(QLocale(QLocale::Arabic), true);
  for (const bool destructive : {true, false}) {
    ThemeApplier::apply(*qApp, light);
    ask(destructive);
    ConfirmationDialog* d = shown();
    ASSERT_NE(d, nullptr);
    // The dialog stays open and the same pointer is read afterwards: its existing badge has to
    // change colour, without a new question being asked.
    ThemeApplier::apply(*qApp, dark);
    settle();
    EXPECT_EQ(d->badge()->accent(), destructive ? dark.scheme.error : dark.scheme.primary) << destructive;
    ThemeApplier::apply(*qApp, light);
    // No settle comes after the switch back, so the badge must give the new accent as soon as
    // apply returns.
    EXPECT_EQ(d->badge()->accent(), destructive ? light.scheme.error : light.scheme.primary) << destructive;
    AppDialogOverlay::topmost(window)->dismiss();
    settle();
  }
}

TEST_F(ConfirmationDialogTest, CancelStandsOnTheStartSideWithDefaultTexts) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    ask();
    ConfirmationDialog* d = shown();
    ASSERT_NE(d, nullptr);
    // The defaults follow the interface language.
    EXPECT_EQ(d->cancelButton()->label(), english ? u"Cancel"_s : u"إلغاء"_s);
    EXPECT_EQ(d->confirmButton()->label(), english ? u"Confirm"_s : u"تأكيد"_s);
    // Both positions are mapped to the window, since the buttons' own x values count only within
    // their parents.
    const int cancelX = d->cancelButton()->mapTo(window, QPoint()).x();
    const int confirmX = d->confirmButton()->mapTo(window, QPoint()).x();
    // The start side is the left in English and the right in Arabic. Cancel must therefore have
    // the smaller x when english is true and the larger one when it is false.
    EXPECT_EQ(cancelX < confirmX, english) << "cancel stands at the start side";
    EXPECT_EQ(d->cancelButton()->width(), d->confirmButton()->width());
    AppDialogOverlay::topmost(window)->dismiss();
    settle();
  }
}

TEST_F(ConfirmationDialogTest, GivenLabelsReplaceTheDefaults) {
  // The fourth argument labels the cancel button and the fifth the confirm button; swapping them
  // would put the destructive word on the way out.
  ConfirmationDialog::show(window, u"t"_s, u"m"_s, u"تراجع"_s, u"احذف"_s, true);
  settle();
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->cancelButton()->label(), u"تراجع"_s);
  EXPECT_EQ(shown()->confirmButton()->label(), u"احذف"_s);
}

class AppDialogTest : public uikit::UiKitTest {
protected:
  // Makes a button that closes the dialog around it with the given number. The dialog is looked up
  // from the button at the press, so the button can be made before the dialog exists.
  AppButton* action(const QString& label, int result) {
    auto* b = new AppButton(label, AppButtonVariant::outlined);
    b->setOnPressed([b, result] { AppDialog::closeWith(b, result); });
    return b;
  }
};

TEST_F(AppDialogTest, ThreeActionsStandLastOnTopFirstAtTheBottom) {
  auto* dialog = new AppDialog(MaterialIcons::add, AppTheme::current().scheme.primary, u"قيّم التطبيق"_s,
                               new QLabel(u"رأيك يهمنا"_s),
                               {action(u"الأول"_s, 1), action(u"الثاني"_s, 2), action(u"الثالث"_s, 3)});
  auto* overlay = AppDialog::show(window, dialog);
  QVariant result;
  QObject::connect(overlay, &AppDialogOverlay::finished, window, [&](const QVariant& r) { result = r; });
  settle();
  const auto& a = dialog->actions();
  const int y1 = a[0]->mapTo(window, QPoint()).y();
  const int y2 = a[1]->mapTo(window, QPoint()).y();
  const int y3 = a[2]->mapTo(window, QPoint()).y();
  // A larger y is lower on the screen: the action given first ends lowest and the third one on
  // top.
  EXPECT_LT(y3, y2);
  EXPECT_LT(y2, y1);
  // Neighbouring tops differ by one button's height plus a gap of 10.
  EXPECT_EQ(y1 - y2, a[0]->height() + 10);
  for (QWidget* w : a) EXPECT_EQ(w->width(), dialog->actionsBox()->width()) << "full width";
  QTest::mouseClick(a[1], Qt::LeftButton);
  // Read straight after the click without a settle, so finished must be emitted while the press is
  // handled.
  EXPECT_EQ(result.toInt(), 2);
}

TEST_F(AppDialogTest, WithoutActionsItEndsAfterItsContent) {
  auto* content = new QLabel(u"نص"_s);
  auto* dialog = new AppDialog(MaterialIcons::add, AppTheme::current().scheme.primary, u"عنوان"_s, content, {});
  AppDialog::show(window, dialog);
  settle();
  EXPECT_EQ(dialog->actionsBox(), nullptr);
  // Gives the first row below the content. Adding 1 to the card's bottom gives the first row below
  // the card, so the two subtract cleanly: 300 less 278 leaves 22.
  const int contentBottom = content->mapTo(dialog, QPoint(0, content->height())).y();
  EXPECT_EQ(dialog->cardRect().bottom() + 1 - contentBottom, 22) << "only the bottom padding below the content";
}

TEST_F(AppDialogTest, ALongMessageScrollsInsideTheCard) {
  QString longText;
  // Repeated 120 times so that the text is far taller than the window and the card has to stop at
  // its margins.
  for (int i = 0; i < 120; ++i) longText += u"سطر طويل من النص يشرح ما سيحدث. "_s;
  ConfirmationDialog::show(window, u"عنوان"_s, longText);
  settle();
  auto* dialog = qobject_cast<AppDialog*>(AppDialogOverlay::topmost(window)->content());
  ASSERT_NE(dialog, nullptr);
  // The card's rectangle is in the dialog's coordinates and is moved by the dialog's position
  // before it is compared with the window.
  const QRect card = dialog->cardRect().translated(dialog->pos());
  EXPECT_EQ(card.top(), AppDialog::kMarginV);
  EXPECT_EQ(window->height() - 1 - card.bottom(), AppDialog::kMarginV);
  // A maximum above 0 shows that the text is taller than its viewport and can be scrolled.
  EXPECT_GT(dialog->scrollArea()->verticalScrollBar()->maximum(), 0);
  EXPECT_LE(card.width(), AppDialog::kMaxCardWidth);
}

TEST_F(AppDialogTest, WithALongContentOnlyTheContentScrollsAndTheActionsStayInView) {
  // A long list (the conflict dialog's) under one, two and three actions.
  for (int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    for (int i = 0; i < 60; ++i) rows->addWidget(new QLabel(u"تعارض في الموعد رقم %1"_s.arg(i)));
    QList<QWidget*> actions;
    // Action i closes with i, so the last button's result equals the number of buttons in this
    // round.
    for (int i = 1; i <= count; ++i) actions << action(u"زر %1"_s.arg(i), i);
    auto* dialog = new AppDialog(MaterialIcons::add, AppTheme::current().scheme.primary, u"مواعيد متعارضة"_s, list,
                                 actions);
    auto* overlay = AppDialog::show(window, dialog);
    QVariant result;
    QObject::connect(overlay, &AppDialogOverlay::finished, window, [&](const QVariant& r) { result = r; });
    settle();
    EXPECT_GT(dialog->scrollArea()->verticalScrollBar()->maximum(), 0) << "the content scrolls";
    const QRect card = dialog->cardRect().translated(dialog->pos());
    EXPECT_EQ(window->height() - 1 - card.bottom(), AppDialog::kMarginV);
    for (QWidget* a : dialog->actions()) {
      // Built in window coordinates like the card, so that contains() compares like with like.
      const QRect r(a->mapTo(window, QPoint()), a->size());
      EXPECT_TRUE(card.contains(r)) << "inside the card, without scrolling";
      EXPECT_FALSE(dialog->scrollArea()->isAncestorOf(a)) << "outside the scroll";
    }
    // The + 1 and - 1 cancel out, leaving the rows between the two bottoms. The first action is
    // measured because it is the lowest when three are stacked.
    EXPECT_EQ(card.bottom() + 1 - QRect(dialog->actions().first()->mapTo(window, QPoint()),
                                        dialog->actions().first()->size()).bottom() - 1,
              22)
        << "the bottom padding below the actions";
    if (count == 1) testing::renderToPng(*window, testing::screenshotPath(u"app_dialog_long_list_ar.png"_s));
    QTest::mouseClick(dialog->actions().last(), Qt::LeftButton);
    EXPECT_EQ(result.toInt(), count);
    // Lets the closed dialog go before the next round opens its own.
    settle();
  }
}

TEST_F(AppDialogTest, CardIsAtMost440WideAndKeeps24FromNarrowEdges) {
  ConfirmationDialog::show(window, u"عنوان"_s, u"رسالة"_s);
  settle();
  auto* dialog = qobject_cast<AppDialog*>(AppDialogOverlay::topmost(window)->content());
  // The window is wide enough at first for the card to reach its full width. At 300 wide it has to
  // shrink to 300 - 2 * 24 = 252, so its left is 24 and its right 275.
  EXPECT_EQ(dialog->cardRect().width(), 440);
  window->resize(300, 500);
  settle();
  const QRect card = dialog->cardRect().translated(dialog->pos());
  EXPECT_EQ(card.left(), 24);
  EXPECT_EQ(window->width() - 1 - card.right(), 24);
}

TEST_F(AppDialogTest, EntranceFadesAndGrowsTheDialogAndItsBadge) {
  // The fade runs evenly over 180 ms, while the growth from 0.94 takes 260 ms, so the dialog is
  // fully opaque before it reaches full size.
  const EntranceSpec dialogSpec{180, QEasingCurve::Linear, 260, 0.94, QEasingCurve::OutCubic};
  EXPECT_DOUBLE_EQ(EntranceEffect::opacityAt(dialogSpec, 0), 0.0);
  EXPECT_DOUBLE_EQ(EntranceEffect::scaleAt(dialogSpec, 0), 0.94);
  EXPECT_DOUBLE_EQ(EntranceEffect::opacityAt(dialogSpec, 180), 1.0);
  EXPECT_DOUBLE_EQ(EntranceEffect::scaleAt(dialogSpec, 260), 1.0);

  // Reduced motion is already on when a test body starts, as the next test relies on, so it has to
  // be switched off for an entrance to run.
  ReduceMotion::setEnabled(false);
  ConfirmationDialog::show(window, u"عنوان"_s, u"رسالة"_s);
  auto* dialog = qobject_cast<AppDialog*>(AppDialogOverlay::topmost(window)->content());
  auto* effect = qobject_cast<EntranceEffect*>(dialog->graphicsEffect());
  ASSERT_NE(effect, nullptr);
  // Nothing has settled since the dialog was shown, so the entrance is caught under way. Waiting
  // here first would let it finish and the check would fail.
  EXPECT_LT(effect->opacity(), 1.0);
  EXPECT_LT(dialog->badge()->scale(), 1.0);
  // The effect is removed from the dialog when the entrance ends, and the badge has its own
  // growth, so both must be done before its opacity is read.
  EXPECT_TRUE(uikit::waitUntil([&] { return dialog->graphicsEffect() == nullptr && dialog->badge()->scale() == 1.0; }));
  EXPECT_DOUBLE_EQ(dialog->badge()->opacity(), 1.0);
}

TEST_F(AppDialogTest, ReduceMotionShowsTheDialogAtOnce) {
  ConfirmationDialog::show(window, u"عنوان"_s, u"رسالة"_s);
  // Handles the pending events instead of waiting for an animation, because with reduced motion
  // the dialog has to be at its final look at once.
  testing::processEvents();
  auto* dialog = qobject_cast<AppDialog*>(AppDialogOverlay::topmost(window)->content());
  EXPECT_EQ(dialog->graphicsEffect(), nullptr);
  EXPECT_DOUBLE_EQ(dialog->badge()->scale(), 1.0);
}

// The content texts' colour, set by hand from the theme, follows a language
// and theme switch while the dialog shows.
TEST_F(AppDialogTest, ContentTextsFollowALanguageAndThemeSwitchWhileShown) {
  auto* content = new QLabel(u"رأيك يهمنا"_s);
  auto* dialog = new AppDialog(MaterialIcons::add, AppTheme::current().scheme.primary, u"عنوان"_s, content,
                               {action(u"حسنًا"_s, 1)});
  AppDialog::show(window, dialog);
  settle();
  // Runs the check around each switch. The wanted colour is read from the current theme every
  // time, so a label that kept the colour it was first given would fail after a switch that
  // changes it.
  uikit::acrossLanguageAndThemeSwitches(*window, u"app_dialog_switch"_s, [&](const char* when) {
    EXPECT_EQ(content->palette().color(QPalette::WindowText), AppTheme::current().scheme.onSurfaceVariant) << when;
  });
}

}  // namespace
}  // namespace quorvi
