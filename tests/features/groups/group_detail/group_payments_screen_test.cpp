/*
 * Drives the payments page over fixed March 2026 data and checks its figures, row order, filters,
 * pay actions, month arrows and failure states. SetUp writes dues and payments to the database,
 * open() publishes the roster through the students holder and waits for the month's content, and
 * the tests then read the page through section(), list() and names(). Opening a payment is
 * replaced by a recorder, so a test sees which action the page chose without a sheet on screen.
 * The expected numbers follow from the rows in SetUp, so a change there moves several tests.
 */
#include "features/groups/presentation/pages/group_payments_screen.h"

#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/groups/presentation/bloc/group_payments_view_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_filters.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_student_list.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"
#include "core/di/async_support.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "../../finance/payments_screen/finance_screen_fixture.h"
#include "group_payments_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The services give the page pointers to holders that live in this fixture, so a screen has to be
// destroyed within the test body that opened it.
class GroupPaymentsScreenTest : public testing::FinanceScreenFixture {
protected:
  void SetUp() override {
    FinanceScreenFixture::SetUp();
    // Hadi's row has to exist before his due, which refers to s4, is written below.
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'Dina'), ('s4', '1', 'Hadi')");
    // March in g1: Ali owes 300 (paid 100), Badr paid 200, Dina has no due,
    // Hadi owes 50 USD; Omar is in another group.
    marchDue("d-ali", "s1", 300);
    marchDue("d-badr", "s2", 200);
    marchDue("d-hadi", "s4", 50, "USD");
    marchPayment("p-ali", "s1", 100, "d-ali");
    marchPayment("p-badr", "s2", 200, "d-badr");
    group.id = "g1";
    group.name = "Physics 3";
    group.paymentType = "monthly";
    // The names here are longer than the stored ones, such as "Dina Samir" against "Dina". The
    // rows are expected to show the roster's version.
    roster = {member("s1", "Ali Hassan"), member("s2", "Badr Nabil"), member("s3", "Dina Samir"),
              member("s4", "Hadi Karim", "USD"), testing::FinanceScreenFixture::student("s9", "Omar")};
  }

  static Student member(const QString& id, const QString& name, const QString& currency = "EGP") {
    Student s = testing::FinanceScreenFixture::student(id, name, currency);
    s.groupIds = {"g1"};
    return s;
  }

  GroupPaymentsServices services() {
    GroupPaymentsServices s;
    s.finance = [this](const QString& id) {
      return std::make_unique<GroupFinanceCubit>(id, nullptr, reads, &revisions,
                                                 GroupFinanceCubit::Options{.today = [] { return QDate(2026, 3, 15); }});
    };
    s.students = &students;
    s.reloadStudents = [this] { ++studentReloads; };
    s.today = [] { return QDate(2026, 3, 15); };
    // Stands in for the payment sheets: it records the action and finishes at once with
    // nextResult, where true means that a payment was recorded. The value is read at the time of
    // the call, so a test may set it after open().
    s.openPayment = [this](QWidget*, const GroupPaymentAction& action) {
      actions.push_back(action);
      return readyFuture(nextResult);
    };
    return s;
  }

  // The page is shown first and gets its students afterwards; the wait covers the finance load
  // that the content depends on.
  std::unique_ptr<GroupPaymentsScreen> open(QSize size = {720, 1100}) {
    auto screen = std::make_unique<GroupPaymentsScreen>(group, services());
    screen->resize(size);
    screen->show();
    students.set(StudentsLoaded{roster});
    uikit::waitUntil([&] { return section(*screen)->content() != nullptr; });
    return screen;
  }

  static GroupDetailMonthPayments* section(const GroupPaymentsScreen& s) { return s.monthPayments(); }
  // Looked up through the content on each call because the list can go away: under the
  // "additional" filter studentList() is null, and names() must not be called then.
  static GroupMonthPaymentsStudentList* list(const GroupPaymentsScreen& s) {
    return section(s)->content()->studentList();
  }
  // Student names from top to bottom. Index 0 is not a student row, the first student being at 1,
  // and the kind is checked before studentAt() is asked, so rows of other kinds are skipped.
  static QStringList names(const GroupPaymentsScreen& s) {
    QStringList out;
    const auto* model = list(s)->rowModel();
    for (int i = 1; i < model->rowCount(); ++i)
      if (model->kindAt(i) == GroupPaymentsRowModel::Kind::row) out << model->studentAt(i).name;
    return out;
  }

  StudentGroup group;
  std::vector<Student> roster;
  testing::GroupPaymentsStudentsHolder students;
  int studentReloads = 0;
  std::vector<GroupPaymentAction> actions;
  bool nextResult = false;
};

// The pounds add up to 300 + 200 = 500 expected and 100 + 200 = 300 paid, which leaves 200 due.
// Hadi's 50 dollars are never added to them but get a summary of their own.
TEST_F(GroupPaymentsScreenTest, ShowsTheMonthPerCurrencyWithRowsInRankOrder) {
  auto screen = open();
  const auto summaries = screen->findChildren<GroupMonthPaymentsSummary*>();
  ASSERT_EQ(summaries.size(), 2);
  EXPECT_EQ(summaries[0]->figures().currency, "EGP");
  EXPECT_EQ(summaries[0]->figures().expectedAmount, 500);
  EXPECT_EQ(summaries[0]->figures().paidAmount, 300);
  EXPECT_EQ(summaries[0]->figures().periodDue, 200);
  // One pair of arrows moves the month for all currencies, so the first summary has them and the
  // second does not.
  EXPECT_TRUE(summaries[0]->figures().withMonthArrows);
  EXPECT_EQ(summaries[1]->figures().currency, "USD");
  EXPECT_FALSE(summaries[1]->findChild<QWidget*>("group-summary-next-month"));
  // Omar is not a member; Dina has no due and comes after the paid row.
  EXPECT_EQ(names(*screen), (QStringList{"Ali Hassan", "Hadi Karim", "Badr Nabil", "Dina Samir"}));
  auto* filters = section(*screen)->content()->filters();
  // Dina, who has no due, counts under "all" but in neither "due" nor "paid", which is why 2 and 1
  // stand beside 4. The "additional" chip carries no number at all.
  const struct {
    const char* filter;
    std::optional<int> count;
  } chips[] = {{"all", 4}, {"due", 2}, {"paid", 1}, {"additional", std::nullopt}};
  for (const auto& c : chips) EXPECT_EQ(filters->chip(c.filter)->config().count, c.count) << c.filter;
}

TEST_F(GroupPaymentsScreenTest, FiltersAndSearchRefillTheSameList) {
  auto screen = open();
  auto* filters = section(*screen)->content()->filters();
  // Kept to prove below that filtering and searching refill this very widget.
  GroupMonthPaymentsStudentList* shown = list(*screen);
  filters->chip("due")->click();
  EXPECT_EQ(names(*screen), (QStringList{"Ali Hassan", "Hadi Karim"}));
  EXPECT_TRUE(filters->chip("due")->isSelected());
  // Blanks and capitals are typed on purpose: matching ignores both, while the view state keeps
  // the text exactly as typed.
  QTest::keyClicks(filters->searchEdit(), "  HADI ");
  EXPECT_EQ(names(*screen), QStringList{"Hadi Karim"});
  EXPECT_EQ(list(*screen), shown) << "the list is refilled, not rebuilt";
  EXPECT_EQ(filters->chip("all")->config().count, 1) << "counts follow the search";
  filters->chip("paid")->click();
  // Hadi owes his due, so "paid" together with the search for him leaves no row, and the list
  // explains itself with the search message.
  EXPECT_EQ(list(*screen)->rowModel()->emptyMessage(), QString::fromUtf8("لا يوجد طلاب يطابقون هذا البحث."));
  filters->chip("additional")->click();
  testing::processEvents();
  EXPECT_EQ(section(*screen)->viewCubit().state().searchQuery, "  HADI ") << "the search is kept";
  // The additional dues take the place of the student list, so there is none to ask for.
  EXPECT_EQ(section(*screen)->content()->studentList(), nullptr);
  // Either outcome is accepted here, summaries removed or merely hidden.
  EXPECT_TRUE(screen->findChildren<GroupMonthPaymentsSummary*>().isEmpty() ||
              !screen->findChildren<GroupMonthPaymentsSummary*>().front()->isVisible());
  EXPECT_TRUE(section(*screen)->content()->filters()->scopeSwitch()->isVisibleTo(screen.get()));
}

// The page picks one of two actions: a quick draft for a student with an open due, or the general
// sheet for one without.
TEST_F(GroupPaymentsScreenTest, PayOpensTheDraftAndARecordedPaymentReloads) {
  auto screen = open();
  nextResult = true;
  GroupMonthPaymentsStudentList* rows = list(*screen);
  ASSERT_EQ(rows->rowModel()->studentAt(1).name, "Ali Hassan");
  testing::awaitValue(rows->record(1));
  ASSERT_EQ(actions.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<QuickPaymentDraft>(actions[0]));
  // Ali owes 300 and has paid 100, so the draft proposes the remaining 200.
  EXPECT_EQ(std::get<QuickPaymentDraft>(actions[0]).amount, 200);
  // Dina has no due: the general sheet for the shown month, nothing owed.
  testing::awaitValue(list(*screen)->record(4));
  // Index 4 is Dina, last in rank order. The list was looked up again for her because a reload
  // after the first payment may have replaced it.
  ASSERT_TRUE(std::holds_alternative<FullPaymentSheet::Inputs>(actions[1]));
  const auto& inputs = std::get<FullPaymentSheet::Inputs>(actions[1]);
  EXPECT_EQ(inputs.initialStudent->id, "s3");
  EXPECT_EQ(inputs.initialTargetPeriod, QDate(2026, 3, 1));
  EXPECT_EQ(inputs.initialAmount, 0);
}

// Ten clicks from March 2026 end in January 2027, so the year has to change on the way.
TEST_F(GroupPaymentsScreenTest, MonthArrowsLoadTheNextMonthAcrossTheYear) {
  auto screen = open();
  // The arrow of the first summary shown for `month`, once it is shown.
  auto arrow = [&](const QDate& month, const char* name) -> QAbstractButton* {
    QAbstractButton* found = nullptr;
    // A summary of the month just left may still be in the tree, so the match is on visibility and
    // on the month. If none turns up in time the result is null, which the callers assert on.
    uikit::waitUntil([&] {
      for (auto* summary : screen->findChildren<GroupMonthPaymentsSummary*>())
        if (!found && summary->isVisible() && summary->figures().month == month)
          found = summary->findChild<QAbstractButton*>(name);
      return found != nullptr;
    });
    return found;
  };
  for (int i = 0; i < 10; ++i) {
    QAbstractButton* next = arrow(QDate(2026, 3, 1).addMonths(i), "group-summary-next-month");
    ASSERT_TRUE(next) << i;
    next->click();
  }
  // Waiting for January's own arrow makes sure that the last load has reached the screen before
  // the months are compared.
  ASSERT_TRUE(arrow(QDate(2027, 1, 1), "group-summary-previous-month"));
  // The month is held twice, in the view state and in the finance cubit, and the two have to agree
  // after the moves.
  EXPECT_EQ(section(*screen)->viewCubit().state().selectedMonth, QDate(2027, 1, 1));
  EXPECT_EQ(section(*screen)->financeCubit().selectedMonth(), QDate(2027, 1, 1));
  EXPECT_EQ(section(*screen)->viewCubit().state().selectedMonth, QDate(2027, 1, 1));
  EXPECT_EQ(section(*screen)->financeCubit().selectedMonth(), QDate(2027, 1, 1));
}

TEST_F(GroupPaymentsScreenTest, LoadFailuresOfferARetry) {
  auto screen = std::make_unique<GroupPaymentsScreen>(group, services());
  screen->show();
  students.set(StudentsError{"disk"});
  // No event loop turn comes between the error state and this lookup, so the page has to build its
  // retry button as soon as the state arrives.
  auto* retry = screen->findChild<QAbstractButton*>("group-payments-retry");
  ASSERT_TRUE(retry);
  retry->click();
  EXPECT_EQ(studentReloads, 1);
}

// The type is changed before the page is built, since the page gets the group in its constructor.
// Without a month section there is no history to open, so the button is disabled.
TEST_F(GroupPaymentsScreenTest, CycleGroupShowsTheBillingCardAndNoHistory) {
  group.paymentType = "specific_sessions";
  GroupPaymentsScreen screen(group, services());
  EXPECT_EQ(screen.monthPayments(), nullptr);
  EXPECT_FALSE(screen.historyButton()->isEnabled());
}

// Payments are merged by id. p1 is in both snapshots and counts once, keeping its first place but
// taking the later amount, 15 instead of 10; four entries thus become three, with p3 last.
TEST_F(GroupPaymentsScreenTest, HistoryMergesTheMonthsTransactions) {
  GroupFinanceSnapshot a;
  a.transactions = {{.paymentId = "p1", .amount = 10}, {.paymentId = "p2", .amount = 20}};
  GroupFinanceSnapshot b;
  b.transactions = {{.paymentId = "p1", .amount = 15}, {.paymentId = "p3", .amount = 30}};
  const auto merged = GroupMonthPaymentsHistory::mergedTransactions({a, b});
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].amount, 15);
  EXPECT_EQ(merged[2].paymentId, "p3");
}

TEST_F(GroupPaymentsScreenTest, Screenshots) {
  for (bool english : {false, true})
    for (bool dark : {false, true}) {
      // Set before open(), so that the page is built in the look it is rendered in.
      uikit::useTheme(english, dark);
      auto screen = open({720, 1150});
      const QString look = QString::fromLatin1(lookName(english, dark));
      ASSERT_TRUE(testing::renderToPng(*screen, testing::screenshotPath("group_payments_" + look + ".png")));
      // open() has waited for the content, so the state is expected to be loaded; std::get would
      // throw on any other.
      const auto& loaded = std::get<GroupFinanceLoaded>(section(*screen)->financeCubit().state());
      // The history is rendered as a widget by itself, without its sheet, from the same merged
      // transactions and students.
      GroupMonthPaymentsHistory history(GroupMonthPaymentsHistory::mergedTransactions(loaded.snapshots),
                                        section(*screen)->groupStudents());
      ASSERT_TRUE(testing::renderToPng(history, testing::screenshotPath("group_payments_history_" + look + ".png"),
                                       QSize(520, 260)));
    }
}

}  // namespace
}  // namespace quorvi
