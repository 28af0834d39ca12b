// The performance report's screens over a house-size month: 200 groups of
// 15 students (3,000), two lessons a week each, every member recorded with
// an attendance and, on every other lesson, a teacher rating; the dashboard
// is built by the calculator from these projections (no database). Measured:
// the dashboard view from construction to its first paint, and the ranked
// "All students" page of 3,000 rows likewise. Prints each median against
// its target. QUORVI_PERFORMANCE_SCREENS_GROUPS=2000 times the ten-times
// account's month instead.
#include "features/performance/domain/performance_dashboard_calculator.h"
#include "features/reports/presentation/widgets/performance_report/performance_dashboard_view.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"

#include <memory>

namespace {

using namespace quorvi;

// Read before main starts. An unset variable, text that is not a number, zero or a negative number
// gives 200 groups.
const int kGroups = [] {
  bool ok = false;
  const int groups = qEnvironmentVariableIntValue("QUORVI_PERFORMANCE_SCREENS_GROUPS", &ok);
  return ok && groups > 0 ? groups : 200;
}();
constexpr int kMembers = 15;
const QDateTime kNow(QDate(2026, 3, 18), QTime(20, 0));

// Adds one period's lessons and follow-ups for every group. The names in the input must be filled
// first, because the lookups below use operator[], which would insert an empty name for an unknown
// id.
void addPeriod(PerformanceDashboardInput& in, const PerformanceReportPeriod& period, bool previous) {
  static const SessionFollowUpAttendance kStatuses[] = {SessionFollowUpAttendance::attended,
                                                        SessionFollowUpAttendance::attended,
                                                        SessionFollowUpAttendance::late,
                                                        SessionFollowUpAttendance::absent,
                                                        SessionFollowUpAttendance::attended,
                                                        SessionFollowUpAttendance::excused};
  auto& projections = previous ? in.previousProjections : in.projections;
  for (int g = 0; g < kGroups; ++g) {
    const QString group = QStringLiteral("g%1").arg(g);
    // Two different weekdays per group, three days apart in the cycle: group 5 gets 5 and 1.
    const int days[2] = {g % 7, (g + 3) % 7};
    for (QDate day = period.start().date(); day <= period.end().date(); day = day.addDays(1)) {
      // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 to match the 0 to 6
      // above. Group 5 thus meets on Friday and Monday.
      if (day.dayOfWeek() % 7 != days[0] && day.dayOfWeek() % 7 != days[1]) continue;
      const QDateTime when(day, QTime(14 + g % 8, 0));
      const QString lesson = group + u'-' + day.toString(Qt::ISODate);
      // Lessons start between 14:00 and 21:00, so on the day of kNow those up to 20:00 have
      // happened and the 21:00 ones are still scheduled.
      const bool happened = when <= kNow;
      // Just the current period lists its lessons, coming ones included; the previous period
      // contributes projections alone.
      if (!previous) in.lessons.push_back({lesson, group, when, happened ? QStringLiteral("attended") : QStringLiteral("scheduled"), 60, happened});
      if (!happened) continue;
      for (int m = 0; m < kMembers; ++m) {
        // Numbers students across groups without overlap: member 3 of group 2 is 33. houseMonth
        // uses the same formula, so the ids match its names.
        const int n = g * kMembers + m;
        const QString student = QStringLiteral("s%1").arg(n);
        StudentSessionFollowUpProjection p;
        p.sessionId = lesson;
        p.studentId = student;
        p.studentName = in.studentNames[student];
        p.sessionDate = when;
        p.isGroupSession = true;
        p.groupId = group;
        p.groupName = in.groupNames[group];
        // The day shifts the pattern, so a member's status varies between lessons. On 18 March,
        // day 77, member 0 is excused (77 % 6 = 5) and member 1 attended (78 % 6 = 0).
        p.attendance = kStatuses[(day.dayOfYear() + m) % 6];
        if ((day.dayOfYear() + m) % 2 == 0) {
          // Scores run from 1 to 5, and the previous period is shifted by one so that the
          // comparison finds changes. Member 4 of group 0 has 5 now and 1 before; member 4 of
          // group 3 has 3 now and 4 before.
          p.performanceScore = 1 + (m + g + (previous ? 1 : 0)) % 5;
          p.sessionHomeworkDone = m % 3 != 0;
        }
        projections[student].push_back(std::move(p));
      }
    }
  }
}

// Built at the first call and then shared. Both benchmarks call it ahead of their loops, so the
// building is not timed.
std::shared_ptr<const PerformanceDashboard> houseMonth() {
  static const auto dashboard = [] {
    PerformanceDashboardInput in{.period = PerformanceReportPeriod::month(kNow)};
    for (int g = 0; g < kGroups; ++g) {
      in.groupNames[QStringLiteral("g%1").arg(g)] = QStringLiteral(u"مجموعة %1").arg(g + 1);
      for (int m = 0; m < kMembers; ++m) {
        const int n = g * kMembers + m;
        in.studentNames[QStringLiteral("s%1").arg(n)] = QStringLiteral(u"طالب %1").arg(n + 1);
      }
    }
    for (const auto& [id, name] : in.studentNames) {
      // The lookup itself creates an empty entry, so every student is present in both maps even
      // without a recorded lesson.
      in.projections[id];
      in.previousProjections[id];
    }
    addPeriod(in, in.period, false);
    addPeriod(in, in.period.previous(), true);
    return std::make_shared<const PerformanceDashboard>(PerformanceDashboardCalculator::build(in, kNow));
  }();
  return dashboard;
}

void BM_DashboardViewFirstPaint(benchmark::State& state) {
  const auto d = houseMonth();
  // Guards against timing a smaller screen: 200 groups of 15 must give 3,000 students.
  if (d->students.size() != std::size_t(kGroups * kMembers)) state.SkipWithError("the house month is incomplete");
  for (auto _ : state) {
    PerformanceDashboardView view({d->period, d, {}, {}, false, std::nullopt, nullptr, [] { return kNow; }, {}});
    bench::firstPaint(view);
  }
}

void BM_AllStudentsPageFirstPaint(benchmark::State& state) {
  const auto d = houseMonth();
  for (auto _ : state) {
    PerformanceStudentListPage page({QStringLiteral("جميع الطلاب"), PerformanceReportNavigation::items(d->students),
                                     QStringLiteral("footnote"), true},
                                    nullptr, {});
    bench::firstPaint(page);
    // The page's model holds one row more than there are students, 3,001 for 200 groups.
    if (page.model().rowCount() != kGroups * kMembers + 1) state.SkipWithError("rows are missing");
  }
}

}  // namespace

// Whichever case runs first builds the month through houseMonth, so either can also run alone.
int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Performance report screens (house month, first paint)",
                                       {{"BM_DashboardViewFirstPaint", &BM_DashboardViewFirstPaint, 100.0},
                                        {"BM_AllStudentsPageFirstPaint", &BM_AllStudentsPageFirstPaint, 100.0}},
                                       100.0);
}
