// The cycle views' services from an opened account: the group finance
// factory, the cycles state holder and the payment sheet over the real road.
#include "features/finance/session_cycle_services.h"
#include "features/schedule/session_cycle_round_services.h"

#include "core/database/app_database.h"
#include "core/database/tables/ledger_tables.h"
#include "core/di/service_locator.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_payment_sheet.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Ali of Group one owes his first cycle of four lessons, 300 EGP.
void seedSessionCycleAccount() {
  // Takes the database from the service locator, so an account has to be open before this is
  // called.
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Group one')");
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  // The student is s1, and both amounts are 300, so nothing has been paid yet.
  auto due = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"cycle"_s, u"finance.sessionCycle"_s, 300, 300);
  due.id = u"c1"_s;
  due.groupId = std::optional<QString>(u"g1"_s);
  // The source names the same group as groupId; the two together mark this as a cycle of g1's own
  // series.
  due.sourceId = std::optional<QString>(u"group:g1"_s);
  due.billingCycleIndex = std::optional<qint64>(1);
  due.billingMode = std::optional<QString>(u"postpaid_session_cycle"_s);
  due.unitCountSnapshot = std::optional<qint64>(4);
  due.lifecycle = u"due"_s;
  due.currency = u"EGP"_s;
  c.insert(BillingObligationsTable::instance(), due);
}

// Follows one payment from the seeded due to the finance view: two state holders read the same
// account, the sheet pays the cycle, and each must then show the change, one by refreshing and the
// other by itself.
TEST(SessionCycleServicesTest, CyclesPaidFromTheSheetReachTheGroupFinance) {
  uikit::useTheme(true, false);
  // Opened before seeding and kept until the end, as the services used below are resolved from
  // this account.
  testing::OpenedAccountScope scope(u"cycle-teacher"_s);
  seedSessionCycleAccount();

  auto groupFinance = sl().create<GroupFinanceCubit, QString, std::nullptr_t>(u"g1"_s, nullptr);
  EXPECT_EQ(groupFinance->groupId(), u"g1"_s);
  groupFinance->load(QDate::currentDate());
  ASSERT_TRUE(std::holds_alternative<GroupFinanceLoaded>(groupFinance->state()));

  auto cycles = makeSessionCycleCubit();
  cycles->loadGroup(u"g1"_s);
  ASSERT_EQ(cycles->state().status, SessionCycleViewStatus::loaded);
  ASSERT_EQ(cycles->state().summaries.size(), 1u);
  // A copy, because the refresh further down replaces the list it comes from.
  const SessionCycleSummary summary = cycles->state().summaries.front();
  EXPECT_EQ(summary.remainingAmount, 300);

  QWidget window;
  window.resize(480, 800);
  // The window counts as shown, so the sheet can open on it, yet nothing appears on the screen.
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
  QFuture<bool> paid = openSessionCyclePaymentSheet(&window, summary, u"Ali"_s);
  SessionCyclePaymentSheet* sheet = nullptr;
  // The sheet may appear only after events have been processed, so it is looked for repeatedly;
  // the assertion stops the test before a null pointer is used.
  ASSERT_TRUE(uikit::waitUntil([&] { return (sheet = window.findChild<SessionCyclePaymentSheet*>()) != nullptr; }));
  EXPECT_EQ(sheet->amountField()->text(), u"300"_s);
  int groupStates = 0;
  // Attached after the first load and before the payment, so the count starts at zero and the load
  // itself cannot satisfy the wait below.
  Subscription counting = groupFinance->listen([&](const GroupFinanceState&) { ++groupStates; });
  sheet->submit();
  // The future yields true once a payment was recorded.
  EXPECT_TRUE(testing::awaitValue(paid));

  // The host's refresh after a recorded payment shows the cycle paid, and
  // the payment's change reached the group's finance after the write.
  cycles->refresh();
  // Both outcomes are accepted: the paid cycle has left the current list, or it is still there
  // marked as paid. The empty check comes first because front() needs an element.
  EXPECT_TRUE(cycles->state().summaries.empty() ||
              cycles->state().summaries.front().settlement == SessionCycleSettlement::paid);
  // Waits instead of checking at once, since the change may arrive through the event loop. Nothing
  // here asks the group finance to reload.
  ASSERT_TRUE(uikit::waitUntil([&] { return groupStates > 0; }));

  // The round panel's services come from the same container and have no status to give for this
  // group.
  EXPECT_TRUE(sessionCycleRoundPanelServicesFromContainer().status(u"g1"_s, std::nullopt) == std::nullopt);
  // Both holders are closed while the account they read from is still open.
  cycles->close();
  groupFinance->close();
}

}  // namespace
}  // namespace quorvi
