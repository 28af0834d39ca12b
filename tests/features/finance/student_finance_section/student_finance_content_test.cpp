/*
 * Checks how buildStudentFinanceContent merges the tuition snapshot, session cycles, additional
 * dues and payments into one model. A test builds a loaded state through the fixture, adds cycles,
 * credit or payments where it needs them, then reads the model's items, open items and
 * per-currency figures. The banner case is worked out separately, from the primary figures,
 * whether there are items and whether the month is the current one. No widget or database takes
 * part, and the day comes from the fixture, so the expected sums are plain arithmetic over the
 * specs.
 */
#include "features/finance/presentation/widgets/student_finance_section/student_finance_content_model.h"

#include "student_finance_content_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

using testing::sectionAdditionalDues;
using testing::SectionDueSpec;
using testing::sectionInput;
using testing::sectionLoaded;

// Keeps the model's order, so a comparison checks the sequence of the items as well as which ones
// are there.
std::vector<QString> itemIds(const std::vector<FinanceDetailItem>& items) {
  std::vector<QString> ids;
  for (const auto& item : items) ids.push_back(item.obligation.id);
  return ids;
}

// No month stands for all months. The remaining amount is stated beside the banner case so that a
// row cannot pass with the right case over a wrong sum.
struct BannerRow {
  const char* name;
  std::vector<SectionDueSpec> dues;
  std::optional<int> month;
  qint64 credit;
  StudentFinanceBannerCase expected;
  qint64 remaining;
};

TEST(StudentFinanceContentTest, BannerCaseFollowsItemsRemainingAndMonth) {
  // Today is in May, so the same 300 remaining is currentlyOwed for month 5 and plain remaining
  // for month 4. Nothing remaining is not enough for paidInFull: 500 paid of 500 gets it, an
  // exempt due of 0 does not and falls in with the owed cases. Without items the case is noDues,
  // whether or not there is a credit of 150.
  const std::vector<BannerRow> rows = {
      {"all months",
       {{.id = "d1", .amount = 500, .paid = 200}},
       std::nullopt,
       0,
       StudentFinanceBannerCase::remaining,
       300},
      {"current month", {{.id = "d1", .amount = 500, .paid = 200}}, 5, 0, StudentFinanceBannerCase::currentlyOwed, 300},
      {"other month",
       {{.id = "d1", .amount = 500, .paid = 200, .month = 4}},
       4,
       0,
       StudentFinanceBannerCase::remaining,
       300},
      {"paid in full", {{.id = "d1", .amount = 500, .paid = 500}}, 5, 0, StudentFinanceBannerCase::paidInFull, 0},
      {"exempt only, current", {{.id = "d1", .amount = 0}}, 5, 0, StudentFinanceBannerCase::currentlyOwed, 0},
      {"exempt only, other", {{.id = "d1", .amount = 0, .month = 4}}, 4, 0, StudentFinanceBannerCase::remaining, 0},
      {"no items, credit", {}, 5, 150, StudentFinanceBannerCase::noDues, 0},
      {"no items", {}, 5, 0, StudentFinanceBannerCase::noDues, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto model = buildStudentFinanceContent(sectionInput(sectionLoaded(row.dues, row.month, row.credit)));
    // The rows without dues expect one figure too, in the currency of the input.
    ASSERT_EQ(model.figures.size(), 1U);
    EXPECT_EQ(studentFinanceBannerCase(model.primary(), !model.items.empty(), model.isCurrentMonth), row.expected);
    EXPECT_EQ(model.primary().remaining, row.remaining);
    EXPECT_EQ(model.primary().credit, row.credit);
    EXPECT_EQ(model.primary().currency, QStringLiteral("EGP"));
  }
}

TEST(StudentFinanceContentTest, EarlierMonthsPartOnlyInTheCurrentMonth) {
  // April leaves 300 and May leaves 500 - 100 = 400, so the May view expects 700 remaining, of
  // which 300 comes from earlier months.
  const std::vector<SectionDueSpec> dues = {{.id = "april", .amount = 300, .month = 4},
                                            {.id = "may", .amount = 500, .paid = 100}};
  const auto current = buildStudentFinanceContent(sectionInput(sectionLoaded(dues, 5)));
  EXPECT_TRUE(current.isCurrentMonth);
  EXPECT_EQ(current.primary().earlierMonthsRemaining, 300);
  EXPECT_EQ(current.primary().remaining, 700);
  // The same dues over all months: no month is current, so there is no earlier part to single out
  // and it must be 0.
  const auto allMonths = buildStudentFinanceContent(sectionInput(sectionLoaded(dues, std::nullopt)));
  EXPECT_FALSE(allMonths.isCurrentMonth);
  EXPECT_EQ(allMonths.primary().earlierMonthsRemaining, 0);
}

TEST(StudentFinanceContentTest, HistoricalArrearsStandApartFromTheTotals) {
  auto loaded = sectionLoaded({{.id = "may", .amount = 500}}, 5);
  SessionCycleSummary old{.id = "c1",
                          .studentId = testing::kSectionStudent,
                          .sourceId = "group:g1",
                          .cycleIndex = 1,
                          .adjustedAmount = 400,
                          .currency = "EGP",
                          .remainingAmount = 300,
                          .outstandingAmount = 300};
  // The copy keeps the student and the source, so this is the next cycle of the same group. It
  // owes nothing, which leaves the ended cycle as the one source of the 300.
  SessionCycleSummary current = old;
  current.id = "c2";
  current.cycleIndex = 2;
  current.isCurrent = true;
  current.remainingAmount = 0;
  current.outstandingAmount = 0;
  loaded.cycleHistory = {old, current};
  const auto model = buildStudentFinanceContent(sectionInput(loaded));
  // The arrears are reported beside the totals and not inside them: adding them in would make the
  // remaining 800 instead of the 500 of May's tuition.
  EXPECT_EQ(model.primary().historicalArrears, 300);
  EXPECT_EQ(model.primary().totalDue, 500);
  EXPECT_EQ(model.primary().remaining, 500);
}

// A cycle of 600 EGP on the private source, due on the 10th of dueMonth. Paid must not exceed 600,
// or the remaining amount turns negative.
SessionCycleSummary sectionCycle(const char* id, int dueMonth, qint64 paid,
                                 SessionCycleCollectionTiming timing = SessionCycleCollectionTiming::before) {
  SessionCycleSummary c;
  c.id = QString::fromLatin1(id);
  c.studentId = testing::kSectionStudent;
  c.sourceId = u"private:"_s + testing::kSectionStudent;
  c.cycleIndex = 1;
  c.collectionTiming = timing;
  // The timing picks the billing mode: collected before means a prepaid package, collected after a
  // postpaid cycle.
  c.billingMode = timing == SessionCycleCollectionTiming::before ? BillingMode::prepaidSessionPackage
                                                                  : BillingMode::postpaidSessionCycle;
  c.unitCount = 8;
  c.originalAmount = c.adjustedAmount = 600;
  c.currency = u"EGP"_s;
  c.paidAmount = paid;
  c.remainingAmount = c.outstandingAmount = 600 - paid;
  // There is no partial value in use here: 200 paid of 600 is still unpaid. A partial status in
  // the model therefore has to come from the amounts.
  c.settlement = paid >= 600 ? SessionCycleSettlement::paid : SessionCycleSettlement::unpaid;
  c.startedAt = c.becameDueAt = QDateTime(QDate(2026, dueMonth, 10), QTime(9, 0));
  c.isCurrent = true;
  return c;
}

// A session-cycle due that the month's tuition read leaves out (a prepaid
// package) is still a due of the month: the statement, the totals and the
// banner read it, in either scope.
TEST(StudentFinanceContentTest, ASessionCycleDueIsADueOfItsMonth) {
  // The cycles go into the cycle history and the dues into the tuition snapshot, so a row can
  // offer a due through either read or through both.
  struct CycleRow {
    const char* name;
    std::vector<SessionCycleSummary> cycles;
    std::vector<SectionDueSpec> dues;
    std::vector<QString> items;
    qint64 totalDue;
    qint64 remaining;
    StudentFinanceBannerCase banner;
  };
  // A postpaid cycle still under way: 600 remaining but 0 outstanding, with an upcoming lifecycle.
  // Its row expects no item, so remainingAmount alone must not make a due.
  SessionCycleSummary running = sectionCycle("c-run", 5, 0, SessionCycleCollectionTiming::after);
  running.lifecycle = BillingObligationLifecycle::upcoming;
  running.remainingAmount = 600;
  running.outstandingAmount = 0;
  // Owes 600 in May like a private package and differs by its group source and id, so its row
  // tests the scope and nothing else.
  SessionCycleSummary group = sectionCycle("c-group", 5, 0);
  group.sourceId = u"group:g1"_s;
  group.groupId = u"g1"_s;
  // An earlier package is carried into May while it is owed: 100 paid of 600 counts 600 due and
  // 500 remaining, but once 600 is paid it is not listed at all. The due named may arrives through
  // both reads under one id and must count 600, not 1200.
  const std::vector<CycleRow> rows = {
      {"a package of the month, partly paid", {sectionCycle("c1", 5, 200)}, {}, {u"c1"_s}, 600, 400,
       StudentFinanceBannerCase::currentlyOwed},
      {"a package paid in full", {sectionCycle("c1", 5, 600)}, {}, {u"c1"_s}, 600, 0,
       StudentFinanceBannerCase::paidInFull},
      {"an earlier package still owed", {sectionCycle("c1", 4, 100)}, {}, {u"c1"_s}, 600, 500,
       StudentFinanceBannerCase::currentlyOwed},
      {"an earlier package paid", {sectionCycle("c1", 4, 600)}, {}, {}, 0, 0, StudentFinanceBannerCase::noDues},
      {"a due read with the tuition is not counted twice",
       {sectionCycle("may", 5, 0, SessionCycleCollectionTiming::after)}, {{.id = "may", .amount = 600}},
       {u"may"_s}, 600, 600, StudentFinanceBannerCase::currentlyOwed},
      {"a running cycle owes nothing yet", {running}, {}, {}, 0, 0, StudentFinanceBannerCase::noDues},
      {"a group's cycle stays out of the private scope", {group}, {}, {}, 0, 0, StudentFinanceBannerCase::noDues},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto loaded = sectionLoaded(row.dues, 5);
    // Set after sectionLoaded, whose totals therefore know nothing of the cycles. The figures
    // expected below have to be worked out by the model.
    loaded.cycleHistory = row.cycles;
    const auto model =
        buildStudentFinanceContent(sectionInput(loaded, std::nullopt, StudentFinanceScope::privateLessons));
    EXPECT_EQ(itemIds(model.items), row.items);
    EXPECT_EQ(model.primary().totalDue, row.totalDue);
    EXPECT_EQ(model.primary().remaining, row.remaining);
    EXPECT_EQ(studentFinanceBannerCase(model.primary(), !model.items.empty(), model.isCurrentMonth), row.banner);
  }
  // The package is shown as one, and it is paid through its cycle card, not
  // settled or paid from the statement's sheet.
  auto loaded = sectionLoaded({}, 5);
  loaded.cycleHistory = {sectionCycle("c1", 5, 200)};
  const auto model = buildStudentFinanceContent(sectionInput(loaded));
  ASSERT_EQ(model.items.size(), 1U);
  EXPECT_EQ(model.items[0].obligation.description, obligation_description_key::sessionPackage);
  EXPECT_EQ(model.items[0].obligation.sourceType, BillingSourceType::package);
  EXPECT_EQ(model.items[0].balance.remaining, 400);
  // 200 paid of 600 reads as partial although the cycle's own settlement says unpaid.
  EXPECT_EQ(model.items[0].balance.status, PaymentStatus::partial);
  // The item owes 400 and is still not an open item, so canSettle must follow the open items and
  // not the remaining amount.
  EXPECT_TRUE(model.openItems.empty());
  EXPECT_FALSE(model.canSettle());
}

TEST(StudentFinanceContentTest, AdditionalDuesOfTheMonthJoinStatementAndTotals) {
  const auto loaded = sectionLoaded({{.id = "april", .amount = 300, .month = 4}, {.id = "may", .amount = 500}}, 5);
  const auto additional =
      sectionAdditionalDues({{.id = "book", .amount = 80, .paid = 30}, {.id = "old-trip", .amount = 200, .month = 4}});
  const auto model = buildStudentFinanceContent(sectionInput(loaded, additional));
  // The earlier tuition due is projected into the month; the earlier
  // additional due is not.
  EXPECT_EQ(itemIds(model.items), (std::vector<QString>{"april", "may", "book"}));
  // 300 for April, 500 for May and 80 for the book give 880. The old trip's 200 would raise it to
  // 1080 if it were carried over like tuition.
  EXPECT_EQ(model.primary().totalDue, 880);
  EXPECT_EQ(model.primary().totalPaid, 30);
  EXPECT_EQ(model.primary().remaining, 850);
  // The history still names every additional due in scope.
  EXPECT_TRUE(model.duesById.contains("old-trip"));

  const auto allMonths = buildStudentFinanceContent(sectionInput(sectionLoaded({}, std::nullopt), additional));
  // Without a month both additional dues are listed, April's included, in the order they were
  // given.
  EXPECT_EQ(itemIds(allMonths.items), (std::vector<QString>{"book", "old-trip"}));
}

TEST(StudentFinanceContentTest, PrivateScopeLeavesOutAGroupsAdditionalDue) {
  const auto loaded =
      sectionLoaded({{.id = "private", .amount = 500}, {.id = "group", .amount = 400, .groupId = "g1"}}, 5);
  auto additional =
      sectionAdditionalDues({{.id = "book", .amount = 80}, {.id = "trip", .amount = 200, .groupId = "g1"}});
  // Each allocation ties a payment to the additional due it paid, one inside the private scope and
  // one outside it.
  additional.allocations = {{.id = "a1", .paymentId = "p-trip", .obligationId = "trip", .amount = 200},
                            {.id = "a2", .paymentId = "p-book", .obligationId = "book", .amount = 80}};
  auto input = sectionInput(loaded, additional, StudentFinanceScope::privateLessons);
  Payment tripPayment;
  tripPayment.id = "p-trip";
  tripPayment.groupId = "g1";
  Payment bookPayment;
  bookPayment.id = "p-book";
  // Assigned after sectionInput, which leaves the payments empty.
  input.payments = std::vector<Payment>{tripPayment, bookPayment};
  const auto model = buildStudentFinanceContent(input);
  EXPECT_EQ(itemIds(model.items), (std::vector<QString>{"private", "book"}));
  // 500 private tuition plus 80 for the book. The group's 400 and the trip's 200 both stay out.
  EXPECT_EQ(model.primary().totalDue, 580);
  // The scope removes the due from duesById as well, whereas a due of another month stays there.
  EXPECT_FALSE(model.duesById.contains("trip"));
  ASSERT_EQ(model.payments.size(), 1U);
  EXPECT_EQ(model.payments.front().id, QStringLiteral("p-book"));
}

TEST(StudentFinanceContentTest, OpenItemsDecideSettleAndFollowAPaidAdditionalDue) {
  // The tuition is paid in full, so whatever is open or remaining below comes from the book.
  const auto loaded = sectionLoaded({{.id = "may", .amount = 500, .paid = 500}}, 5);
  const auto unpaid =
      buildStudentFinanceContent(sectionInput(loaded, sectionAdditionalDues({{.id = "book", .amount = 80}})));
  EXPECT_TRUE(unpaid.canSettle());
  EXPECT_EQ(itemIds(unpaid.openItems), (std::vector<QString>{"book"}));
  EXPECT_EQ(unpaid.primary().remaining, 80);
  // Read again once paid, the due leaves the open items and the remaining.
  const auto paid = buildStudentFinanceContent(
      sectionInput(loaded, sectionAdditionalDues({{.id = "book", .amount = 80, .paid = 80}})));
  EXPECT_FALSE(paid.canSettle());
  EXPECT_TRUE(paid.openItems.empty());
  EXPECT_EQ(paid.primary().remaining, 0);
  // The book is still an item after it is paid, so the case is paidInFull and not noDues.
  EXPECT_EQ(studentFinanceBannerCase(paid.primary(), !paid.items.empty(), paid.isCurrentMonth),
            StudentFinanceBannerCase::paidInFull);
}

TEST(StudentFinanceContentTest, TwoCurrenciesGiveOneFigureEachStudentsFirst) {
  auto loaded =
      sectionLoaded({{.id = "may", .amount = 500, .paid = 100}, {.id = "usd", .amount = 40, .currency = "USD"}}, 5);
  // The fixture fills just the overall credit. These 15 must reach the USD figure and leave the
  // EGP credit at 0.
  loaded.snapshot.balance.creditByCurrency = {{"USD", 15}};
  // AED appears among the additional dues alone and the exam is in EGP, so one read adds a new
  // currency and the other due adds to an existing figure.
  const auto additional =
      sectionAdditionalDues({{.id = "book", .amount = 70, .currency = "AED"}, {.id = "exam", .amount = 60}});
  const auto model = buildStudentFinanceContent(sectionInput(loaded, additional));
  ASSERT_EQ(model.figures.size(), 3U);
  // The student's own currency leads, although AED would come first by name. Its due is 500 + 60 =
  // 560, and 100 paid leaves 460.
  const auto& egp = model.figures[0];
  EXPECT_EQ(egp.currency, QStringLiteral("EGP"));
  EXPECT_EQ(std::tuple(egp.totalDue, egp.totalPaid, egp.remaining, egp.credit), std::tuple(560, 100, 460, 0));
  EXPECT_EQ(model.figures[1].currency, QStringLiteral("AED"));
  EXPECT_EQ(model.figures[1].remaining, 70);
  EXPECT_EQ(model.figures[2].currency, QStringLiteral("USD"));
  EXPECT_EQ(std::tuple(model.figures[2].totalDue, model.figures[2].credit), std::tuple(40, 15));
}

}  // namespace
}  // namespace quorvi
