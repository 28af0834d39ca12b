// The due engine over a year of an account on a file database: 200 monthly
// groups and 3,000 students (2,600 group members, 400 private students on
// the monthly plan), weekly lessons through 2025, the held ones recorded.
// Measured: a month's first group and private runs and their repeats, and
// the lesson dues of a held group lesson with 20 attendees whose dues
// exist. A year of runs is printed once; each median against its target.
// The test run builds a tenth of the account.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "lesson_reads_account.h"
#include "median_reporter.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace quorvi;
using bench::groupId;
using bench::studentId;

// Students 0 to 2,599 are group members and 2,600 to 2,999 are private; the test run keeps the
// split with 260 and 40. The benchmarks take their expected due counts from these two numbers, so
// change them together with the fill.
const int kDueStudents = bench::sized(3'000, 300);
const int kDueGroupMembers = bench::sized(2'600, 260);
constexpr int kDueYear = 2025;
constexpr int kDueMonth = 6;
// The reconciled lesson's group: the first 20 members; the rest spread
// over the other groups.
constexpr int kDueBigGroupMembers = 20;

// With 200 groups, students 0 to 19 go to group 0 and student 20 to group 1. Student 218 reaches
// group 199 and student 219 wraps back to group 1, so groups 1 to 199 hold 12 or 13 members each.
int dueGroupOf(int student) {
  return student < kDueBigGroupMembers ? 0 : 1 + (student - kDueBigGroupMembers) % (bench::kGroups - 1);
}

/// The backup of the bench: uploads nothing.
class DuesBenchBackup final : public MaintenanceCloudBackup {
public:
  // The three services share this one object, and its empty bodies keep backup work out of the
  // timings.
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override {}
};

/// The account and the engine wired as the account scope wires them,
/// filled once for every benchmark of the run.
class DuesAccount {
public:
  // Built on the first call and shared after that, so a benchmark that changes dues leaves them
  // changed for the next one. Each benchmark therefore puts the month into the state it needs
  // before its timed loop or in a paused part of it.
  static DuesAccount& instance() {
    static DuesAccount account;
    return account;
  }
  DatabaseConnection& db() { return app_->connection(); }
  AutomaticObligationMaterializerImpl& materializer() { return *materializer_; }
  [[nodiscard]] const QString& heldLesson() const { return heldLesson_; }

  // Returns the number of dues written, which the benchmarks compare with the member count on a
  // first run and with 0 on a repeat.
  int groupRun() {
    return materializer_->ensureMonthlyGroupObligations(kDueYear, kDueMonth, std::nullopt, std::nullopt, false, false);
  }
  int privateRun() { return materializer_->ensurePrivateMonthlyObligations(kDueYear, kDueMonth); }

private:
  // The rows go in first, then the statistics, then the services, and the printed year comes last
  // because it runs the materializer.
  DuesAccount() {
    std::fprintf(stderr, "Filling the account...\n");
    // One transaction covers the whole fill. With 200 groups and 400 private students there are
    // 31,200 lessons alone, and a commit for each row would make the start far slower.
    db().transaction([&] { fill(); });
    // Runs after the fill so that SQLite's planner statistics describe the filled tables rather
    // than empty ones.
    db().execute("ANALYZE");
    cycles_ = std::make_unique<SessionCycleReconcilerImpl>(
        SessionCycleReconcilerImpl::Dependencies{.database = &db(), .revisions = &revisions_, .cloudBackup = &backup_});
    using Materializer = AutomaticObligationMaterializerImpl;
    // The materializer and the lesson reconciler need each other. The lambda captures this and
    // reads lessonDues_ only when called, so the materializer can be built first, but no session
    // may be reconciled before lessonDues_ is set below.
    materializer_ = std::make_unique<Materializer>(Materializer::Dependencies{
        .database = &db(),
        .factory = &factory_,
        .cloudBackup = &backup_,
        .revisions = &revisions_,
        .reconcileSession =
            [this](const QString& sessionId, bool fromRemoteChange) {
              lessonDues_->reconcileSession(sessionId, fromRemoteChange);
            }});
    // Closes the circle: this takes the finished materializer as its rules, and hands cycle
    // sessions to cycles_, passing on only whether they were handled.
    lessonDues_ = std::make_unique<LessonDueReconciler>(LessonDueReconciler::Dependencies{
        .db = app_.get(),
        .finance = &revisions_,
        .backup = &backup_,
        .factory = &factory_,
        .rules = materializer_.get(),
        .reconcileCycleSession =
            [this](const QString& sessionId) { return cycles_->reconcileSession(sessionId).handled; },
        .clock = {}});
    std::fprintf(stderr, "Filled: %lld lessons, %lld attendance rows\n",
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM sessions")->toInt64()),
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM group_session_attendance")->toInt64()));
    printYear();
  }

  void fill() {
    DatabaseConnection& c = db();
    // The first of December 2024 serves as group start, joining date and private start date, so
    // each student is enrolled before the first lesson on 1 January 2025.
    const QDateTime created = QDate(kDueYear - 1, 12, 1).startOfDay();
    for (int g = 0; g < bench::kGroups; ++g)
      c.execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, session_price, "
                "first_month_billing_mode, group_start_date, created_at) VALUES (?, '1', ?, 'monthly', 400, "
                "'full_month', ?, ?)",
                {groupId(g), QStringLiteral("مجموعة %1").arg(g), created, created});
    for (int s = 0; s < kDueStudents; ++s) {
      const QString id = studentId(s);
      // A group member gets no plan of their own here, since the price of 400 stands on the group.
      // A private student carries the monthly plan and the price of 600 in their own row.
      if (s < kDueGroupMembers) {
        c.execute("INSERT INTO students (id, teacher_id, name, enrollment_type) VALUES (?, '1', ?, 'group')",
                  {id, QStringLiteral("طالب %1").arg(s)});
        c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES (?, ?, ?)",
                  {groupId(dueGroupOf(s)), id, created});
      } else {
        c.execute("INSERT INTO students (id, teacher_id, name, enrollment_type, payment_type, session_price, "
                  "start_date) VALUES (?, '1', ?, 'individual', 'monthly', 600, ?)",
                  {id, QStringLiteral("طالب %1").arg(s), created});
      }
    }
    // Weekly lessons through the year; those before the measured month's
    // end are held, the group ones with every member attending.
    const QDate first(kDueYear, 1, 1);
    // An exclusive bound, the start of 1 July, so lessons on 30 June still count as held.
    const QDateTime heldUntil = QDate(kDueYear, kDueMonth, 1).addMonths(1).startOfDay();
    for (int g = 0; g < bench::kGroups; ++g) {
      for (int w = 0; w < 52; ++w) {
        // Spreads the groups over seven weekdays and the hours from 8 to 19. The latest date is 7
        // * 51 + 6 = 363 days after 1 January, which is 30 December, so no lesson leaves the year.
        const QDateTime when = first.addDays(7 * w + g % 7).startOfDay().addSecs((8 + g % 12) * 3600);
        const QString id = QStringLiteral("gs%1-%2").arg(g).arg(w);
        // In week 25 a group with g % 7 of 5 meets on 30 June and is held, while one with 6 meets
        // on 1 July and is not. Groups thus have 26 or 25 held lessons.
        const bool held = when < heldUntil;
        c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, billing_type) "
                  "VALUES (?, '1', ?, ?, ?, 'monthly')",
                  {id, groupId(g), when, held ? "attended" : "scheduled"});
        if (!held) continue;
        // Writes one row per member in a single statement, so the members must already be
        // inserted. The row id joins lesson and student, for example "gs0-25:" followed by the
        // student id, which keeps it unique.
        c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) "
                  "SELECT ? || student_id, ?, student_id, 'attended' FROM group_members WHERE group_id = ?",
                  {id + u':', id, groupId(g)});
        // Each June lesson of group 0 overwrites the one before, so the last stays: week 25, on 25
        // June, with the id "gs0-25".
        if (g == 0 && when.date().month() == kDueMonth) heldLesson_ = id;
      }
    }
    // Private lessons follow the same weekly pattern and the same held bound, at hours 14 to 19,
    // but get no attendance rows.
    for (int s = kDueGroupMembers; s < kDueStudents; ++s) {
      for (int w = 0; w < 52; ++w) {
        const QDateTime when = first.addDays(7 * w + s % 7).startOfDay().addSecs((14 + s % 6) * 3600);
        c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status, billing_type) "
                  "VALUES (?, '1', ?, ?, ?, 'monthly')",
                  {QStringLiteral("ps%1-%2").arg(s).arg(w), studentId(s), when,
                   when < heldUntil ? "attended" : "scheduled"});
      }
    }
  }

  /// Each month's first and repeated runs, group then private.
  void printYear() {
    std::printf("A year of runs (ms; dues written):\n  month    groups first / repeat    private first / repeat\n");
    // These runs leave the dues of all twelve months in the database, so the benchmarks start on a
    // full year and June is no longer a first run until its dues are dropped.
    for (int m = 1; m <= 12; ++m) {
      double ms[4];
      int written[4];
      QElapsedTimer t;
      // Steps 0 and 1 are the group runs, 2 and 3 the private ones; the even step is the first run
      // and the odd one its repeat. Each pair must stay adjacent for the repeat to find its dues
      // in place.
      for (int k = 0; k < 4; ++k) {
        t.start();
        written[k] = k < 2 ? materializer_->ensureMonthlyGroupObligations(kDueYear, m, std::nullopt, std::nullopt,
                                                                           false, false)
                           : materializer_->ensurePrivateMonthlyObligations(kDueYear, m);
        ms[k] = static_cast<double>(t.nsecsElapsed()) / 1e6;
      }
      std::printf("  %4d-%02d  %7.1f (%4d) / %6.1f (%d)   %7.1f (%3d) / %6.1f (%d)\n", kDueYear, m, ms[0], written[0],
                  ms[1], written[1], ms[2], written[2], ms[3], written[3]);
    }
    std::printf("Dues: %lld\n\n",
                static_cast<long long>(db().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64()));
    std::fflush(stdout);
  }

  // The order of these fields matters. The temporary directory must exist before its path is set,
  // and the path before the database opens. Destruction goes the other way, so the services go
  // before the database they point to, and the directory goes last.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  FinanceRevisionService revisions_;
  DuesBenchBackup backup_;
  BillingObligationFactory factory_;
  std::unique_ptr<SessionCycleReconcilerImpl> cycles_;
  std::unique_ptr<AutomaticObligationMaterializerImpl> materializer_;
  std::unique_ptr<LessonDueReconciler> lessonDues_;
  QString heldLesson_;
};

/// Removes the measured month's dues of one kind, so the next run is a
/// month's first.
void dropMonthDues(DuesAccount& a, bool groups) {
  // A null group_id marks a private due. The rows are deleted outright rather than flagged, and
  // the other eleven months stay, so a first run still works against a filled table.
  a.db().execute(groups ? "DELETE FROM billing_obligations WHERE group_id IS NOT NULL AND target_year = ? AND "
                          "target_month = ?"
                        : "DELETE FROM billing_obligations WHERE group_id IS NULL AND target_year = ? AND "
                          "target_month = ?",
                 {kDueYear, kDueMonth});
}

// Expects one due per member, 2,600 in the full run. The delete runs with the timer paused, so
// only the run itself is measured.
void BM_GroupMonthFirst(benchmark::State& state) {
  DuesAccount& a = DuesAccount::instance();
  for (auto _ : state) {
    state.PauseTiming();
    dropMonthDues(a, true);
    state.ResumeTiming();
    if (a.groupRun() != kDueGroupMembers) state.SkipWithError("not every member got a due");
  }
}

// The untimed run before the loop makes sure June's dues exist, even when a filter selects this
// benchmark alone. The timed runs then measure finding nothing to write.
void BM_GroupMonthRepeat(benchmark::State& state) {
  DuesAccount& a = DuesAccount::instance();
  (void)a.groupRun();
  for (auto _ : state)
    if (a.groupRun() != 0) state.SkipWithError("a repeat wrote");
}

// Expects 3,000 - 2,600 = 400 dues, or 40 in the test run. Dropping only dues without a group
// leaves the group benchmarks' dues in place.
void BM_PrivateMonthFirst(benchmark::State& state) {
  DuesAccount& a = DuesAccount::instance();
  for (auto _ : state) {
    state.PauseTiming();
    dropMonthDues(a, false);
    state.ResumeTiming();
    if (a.privateRun() != kDueStudents - kDueGroupMembers) state.SkipWithError("not every private student got a due");
  }
}

// As with the groups, one untimed run comes first so that a timed run has to return 0.
void BM_PrivateMonthRepeat(benchmark::State& state) {
  DuesAccount& a = DuesAccount::instance();
  (void)a.privateRun();
  for (auto _ : state)
    if (a.privateRun() != 0) state.SkipWithError("a repeat wrote");
}

void BM_ReconcileHeldGroupLesson(benchmark::State& state) {
  DuesAccount& a = DuesAccount::instance();
  (void)a.groupRun();
  // One reconcile before the timing lets any first-time change happen here, so the loop measures a
  // lesson that is already settled.
  a.materializer().reconcileSession(a.heldLesson(), false);
  // Counts the dues of group 0 in June that are not flagged as deleted, so a due that was only
  // flagged away also shows up as missing.
  const auto liveDues = [&a] {
    return a.db()
        .scalar("SELECT COUNT(*) FROM billing_obligations WHERE group_id = ? AND target_year = ? AND "
                "target_month = ? AND is_deleted = 0",
                {groupId(0), kDueYear, kDueMonth})
        ->toInt64();
  };
  // An empty lesson id or a count other than 20 means the loop would time the wrong work, so the
  // benchmark is marked as failed before it starts.
  if (a.heldLesson().isEmpty() || liveDues() != kDueBigGroupMembers)
    state.SkipWithError("the attendees' dues are missing");
  for (auto _ : state) a.materializer().reconcileSession(a.heldLesson(), false);
  // Checked once after the loop, which keeps the count query out of the measured time.
  if (liveDues() != kDueBigGroupMembers) state.SkipWithError("the reconcile changed the attendees' dues");
}

void quietDues(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

// Local time lookups are pinned before the fill, which computes local day starts. The account is
// then built here, so the fill and the printed year come before the benchmarks.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quietDues);
  (void)DuesAccount::instance();
  return quorvi::bench::runAgainstTarget(argc, argv, "Due engine, 200 groups, 3,000 students, a year of weekly lessons",
                                         {{"BM_GroupMonthFirst", BM_GroupMonthFirst, 150.0},
                                          {"BM_GroupMonthRepeat", BM_GroupMonthRepeat, 40.0},
                                          {"BM_PrivateMonthFirst", BM_PrivateMonthFirst, 150.0},
                                          {"BM_PrivateMonthRepeat", BM_PrivateMonthRepeat, 40.0},
                                          {"BM_ReconcileHeldGroupLesson", BM_ReconcileHeldGroupLesson, 3.0}},
                                         150.0);
}
