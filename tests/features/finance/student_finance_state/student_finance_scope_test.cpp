// The account scope's student finance state holder: a new one per request,
// over the real finance read, reloading after a balance write published a
// change; and the adjust sheet's and settle flow's writes reach the scope.
#include "core/database/app_database.h"
#include "core/database/tables/ledger_tables.h"
#include "core/di/service_locator.h"
#include "features/finance/student_finance_recipe.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"

#include "account_scope_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// The due goes straight into the scope's own database before the first load, so the figures below
// come from the real read.
TEST(StudentFinanceCubitScopeTest, TheAccountScopeMakesANewOneThatFollowsBalanceWrites) {
  testing::OpenedAccountScope scope(u"student-finance-scope"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QDate today = QDate::currentDate();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  auto due = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"monthly_period"_s, u"Fee"_s, 500, 500);
  due.id = u"d1"_s;
  // The target month and year are today's because a first load asks for the current month, and the
  // 500 expected below rests on this due being in it.
  due.billingMode = std::optional<QString>(u"monthly"_s);
  due.targetMonth = std::optional<qint64>(today.month());
  due.targetYear = std::optional<qint64>(today.year());
  c.insert(BillingObligationsTable::instance(), due);

  ASSERT_TRUE(sl().isRegistered<StudentFinanceCubit>());
  // Each create hands its caller sole ownership. The second holder is closed at once, leaving only
  // the first to follow the write below.
  std::unique_ptr<StudentFinanceCubit> cubit = sl().create<StudentFinanceCubit>();
  std::unique_ptr<StudentFinanceCubit> other = sl().create<StudentFinanceCubit>();
  EXPECT_NE(cubit.get(), other.get());
  other->close();

  cubit->load(u"s1"_s);
  // No event loop turn comes between the load and this check, so the load must finish inside the
  // call. The pointer looks into the holder's own state and is last used before the write replaces
  // that state.
  const auto* loaded = std::get_if<StudentFinanceLoaded>(&cubit->state());
  ASSERT_NE(loaded, nullptr) << (std::holds_alternative<StudentFinanceError>(cubit->state())
                                     ? std::get<StudentFinanceError>(cubit->state()).message.toStdString()
                                     : std::string());
  EXPECT_EQ(loaded->selectedPeriod, FinancePeriod::fromDate(QDateTime::currentDateTime()));
  EXPECT_EQ(loaded->snapshot.balance.totalDue, 500);

  const StudentBalanceWrites writes = registeredStudentBalanceWrites();
  ASSERT_TRUE(writes.setDueAmount && writes.previewSettlement && writes.settleBalance);
  EXPECT_EQ(writes.previewSettlement(u"s1"_s), (std::map<QString, qint64>{{u"EGP"_s, 500}}));
  ASSERT_EQ(writes.setDueAmount(400, u"d1"_s, u"s1"_s, u"op-scope"_s), true);
  // Nothing calls load again, so 400 can only arrive through the published change. The state is
  // fetched anew on each poll, and one that is not loaded just keeps the wait going.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const auto* now = std::get_if<StudentFinanceLoaded>(&cubit->state());
    return now && now->snapshot.balance.totalDue == 400;
  }));
  cubit->close();
}

}  // namespace
}  // namespace quorvi
