/*
 * Opens the additional dues workspace on dues built in memory and checks its totals, list, search,
 * payment guard and scrolling. Every workspace goes through open(), which waits for the load to
 * end, so a test can read mode() and the child widgets straight away. Widgets are found by object
 * names that end in a currency or a due's id. Tests that open more than one workspace delete the
 * old one first, so that a single one sits in the shared window.
 */
#include "features/finance/presentation/widgets/additional_dues_workspace/additional_dues_workspace.h"

#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/finance/presentation/widgets/common/money_text.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace quorvi {
namespace {

// Keeps the due and its balance consistent: both carry the same obligation id (a1 gives a1-due),
// and what is left is derived, so 300 with 150 paid leaves 150.
StudentAdditionalDueView additionalDue(const QString& id, const QString& student, const QString& name,
                                       const QString& currency, qint64 amount, qint64 paid) {
  StudentAdditionalDueView v;
  v.assignment.id = id;
  v.assignment.studentId = student;
  v.assignment.issue.nameSnapshot = name;
  v.assignment.obligation.id = id + QStringLiteral("-due");
  v.assignment.obligation.currency = currency;
  v.assignment.obligation.originalAmount = amount;
  v.balance = {v.assignment.obligation.id, amount, paid, amount - paid};
  return v;
}

class AdditionalDuesWorkspaceTest : public uikit::UiKitTest {
protected:
  AdditionalDuesWorkspace* open(std::vector<StudentAdditionalDueView> items, AdditionalDuesWorkspace::Actions actions = {}) {
    // The loader holds its own copy of the items, so it stays valid after open() returns.
    auto* w = place(new AdditionalDuesWorkspace([items] { return Result<std::vector<StudentAdditionalDueView>>(items); },
                                                nullptr, std::move(actions)));
    // Loading ends asynchronously; reading the widget before this would see the loading state. The
    // settle afterwards lets the new content take its place.
    uikit::waitUntil([&] { return w->mode() != u"loading"; });
    settle();
    return w;
  }
  // One part-paid due, one unpaid in another currency and one fully paid, so totals and list have
  // to treat them differently.
  std::vector<StudentAdditionalDueView> sample() {
    return {additionalDue("a1", "s1", "Books", "EGP", 300, 150), additionalDue("a2", "s2", "Trip", "USD", 40, 0),
            additionalDue("a3", "s3", "Books", "EGP", 200, 200)};
  }
};

TEST_F(AdditionalDuesWorkspaceTest, TheHeaderGivesOneFigurePerCurrency) {
  const auto sums = AdditionalDuesWorkspace::totals(sample());
  // The figures are left, original and paid. For EGP that is 150 + 0 = 150, 300 + 200 = 500 and
  // 150 + 200 = 350: the settled due a3 still counts here, though the list leaves it out.
  EXPECT_EQ(sums, (std::vector<AdditionalDuesTotals>{{"EGP", 150, 500, 350}, {"USD", 40, 40, 0}}));
  auto* w = open(sample());
  EXPECT_NE(w->findChild<MoneyText*>("additional-dues-owed-EGP"), nullptr);
  EXPECT_NE(w->findChild<MoneyText*>("additional-dues-owed-USD"), nullptr);
  EXPECT_EQ(w->findChild<MoneyText*>("additional-dues-owed-USD")->amount(), 40);
}

TEST_F(AdditionalDuesWorkspaceTest, OnlyDuesLeftToPayAreListedAndTheSearchNarrowsThem) {
  auto* w = open(sample());
  EXPECT_EQ(w->mode(), u"list");
  ASSERT_EQ(w->shownItems().size(), 2u);  // the paid one is left out
  // Upper case still finds Trip. Nothing waits between typing and reading, so the filter has to
  // apply at once.
  w->searchField()->setText("TRIP");
  ASSERT_EQ(w->shownItems().size(), 1u);
  EXPECT_EQ(w->shownItems()[0].assignment.id, "a2");
  w->searchField()->setText("nothing");
  // The same mode stands for no dues at all and for a search without matches.
  EXPECT_EQ(w->mode(), u"empty");
  // The header keeps the totals of all dues.
  EXPECT_EQ(w->findChild<MoneyText*>("additional-dues-owed-EGP")->amount(), 150);
}

TEST_F(AdditionalDuesWorkspaceTest, NoDuesShowZeroInEgpAndPayingForAnUnknownStudentDoesNothing) {
  auto* w = open({});
  EXPECT_EQ(w->mode(), u"empty");
  EXPECT_EQ(w->findChild<MoneyText*>("additional-dues-owed-EGP")->amount(), 0);
  EXPECT_EQ(w->findChild<QLabel*>("additional-dues-mini-EGP"), nullptr);
  delete w;
  int paid = 0;
  AdditionalDuesWorkspace::Actions actions;
  // Counts the calls and answers with a finished future, so a payment that did get through would
  // show at once.
  actions.pay = [&](QWidget*, std::vector<QuickPaymentDraft>) {
    ++paid;
    return QtFuture::makeReadyFuture(true);
  };
  auto* unknown = open(sample(), actions);
  // No names are given to the workspace, so the id comes back as the name.
  EXPECT_EQ(unknown->studentName("s1"), "s1");
  // This due still has 150 left, so it is the unknown student, not a settled balance, that keeps
  // the handler from being called.
  unknown->payDue(sample()[0]);
  EXPECT_EQ(paid, 0);
}

// With the little height the tab gets at 1280 x 720, under the dues page's
// summary and tabs, the header, the search and the dues scroll as one
// column (no list pressed below a row), and the dues end with room for the
// screen's floating entry button.
TEST_F(AdditionalDuesWorkspaceTest, TheTabScrollsAsOneColumnEndingWithRoomForTheEntryButton) {
  window->resize(1028, 320);
  // Without margins the workspace gets the full 1028 x 320 of the window.
  layout->setContentsMargins(0, 0, 0, 0);
  std::vector<StudentAdditionalDueView> dues;
  for (int i = 1; i <= 4; ++i)
    dues.push_back(additionalDue(QStringLiteral("a%1").arg(i), QStringLiteral("s%1").arg(i), "Books", "EGP", 300, 0));
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    auto* w = open(dues);
    QWidget* first = w->findChild<QWidget*>("additional-due-a1");
    QWidget* last = w->findChild<QWidget*>("additional-due-a4");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    QScrollArea* column = nullptr;
    // Climbs from the first due to the nearest scroll area around it; the search field must lie in
    // that same area, otherwise the two would scroll apart.
    for (QWidget* p = first->parentWidget(); p && !column; p = p->parentWidget()) column = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->widget()->isAncestorOf(w->searchField()));
    EXPECT_GE(column->viewport()->height(), first->height());
    column->verticalScrollBar()->setValue(column->verticalScrollBar()->maximum());
    settle();
    // The position is taken after scrolling to the maximum and settling, in viewport coordinates,
    // so it tells where the last due really ends on screen.
    const QRect end(last->mapTo(column->viewport(), QPoint()), last->size());
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1. A due at y
    // 100 with height 80 has bottom 179 and ends at 180; in a viewport 320 high that leaves 140,
    // enough for the 120 asked.
    EXPECT_GE(column->viewport()->height() - (end.bottom() + 1), 120);
    ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("additional_dues_scrolled_%1.png")
                                                                          .arg(english ? "en" : "ar"))));
    delete w;
  }
}

// Writes one picture for each language and brightness, such as additional_dues_ar_light.png. Only
// the rendering itself is asserted; how it looks is left to the eye.
TEST_F(AdditionalDuesWorkspaceTest, LooksInBothLanguages) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      auto* w = open(sample());
      const QString name = QStringLiteral("additional_dues_%1_%2.png").arg(english ? "en" : "ar", dark ? "dark" : "light");
      ASSERT_TRUE(testing::renderToPng(*w, testing::screenshotPath(name), QSize(520, 480)));
      delete w;
    }
  }
}

}  // namespace
}  // namespace quorvi
