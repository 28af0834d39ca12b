// The room at the foot of a scrolled column comes only while the column
// reaches down to the floating button over it (past the viewport without
// one), and comes or goes as the column grows or shrinks.
#include "core/widgets/scroll_foot_room.h"

#include "test_support.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

constexpr int kRow = 50;
constexpr int kRoom = 120;

// A 400 x 300 page that scrolls a column of rows, with its add button
// floating over the foot (its top 220 px down) when `button`.
struct Page {
  QWidget page;
  QScrollArea* area = nullptr;
  QVBoxLayout* column = nullptr;
  QPushButton* add = nullptr;

  explicit Page(bool button) {
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(400, 300);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    area = new QScrollArea(&page);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    layout->addWidget(area);
    auto* content = new QWidget;
    column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    area->setWidget(content);
    add = new QPushButton(u"Add"_s, &page);
    add->setGeometry(320, 220, 60, 60);
    add->setVisible(button);
    keepScrollFootRoom(*area, *column, kRoom, add);
    page.show();
  }

  void rows(int count) {
    for (int i = 0; i < count; ++i) {
      auto* row = new QWidget(area->widget());
      row->setFixedHeight(kRow);
      column->insertWidget(0, row);
    }
    testing::processEvents();
  }

  [[nodiscard]] int range() const { return area->verticalScrollBar()->maximum(); }
};

TEST(ScrollFootRoomTest, TheRoomComesOnlyWhereTheColumnReachesTheButtonOrThePortsFoot) {
  const struct {
    const char* name;
    bool button;
    int rows;
    int range;
  } cases[] = {
      {"rows that end above the button", true, 4, 0},
      {"rows that reach under the button and fit the viewport", true, 5, 5 * kRow + kRoom - 300},
      {"rows past the viewport", true, 8, 8 * kRow + kRoom - 300},
      {"no button, rows that fit the viewport", false, 6, 0},
      {"no button, rows past the viewport", false, 7, 7 * kRow + kRoom - 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Page page(c.button);
    page.rows(c.rows);
    EXPECT_EQ(page.range(), c.range);
  }
}

TEST(ScrollFootRoomTest, TheRoomFollowsTheColumnAndTheButton) {
  Page page(true);
  page.rows(4);
  EXPECT_EQ(page.range(), 0);
  page.rows(1);
  EXPECT_EQ(page.range(), 5 * kRow + kRoom - 300) << "a row that reaches under the button brings the room";
  page.add->hide();
  testing::processEvents();
  EXPECT_EQ(page.range(), 0) << "without the button the rows fit";
  page.add->show();
  page.page.resize(400, 500);
  page.add->move(320, 420);  // the page keeps it in its corner
  testing::processEvents();
  EXPECT_EQ(page.range(), 0) << "on a taller page the rows end above the button again";
}

}  // namespace
}  // namespace quorvi
