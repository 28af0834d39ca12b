// The students list over a large roster: 3,000 students (Arabic and Latin
// names, codes, phones, 60 groups, 15 grades) with this month's figures for
// every one of them, held by the students state holder as the list screen
// uses it. Measured, each followed by `filteredStudents`: a search
// keystroke, a filter change, and the switch to the sort by highest amount
// due. Prints the medians against the 16 ms target (one frame).
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <memory>

namespace {

using namespace quorvi;

constexpr int kBenchRosterSize = 3'000;
constexpr int kBenchRosterGroups = 60;
constexpr int kBenchRosterGrades = 15;
constexpr double kStudentsListTargetMs = 16.0;

// Both tables need exactly eight entries, because benchRoster() indexes them with a literal 8.
const char16_t* const kBenchArabicNames[] = {u"محمد", u"أحمد", u"منى", u"يوسف", u"سارة", u"عمر", u"نور", u"ليلى"};
const char16_t* const kBenchLatinNames[] = {u"Adam", u"Sara", u"Omar", u"Lina", u"Karim", u"Nour", u"Youssef", u"Maya"};

// Everything follows from the index, with no random numbers, so each run gets the same roster. The
// different remainders mix the properties, so that a filter on one still leaves variety in the
// others.
std::vector<Student> benchRoster() {
  std::vector<Student> roster;
  roster.reserve(kBenchRosterSize);
  for (int i = 0; i < kBenchRosterSize; ++i) {
    Student s;
    s.id = QStringLiteral("st%1").arg(i, 4, 10, QChar(u'0'));
    s.teacherId = QStringLiteral("1");
    // Two in three names are Arabic: 2,000 Arabic and 1,000 Latin.
    const bool arabic = i % 3 != 0;
    s.name = arabic ? QStringLiteral("%1 %2").arg(QString::fromUtf16(kBenchArabicNames[i % 8]),
                                                   QString::fromUtf16(kBenchArabicNames[(i / 8) % 8]))
                    : QStringLiteral("%1 %2").arg(QString::fromUtf16(kBenchLatinNames[i % 8]),
                                                   QString::fromUtf16(kBenchLatinNames[(i / 8) % 8]));
    // Eight first and eight second names give only 64 pairs; the index makes each name unique.
    s.name += QStringLiteral(" %1").arg(i);
    // Padded to five digits, so every code begins with "ST-0". BM_StudentsFilterChange counts on
    // that prefix.
    s.code = QStringLiteral("ST-%1").arg(i, 5, 10, QChar(u'0'));
    if (i % 4 != 0) s.phone = QStringLiteral("010%1").arg(10'000'000 + i * 7, 8, 10, QChar(u'0'));
    s.grade = QStringLiteral("الصف %1").arg(i % kBenchRosterGrades + 1);
    // The test for ten comes first, so student 50 is paused and student 25 is stopped. That makes
    // 300 paused, 60 stopped and the rest active.
    s.status = i % 10 == 0 ? student_values::kPaused : (i % 25 == 0 ? student_values::kStopped : student_values::kActive);
    s.paymentType = i % 2 == 0 ? student_values::kMonthly : student_values::kPerSession;
    s.enrollmentType = i % 5 == 0 ? student_values::kIndividual : student_values::kGroup;
    // Exempt wins over discount where both apply: student 187 is divisible by 17 and by 11 and
    // comes out exempt.
    s.billingAdjustment =
        i % 17 == 0 ? student_values::kExempt : (i % 11 == 0 ? student_values::kDiscount : student_values::kStandard);
    // Students can have no, one or two groups. Student 7 has none, student 8 has g8, student 9 has
    // g9 and g22, and student 63 skips the first rule and has only g16.
    if (i % 7 != 0) s.groupIds << QStringLiteral("g%1").arg(i % kBenchRosterGroups);
    if (i % 9 == 0) s.groupIds << QStringLiteral("g%1").arg((i + 13) % kBenchRosterGroups);
    // The steps of 3,517 seconds give every student a different creation time, rising with the
    // index.
    s.createdAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 3'517);
    roster.push_back(std::move(s));
  }
  return roster;
}

// Builds the roster once and returns a copy on each call, so the state holder can change its list
// without touching this one.
class BenchRosterReads final : public UseCase<std::vector<Student>, NoParams> {
public:
  Result<std::vector<Student>> call(const NoParams&) override { return roster_; }

private:
  std::vector<Student> roster_ = benchRoster();
};

/// Every student has figures: statuses and amounts spread over the roster.
class BenchFinanceReads final : public FinanceReadRepository {
public:
  // The figures depend on a student's position in the ids passed in, not on the id, and the period
  // arguments are ignored. The same ids in the same order always give the same figures.
  Result<StudentFinanceIndicators> getStudentIndicators(int, const QStringList& ids, int,
                                                        std::optional<QDateTime>) override {
    static constexpr PaymentStatus kStatuses[] = {PaymentStatus::paid, PaymentStatus::partial, PaymentStatus::pending,
                                                  PaymentStatus::overdue, PaymentStatus::noDue, PaymentStatus::exempt};
    StudentFinanceIndicators figures;
    for (qsizetype i = 0; i < ids.size(); ++i) {
      // Amounts run from 100 to 999, and since 37 and 900 share no factor they repeat only after
      // 900 students. The paid part is none, one third or two thirds in turn: position 1 owes 137,
      // has paid 45 and has 92 remaining. The status cycles by position and isn't worked out from
      // these amounts.
      const qint64 due = 100 + (i * 37) % 900;
      const qint64 paid = (i % 3) * due / 3;
      figures[ids[i]] = StudentFinanceIndicator{.studentId = ids[i],
                                                .amount = due,
                                                .paid = paid,
                                                .remaining = due - paid,
                                                .status = kStatuses[i % 6]};
    }
    return figures;
  }
  // The list reads nothing else.
  Result<StudentFinanceBalance> getStudentBalance(const QString&) override { return unread<StudentFinanceBalance>(); }
  Result<QHash<QString, qint64>> getReversedAmountsForPayments(const QStringList&) override {
    return unread<QHash<QString, qint64>>();
  }
  Result<StudentCreditLedger> getStudentCreditLedger(const QString&) override { return unread<StudentCreditLedger>(); }
  Result<std::vector<StudentCreditSummary>> getStudentsWithAvailableCredit() override {
    return unread<std::vector<StudentCreditSummary>>();
  }
  Result<std::vector<StudentCreditAuditRow>> getCreditAudit() override {
    return unread<std::vector<StudentCreditAuditRow>>();
  }
  Result<StudentPaymentHistorySnapshot> getStudentPaymentHistory(const QString&) override {
    return unread<StudentPaymentHistorySnapshot>();
  }
  Result<std::vector<GroupFinanceSnapshot>> getGroupFinance(const QString&, int, int) override {
    return unread<std::vector<GroupFinanceSnapshot>>();
  }
  Result<FinanceWorkspaceSnapshot> getWorkspace(int, int) override { return unread<FinanceWorkspaceSnapshot>(); }
  Result<std::vector<OverdueStudentBalance>> getOverdueStudents(const QDateTime&) override {
    return unread<std::vector<OverdueStudentBalance>>();
  }
  Result<FinancePeriodReport> getPeriodReport(const QDateTime&, const QDateTime&, std::optional<QDateTime>) override {
    return unread<FinancePeriodReport>();
  }

private:
  // Answers every other read with a failure, so a list that began to use one would get an error
  // and not invented data.
  template <class T>
  static Result<T> unread() {
    return std::unexpected(DatabaseFailure(QStringLiteral("not read by the list")));
  }
};

/// The loaded state holder, with one listener as the list screen has.
struct BenchStudentsList {
  // Leaves the holder loaded, sorted by name and with its figures in place, which is where every
  // benchmark starts. The listener is attached before the load, so it hears that change as well.
  BenchStudentsList() {
    StudentsCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<BenchRosterReads>();
    deps.finance = std::make_shared<BenchFinanceReads>();
    cubit = std::make_unique<StudentsCubit>(std::move(deps));
    // The callback keeps this object's address, so the struct must stay where it was built; the
    // benchmarks hold it as a local variable.
    listening = cubit->listen([this](const StudentsState&) { ++told; });
    cubit->loadStudents();
    // The figures are loaded once, as the first due sort does.
    cubit->setSortBy(StudentSortOption::highestDue);
    cubit->setSortBy(StudentSortOption::nameAsc);
  }
  // Needs a loaded state, as the result of loadedStudentsOf() is used without a check. The
  // filtered list is asked for on each call, so its cost falls within the measured time.
  [[nodiscard]] std::vector<Student> shown() const { return loadedStudentsOf(cubit->state())->filteredStudents(); }

  std::unique_ptr<StudentsCubit> cubit;
  // Declared after the cubit and therefore destroyed before it, so the subscription ends while its
  // source still exists.
  Subscription listening;
  int told = 0;
};

// An empty list fails the benchmark, because a search or filter that matches nothing would look
// fast for the wrong reason.
void checkShown(benchmark::State& state, const std::vector<Student>& shown) {
  if (shown.empty()) state.SkipWithError("the list came out empty");
  benchmark::DoNotOptimize(shown.data());
}

void BM_StudentsSearchKeystroke(benchmark::State& state) {
  BenchStudentsList list;
  // One more letter typed, then taken back: the next keystroke.
  const QString typed[] = {QStringLiteral("مح"), QStringLiteral("محم")};
  int i = 0;
  for (auto _ : state) {
    // The two terms alternate, so every pass changes the query and none repeats the search already
    // in force.
    list.cubit->search(typed[i++ % 2]);
    checkShown(state, list.shown());
  }
}

void BM_StudentsFilterChange(benchmark::State& state) {
  BenchStudentsList list;
  // A search that every code matches keeps the search step busy.
  list.cubit->search(QStringLiteral("st-0"));
  int i = 0;
  for (auto _ : state) {
    // Takes the groups in turn, g0 to g59 and then g0 again, so each pass is a real change of
    // filter.
    list.cubit->filterByGroup(QStringLiteral("g%1").arg(i++ % kBenchRosterGroups));
    checkShown(state, list.shown());
  }
}

// The figures were loaded by the constructor, so the timed part is the change of order and the
// list that follows, without the finance read.
void BM_StudentsSwitchToHighestDue(benchmark::State& state) {
  BenchStudentsList list;
  for (auto _ : state) {
    state.PauseTiming();
    // Goes back to the name order off the clock; without it, every pass after the first would set
    // the order already in use.
    list.cubit->setSortBy(StudentSortOption::nameAsc);
    state.ResumeTiming();
    list.cubit->setSortBy(StudentSortOption::highestDue);
    checkShown(state, list.shown());
  }
}

// Swallows every Qt message, so logging adds no output between the results.
void quietStudentsBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  // A core application is enough, since the state holder is driven directly and no widget is
  // created.
  QCoreApplication app(argc, argv);
  qInstallMessageHandler(quietStudentsBench);
  // The entries give no target of their own; the one-frame target in the last argument serves all
  // three.
  return quorvi::bench::runAgainstTarget(argc, argv, "Students list, 3,000 students with this month's figures",
                                        {{"BM_StudentsSearchKeystroke", BM_StudentsSearchKeystroke},
                                         {"BM_StudentsFilterChange", BM_StudentsFilterChange},
                                         {"BM_StudentsSwitchToHighestDue", BM_StudentsSwitchToHighestDue}},
                                        kStudentsListTargetMs);
}
