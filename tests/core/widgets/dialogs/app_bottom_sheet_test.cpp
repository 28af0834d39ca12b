/*
 * Checks how a bottom sheet is placed, sized, dragged, submitted and closed, then how the overlay
 * beneath it blocks the page and routes the keyboard. A sheet test shows content over the
 * fixture's window, lets it settle, sends real mouse or key events and reads the geometry or the
 * result. Closings arrive through the finished signal, which the fixture turns into a counter and
 * a last result. Events and layout need a settle before sizes are read, while several close checks
 * read the counter straight after the event.
 */
#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/transparent_scroll_area.h"

#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class AppBottomSheetTest : public uikit::UiKitTest {
protected:
  // Shows a sheet around a label at least 200 high and records its closing in the fixture. The
  // counter is not reset here, so a test that opens several sheets reads a running total. The
  // signal is connected once show has returned, and the settle lets the sheet reach its final
  // place before a test measures it.
  AppBottomSheet* open(AppBottomSheet::Options o = {}) {
    auto* content = new QLabel(u"محتوى الورقة"_s);
    content->setMinimumHeight(200);
    AppBottomSheet* sheet = AppBottomSheet::show(window, content, o);
    QObject::connect(sheet, &AppBottomSheet::finished, window, [this](const QVariant& r) {
      ++finishedCount;
      lastResult = r;
    });
    settle();
    return sheet;
  }
  // Presses near the top edge of the widget, moves by dy in one step and releases there; a
  // positive dy pulls down. The settle afterwards lets a spring back or a close run to its end.
  void drag(QWidget* w, int dy) {
    const QPoint start(w->width() / 2, 4);
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    // A move during a drag reports no button of its own but the left one as held, which is why the
    // two button arguments differ.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)), w->mapToGlobal(QPointF(start + QPoint(0, dy))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    // The last argument is a delay of 300 ms before the release, so the drag ends after a pause
    // and not as a quick flick.
    QTest::mouseRelease(w, Qt::LeftButton, {}, start + QPoint(0, dy), 300);
    settle();
  }
  // Grows by one for each finished signal; a sheet that signalled twice would show up here.
  int finishedCount = 0;
  QVariant lastResult;
};

TEST_F(AppBottomSheetTest, RisesFromTheBottomEdgeAndClosesWithAResult) {
  AppBottomSheet* sheet = open({.showDragHandle = true, .maxWidth = 640});
  const QRect g = sheet->geometry();
  // QRect::bottom() is the last row inside the rectangle, so a sheet touching the edge of a window
  // 700 high has its bottom at 699.
  EXPECT_EQ(g.bottom(), window->height() - 1);
  EXPECT_EQ(g.width(), 640);
  EXPECT_EQ(g.left(), (window->width() - 640) / 2);
  // With a handle shown, the content starts below the gap above it, the handle itself and a
  // further 8 pixels.
  EXPECT_EQ(sheet->content()->y(), AppBottomSheet::kHandleTopGap + AppBottomSheet::kHandleHeight + 8);
  // The caller passes a widget inside the sheet, not the sheet, and the value 7 must come out of
  // finished unchanged.
  AppBottomSheet::closeEnclosing(sheet->content(), 7);
  settle();
  EXPECT_EQ(finishedCount, 1);
  EXPECT_EQ(lastResult.toInt(), 7);
}

TEST_F(AppBottomSheetTest, TapOutsideEscapeAndADragDownDismiss) {
  AppBottomSheet* sheet = open();
  // The point is in the overlay's top left corner, clear of the sheet. No settle follows, so the
  // closing has to be signalled while the click is handled, and with an invalid QVariant because
  // nothing was chosen.
  QTest::mouseClick(sheet->overlay(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(finishedCount, 1);
  EXPECT_FALSE(lastResult.isValid());

  open();
  // The key goes to whatever holds the focus, so this also needs the sheet to have taken the
  // keyboard when it opened.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(finishedCount, 2);

  sheet = open();
  drag(sheet, 20);  // a short drag springs back
  EXPECT_EQ(finishedCount, 2);
  drag(sheet, sheet->height() / 2);
  EXPECT_EQ(finishedCount, 3);
}

// Each case builds the same form, focuses one widget and presses Enter once. Since the save
// handler also closes the sheet, the wanted number of saves is the wanted number of closings too.
TEST_F(AppBottomSheetTest, EnterInAFieldOfTheSheetSubmitsItWhenValid) {
  // What has the keyboard when Enter is pressed.
  enum class Focus { amount, secondLine, spinBox, choice, multiLine, movesOn, submitsItself };
  struct Case {
    const char* name;
    QString amount;
    bool secondMainAction;
    Focus focus;
    int wantedSaves;
  };
  const Case cases[] = {
      {"a valid amount submits", u"150"_s, false, Focus::amount, 1},
      {"an empty amount leaves the save disabled", QString(), false, Focus::amount, 0},
      {"two main actions: Enter cannot choose", u"150"_s, true, Focus::amount, 0},
      {"another line of a longer form submits too", u"150"_s, false, Focus::secondLine, 1},
      {"a number box submits", u"150"_s, false, Focus::spinBox, 1},
      {"a choice submits", u"150"_s, false, Focus::choice, 1},
      {"a multi-line text takes Enter for a new line", u"150"_s, false, Focus::multiLine, 0},
      {"a field whose Enter moves to the next keeps it", u"150"_s, false, Focus::movesOn, 0},
      {"a field that submits on Enter itself submits once", u"150"_s, false, Focus::submitsItself, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int saves = 0;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* field = new QLineEdit(content);
    auto* save = new AppButton(u"حفظ"_s, AppButtonVariant::primary);
    auto* cancel = new AppButton(u"إلغاء"_s, AppButtonVariant::outlined);
    cancel->setOnPressed([cancel] { AppBottomSheet::closeEnclosing(cancel); });
    // The save is enabled only while the field holds an amount.
    QObject::connect(field, &QLineEdit::textChanged, save, [&saves, save](const QString& text) {
      if (text.isEmpty()) save->setOnPressed({});
      else save->setOnPressed([&saves, save] {
        ++saves;
        AppBottomSheet::closeEnclosing(save, true);
      });
    });
    column->addWidget(field);
    auto* second = new QLineEdit(content);
    auto* spin = new QSpinBox(content);
    auto* choice = new QComboBox(content);
    choice->addItems({u"نقدًا"_s, u"تحويل"_s});
    auto* note = new QPlainTextEdit(content);
    for (QWidget* w : std::initializer_list<QWidget*>{second, spin, choice, note}) column->addWidget(w);
    // Here the field's own Enter handler moves the focus on. If the sheet submitted as well, saves
    // would be 1 instead of 0.
    if (c.focus == Focus::movesOn) QObject::connect(field, &QLineEdit::returnPressed, second, [second] { second->setFocus(); });
    // The field presses the save itself, so a sheet that also submitted on the same key would
    // count 2 saves; the case wants 1.
    if (c.focus == Focus::submitsItself) QObject::connect(field, &QLineEdit::returnPressed, save, &AppButton::click);
    column->addWidget(save);
    column->addWidget(cancel);
    // The extra button has the same primary variant as the save, which leaves no single main
    // action for Enter to stand for.
    if (c.secondMainAction) column->addWidget(new AppButton(u"حفظ وإضافة"_s, AppButtonVariant::primary));
    AppBottomSheet* sheet = AppBottomSheet::show(window, content, {});
    QObject::connect(sheet, &AppBottomSheet::finished, window, [this](const QVariant& r) {
      ++finishedCount;
      lastResult = r;
    });
    settle();
    // The amount is entered after the sheet is up, so the sheet has to judge whether the save can
    // be pressed when Enter arrives, not when it opens.
    field->setText(c.amount);
    // The casts give the branches one common type. The amount, movesOn and submitsItself cases
    // fall through to the first field.
    QWidget* focus = c.focus == Focus::secondLine ? static_cast<QWidget*>(second)
                     : c.focus == Focus::spinBox  ? static_cast<QWidget*>(spin)
                     : c.focus == Focus::choice   ? static_cast<QWidget*>(choice)
                     : c.focus == Focus::multiLine ? static_cast<QWidget*>(note)
                                                   : static_cast<QWidget*>(field);
    focus->setFocus();
    // The counter runs on across the cases, so only its growth since this point belongs to the
    // current one.
    const int finishedBefore = finishedCount;
    QTest::keyClick(focus, Qt::Key_Return);
    settle();
    EXPECT_EQ(saves, c.wantedSaves);
    EXPECT_EQ(finishedCount - finishedBefore, c.wantedSaves);
    if (c.focus == Focus::movesOn) {
      EXPECT_TRUE(second->hasFocus());
    }
    if (c.focus == Focus::multiLine) {
      EXPECT_EQ(note->toPlainText(), u"\n"_s);
    }
    // A case that saved nothing leaves its sheet open. Escape closes it so that the next case
    // starts on a bare window, which the check below confirms.
    if (finishedCount == finishedBefore) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      settle();
    }
    EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr);
  }
}

TEST_F(AppBottomSheetTest, ANonDismissibleSheetStays) {
  // Each way out that a user has is tried in turn: a tap outside, Escape and a drag by the sheet's
  // whole height. None may close it or signal a result.
  AppBottomSheet* sheet = open({.isDismissible = false});
  QTest::mouseClick(sheet->overlay(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClick(sheet->overlay(), Qt::Key_Escape);
  drag(sheet, sheet->height());
  EXPECT_EQ(finishedCount, 0);
  EXPECT_NE(AppDialogOverlay::topmost(window), nullptr);
}

TEST_F(AppBottomSheetTest, AGuardedSheetAsksItsHandlerBeforeAnyUserClose) {
  int requests = 0;
  bool allow = false;
  // Declared before the call because the handler captures it by reference. The handler runs on a
  // later user action, when the variable already holds the opened sheet.
  AppBottomSheet* sheet = nullptr;
  // With a handler set, a user's attempt to close only calls it; the sheet goes away when the
  // handler itself calls dismiss. The tap, the Escape and the drag therefore give 3 requests and
  // no closing.
  sheet = open({.onDismissRequest = [&] {
    ++requests;
    if (allow) sheet->dismiss(u"allowed"_s);
  }});
  QTest::mouseClick(sheet->overlay(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClick(sheet->overlay(), Qt::Key_Escape);
  drag(sheet, sheet->height() / 2);
  EXPECT_EQ(requests, 3);
  EXPECT_EQ(finishedCount, 0);
  EXPECT_EQ(sheet->overlay()->contentOffset(), 0) << "a held-back drag springs back";
  // A close from code is not a request.
  allow = true;
  QTest::keyClick(sheet->overlay(), Qt::Key_Escape);
  // One more than before and not two: the dismiss made inside the handler must not call the
  // handler again.
  EXPECT_EQ(requests, 4);
  EXPECT_EQ(finishedCount, 1);
  EXPECT_EQ(lastResult.toString(), u"allowed"_s);
}

TEST_F(AppBottomSheetTest, HeightIsHeldToItsShareOfTheWindow) {
  auto* tall = new QLabel(u"طويل"_s);
  tall->setMinimumHeight(2000);
  AppBottomSheet* sheet = AppBottomSheet::show(window, tall, {.maxHeightFactor = 0.8});
  settle();
  // The content asks for 2000, so the cap decides. The fraction is cut off, not rounded: 0.8 of a
  // window 733 high is 586.4, which gives 586.
  EXPECT_EQ(sheet->height(), int(window->height() * 0.8));
}

// Qt holds a scroll area's size hint to 24 lines of its font, which is far
// shorter in English than in Arabic: a sheet around a long scrolled form
// must still open at the form's height in both, under its share.
TEST_F(AppBottomSheetTest, AScrolledFormOpensAtItsWholeHeightInBothLanguages) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Arabic");
    uikit::useTheme(english, false);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // Without margins or spacing the form's height is exactly the header's 40 plus the spacer's
    // 480, so the expected sum needs no style metrics.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget;
    header->setFixedHeight(40);
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addSpacerItem(new QSpacerItem(10, 480, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    column->addWidget(header);
    column->addWidget(scroll);
    AppBottomSheet* sheet = AppBottomSheet::show(window, content, {.maxHeightFactor = 0.95});
    settle();
    EXPECT_EQ(sheet->height(), 40 + 480);
    // Closed from code so that the second language opens its sheet on a window without the first
    // one.
    sheet->dismiss();
    settle();
  }
  // Puts the Arabic look back after the loop ended in English.
  uikit::useTheme(false, false);
}

// A scroll area reads its content's size hint once: a form that grows after
// the sheet opened (a part shown, the look applied) still gets the height it
// now asks, and scrolls nothing.
TEST_F(AppBottomSheetTest, AScrolledFormThatGrowsAfterOpeningGrowsTheSheet) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QWidget;
  header->setFixedHeight(40);
  auto* body = new QWidget;
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  auto* part = new QWidget;
  part->setFixedHeight(100);
  rows->addWidget(part);
  column->addWidget(header);
  QScrollArea* scroll = transparentScrollArea(body);
  column->addWidget(scroll);
  AppBottomSheet* sheet = AppBottomSheet::show(window, content, {.maxHeightFactor = 0.95});
  settle();
  // The starting height is asserted because the growth checked below means nothing if the sheet
  // did not open at 140.
  ASSERT_EQ(sheet->height(), 40 + 100);
  auto* more = new QWidget;
  more->setFixedHeight(30);
  // Added to the layout while the sheet is showing. The body goes from 100 to 130, so the sheet
  // has to follow from 140 to 170.
  rows->addWidget(more);
  settle();
  EXPECT_EQ(sheet->height(), 40 + 130);
  // A maximum of 0 means the viewport shows the whole body, so the sheet itself grew and no part
  // is hidden behind a scroll.
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

TEST_F(AppBottomSheetTest, DragExtentsResizeTheSheetBetweenTheirSharesAndCloseBelowTheSmallest) {
  // A short content still opens at its share, not at its own height.
  AppBottomSheet* sheet = open({.showDragHandle = true, .dragExtents = AppBottomSheet::DragExtents{0.8, 0.4, 0.95}});
  const int h = window->height();
  EXPECT_DOUBLE_EQ(sheet->extent(), 0.8);
  EXPECT_EQ(sheet->height(), qRound(0.8 * h));
  EXPECT_EQ(sheet->geometry().bottom(), h - 1);

  struct Step {
    const char* name;
    int dy;
    double extent;
    int finished;
  };
  // Steps build on each other, so their order matters. With h at 800: 400 up from 0.8 would give
  // 1.3 and is held at 0.95; 400 down gives 0.45; 60 down reaches 0.4 and goes 20 pixels past it,
  // so it returns to 0.4; 266 down from there closes the sheet.
  const Step steps[] = {
      {"dragged up, held at the largest share", -h / 2, 0.95, 0},
      {"dragged down, the sheet shrinks and stays", qRound(0.5 * h), 0.45, 0},
      {"just past the smallest share it springs back", qRound(0.05 * h) + 20, 0.4, 0},
      {"far past the smallest share it closes", h / 3, 0.4, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    drag(sheet, s.dy);
    EXPECT_EQ(finishedCount, s.finished);
    // Once the closing step has finished the sheet, its extent and geometry are no longer read;
    // the 0.4 in that row is not compared.
    if (s.finished) break;
    // The drag moves by whole pixels, so the share can only be near the wanted one: at a height of
    // 800, 0.002 is 1.6 pixels.
    EXPECT_NEAR(sheet->extent(), s.extent, 0.002);
    EXPECT_NEAR(sheet->height(), s.extent * h, 1.5);
    EXPECT_EQ(sheet->geometry().bottom(), h - 1) << "sits on the bottom edge again";
  }

  // A tall content is held to the sheet's share, and the share follows the window.
  auto* tall = new QLabel(u"طويل"_s);
  tall->setMinimumHeight(2000);
  sheet = AppBottomSheet::show(window, tall, {.dragExtents = AppBottomSheet::DragExtents{0.8, 0.4, 0.95}});
  settle();
  EXPECT_EQ(sheet->height(), qRound(0.8 * h));
  window->resize(window->width(), 500);
  settle();
  // The share is kept and the pixels are worked out again: 0.8 of the new height of 500 is 400.
  EXPECT_EQ(sheet->height(), 400);
}

class AppDialogOverlayTest : public uikit::UiKitTest {};

TEST_F(AppDialogOverlayTest, BlocksThePageAndKeepsTheKeyboardInside) {
  int pagePresses = 0;
  auto* pageButton = place(new AppButton(u"صفحة"_s));
  pageButton->setOnPressed([&] { ++pagePresses; });
  // The page button holds the focus before the overlay opens, so the last check can tell whether
  // the focus came back to it.
  pageButton->setFocus();

  auto* content = new QWidget();
  auto* field = new QLineEdit(content);
  auto* ok = new AppButton(u"حسنًا"_s, AppButtonVariant::primary, AppButtonSize::md, content);
  ok->move(0, 40);
  ok->setDefault(true);
  QVariant result;
  ok->setOnPressed([ok] { AppDialogOverlay::closeEnclosing(ok, u"ok"_s); });
  content->resize(200, 100);
  content->setMinimumSize(200, 100);
  // Opened from a button deep in the page, yet the overlay has to cover the whole window, as the
  // childAt check shows.
  auto* overlay = AppDialogOverlay::open(pageButton, content);
  QObject::connect(overlay, &AppDialogOverlay::finished, window, [&](const QVariant& r) { result = r; });
  settle();
  EXPECT_EQ(QApplication::focusWidget(), ok) << "the default button takes the keyboard first";

  // A click over the page button lands on the scrim (and dismisses).
  const QPoint overButton = pageButton->mapTo(window, pageButton->rect().center());
  // Only the widget under the point is looked up. No click is sent, so the overlay is still open
  // for the Return below.
  EXPECT_EQ(window->childAt(overButton), overlay);
  // Return in a field confirms the default button.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  settle();
  EXPECT_EQ(result.toString(), u"ok"_s);
  EXPECT_EQ(pagePresses, 0);
  EXPECT_EQ(QApplication::focusWidget(), pageButton) << "focus returns to the page";
}

TEST_F(AppDialogOverlayTest, OverlaysStackAndTheTopOneTakesEscape) {
  auto* first = AppDialogOverlay::open(window, new QLabel(u"1"_s));
  auto* second = AppDialogOverlay::open(window, new QLabel(u"2"_s));
  settle();
  EXPECT_EQ(AppDialogOverlay::topmost(window), second);
  // One Escape must close the second overlay alone; a key that passed through to the first would
  // leave nothing on top.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(AppDialogOverlay::topmost(window), first);
}

}  // namespace
}  // namespace quorvi
