// The lesson reads that screens run on every visit, over a large account:
// 200 groups of 15 students (3,000 students), 150,000 lessons over four
// years (135,000 group lessons, 15,000 private ones), all past group
// lessons but one in fifty recorded with one attendance row per member
// (about 1.2 million rows). Measured: the day's lessons with the operational
// filter, the unrecorded lessons of the last 30 days, today's attendance log
// (group rows with their student, lesson and group, and private lessons) and
// the attendance report of today.
// After the run it prints the median of each against the 10 ms target and
// the query plan of every statement each read ran, flagging a full scan of
// the sessions or attendance table.
#include "core/database/app_database.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

constexpr int kGroups = 200;
constexpr int kStudentsPerGroup = 15;
constexpr int kGroupLessons = 135'000;
constexpr int kPrivateLessons = 15'000;
constexpr int kDays = 1461;
const QDate kFirstDay(2023, 1, 1);
const QDate kToday(2025, 6, 15);

QString groupId(int g) { return QStringLiteral("g%1").arg(g, 3, 10, QChar(u'0')); }
QString studentId(int s) { return QStringLiteral("st%1").arg(s, 4, 10, QChar(u'0')); }

/// The account, filled once for every benchmark of the run.
class LessonAccount {
public:
  static LessonAccount& instance() {
    static LessonAccount account;
    return account;
  }
  DatabaseConnection& db() { return app_->connection(); }
  SessionDao& sessions() { return db().dao<SessionDao>(); }
  GroupSessionAttendanceDao& attendance() { return db().dao<GroupSessionAttendanceDao>(); }
  ReportsDao& reports() { return db().dao<ReportsDao>(); }
  [[nodiscard]] QDateTime now() const { return kToday.startOfDay().addSecs(20 * 3600); }

private:
  LessonAccount() {
    (void)db().query("SELECT 1");
    std::fprintf(stderr, "Filling the account...\n");
    db().transaction([&] { fill(); });
    db().execute("ANALYZE");
    sessions().setClock([this] { return now(); });
    attendance().setClock([this] { return now(); });
    std::fprintf(stderr, "Filled: %lld lessons, %lld attendance rows\n",
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM sessions")->toInt64()),
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM group_session_attendance")->toInt64()));
  }

  void fill() {
    DatabaseConnection& c = db();
    for (int g = 0; g < kGroups; ++g) {
      // Staggered starts, so the operational filter has lessons to drop.
      c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES (?, '1', ?, ?, ?)",
                {groupId(g), QStringLiteral("مجموعة %1").arg(g), kFirstDay.addDays((g % 10) * 20).startOfDay(),
                 kFirstDay.addDays(-30).startOfDay()});
    }
    const int students = kGroups * kStudentsPerGroup;
    for (int s = 0; s < students; ++s) {
      c.execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)",
                {studentId(s), QStringLiteral("طالب %1").arg(s)});
      const std::optional<QDateTime> left =
          s % 50 == 0 ? std::optional(kFirstDay.addDays(400 + s % 300).startOfDay()) : std::nullopt;
      c.execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES (?, ?, ?, ?)",
                {groupId(s / kStudentsPerGroup), studentId(s), kFirstDay.addDays(-10).startOfDay(), left});
    }
    static const char* kStatuses[] = {"attended", "attended", "late", "attended", "absent", "excused"};
    const QDateTime now = this->now();
    const int perGroup = kGroupLessons / kGroups;
    for (int g = 0; g < kGroups; ++g) {
      for (int k = 0; k < perGroup; ++k) {
        // Each group's lessons spread evenly over the years, the groups
        // staggered, so that every day has about a hundred lessons.
        const QDate day = kFirstDay.addDays((qint64(k) * kDays + qint64(g) * kDays / kGroups) / perGroup);
        const QDateTime when = day.startOfDay().addSecs((8 + g % 12) * 3600);
        const QString id = QStringLiteral("gs%1-%2").arg(g).arg(k);
        const bool past = when < now;
        const bool recorded = past && k % 50 != 7;
        c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status, created_at, "
                  "updated_at) VALUES (?, '1', ?, ?, 90, ?, ?, ?)",
                  {id, groupId(g), when, recorded ? "attended" : "scheduled", when, when});
        if (!recorded) continue;
        for (int m = 0; m < kStudentsPerGroup; ++m) {
          const int s = g * kStudentsPerGroup + m;
          c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {id + u':' + QString::number(s), id, studentId(s), kStatuses[(k + m) % 6], when.addSecs(600)});
        }
      }
    }
    for (int p = 0; p < kPrivateLessons; ++p) {
      const QDate day = kFirstDay.addDays(qint64(p) * kDays / kPrivateLessons);
      const QDateTime when = day.startOfDay().addSecs((14 + p % 6) * 3600);
      const bool past = when < now;
      c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status, created_at, updated_at) "
                "VALUES (?, '1', ?, ?, ?, ?, ?)",
                {QStringLiteral("ps%1").arg(p), studentId(p % students), when,
                 past && p % 40 != 3 ? kStatuses[p % 6] : "scheduled", when, when});
    }
  }

  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
};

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
        ->Repetitions(9)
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
