// The performance dashboard over the house account as the main road grows
// it: 200 groups of 15 students with two weekly lessons over a year (about
// 20,800 lessons), every past lesson recorded with one attendance row per
// member (312,000 rows), a teacher rating and a homework flag on every other
// row, and a monthly exam per group with every member's score. Measured:
// load + build on a worker connection of the account, for the current
// month (with the month before) and for the last twelve months as a custom
// range (with the year before). The first load, which writes the rosters the
// account still lacks, is printed apart. Prints each median against its target.
#include "core/database/app_database.h"
#include "core/platform/app_directories.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/domain/performance_dashboard_calculator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

constexpr int kPerformanceBenchGroups = 200;
constexpr int kPerformanceBenchMembers = 15;

QString performanceBenchId(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

class PerformanceBenchAccount {
public:
  static PerformanceBenchAccount& instance() {
    static PerformanceBenchAccount account;
    return account;
  }
  [[nodiscard]] QDateTime now() const { return now_; }
  double firstLoadMs = 0;
  int lastStudents = 0;

  PerformanceDashboard dashboard(const PerformanceReportPeriod& period) {
    const PerformancePeriodDataSource periods(*worker_, [this] { return now_; });
    const PerformanceDashboardDataSource source(periods);
    return PerformanceDashboardCalculator::build(source.load(period, now_), now_);
  }
  [[nodiscard]] PerformanceReportPeriod lastTwelveMonths() const {
    return PerformanceReportPeriod::custom(now_.addMonths(-12).addDays(1), now_);
  }

private:
  PerformanceBenchAccount() {
    auto& c = app_->connection();
    std::fprintf(stderr, "Filling the account...\n");
    c.transaction([&] { fill(c); });
    c.execute("ANALYZE");
    worker_ = app_->openWorkerConnection();
    QElapsedTimer t;
    t.start();
    lastStudents = static_cast<int>(dashboard(lastTwelveMonths()).students.size());
    firstLoadMs = double(t.nsecsElapsed()) / 1e6;
  }

  void fill(DatabaseConnection& c) {
    const QDate today = now_.date();
    const QDate firstDay = today.addDays(-364);
    const QDateTime started = firstDay.addDays(-400).startOfDay();
    static const char* const kStatuses[] = {"attended", "attended", "late", "absent", "attended", "excused"};
    int student = 0;
    for (int g = 0; g < kPerformanceBenchGroups; ++g) {
      const QString group = performanceBenchId("g", g);
      c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at, updated_at) "
                "VALUES (?, '1', ?, ?, ?, ?)",
                {group, QStringLiteral(u"مجموعة %1").arg(g + 1), started, started, started});
      QStringList members;
      for (int m = 0; m < kPerformanceBenchMembers; ++m, ++student) {
        const QString id = performanceBenchId("s", student);
        members << id;
        c.execute("INSERT INTO students (id, teacher_id, name, group_id, created_at, updated_at) "
                  "VALUES (?, '1', ?, ?, ?, ?)",
                  {id, QStringLiteral(u"طالب %1").arg(student + 1), group, started, started});
        c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
                  {performanceBenchId("m", student), group, id, started});
      }
      const int days[2] = {g % 7, (g + 3) % 7};
      const QTime at(14 + g % 8, (g % 2) * 30);
      int examMonth = 0;
      for (QDate day = firstDay; day <= today; day = day.addDays(1)) {
        if (day.dayOfWeek() % 7 != days[0] && day.dayOfWeek() % 7 != days[1]) continue;
        const QDateTime when(day, at);
        const bool recorded = when < now_;
        const QString lesson = group + u'-' + day.toString(Qt::ISODate);
        c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, duration_minutes, "
                  "created_at, updated_at) VALUES (?, '1', ?, ?, ?, 60, ?, ?)",
                  {lesson, group, when, recorded ? "attended" : "scheduled", started, started});
        if (!recorded) continue;
        for (int m = 0; m < members.size(); ++m) {
          const bool evaluated = (day.dayOfYear() + m) % 2 == 0;
          c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, performance_score, "
                    "is_homework_done, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {lesson + u':' + members[m], lesson, members[m], kStatuses[(day.dayOfYear() + m) % 6],
                     evaluated ? std::optional<qint64>(1 + (m + g) % 5) : std::nullopt,
                     evaluated ? std::optional<bool>(m % 3 != 0) : std::nullopt, when});
        }
        const int month = day.year() * 12 + day.month();
        if (month == examMonth) continue;
        examMonth = month;
        const QString exam = QStringLiteral("e:") + lesson;
        c.execute("INSERT INTO exams (id, group_id, session_id, name, date, max_score) VALUES (?, ?, ?, ?, ?, 20)",
                  {exam, group, lesson, QStringLiteral(u"اختبار الشهر"), when});
        for (int m = 0; m < members.size(); ++m)
          c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES (?, ?, ?, ?, 0)",
                    {exam + u':' + members[m], exam, members[m], double(8 + (m * 7 + g) % 13)});
      }
    }
  }

  QDateTime now_ = QDateTime(QDate(2026, 3, 18), QTime(20, 0));
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  std::unique_ptr<DatabaseConnection> worker_;
};

void runPerformanceDashboard(benchmark::State& state, const PerformanceReportPeriod& period) {
  auto& account = PerformanceBenchAccount::instance();
  for (auto _ : state) {
    const auto dashboard = account.dashboard(period);
    if (dashboard.students.empty() || dashboard.lessonStatistics.happened == 0)
      state.SkipWithError("the period's lessons are missing");
    benchmark::DoNotOptimize(dashboard);
  }
}

void BM_PerformanceDashboardCurrentMonth(benchmark::State& state) {
  runPerformanceDashboard(state, PerformanceReportPeriod::month(PerformanceBenchAccount::instance().now()));
}
void BM_PerformanceDashboardLastTwelveMonths(benchmark::State& state) {
  runPerformanceDashboard(state, PerformanceBenchAccount::instance().lastTwelveMonths());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  (void)PerformanceBenchAccount::instance();
  const int rc = quorvi::bench::runAgainstTarget(
      argc, argv, "Performance dashboard (load + build, worker connection)",
      {{"BM_PerformanceDashboardCurrentMonth", &BM_PerformanceDashboardCurrentMonth, 250.0},
       {"BM_PerformanceDashboardLastTwelveMonths", &BM_PerformanceDashboardLastTwelveMonths, 2500.0}},
      250.0);
  std::printf("  %-40s %8.1f ms  (first load of twelve months, rosters written by it; %d students)\n",
              "BM_PerformanceDashboardLastTwelveMonths first", PerformanceBenchAccount::instance().firstLoadMs,
              PerformanceBenchAccount::instance().lastStudents);
  return rc;
}
