// The group payments page offscreen: a group of 400 members over 3,000
// students, two currencies. One filter change until the list model holds
// the rows.
#include "core/database/services/finance_revision_service.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/groups/presentation/pages/group_payments_screen.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_filters.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_student_list.h"
#include "../tests/support/finance_reads_stub.h"
#include "screen_bench_main.h"

#include <QApplication>

namespace {

using namespace quorvi;

constexpr int kGroupPayBenchStudents = 3000;
constexpr int kGroupPayBenchMembers = 400;

// Starts in the loading state and moves on only when set() is called, so the benchmark decides
// when the page receives its students.
class GroupPayBenchStudents final : public Cubit<StudentsState> {
public:
  GroupPayBenchStudents() : Cubit(StudentsLoading{}) {}
  void set(StudentsState s) { emit(std::move(s)); }
};

// The month of the group: members 0..299 in EGP, 300..399 in USD.
class GroupPayBenchReads final : public testing::FinanceReadsStub {
public:
  // Ignores the two numbers and returns the same data for any month, with the requested group id
  // copied into both snapshots.
  Result<std::vector<GroupFinanceSnapshot>> getGroupFinance(const QString& groupId, int, int) override {
    std::vector<GroupFinanceSnapshot> out(2);
    out[0].currency = QStringLiteral("EGP");
    out[1].currency = QStringLiteral("USD");
    // Taking i % 5 gives each status 80 members, 60 in EGP and 20 in USD, so a status filter finds
    // rows in both currencies.
    const PaymentStatus statuses[] = {PaymentStatus::pending, PaymentStatus::paid, PaymentStatus::overdue,
                                      PaymentStatus::partial, PaymentStatus::credit};
    for (int i = 0; i < kGroupPayBenchMembers; ++i) {
      // A reference, so the line and the totals added below land in the returned snapshot.
      GroupFinanceSnapshot& s = out[i < 300 ? 0 : 1];
      s.groupId = groupId;
      GroupStudentFinance line;
      line.studentId = QStringLiteral("s%1").arg(i);
      line.currency = s.currency;
      line.status = statuses[i % 5];
      line.totalDue = 500;
      // Only paid lines owe nothing. EGP therefore totals 150,000 due and 60,000 outstanding (240
      // lines of 250), and USD 50,000 and 20,000.
      line.outstanding = line.status == PaymentStatus::paid ? 0 : 250;
      s.students.push_back(line);
      s.totalDue += line.totalDue;
      s.totalOutstanding += line.outstanding;
    }
    return out;
  }
};

void BM_GroupPaymentsFilterChange(benchmark::State& state) {
  std::vector<Student> students;
  students.reserve(kGroupPayBenchStudents);
  for (int i = 0; i < kGroupPayBenchStudents; ++i) {
    Student s;
    // The ids must match those in the finance lines: s0 to s399 are the members, and the rest have
    // no group.
    s.id = QStringLiteral("s%1").arg(i);
    s.name = QStringLiteral("طالب رقم %1").arg(i);
    // Uses the same split as the finance lines: members 300 to 399 in USD, everyone else in EGP.
    s.currency = i >= 300 && i < kGroupPayBenchMembers ? QStringLiteral("USD") : QStringLiteral("EGP");
    if (i < kGroupPayBenchMembers) s.groupIds = {QStringLiteral("g1")};
    students.push_back(std::move(s));
  }
  // The holder and the revisions are passed on by address, so they are declared before the screen
  // and outlive it.
  GroupPayBenchStudents holder;
  FinanceRevisionService revisions;
  auto reads = std::make_shared<GroupPayBenchReads>();
  GroupPaymentsServices services;
  services.finance = [&](const QString& id) {
    return std::make_unique<GroupFinanceCubit>(id, nullptr, reads, &revisions);
  };
  services.students = &holder;
  StudentGroup group;
  group.id = QStringLiteral("g1");
  group.name = QStringLiteral("Physics");
  group.paymentType = QStringLiteral("monthly");
  GroupPaymentsScreen screen(group, services);
  screen.resize(720, 900);
  screen.show();
  // The students arrive after the page is shown, so it goes from loading to loaded as events run.
  // The loop below waits up to 20 rounds for the content to exist, outside the timing.
  holder.set(StudentsLoaded{students});
  for (int i = 0; i < 20 && !screen.monthPayments()->content(); ++i) QApplication::processEvents();
  // Cycling through three filters means each click picks a different chip from the one before,
  // including the step from "paid" back to "due".
  const QString filters[] = {QStringLiteral("due"), QStringLiteral("all"), QStringLiteral("paid")};
  int n = 0;
  for (auto _ : state) {
    GroupMonthPaymentsContent* content = screen.monthPayments()->content();
    content->filters()->chip(filters[n++ % 3])->click();
    // No events run between the click and this count, so the time covers only what the click does
    // directly, not later painting. The content is looked up again in case the change replaced it.
    benchmark::DoNotOptimize(screen.monthPayments()->content()->studentList()->rowModel()->rowCount());
  }
}

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Group payments page, 400 of 3,000 students, two currencies",
                                         {{"BM_GroupPaymentsFilterChange", BM_GroupPaymentsFilterChange}}, 16.0);
}
