// The conflict check of planned weekly slots and the occurrence diagnostics,
// over the lesson-reads account (lesson_reads_account.h) with 400 active
// weekly slots (two per group) owning the group lessons that fall on their
// weekday, and a few lessons on the wrong day. Measured: checking 3 slots
// (two of them free, so each of their occurrences also reads the slots)
// over two months for the account's teacher (target under 20 ms) and the
// diagnostics over all recurring lessons (target under 300 ms). Prints the
// medians against the targets after the run.
#include "core/platform/local_time_zone_lookups.h"
#include "features/schedule/data/services/schedule_occurrence_diagnostics.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "lesson_reads_account.h"
#include "median_reporter.h"

namespace {

using namespace quorvi;
using bench::LessonAccount;

/// Two weekly slots per group at the hour of its lessons; each takes the
/// group's lessons on its weekday, and one in 25 lessons of the day before.
void addWeeklySlots(DatabaseConnection& c) {
  for (int g = 0; g < bench::kGroups; ++g) {
    for (int k = 0; k < 2; ++k) {
      const QString id = QStringLiteral("rs%1-%2").arg(g).arg(k);
      const int day = (g + 3 * k) % 7;
      c.execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, "
                "duration_minutes, starts_on) VALUES (?, '1', ?, ?, ?, 90, ?)",
                {id, bench::groupId(g), day, QStringLiteral("%1:00").arg(8 + g % 12, 2, 10, QChar(u'0')),
                 bench::kFirstDay.addDays(-30).startOfDay()});
      c.execute("UPDATE sessions SET recurring_schedule_id = ?, is_recurring = 1 WHERE group_id = ? AND "
                "(CAST(strftime('%w', scheduled_at, 'unixepoch', 'localtime') AS INTEGER) = ? OR "
                "(CAST(strftime('%w', scheduled_at, 'unixepoch', 'localtime') AS INTEGER) = ? AND rowid % 25 = 0))",
                {id, bench::groupId(g), day, (day + 6) % 7});
    }
  }
}

ConflictDetector& detector() {
  static ConflictDetector d(ConflictDetector::Dependencies{&LessonAccount::instance().db(), {}});
  return d;
}

void BM_RecurringConflictCheck(benchmark::State& state) {
  const QDateTime from = LessonAccount::instance().now();
  const QDate nextMonth = from.date().addMonths(1);
  const QDateTime to = QDate(nextMonth.year(), nextMonth.month(), nextMonth.daysInMonth()).endOfDay();
  const std::vector<WeeklyScheduleSlot> slots{
      {1, QStringLiteral("06:00"), 60}, {3, QStringLiteral("15:30"), 90}, {5, QStringLiteral("21:00"), 60}};
  const RecurringSessionConflictChecker checker(detector());
  RecurringConflictCheckResult result;
  for (auto _ : state) {
    result = checker.check(from, slots, to, QStringLiteral("1"));
    benchmark::DoNotOptimize(result);
  }
  state.counters["occurrences"] = result.occurrencesChecked;
  state.counters["in_conflict"] = result.occurrencesInConflict;
}

void BM_OccurrenceDiagnostics(benchmark::State& state) {
  DatabaseConnection& db = LessonAccount::instance().db();
  size_t found = 0;
  for (auto _ : state) {
    found = ScheduleOccurrenceDiagnostics(db).run().occurrences.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["misaligned"] = double(found);
  state.counters["recurring_lessons"] =
      double(db.scalar("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id IS NOT NULL")->toInt64());
}

void quietScheduleBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quietScheduleBench);
  LessonAccount::extraFill() = addWeeklySlots;
  return quorvi::bench::runAgainstTarget(argc, argv, "Schedule conflicts and diagnostics",
                                        {{"BM_RecurringConflictCheck", BM_RecurringConflictCheck, 20.0},
                                         {"BM_OccurrenceDiagnostics", BM_OccurrenceDiagnostics, 300.0}},
                                        20.0);
}
