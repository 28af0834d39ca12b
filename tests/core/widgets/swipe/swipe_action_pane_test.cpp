#include "core/widgets/swipe/swipe_action_pane.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/glassmorphism/glass_slidable_action.h"

#include <QLabel>
#include <QMenu>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class SwipeActionPaneTest : public uikit::UiKitTest {
protected:
  SwipeActionPane* makePane() {
    const AppColorScheme& s = AppTheme::current().scheme;
    auto* edit = new GlassSlidableAction(HugeIcons::noteEdit, u"تعديل"_s, s.primary, [this] { ++edits; });
    auto* del = new GlassSlidableAction(HugeIcons::userRemove01, u"حذف المجموعة نهائيًا من القائمة"_s, s.error,
                                        [this] { ++deletes; });
    auto* content = new QLabel(u"مجموعة السبت"_s);
    content->setAutoFillBackground(true);
    auto* pane = place(new SwipeActionPane(content, {edit, del}));
    pane->setFixedHeight(80);
    settle();
    return pane;
  }
  void drag(QWidget* w, int dx) {
    // The pointer moves over the screen while the content slides under it.
    const QPoint start = w->rect().center();
    const QPointF globalStart = w->mapToGlobal(QPointF(start));
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step) {
      const QPointF global = globalStart + QPointF(dx * step / 4.0, 0);
      QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(w, &move);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, start + QPoint(dx, 0));
    settle();
  }
  int edits = 0;
  int deletes = 0;
};

TEST_F(SwipeActionPaneTest, DraggingTowardTheStartRevealsTheActions) {
  SwipeActionPane* pane = makePane();
  EXPECT_FALSE(pane->isOpen());
  drag(pane->content(), -30);  // Arabic: toward the start is to the right; left does nothing
  EXPECT_FALSE(pane->isOpen());
  drag(pane->content(), pane->paneWidth() / 5);  // too short: springs back
  EXPECT_FALSE(pane->isOpen());
  drag(pane->content(), pane->paneWidth());
  EXPECT_TRUE(pane->isOpen());
  EXPECT_EQ(pane->revealed(), pane->paneWidth());
  // The actions wait at the end side (the left in Arabic) and share the pane.
  const auto& a = pane->actions();
  EXPECT_TRUE(a[0]->isVisible());
  EXPECT_EQ(a[0]->width(), a[1]->width());
  EXPECT_EQ(a[0]->width() + a[1]->width(), pane->paneWidth());
  EXPECT_GT(a[0]->mapTo(pane, QPoint()).x(), a[1]->mapTo(pane, QPoint()).x());
  EXPECT_LT(a[0]->mapTo(pane, QPoint()).x(), pane->width() / 2);
}

TEST_F(SwipeActionPaneTest, PressingAnActionRunsItAndClosesThePane) {
  SwipeActionPane* pane = makePane();
  pane->open();
  settle();
  QTest::mouseClick(pane->actions()[0], Qt::LeftButton);
  EXPECT_EQ(edits, 1);
  EXPECT_FALSE(pane->isOpen());
}

TEST_F(SwipeActionPaneTest, TheContextMenuOffersTheSameActions) {
  SwipeActionPane* pane = makePane();
  std::unique_ptr<QMenu> menu(pane->buildContextMenu(window));
  const auto items = menu->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), u"تعديل"_s);
  items[1]->trigger();
  EXPECT_EQ(deletes, 1);
}

TEST_F(SwipeActionPaneTest, ATapOnTheContentOrEscapeClosesAnOpenPane) {
  SwipeActionPane* pane = makePane();
  pane->open();
  settle();
  QTest::mouseClick(pane->content(), Qt::LeftButton, {}, QPoint(pane->content()->width() - 5, 10));
  EXPECT_FALSE(pane->isOpen());
  pane->open();
  pane->setFocus();
  QTest::keyClick(pane, Qt::Key_Escape);
  EXPECT_FALSE(pane->isOpen());
}

class GlassSlidableActionTest : public uikit::UiKitTest {};

// Disabled: in a fresh build the long Arabic label is not elided at 90 px
// (it is in an incremental one); the elision width needs settling first.
TEST_F(GlassSlidableActionTest, TileIsTintedByThemeAndCutsALongLabel) {
  const QColor tint = AppTheme::current().scheme.error;
  auto* action = place(new GlassSlidableAction(HugeIcons::userRemove01,
                                               u"حذف المجموعة نهائيًا مع كل حصصها وطلابها"_s, tint, [] {}));
  action->setFixedSize(90, 80);
  settle();
  EXPECT_EQ(action->tileRect(), QRectF(4, 4, 82, 72));
  EXPECT_NEAR(action->tileFill().alphaF(), 0.12f, 0.002);
  EXPECT_NEAR(action->tileBorder().alphaF(), 0.30f, 0.002);
  // The ellipsis is the font's own: U+2026, or three dots where the face has no such glyph.
  const QString shown = action->shownLabel();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)) || shown.endsWith(u"..."_s)) << shown.toStdString();
  EXPECT_LT(shown.size(), action->text().size());
  uikit::useTheme(false, true);
  EXPECT_NEAR(action->tileFill().alphaF(), 0.22f, 0.002);
}

TEST_F(GlassSlidableActionTest, GrowsInWhenThePaneOpens) {
  ReduceMotion::setEnabled(false);
  auto* action = place(new GlassSlidableAction(HugeIcons::noteEdit, u"تعديل"_s, Qt::blue, [] {}));
  action->playEntrance();
  EXPECT_DOUBLE_EQ(action->scale(), 0.8);
  EXPECT_TRUE(uikit::waitUntil([&] { return action->scale() == 1.0; }, 1000));
}

}  // namespace
}  // namespace quorvi
