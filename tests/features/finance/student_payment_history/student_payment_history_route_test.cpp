// "/finance/students/:studentId/payments" in an opened account: the route
// builds the real screen over the account's payment history.
#include "core/database/app_database.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "features/finance/presentation/bloc/payment_history/student_payment_history_cubit.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/pages/student_payment_history_screen.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_card.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_content.h"

#include "../../../core/router/routed_app_window.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Goes through the database, the router and the screen together, where the other tests put a fake
// in place of the reads. It needs an opened account, since the payment must be written to the same
// database the route reads from.
TEST(StudentPaymentHistoryScreenRouteTest, TheRouteOpensTheScreenWithTheStudentsLine) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  uikit::useTheme(true, false);
  // Opened before the database is asked for below, and kept in scope to the end so that the
  // account outlives the window and its screen.
  testing::OpenedAccountScope scope(u"history-teacher"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  // 300 EGP at a rate of 1.0 makes the base amount 300 too, the figure expected in the month
  // header at the end.
  auto payment = PaymentsCompanion::insert(u"s1"_s, 300, QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
  payment.id = u"pay1"_s;
  payment.currency = u"EGP"_s;
  payment.exchangeRateUsed = 1.0;
  payment.amountInBaseCurrency = 300;
  payment.category = u"other"_s;
  payment.financeLedgerVersion = std::optional<qint64>(1);
  c.insert(PaymentsTable::instance(), payment);

  testing::RoutedAppWindow app(u"/finance"_s, QSize(1000, 900));
  AppRouter& router = app.router;
  QWidget& window = app.window;
  TeacherPaymentStudent line;
  line.student.id = u"s1"_s;
  line.student.name = u"Ali"_s;
  line.currency = u"EGP"_s;
  // The first two values are the group's id and name. They come back as key and value in the
  // screen's groupNames, checked below with "g1" and "Group one".
  line.groups = {{u"g1"_s, u"Group one"_s, u"center"_s, u"monthly"_s}};
  // The student id travels in the path, while the name and groups travel in the extra value, so
  // both parts are needed to fill the screen's arguments.
  router.push(u"/finance/students/s1/payments"_s, line);

  StudentPaymentHistoryScreen* screen = nullptr;
  // The screen is looked up afresh on each pass, because it may not exist yet or may still be
  // loading. On a timeout the message shows where the router ended up.
  ASSERT_TRUE(uikit::waitUntil([&] {
    screen = window.findChild<StudentPaymentHistoryScreen*>();
    return screen && screen->mode() == u"loaded";
  })) << router.location().toStdString();
  EXPECT_EQ(router.location(), u"/finance/students/s1/payments"_s);
  EXPECT_EQ(screen->arguments().studentName, u"Ali"_s);
  EXPECT_EQ(screen->arguments().groupNames.value(u"g1"_s), u"Group one"_s);
  auto* content = qobject_cast<PaymentHistoryContent*>(screen->body());
  ASSERT_NE(content, nullptr);
  // One payment gives two rows, its month header at 0 and the payment at 1. The assertion stops
  // the test before at() is called on rows that are not there.
  ASSERT_EQ(content->model()->rowCount(), 2);
  EXPECT_EQ(content->model()->at(1).entry->id, u"pay1"_s);
  EXPECT_EQ(content->model()->at(0).monthTotal, 300);
  ReduceMotion::setEnabled(false);
}

}  // namespace
}  // namespace quorvi
