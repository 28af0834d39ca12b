// The dashboard's overdue card and its sheet over stand-in finance reads and
// the real finance change feed.

#include "features/dashboard/presentation/widgets/overdue/overdue_payments_alert_widget.h"
#include "features/dashboard/presentation/widgets/overdue/overdue_payments_sheet.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/failures.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "dashboard_test_support.h"
#include "finance_reads_stub.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace quorvi {
namespace {

// The fixed present of these tests. At noon, a few hours either way stay within the same calendar
// day.
const QDateTime kOverdueNow(QDate(2026, 3, 10), QTime(12, 0));

// Answers the overdue query and counts each call, failed ones included, so a test can tell a new
// read from a card that just kept its data. The balances go out in the order the test gave them,
// which leaves the sorting to the card.
class OverdueReads final : public testing::FinanceReadsStub {
public:
  Result<std::vector<OverdueStudentBalance>> getOverdueStudents(const QDateTime& asOf) override {
    ++reads;
    lastAsOf = asOf;
    if (fail) return std::unexpected(DatabaseFailure(QStringLiteral("disk")));
    return balances;
  }
  std::vector<OverdueStudentBalance> balances;
  bool fail = false;
  int reads = 0;
  QDateTime lastAsOf;
};

// Unless the test names another date, the balance has been due for three days.
OverdueStudentBalance overdueBalance(const char* student, qint64 amount, const char* currency,
                                     QDateTime oldest = kOverdueNow.addDays(-3)) {
  return {QString::fromLatin1(student), amount, QString::fromLatin1(currency), std::move(oldest)};
}

// The card is built over switchable reads, a table of living students and the real revision
// service. Tests change these members and then publish, since the card reads again only when the
// service announces something.
class OverduePaymentsAlertWidgetTest : public ::testing::Test {
protected:
  void SetUp() override { testing::useDashboardLanguage("en"); }
  // The language belongs to the whole application, so it is set back to Arabic for the tests that
  // run later in the same process.
  void TearDown() override { testing::useDashboardLanguage("ar"); }

  // The card has the window as its parent but is owned by the returned pointer. As a local of the
  // test it is destroyed before the fixture's window, which therefore does not delete it a second
  // time.
  std::unique_ptr<OverduePaymentsAlertWidget> make() {
    OverduePaymentsAlertWidget::Dependencies deps;
    deps.reads = reads;
    deps.revisions = &revisions;
    deps.clock = [this] { return now; };
    deps.studentNames = [this](const QStringList& ids) -> Result<OverdueStudentNames> {
      ++nameReads;
      if (namesFail) return std::unexpected(DatabaseFailure(QStringLiteral("locked")));
      OverdueStudentNames out;
      for (const QString& id : ids) {
        // An id that is not in the table is left out of the answer without an error. This is how a
        // deleted student looks to the card.
        if (living.contains(id)) out.emplace(id, living.at(id));
      }
      return out;
    };
    deps.push = [this](const QString& location) { events.push_back(location); };
    return std::make_unique<OverduePaymentsAlertWidget>(std::move(deps), &window);
  }

  std::shared_ptr<OverdueReads> reads = std::make_shared<OverdueReads>();
  FinanceRevisionService revisions;
  // Students that are not deleted.
  std::map<QString, QString> living{{QStringLiteral("s1"), QStringLiteral("Sara")},
                                    {QStringLiteral("s2"), QStringLiteral("Omar")}};
  QDateTime now = kOverdueNow;
  bool namesFail = false;
  int nameReads = 0;
  // Routes opened, and "closed" when the sheet went.
  QStringList events;
  QWidget window;
};

// Entries are counted by student and currency, so s1 with EGP and USD counts twice and the card
// speaks of three students. Amounts are added within a currency only: 200 + 300 gives 500 EGP, and
// the 50 USD stand beside it.
TEST_F(OverduePaymentsAlertWidgetTest, CountsBalancesAndTotalsEachCurrencyOnItsOwn) {
  reads->balances = {overdueBalance("s2", 200, "EGP"), overdueBalance("s1", 50, "USD"),
                     overdueBalance("s1", 300, "EGP")};
  auto card = make();
  ASSERT_FALSE(card->isHidden());
  ASSERT_EQ(card->overdue().size(), 3u);
  EXPECT_EQ(card->overdue()[0].amount, 300) << "largest first";
  EXPECT_EQ(card->overdue()[2].currency, QStringLiteral("USD"));
  EXPECT_EQ(card->countText(), QStringLiteral("3 students are late paying")) << "one per student and currency";
  EXPECT_EQ(card->totalText(), QStringLiteral("Total overdue: ") + CurrencyFormatter::formatWhole(500, u"EGP", u"en") +
                                   QStringLiteral(" + ") + CurrencyFormatter::formatWhole(50, u"USD", u"en"));
  EXPECT_EQ(reads->lastAsOf, kOverdueNow);

  testing::useDashboardLanguage("ar");
  auto arabic = make();
  EXPECT_EQ(arabic->countText(), QStringLiteral("3 طلاب متأخرين في الدفع"));
  EXPECT_EQ(arabic->totalText(), QStringLiteral("إجمالي المتأخر: ") +
                                     CurrencyFormatter::formatWhole(500, u"EGP", u"ar") + QStringLiteral(" + ") +
                                     CurrencyFormatter::formatWhole(50, u"USD", u"ar"));
}

// A balance whose student has no name in the answer is dropped before counting and sorting.
// Otherwise the 900 of "gone" would lead the list and the card would speak of two students.
TEST_F(OverduePaymentsAlertWidgetTest, BalancesOfDeletedStudentsAreNeitherCountedNorListed) {
  reads->balances = {overdueBalance("gone", 900, "EGP"), overdueBalance("s1", 100, "EGP")};
  auto card = make();
  ASSERT_EQ(card->overdue().size(), 1u);
  EXPECT_EQ(card->overdue()[0].studentId, QStringLiteral("s1"));
  EXPECT_EQ(card->countText(), QStringLiteral("1 student is late paying"));
  EXPECT_FALSE(card->studentNames().contains(QStringLiteral("gone")));

  reads->balances = {overdueBalance("gone", 900, "EGP")};
  auto onlyDeleted = make();
  EXPECT_TRUE(onlyDeleted->isHidden()) << "nothing left to show takes no space";
}

// Only full periods of 24 hours count, and nothing is rounded up: 47 hours 59 minutes are still
// one day. A due date that lies ahead gives 0 and not a negative number.
TEST_F(OverduePaymentsAlertWidgetTest, DaysLateAreWholeDaysNeverBelowZero) {
  struct Case {
    qint64 secondsLate;
    const char* days;
  };
  const Case cases[] = {{23 * 3600, "0"}, {24 * 3600, "1"}, {47 * 3600 + 59 * 60, "1"}, {10 * 86400, "10"},
                        {-5 * 3600, "0"}};
  for (const Case& c : cases) {
    // A negative lateness moves the due date past the present: -5 hours gives 17:00 on the same
    // day.
    const QDateTime oldest = kOverdueNow.addSecs(-c.secondsLate);
    reads->balances = {overdueBalance("s1", 100, "EGP", oldest)};
    auto card = make();
    AppBottomSheet* sheet = card->showList();
    ASSERT_NE(sheet, nullptr);
    auto* rows = sheet->findChild<OverduePaymentsSheet*>();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->rows().size(), 1u);
    EXPECT_EQ(rows->rows()[0]->subtitleText(), QStringLiteral("Due since %1 · %2 days late")
                                                   .arg(AppDateFormatter::shortDate(u"en", oldest),
                                                        QLatin1String(c.days)))
        << c.secondsLate;
    // The sheet is sent away and its events are handled before the next case opens another one on
    // the same window.
    sheet->dismiss();
    testing::processEvents();
  }
}

// An announcement only marks the card for a reload, and the read follows once events are
// processed. Several announcements before that point share one read, so publishing s1 twice raises
// the counter by one.
TEST_F(OverduePaymentsAlertWidgetTest, APaymentThatSettlesTheLastBalanceHidesTheCardAfterTheWrite) {
  reads->balances = {overdueBalance("s1", 300, "EGP"), overdueBalance("s2", 80, "EGP")};
  auto card = make();
  ASSERT_EQ(card->overdue().size(), 2u);
  const int before = reads->reads;

  reads->balances = {overdueBalance("s2", 80, "EGP")};
  revisions.publish(QStringLiteral("s1"));
  revisions.publish(QStringLiteral("s1"));
  EXPECT_EQ(reads->reads, before) << "never read inside the announcing write";
  testing::processEvents();
  EXPECT_EQ(reads->reads, before + 1) << "one reload for a burst";
  ASSERT_EQ(card->overdue().size(), 1u);
  EXPECT_EQ(card->countText(), QStringLiteral("1 student is late paying"));

  reads->balances.clear();
  // A change announced for a group and no student makes the card read again as well.
  revisions.publish(std::nullopt, QStringLiteral("g1"));
  testing::processEvents();
  EXPECT_TRUE(card->isHidden()) << "the last entry paid: the card goes";
}

// A reload consists of two reads, the balances and then the names, and either can fail. The card
// takes over new data only when both have succeeded.
TEST_F(OverduePaymentsAlertWidgetTest, AFailedReadKeepsWhatIsShown) {
  reads->balances = {overdueBalance("s1", 300, "EGP")};
  auto card = make();
  reads->fail = true;
  revisions.publish();
  testing::processEvents();
  EXPECT_EQ(card->overdue().size(), 1u);
  EXPECT_FALSE(card->isHidden());

  reads->fail = false;
  // Now the balances arrive but the names do not. Without names a living student cannot be told
  // from a deleted one, so the new balance of s2 must not replace that of s1.
  namesFail = true;
  reads->balances.clear();
  reads->balances = {overdueBalance("s2", 10, "USD")};
  revisions.publish();
  testing::processEvents();
  ASSERT_EQ(card->overdue().size(), 1u);
  EXPECT_EQ(card->overdue()[0].studentId, QStringLiteral("s1")) << "a failed name read keeps the card too";
}

// On the read worker: nothing is read on this thread; the card shows once
// the read lands, a finance change reads again there, and a failed read
// keeps what is shown.
TEST_F(OverduePaymentsAlertWidgetTest, OnTheReadWorkerTheCardShowsOnceTheReadLands) {
  // The worker gets an in-memory database of its own. The read below leaves that connection unused
  // and answers with fixed values.
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  // Both flags are shared between the worker's thread and the test's thread, hence the atomics.
  std::atomic<int> workerReads = 0;
  std::atomic<bool> fail = false;
  OverduePaymentsAlertWidget::Dependencies deps;
  deps.reads = reads;
  deps.revisions = &revisions;
  deps.clock = [this] { return now; };
  deps.readWorker = worker;
  QDateTime askedFor;
  // Works in two steps: the outer function is given the time to ask for, and the function it
  // returns is given the worker's connection and does the reading.
  deps.overdueRead = [&](const QDateTime& asOf) -> std::function<Result<OverdueBalancesRead>(DatabaseConnection&)> {
    askedFor = asOf;
    return [&](DatabaseConnection&) -> Result<OverdueBalancesRead> {
      ++workerReads;
      if (fail.load()) return std::unexpected(DatabaseFailure(QStringLiteral("disk")));
      OverdueBalancesRead out;
      out.balances = {overdueBalance("s1", 300, "EGP"), overdueBalance("gone", 50, "EGP")};
      // From the second read on s2 owes 900, so the reload shows as a second entry that also has
      // to move to the front.
      if (workerReads.load() > 1) out.balances.push_back(overdueBalance("s2", 900, "EGP"));
      out.names = {{QStringLiteral("s1"), QStringLiteral("Sara")}, {QStringLiteral("s2"), QStringLiteral("Omar")}};
      return out;
    };
  };
  OverduePaymentsAlertWidget card(std::move(deps), &window);
  EXPECT_TRUE(card.overdue().empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card.overdue().empty(); }));
  EXPECT_EQ(askedFor, kOverdueNow);
  // The synchronous reads were supplied too, but the card passes them over when it has a worker
  // and a read to run there.
  EXPECT_EQ(reads->reads, 0);
  EXPECT_EQ(card.overdue().size(), 1u);  // the deleted student's balance is left out
  EXPECT_FALSE(card.isHidden());

  revisions.publish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return card.overdue().size() == 2u; }));
  EXPECT_EQ(card.overdue().front().studentId, QStringLiteral("s2"));  // largest first

  fail = true;
  revisions.publish();
  // A failed read changes nothing on the card that could be waited for, so the wait goes by the
  // number of reads.
  ASSERT_TRUE(QTest::qWaitFor([&] { return workerReads.load() == 3; }));
  testing::processEvents();
  EXPECT_EQ(card.overdue().size(), 2u);
}

// With empty dependencies there is nothing to read and no feed to follow. The card stays hidden,
// and asking for the list gives null in place of an empty sheet.
TEST_F(OverduePaymentsAlertWidgetTest, WithoutAnAccountScopeItShowsAndFollowsNothing) {
  OverduePaymentsAlertWidget card(OverduePaymentsAlertWidget::Dependencies{}, &window);
  EXPECT_TRUE(card.isHidden());
  EXPECT_EQ(card.showList(), nullptr);
}

TEST_F(OverduePaymentsAlertWidgetTest, TheSheetListsTheCardsOrderAndATappedRowClosesItThenOpensTheStudent) {
  reads->balances = {overdueBalance("s2", 40, "USD"), overdueBalance("s1", 300, "EGP")};
  window.resize(800, 700);
  window.show();
  auto card = make();
  card->show();
  card->card()->click();
  AppBottomSheet* sheet = card->openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_DOUBLE_EQ(sheet->options().maxHeightFactor, 0.75);
  auto* content = sheet->findChild<OverduePaymentsSheet*>();
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->rows().size(), 2u);
  // The sheet keeps the order of the card: s1 with 300 comes first although it was given second.
  EXPECT_EQ(content->rows()[0]->titleText(), QStringLiteral("Sara"));
  EXPECT_EQ(content->rows()[0]->amountText(), CurrencyFormatter::formatWhole(300, u"EGP", u"en"));
  // The name holds student and currency, because one student can have a row for each currency.
  EXPECT_EQ(content->rows()[1]->objectName(), QStringLiteral("overdue-row-s2-USD"));

  // The sheet's closing and the opened route go into the same list, which makes their order
  // something the test can compare.
  QObject::connect(sheet, &AppBottomSheet::finished, [this] { events.push_back(QStringLiteral("closed")); });
  content->rows()[1]->click();
  EXPECT_EQ(events, (QStringList{QStringLiteral("closed"), QStringLiteral("/students/s2")})) << "the sheet goes first";
  testing::processEvents();
  // Carries out deletions posted with deleteLater(), which processEvents() can leave pending when
  // no event loop is running around it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(card->openSheet(), nullptr);
}

}  // namespace
}  // namespace quorvi
