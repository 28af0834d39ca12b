// A month of 3,000 student lines and 6,000 payments: one keystroke in the
// dues page's student search, and one history filter change, each until the
// list model holds the new rows.
#include "median_reporter.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/finance/presentation/bloc/payment_row.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/pages/payments_student_search_screen.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_list.h"
#include "features/finance/presentation/widgets/payments_tabs/simple_payment_history.h"

#include <QApplication>
#include <QListView>
#include <QLocale>

#include <vector>

namespace {

using namespace quorvi;

// Odd indexes are named Ahmed and even ones Mona, so 1,500 of the 3,000 lines carry the name that
// the search benchmark types.
std::vector<TeacherPaymentStudent> paymentsBenchStudents() {
  std::vector<TeacherPaymentStudent> out;
  out.reserve(3000);
  for (int i = 0; i < 3000; ++i) {
    TeacherPaymentStudent s;
    s.student.id = QStringLiteral("s%1").arg(i);
    s.student.name = QStringLiteral("Student %1 %2").arg(i % 2 ? QStringLiteral("Ahmed") : QStringLiteral("Mona")).arg(i, 4, 10, QChar(u'0'));
    s.student.phone = QStringLiteral("0100%1").arg(i, 7, 10, QChar(u'0'));
    s.currency = i % 5 ? QStringLiteral("EGP") : QStringLiteral("USD");
    s.totalDue = 600;
    // Cycles through 0, 200 and 400 of the 600 due, leaving 600, 400 or 200 open.
    s.paid = (i % 3) * 200;
    s.remaining = s.totalDue - s.paid;
    s.status = s.remaining ? PaymentStatus::partial : PaymentStatus::paid;
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<PaymentRow> paymentsBenchRows() {
  std::vector<PaymentRow> out;
  out.reserve(6000);
  const char* methods[] = {"cash", "instapay", "vodafone_cash", "bank_transfer"};
  for (int i = 0; i < 6000; ++i) {
    PaymentRow r;
    r.id = QStringLiteral("p%1").arg(i);
    // Wraps at the 3,000 students, so each gets two payments: p0 and p3000 both belong to s0.
    r.studentId = QStringLiteral("s%1").arg(i % 3000);
    r.studentName = QStringLiteral("Student %1").arg(i % 3000);
    r.studentType = QStringLiteral("group");
    r.category = QStringLiteral("subscription");
    r.targetMonth = 3;
    r.targetYear = 2026;
    r.amount = 100 + i % 500;
    r.currency = i % 5 ? QStringLiteral("EGP") : QStringLiteral("USD");
    // The four methods take turns, 1,500 rows each, so the two filters that the history benchmark
    // switches between select equally many rows.
    r.method = QString::fromLatin1(methods[i % 4]);
    // Days stop at 28 and the seconds stay within the first hour, so the date is valid and inside
    // the target month. Row 100 lands on 17 March at 00:01:40.
    r.paidAt = QDate(2026, 3, 1 + i % 28).startOfDay().addSecs(i % 3600);
    out.push_back(std::move(r));
  }
  return out;
}

void BM_DuesSearchKeystroke(benchmark::State& state) {
  PaymentsStudentSearchScreen screen(paymentsBenchStudents(), {});
  bool longer = false;
  for (auto _ : state) {
    // The query alternates between two texts, so no iteration sets the one already in place.
    screen.setQuery(longer ? QStringLiteral("ahmed 1") : QStringLiteral("ahmed"));
    benchmark::DoNotOptimize(screen.model()->rowCount());
    longer = !longer;
  }
}

void BM_HistoryFilterChange(benchmark::State& state) {
  const auto rows = paymentsBenchRows();
  PaymentsManagementCubit cubit(PaymentsManagementCubit::Dependencies{});
  // The history keeps a pointer to the cubit and a callback that refers to the rows, so both are
  // declared before it and outlive it.
  SimplePaymentHistory history({.cubit = &cubit, .allRows = [&rows] { return rows; }});
  bool cash = false;
  for (auto _ : state) {
    cubit.changeMethodFilter(cash ? QStringLiteral("cash") : QStringLiteral("instapay"));
    // The rows are filtered with the state that changeMethodFilter has just set, so this must
    // follow that call.
    history.setRows(cubit.state().visibleRows(rows));
    benchmark::DoNotOptimize(history.listView()->model()->rowCount());
    cash = !cash;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this must be set first; it
  // lets the program run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AppFonts::registerBundledFonts();
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  return quorvi::bench::runAgainstTarget(argc, argv, "Payments screens, 3,000 student lines and 6,000 payments",
                                         {{"BM_DuesSearchKeystroke", BM_DuesSearchKeystroke},
                                          {"BM_HistoryFilterChange", BM_HistoryFilterChange}},
                                         16.0);
}
