/*
 * Tests the filter state of the payments list and the link that keeps the quick-filter tabs in
 * step with it. The cubit tests take a cubit without dependencies from filtersCubit, drive it
 * through its change calls and read the outcome from state(). The tab tests join a controller and
 * a link whose getter and setter share one local variable in place of the cubit. A tab choice
 * travels from animateTo through finishAnimation to the setter, while a state change travels the
 * other way through onStateChanged.
 */
#include "payments_tabs_test_support.h"

#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_link.h"
#include "test_support.h"

#include <vector>

namespace quorvi {
namespace {

using payments_tabs_testing::filtersCubit;

TEST(PaymentsManagementCubitFiltersTest, ActiveFilterCountCountsEachOfTheTenConditionsOnce) {
  using Set = std::function<void(PaymentsManagementState&)>;
  // Each lambda meets exactly one condition. The period and the payment date fill two fields each
  // but must count as one, which is why both halves are set in the same entry.
  const std::vector<std::pair<const char*, Set>> conditions = {
      {"status", [](auto& s) { s.statusFilter = PaymentStatusFilter::pending; }},
      {"studentType", [](auto& s) { s.studentTypeFilter = QStringLiteral("group"); }},
      {"group", [](auto& s) { s.groupFilter = QStringLiteral("g1"); }},
      {"groupType", [](auto& s) { s.groupTypeFilter = QStringLiteral("online"); }},
      {"category", [](auto& s) { s.categoryFilter = QStringLiteral("exam"); }},
      {"billingMode", [](auto& s) { s.billingModeFilter = QStringLiteral("monthly"); }},
      {"period", [](auto& s) { s.periodMonth = 3; s.periodYear = 2026; }},
      {"method", [](auto& s) { s.methodFilter = QStringLiteral("cash"); }},
      {"currency", [](auto& s) { s.currencyFilter = QStringLiteral("USD"); }},
      {"paymentDate", [](auto& s) { s.paymentDateFrom = QDate(2026, 3, 1); s.paymentDateTo = QDate(2026, 3, 9); }},
  };
  PaymentsManagementState all;
  // A fresh state isolates each condition, so one counted twice shows up by name. The shared state
  // gathers them all, so a condition that hides another would bring the final count below 10.
  for (const auto& [name, set] : conditions) {
    PaymentsManagementState one;
    set(one);
    EXPECT_EQ(one.activeFilterCount(), 1) << name;
    EXPECT_TRUE(one.hasActiveFilters()) << name;
    set(all);
  }
  EXPECT_EQ(all.activeFilterCount(), 10);
  // The tab never counts.
  PaymentsManagementState tab;
  tab.quickFilter = QuickPaymentFilter::expenses;
  EXPECT_FALSE(tab.hasActiveFilters());
}

TEST(PaymentsManagementCubitFiltersTest, ClearFiltersKeepsTheMonthAndReturnsToTheFirstTab) {
  auto cubit = filtersCubit();
  cubit->changeQuickFilter(QuickPaymentFilter::paid);
  cubit->changeStatusFilter(PaymentStatusFilter::overdue);
  cubit->changeStudentTypeFilter(QStringLiteral("group"));
  cubit->changeCategoryFilter(QStringLiteral("exam"));
  cubit->changeBillingModeFilter(QStringLiteral("monthly"));
  cubit->changeMethodFilter(QStringLiteral("instapay"));
  cubit->changeCurrencyFilter(QStringLiteral("USD"));
  cubit->changePeriod(12, 2025);
  cubit->changePaymentDateRange(QDate(2026, 3, 1), QDate(2026, 3, 5));
  cubit->changeGroupTypeFilter(QStringLiteral("online"));
  // Nine, not ten: no group was chosen, and the paid tab set first does not count. Asserted so
  // that the zero after clearing means something was cleared.
  ASSERT_EQ(cubit->state().activeFilterCount(), 9);

  cubit->clearFilters();
  const auto& s = cubit->state();
  EXPECT_EQ(s.activeFilterCount(), 0);
  EXPECT_EQ(s.quickFilter, QuickPaymentFilter::all);
  // The second half of each pair is checked here, the part that would linger if only the month or
  // the start date were reset.
  EXPECT_FALSE(s.periodYear.has_value());
  EXPECT_FALSE(s.paymentDateTo.has_value());
}

TEST(PaymentsManagementCubitFiltersTest, IndividualStudentTypeDropsTheGroupFilterOthersKeepIt) {
  auto cubit = filtersCubit();
  // No month loaded: choosing a group only sets the filter.
  cubit->changeGroupFilter(QStringLiteral("g1"));
  // Choosing "group" first shows that a change of student type alone leaves the group filter
  // standing; only "individual" drops it.
  cubit->changeStudentTypeFilter(QStringLiteral("group"));
  EXPECT_EQ(cubit->state().groupFilter, QStringLiteral("g1"));
  cubit->changeStudentTypeFilter(QStringLiteral("individual"));
  EXPECT_FALSE(cubit->state().groupFilter.has_value());
  EXPECT_TRUE(cubit->state().selectedGroupSnapshots.empty());
  EXPECT_FALSE(cubit->state().isGroupSummaryLoading);
}

TEST(PaymentsManagementCubitFiltersTest, AnAbsentMonthOrStartClearsBothHalves) {
  auto cubit = filtersCubit();
  cubit->changePeriod(4, 2026);
  // The year passed along must not survive by itself: half a period is stored as none.
  cubit->changePeriod(std::nullopt, 2026);
  EXPECT_FALSE(cubit->state().periodMonth.has_value());
  EXPECT_FALSE(cubit->state().periodYear.has_value());
  cubit->changePaymentDateRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
  cubit->changePaymentDateRange(std::nullopt, QDate(2026, 3, 2));
  EXPECT_FALSE(cubit->state().paymentDateFrom.has_value());
  EXPECT_FALSE(cubit->state().paymentDateTo.has_value());
}

TEST(PaymentsQuickFilterTabLinkTest, ATabTapSetsTheFilterOnceWhenItsAnimationEnds) {
  PaymentsDuesTabController controller;
  QuickPaymentFilter filter = QuickPaymentFilter::expenses;
  std::vector<QuickPaymentFilter> changes;
  // The setter writes back to the variable the getter reads, so the link sees its own change as
  // the current filter.
  PaymentsQuickFilterTabLink link(&controller, [&] { return filter; }, [&](QuickPaymentFilter f) {
    changes.push_back(f);
    filter = f;
  });
  // Created while the filter is "expenses": that tab is shown first.
  EXPECT_EQ(controller.index(), 4);
  controller.animateTo(2);
  EXPECT_TRUE(changes.empty());  // still sliding
  controller.finishAnimation();
  EXPECT_EQ(changes, std::vector<QuickPaymentFilter>{QuickPaymentFilter::paid});
  // A state change (clear filters) moves the tab back.
  link.onStateChanged(QuickPaymentFilter::paid, QuickPaymentFilter::all);
  // The slide back has to be ended before the index is read, just as after a tap.
  controller.finishAnimation();
  EXPECT_EQ(controller.index(), 0);
}

TEST(PaymentsQuickFilterTabLinkTest, ReloadsWhenAFetchEndsOrTheMonthChanges) {
  const QDateTime march = QDate(2026, 3, 1).startOfDay();
  const QDateTime april = QDate(2026, 4, 1).startOfDay();
  // The arguments are loading and month before the change, then loading and month after it. A
  // fetch that ends reloads, and so does a new month without any fetch; a fetch that starts does
  // not.
  EXPECT_TRUE(PaymentsQuickFilterTabLink::shouldReload(true, march, false, march));
  EXPECT_TRUE(PaymentsQuickFilterTabLink::shouldReload(false, march, false, april));
  EXPECT_FALSE(PaymentsQuickFilterTabLink::shouldReload(false, march, true, march));
  EXPECT_FALSE(PaymentsQuickFilterTabLink::shouldReload(false, march, false, march));
}

}  // namespace
}  // namespace quorvi
