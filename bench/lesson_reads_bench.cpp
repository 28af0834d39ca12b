// The lesson reads that screens run on every visit, over the large account
// of lesson_reads_account.h. Measured: the day's lessons with the operational
// filter, the unrecorded lessons of the last 30 days, today's attendance log
// (group rows with their student, lesson and group, and private lessons) and
// the attendance report of today.
// After the run it prints the median of each against the 10 ms target and
// the query plan of every statement each read ran, flagging a full scan of
// the sessions or attendance table.
#include "core/platform/local_time_zone_lookups.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "lesson_reads_account.h"
#include "median_reporter.h"
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace quorvi;

using bench::LessonAccount;
using bench::kToday;

// The reads, as the screens call them.
size_t dayLessons() {
  auto& a = LessonAccount::instance();
  return a.sessions().getSessionsByDate(a.now()).size();
}
size_t unrecordedLessons() {
  auto& a = LessonAccount::instance();
  return a.sessions().getUnrecordedSessionCandidates(a.now(), a.now().addDays(-30)).size();
}
size_t attendanceLogOfToday() {
  auto& a = LessonAccount::instance();
  return a.attendance().getTodayAttendanceWithDetails().size() +
         a.sessions().getTodayIndividualAttendanceSessions().size();
}
size_t attendanceReportOfToday() {
  auto& a = LessonAccount::instance();
  return a.reports().getDetailedAttendanceLogs(kToday.startOfDay(), a.now()).size();
}

struct Read {
  const char* name;
  size_t (*run)();
};
const Read kReads[] = {
    {"BM_DayLessons", &dayLessons},
    {"BM_UnrecordedLessonsOf30Days", &unrecordedLessons},
    {"BM_AttendanceLogOfToday", &attendanceLogOfToday},
    {"BM_AttendanceReportOfToday", &attendanceReportOfToday},
};

void runRead(benchmark::State& state, size_t (*read)()) {
  (void)LessonAccount::instance();
  size_t rows = 0;
  for (auto _ : state) {
    rows = read();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = double(rows);
}

/// The statements a read runs, with their bound values written in.
std::vector<std::string> statementsOf(size_t (*read)()) {
  std::vector<std::string> seen;
  sqlite3* handle = LessonAccount::instance().db().handle();
  sqlite3_trace_v2(
      handle, SQLITE_TRACE_STMT,
      [](unsigned, void* out, void* stmt, void*) {
        if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt))) {
          static_cast<std::vector<std::string>*>(out)->emplace_back(sql);
          sqlite3_free(sql);
        }
        return 0;
      },
      &seen);
  (void)read();
  sqlite3_trace_v2(handle, 0, nullptr, nullptr);
  return seen;
}

/// Prints each statement's plan; true when none scans a large table whole.
bool printPlans(const char* name, size_t (*read)()) {
  bool ok = true;
  std::printf("\n%s:\n", name);
  for (const std::string& sql : statementsOf(read)) {
    if (sql.rfind("SELECT", 0) != 0 && sql.rfind("WITH", 0) != 0) continue;
    std::printf("  %s\n", sql.size() > 160 ? (sql.substr(0, 157) + "...").c_str() : sql.c_str());
    for (const auto& row : LessonAccount::instance().db().query("EXPLAIN QUERY PLAN " + sql)) {
      const std::string detail = row.at(3).toText().toStdString();
      bool full = false;
      for (const char* table : {"sessions", "s", "group_session_attendance", "a"}) {
        const std::string scan = std::string("SCAN ") + table;
        if (detail == scan || detail.rfind(scan + " ", 0) == 0) full = true;
      }
      ok = ok && !full;
      std::printf("    %s%s\n", detail.c_str(), full ? "   <-- full scan of a large table" : "");
    }
  }
  return ok;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // As the application does at start: local-time conversions stay cheap.
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quiet);
  for (const Read& read : kReads)
    benchmark::RegisterBenchmark(read.name, [run = read.run](benchmark::State& s) { runRead(s, run); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(quorvi::bench::repetitions(9))
        ->ReportAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  quorvi::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nLesson reads, median of 9 runs (target: under 10 ms each):\n");
  for (const Read& read : kReads) {
    const auto it = reporter.medians.find(read.name);
    if (it == reporter.medians.end()) continue;
    std::printf("  %-30s %8.3f ms   %s\n", read.name, it->second, it->second < 10.0 ? "met" : "MISSED");
  }
  std::printf("\nQuery plans:");
  bool allIndexed = true;
  for (const Read& read : kReads) allIndexed = printPlans(read.name, read.run) && allIndexed;
  std::printf("\n%s\n", allIndexed ? "No read scans the sessions or attendance table whole."
                                   : "Some read scans a large table whole (marked above).");
  benchmark::Shutdown();
  return 0;
}
