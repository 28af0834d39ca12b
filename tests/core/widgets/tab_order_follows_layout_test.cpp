#include "core/widgets/tab_order_follows_layout.h"

#include "test_support.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// The names of the controls Tab visits from the window, once round.
QStringList tabChain(QWidget* window) {
  QWidget* first = window;
  QStringList names;
  QWidget* at = first;
  do {
    if ((at->focusPolicy() & Qt::TabFocus) && !at->objectName().isEmpty() && !qobject_cast<QScrollArea*>(at))
      names << at->objectName();
    at = at->nextInFocusChain();
  } while (at && at != first && names.size() < 50);
  return names;
}

QPushButton* button(const QString& name, QWidget* parent) {
  auto* b = new QPushButton(name, parent);
  b->setObjectName(name);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

class TabOrderFollowsLayoutTest : public ::testing::Test {};

// A page that makes its action bar first, then its content in a scroll
// area, and a list it fills after it is shown: Tab reads the content top to
// bottom and reaches the bar last.
TEST_F(TabOrderFollowsLayoutTest, TheActionBarMadeFirstComesAfterTheContent) {
  // In a window beside a sidebar, as a routed page is.
  QWidget window;
  auto* shell = new QHBoxLayout(&window);
  shell->addWidget(button(u"sidebar"_s, &window));
  auto& page = *new QWidget(&window);
  shell->addWidget(&page);
  auto* bar = button(u"save"_s, &page);
  auto* scroll = new QScrollArea(&page);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* name = new QLineEdit(content);
  name->setObjectName(u"name"_s);
  auto* list = new QListView(content);
  list->setObjectName(u"list"_s);
  column->addWidget(name);
  column->addWidget(list);
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  auto* layout = new QVBoxLayout(&page);
  layout->addWidget(scroll);
  layout->addWidget(bar);
  TabOrderFollowsLayout::attach(&page);
  window.show();
  const QStringList first{u"sidebar"_s, u"name"_s, u"list"_s, u"save"_s};
  EXPECT_TRUE(QTest::qWaitFor([&] { return tabChain(&window) == first; }, 5000))
      << tabChain(&window).join(u',').toStdString();

  // Filled later: a row above the list takes its place in the order.
  auto* late = new QLineEdit(content);
  late->setObjectName(u"late"_s);
  column->insertWidget(1, late);
  const QStringList later{u"sidebar"_s, u"name"_s, u"late"_s, u"list"_s, u"save"_s};
  EXPECT_TRUE(QTest::qWaitFor([&] { return tabChain(&window) == later; }, 5000))
      << tabChain(&window).join(u',').toStdString();
}

// A row reads from its first item, which stands at the reading start in
// either direction: a side column put first is read first, its own controls
// top to bottom, and a compound control counts once.
TEST_F(TabOrderFollowsLayoutTest, ARowIsReadFromItsFirstItemInEitherDirection) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QWidget page;
    page.setLayoutDirection(direction);
    auto* main = new QWidget(&page);
    auto* mainColumn = new QVBoxLayout(main);
    auto* side = new QWidget(&page);
    auto* sideColumn = new QVBoxLayout(side);
    // Made in the opposite order to the one they are laid out in.
    mainColumn->addWidget(button(u"main-1"_s, main));
    mainColumn->addWidget(button(u"main-2"_s, main));
    auto* sideLater = button(u"side-2"_s, side);
    auto* sideFirst = button(u"side-1"_s, side);
    sideColumn->addWidget(sideFirst);
    sideColumn->addWidget(sideLater);
    auto* row = new QHBoxLayout(&page);
    row->addWidget(side);
    row->addWidget(main);
    // Outside any layout: comes last.
    auto* floating = button(u"floating"_s, &page);
    floating->move(10, 10);
    orderTabsByLayout(&page);
    EXPECT_EQ(tabChain(&page), (QStringList{u"side-1"_s, u"side-2"_s, u"main-1"_s, u"main-2"_s, u"floating"_s}))
        << int(direction);
    EXPECT_EQ(tabStopsInLayoutOrder(&page).size(), 5);
  }
}

}  // namespace
}  // namespace quorvi
