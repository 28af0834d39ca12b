// The performance dashboard over a copy of a grown account's database file
// (QUORVI_DASHBOARD_FILE=<file>; without it the program only says so):
// this month and the last 365 days as the reports page asks for them, built
// as they are read on a connection of their own, with nothing kept between
// runs (as the main road's "dashboard on a worker"). Each figure ends with a
// digest of the whole dashboard, so two builds can be compared for equal
// results on the same file, and the process's peak memory.
//
// QUORVI_DASHBOARD_NOW=<ISO date and time>: the instant read with (now by
// default). QUORVI_DASHBOARD_ALLOCATOR=default: the allocator as glibc sets
// it, instead of as the application's start does.
//
// The file is written to when it lacks rosters: give it a copy.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/platform/process_memory.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace quorvi;

// Every field of a dashboard, in order, as bytes for a hash.
class DashboardDigest {
public:
  // Feeds the fields to the hash in a fixed order and returns the first 16 hex digits of the
  // SHA-256, which is 64 bits. Adding, dropping or moving a field here changes the digest of an
  // unchanged dashboard, so digests compare only between builds that share this order.
  QByteArray of(const PerformanceDashboard& d) {
    period(d.period);
    overview(d.overview);
    list(d.students);
    groups(d.groups);
    optional(d.studentOfThePeriod);
    // A presence flag goes in before each optional value, so a missing one still leaves a mark and
    // can't be confused with the fields that follow.
    has(d.bestGroup.has_value());
    if (d.bestGroup) group(*d.bestGroup);
    list(d.mostImproved);
    list(d.declined);
    // The count goes in before the elements, so moving an entry from the end of one list to the
    // start of the next changes the digest.
    number(qint64(d.attentionStudents.size()));
    for (const auto& a : d.attentionStudents) {
      student(a.student);
      number(qint64(a.reasons.size()));
      for (const auto& r : a.reasons) {
        number(static_cast<int>(r.kind));
        real(r.value);
        has(r.count.has_value());
        if (r.count) number(*r.count);
      }
    }
    const auto& l = d.lessonStatistics;
    for (const int v : {l.total, l.happened, l.cancelled, l.postponed, l.unrecorded, l.upcoming, l.privateLessons,
                        l.groupLessons})
      number(v);
    real(l.lessonsPerWeek);
    real(l.averageDurationMinutes);
    attendance(d.attendance);
    list(d.lowAttendanceStudents);
    groups(d.lowAttendanceGroups);
    number(qint64(d.trendBuckets.size()));
    for (const auto& b : d.trendBuckets) {
      time(b.start);
      time(b.end);
      real(b.averageScore);
      real(b.attendanceRate);
      number(b.lessonCount);
    }
    // Enums are hashed by their numeric value, so reordering the enumerators changes the digest
    // even when the results are the same.
    number(static_cast<int>(d.trendGranularity));
    const auto& a = d.activity;
    for (const int v :
         {a.teacherRatingCount, a.homeworkRecordedCount, a.homeworkDoneCount, a.recitationCount, a.gradedExamCount})
      number(v);
    list(a.evaluatedStudents);
    list(a.absentStudents);
    list(a.attendedNotEvaluatedStudents);
    has(d.validUntil.has_value());
    if (d.validUntil) time(*d.validUntil);
    return hash_.result().toHex().left(16);
  }

private:
  // Hashes the value's memory as it lies, so the digest depends on the machine's byte order. Pass
  // plain values or character data here; a struct with padding would bring in undefined bytes.
  void bytes(const void* data, size_t size) {
    hash_.addData(QByteArrayView(static_cast<const char*>(data), static_cast<qsizetype>(size)));
  }
  void number(qint64 v) { bytes(&v, sizeof v); }
  void has(bool v) { number(v ? 1 : 0); }
  // The exact bit pattern is hashed, without rounding: a difference in the last bit of a score
  // gives another digest, and so does -0.0 in place of 0.0.
  void real(double v) { bytes(&v, sizeof v); }
  // An absent value adds just the flag 0, while a present 0.0 adds the flag 1 and then its eight
  // bytes, so "no score" and "score zero" differ.
  void real(const std::optional<double>& v) {
    has(v.has_value());
    if (v) real(*v);
  }
  // The length in UTF-16 units comes first, so "ab" followed by "c" differs from "a" followed by
  // "bc". A null and an empty string both add a zero length and hash alike.
  void text(const QString& v) {
    number(v.size());
    bytes(v.constData(), size_t(v.size()) * sizeof(QChar));
  }
  void text(const std::optional<QString>& v) {
    has(v.has_value());
    if (v) text(*v);
  }
  // Hashes the instant in milliseconds since the epoch, so the same moment expressed in two time
  // zones gives the same bytes.
  void time(const QDateTime& v) { number(v.toMSecsSinceEpoch()); }
  void period(const PerformanceReportPeriod& p) {
    time(p.start());
    time(p.end());
  }
  void trend(const std::optional<PerformanceTrend>& t) {
    has(t.has_value());
    if (!t) return;
    real(t->currentScore);
    real(t->previousScore);
    real(t->percentageChange);
    number(static_cast<int>(t->direction));
  }
  void attendance(const PeriodAttendance& a) {
    for (const int v : {a.attended, a.late, a.absent, a.excused, a.notRecorded}) number(v);
  }
  void result(const StudentPerformanceResult& r) {
    // Loops over addresses so that the scores are not copied; their order in this list is part of
    // the digest.
    for (const auto* v : {&r.overallScore, &r.attendanceScore, &r.dailyPerformanceScore, &r.examScore,
                          &r.homeworkScore, &r.recitationScore})
      real(*v);
    number(r.evaluatedSessionsCount);
    number(r.examsCount);
    real(r.dataCompleteness);
    has(r.hasEnoughData);
    trend(r.trend);
  }
  void student(const StudentPeriodPerformance& s) {
    text(s.studentId);
    text(s.studentName);
    text(s.groupId);
    text(s.groupName);
    result(s.result);
    has(s.previousResult.has_value());
    if (s.previousResult) result(*s.previousResult);
    trend(s.trend);
    attendance(s.attendance);
    number(s.sessionCount);
    has(s.largestDecline.has_value());
    if (s.largestDecline) {
      number(static_cast<int>(s.largestDecline->dimension));
      real(s.largestDecline->previousScore);
      real(s.largestDecline->currentScore);
    }
  }
  void optional(const std::optional<StudentPeriodPerformance>& s) {
    has(s.has_value());
    if (s) student(*s);
  }
  void list(const std::vector<StudentPeriodPerformance>& students) {
    number(qint64(students.size()));
    for (const auto& s : students) student(s);
  }
  void group(const GroupPeriodPerformance& g) {
    text(g.groupId);
    text(g.groupName);
    real(g.averageScore);
    number(g.rankableCount);
    number(g.studentCount);
    number(g.lessonCount);
    attendance(g.attendance);
    real(g.previousAverageScore);
    trend(g.trend);
    optional(g.topStudent);
  }
  void groups(const std::vector<GroupPeriodPerformance>& list) {
    number(qint64(list.size()));
    for (const auto& g : list) group(g);
  }
  void overview(const PerformanceOverview& o) {
    real(o.averageScore);
    real(o.previousAverageScore);
    trend(o.trend);
    real(o.attendanceRate);
    real(o.previousAttendanceRate);
    real(o.attendanceRateChange);
    for (const int v : {o.studentCount, o.rankableCount, o.lessonCount, o.improvedCount, o.declinedCount,
                        o.attentionCount})
      number(v);
  }

  // Collects everything fed to it and is not reset by of(), so each dashboard needs a new
  // DashboardDigest, as runDashboard makes.
  QCryptographicHash hash_{QCryptographicHash::Sha256};
};

QString dashboardFile() { return qEnvironmentVariable("QUORVI_DASHBOARD_FILE"); }

// An unset, empty or unparsable value falls back to the current time. A text without an offset,
// such as 2026-03-18T20:00:00, is read as local time.
QDateTime readNow() {
  const QString given = qEnvironmentVariable("QUORVI_DASHBOARD_NOW");
  const QDateTime at = given.isEmpty() ? QDateTime() : QDateTime::fromString(given, Qt::ISODate);
  return at.isValid() ? at : QDateTime::currentDateTime();
}

const QDateTime& now() {
  // The instant is fixed at the first call and shared by both cases and all their iterations.
  // Reading the clock each time would shift the period and the results, and with them the digest.
  static const QDateTime at = readNow();
  return at;
}

// On Linux ru_maxrss is in kilobytes, so 204800 becomes 200 MB. It is the high-water mark of the
// whole process and never falls, so a case's figure includes the peak of the cases run before it.
double peakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Opens a new connection for each iteration and times just the dashboard call; opening, hashing
// and closing happen while the timer is paused.
void runDashboard(benchmark::State& state, const PerformanceReportPeriod& period) {
  QByteArray digest;
  size_t students = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DatabaseConnection::Setup setup;
    setup.resolveFile = [] { return dashboardFile(); };
    setup.configure = configureAppDatabaseConnection;
    DatabaseConnection connection(std::move(setup));
    try {
      // Opens the file now, so that the cost stays out of the measured read and a failure is
      // caught below and reported as a skipped case.
      connection.ensureOpen();
      const PerformancePeriodDataSource periods(connection, std::make_shared<FollowUpProjectionReaderImpl>(), [] { return now(); });
      const PerformanceDashboardDataSource source(periods);
      state.ResumeTiming();
      const PerformanceDashboard dashboard = source.dashboard(period, now());
      // Paused before hashing, and before the dashboard is destroyed at the end of the block, so
      // neither counts as reading time.
      state.PauseTiming();
      students = dashboard.students.size();
      digest = DashboardDigest().of(dashboard);
    } catch (const std::exception& e) {
      state.ResumeTiming();
      return state.SkipWithError(e.what());
    }
    // The data sources refer to the connection, so it is closed after the block that holds them
    // has ended. Memory is released last, once the dashboard and the connection's resources have
    // been given up.
    connection.close();
    // As the app's report runner does once a report's reads are freed.
    releaseFreedMemory();
    // Google Benchmark expects the timer to be running again when an iteration ends.
    state.ResumeTiming();
  }
  // Set once after the loop, so the digest and the student count are those of the last iteration.
  state.SetLabel(QStringLiteral("digest %1, %2 students, peak %3 MB")
                     .arg(QString::fromLatin1(digest))
                     .arg(students)
                     .arg(peakMemoryMb(), 0, 'f', 0)
                     .toStdString());
}

void BM_DashboardFileMonth(benchmark::State& state) { runDashboard(state, PerformanceReportPeriod::month(now())); }

void BM_DashboardFileYear(benchmark::State& state) {
  // Going back 364 days and counting both ends gives 365 dates: for 18 March 2026 the range starts
  // on 19 March 2025.
  const QDate today = now().date();
  runDashboard(state, PerformanceReportPeriod::custom(today.addDays(-364).startOfDay(), today.startOfDay()));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (qEnvironmentVariable("QUORVI_DASHBOARD_ALLOCATOR") != u"default") configureProcessMemory();
  // A missing file is not an error: the program says so and returns 0, so a run over all
  // benchmarks does not fail for lack of an account copy.
  if (dashboardFile().isEmpty() || !QFileInfo::exists(dashboardFile())) {
    std::printf("QUORVI_DASHBOARD_FILE names no database file: nothing measured.\n");
    return 0;
  }
  return quorvi::bench::runAgainstTarget(argc, argv, "Performance dashboard over a database file",
                                         {{"BM_DashboardFileMonth", &BM_DashboardFileMonth, 100.0, true},
                                          {"BM_DashboardFileYear", &BM_DashboardFileYear, 3000.0, true}},
                                         100.0);
}
