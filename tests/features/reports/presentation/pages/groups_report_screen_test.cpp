// The groups report page: the group figures (per currency), the two state
// holders' states, and the PDF.
#include "features/reports/presentation/pages/groups_report_screen.h"

#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/reports/presentation/widgets/common/report_collection_progress_card.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"

#include "groups_cubit_test_support.h"
#include "report_pages_fixture.h"

#include <QListView>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using G = GroupsReportScreen;

StudentGroup group(const QString& id, const QString& name) {
  StudentGroup g;
  g.id = id;
  g.name = name;
  return g;
}

// The student's id doubles as the name. The remainder is not clamped, so an overpaid line goes
// negative: 200 due and 250 paid leaves -50.
FinanceStudentRow groupsLine(const QString& student, QStringList groups, qint64 due, qint64 paid,
                       const QString& currency = u"EGP"_s) {
  FinanceStudentRow r;
  r.student.id = student;
  r.student.name = student;
  r.student.groupIds = std::move(groups);
  r.studentId = student;
  r.currency = currency;
  r.amount = due;
  r.paid = paid;
  r.remaining = due - paid;
  return r;
}

// A student in several groups counts in full in each of them, lines in another currency are summed
// apart, and a line whose group is not in the list is dropped.
TEST(GroupsReportScreenFiguresTest, LinesCountInEveryListedGroupAndOtherCurrenciesApart) {
  FinanceLoaded month;
  month.summary.baseCurrency = u"EGP"_s;
  // Group g2 gets s1 and s2 in pounds: 300 + 200 = 500 required and 100 + 250 = 350 collected. The
  // dollar line s4 stays out of those sums, and s3 belongs to no listed group, so its 999 must
  // appear nowhere.
  month.studentRows = {groupsLine(u"s1"_s, {u"g1"_s, u"g2"_s}, 300, 100), groupsLine(u"s2"_s, {u"g2"_s}, 200, 250),
                       groupsLine(u"s3"_s, {u"gone"_s}, 999, 0), groupsLine(u"s4"_s, {u"g2"_s}, 40, 10, u"USD"_s),
                       groupsLine(u"s5"_s, {u"g1"_s}, 5, 5, u"SAR"_s)};
  const auto groups = G::aggregate(month, {group(u"g1"_s, u"One"_s), group(u"g3"_s, u"Empty"_s),
                                           group(u"g2"_s, u"Two"_s)});
  ASSERT_EQ(groups.size(), 3u);
  // Required highest first; the empty group last with zeros.
  EXPECT_EQ(groups[0].group.id, u"g2"_s);
  // The count takes in the dollar line too: s1, s2 and s4. Only the money is split by currency.
  EXPECT_EQ(groups[0].lineCount, 3);
  EXPECT_EQ(groups[0].required, 500);
  EXPECT_EQ(groups[0].collected, 350);
  // The 50 that s2 overpaid offsets part of the 200 that s1 still owes, which leaves 150.
  EXPECT_EQ(groups[0].remaining, 150);
  EXPECT_EQ(groups[0].otherCurrencies, (std::vector<ReportCurrencySums>{{u"USD"_s, 40, 10, 30}}));
  EXPECT_EQ(groups[1].group.id, u"g1"_s);
  EXPECT_EQ(groups[1].required, 300);
  EXPECT_EQ(groups[1].otherCurrencies, (std::vector<ReportCurrencySums>{{u"SAR"_s, 5, 5, 0}}));
  EXPECT_EQ(groups[2].group.id, u"g3"_s);
  EXPECT_EQ(groups[2].lineCount, 0);
  // With nothing required the rate is 0 and no division by zero takes place.
  EXPECT_EQ(groups[2].rate(), 0.0);
  EXPECT_DOUBLE_EQ(groups[0].rate(), 70.0);

  // The total adds up the groups, not the students: 500 + 300 + 0 = 800. The 300 of s1 is in it
  // twice, once for each of its groups.
  const ReportPageCollection all = G::overall(groups, u"EGP"_s);
  EXPECT_EQ(all.required, 800);
  EXPECT_EQ(all.collected, 450);
  // The other currencies are merged over all groups into one entry each, here dollars from g2 and
  // riyals from g1.
  EXPECT_EQ(G::otherCurrencies(groups).size(), 2u);

  // Paying 260 of 200 gives 130%, so the rate is not capped at 100.
  FinanceLoaded over = month;
  over.studentRows = {groupsLine(u"s2"_s, {u"g2"_s}, 200, 260)};
  EXPECT_DOUBLE_EQ(G::aggregate(over, {group(u"g2"_s, u"Two"_s)})[0].rate(), 130.0);
  // Lines alone produce no groups. The result follows the list of groups that was passed in.
  EXPECT_TRUE(G::aggregate(over, {}).empty());
  EXPECT_EQ(G::overall({}, u"EGP"_s).rate, 0.0);
}

class GroupsReportScreenTest : public testing::ReportPagesFixture {
protected:
  // The groups are put into the repository here but not read yet. Each test calls loadGroups()
  // itself, so it can also look at the page before the groups arrive.
  void SetUp() override {
    ReportPagesFixture::SetUp();
    harness.repository->groups = {group(u"g1"_s, u"Group one"_s), group(u"g2"_s, u"Group two"_s)};
    groups = std::make_shared<GroupsCubit>(harness.dependencies());
  }
  // The window goes first and takes its pages with it, so no page is still listening when the
  // groups holder closes. Setting the pointer to null makes the second delete in the base class
  // harmless.
  void TearDown() override {
    delete window;
    window = nullptr;
    groups->close();
    ReportPagesFixture::TearDown();
  }
  // Must run before open(), because it sets up the finance holder that deps() points to. Ali is in
  // both groups, so his 500 due and 200 paid count twice on the page, while Badr owes 20 dollars
  // in the second group only.
  void month() {
    marchDue(u"d1"_s, u"s1"_s, 500);
    marchPayment(u"p1"_s, u"s1"_s, 200, u"d1"_s);
    marchDue(u"d2"_s, u"s2"_s, 20, u"USD"_s, u"g2"_s);
    overview({member(u"s1"_s, u"Ali"_s, {u"g1"_s, u"g2"_s}), member(u"s2"_s, u"Badr"_s, {u"g2"_s})});
  }
  G* open(bool failingWriter = false) { return place(new G(deps(failingWriter), groups)); }

  // Declared before the holder that is built from it, so it is destroyed after that holder.
  testing::GroupsCubitHarness harness;
  std::shared_ptr<GroupsCubit> groups;
};

// The same figures are followed from the cards through the list to the PDF, with dollars shown
// beside the pounds at every stage.
TEST_F(GroupsReportScreenTest, TheCardsAndEveryGroupWithDollarsApart) {
  month();
  groups->loadGroups();
  G* page = open();
  // The groups are read asynchronously, so the list is null until their state has arrived and the
  // page has rebuilt.
  ASSERT_TRUE(uikit::waitUntil([&] { return page->list() != nullptr; }));
  EXPECT_EQ(cardText(page, "groups-count"), u"2"_s);
  // Ali's 500 counts once in each of his two groups, which makes 1,000, and the 20 dollars stand
  // on a line of their own.
  EXPECT_EQ(cardText(page, "required"), u"1,000 | 20 USD"_s);
  EXPECT_EQ(cardText(page, "collected"), u"400 | 0 USD"_s);
  EXPECT_EQ(cardText(page, "remaining"), u"600 | 20 USD"_s);
  auto* collection = page->findChild<ReportCollectionProgressCard*>();
  ASSERT_NE(collection, nullptr);
  // The rate uses the base currency alone: 400 / 1,000 = 40%. The unpaid dollars don't lower it.
  EXPECT_EQ(collection->model().rateText, u"40%"_s);
  EXPECT_EQ(collection->model().requiredText, u"1,000 EGP"_s);
  const auto& shown = page->shownGroups();
  ASSERT_EQ(shown.size(), 2u);
  // Both groups require 500 pounds, so the order is a tie and the first group stays first. The
  // line count tells them apart: Ali alone, then Ali and Badr.
  EXPECT_EQ(shown[0].lineCount, 1);
  EXPECT_EQ(shown[1].group.id, u"g2"_s);
  EXPECT_EQ(shown[1].lineCount, 2);
  EXPECT_EQ(page->list()->model()->rowCount(), 2);
  // The row's content is read from the model through its accessible text, which carries the
  // group's figures in one string. The dollars are not part of it.
  EXPECT_EQ(page->list()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
            u"Group two, 2 student, 40%, Required 500 EGP, Collected 200 EGP, Remaining 300 EGP"_s);
  renderLooks(*page, u"groups_report"_s);

  exportAndWait(*page);
  EXPECT_EQ(files(), QStringList{u"groups_report.pdf"_s});
  const QString text = pdfText(u"groups_report.pdf"_s);
  EXPECT_TRUE(text.contains(u"Groups Report"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"500 EGP"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"20 USD"_s)) << text.toStdString();
  // 500 pounds and 20 dollars would make 520 if the currencies were ever mixed.
  EXPECT_FALSE(text.contains(u"520"_s)) << "dollars are never added to pounds";
  exportInBothLanguages(*page, u"groups_report.pdf"_s, u"groups_report"_s);
}

TEST_F(GroupsReportScreenTest, NoGroupsShowsNoDataAndTheGroupsErrorEndsTheSpinner) {
  month();
  harness.repository->groups = {};
  groups->loadGroups();
  G* page = open();
  ASSERT_TRUE(uikit::waitUntil([&] { return page->findChild<ReportEmptyState*>() != nullptr; }));
  EXPECT_EQ(page->findChild<ReportEmptyState*>()->messageText()->text(), u"Data not available"_s);
  EXPECT_EQ(cardText(page, "groups-count"), u"0"_s);
  // The month does have dues, yet the card reads 0 with no dollar line, because the money is
  // summed through the groups and there are none.
  EXPECT_EQ(cardText(page, "required"), u"0"_s);

  // A failed read of the groups: the error, with a retry, not a spinner.
  harness.repository->groupsFailure = DatabaseFailure(u"disk I/O error"_s);
  groups->loadGroups();
  ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<GroupsError>(groups->state()); }));
  // The holder's state changes first and the page follows through the event loop, so events are
  // handled before the widgets are looked up.
  testing::processEvents();
  EXPECT_EQ(page->findChild<AppLoadingIndicator*>(), nullptr);
  ASSERT_NE(page->findChild<AppErrorState*>(), nullptr);
  // The export is still offered and exports no groups.
  exportAndWait(*page);
  const QString text = pdfText(u"groups_report.pdf"_s);
  EXPECT_TRUE(text.contains(u"Groups Count"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"Group one"_s)) << text.toStdString();

  // Once the failure is lifted, the same open page must recover from its error and show the list
  // again.
  harness.repository->groupsFailure.reset();
  harness.repository->groups = {group(u"g1"_s, u"Group one"_s)};
  groups->loadGroups();
  ASSERT_TRUE(uikit::waitUntil([&] { return page->list() != nullptr; }));
}

// The page depends on two holders. While the groups are missing it waits, and a finance error
// takes over even though the groups never loaded.
TEST_F(GroupsReportScreenTest, WaitsForTheGroupsAndAFinanceErrorIsItsMessage) {
  month();
  G* page = open();
  // The groups are not loaded yet: the loading indicator.
  EXPECT_NE(page->findChild<AppLoadingIndicator*>(), nullptr);
  // The finance month is already loaded, so the export is offered while the groups are still being
  // waited for.
  EXPECT_NE(page->header()->exportButton(), nullptr);
  c().execute("DROP TABLE expenses");
  financeCubit->loadCurrentMonth();
  ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<FinanceError>(financeCubit->state()); }));
  testing::processEvents();
  // A finance failure is shown as plain text and not through the error widget that a failed read
  // of the groups brings up. It also removes the export button.
  EXPECT_EQ(page->findChild<AppErrorState*>(), nullptr);
  EXPECT_EQ(page->header()->exportButton(), nullptr);
  const QString message = std::get<FinanceError>(financeCubit->state()).message;
  bool shown = false;
  // The message may sit in any text of the page, so all of them are searched for an exact match.
  for (auto* t : page->findChildren<StyledText*>()) shown = shown || t->text() == message;
  EXPECT_TRUE(shown) << message.toStdString();
}

}  // namespace
}  // namespace quorvi
