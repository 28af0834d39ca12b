// The session-cycle recount of one postpaid group: 30 members, 150 held
// weekly lessons all attended, cycle size 4, on a file database. Measured:
// the recount when the stored cycles no longer match the lessons (every
// member's consumptions rebuilt) and when they already match (nothing
// written). Prints each median against its target.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

// The fill loops run to these bounds, and kRecountMembers is also the result BM_RecountOutOfOrder
// demands. The title handed to runAgainstTarget spells out both numbers as text and has to be
// edited with them.
constexpr int kRecountMembers = 30;
constexpr int kRecountLessons = 150;

/// The account, filled once for every benchmark of the run.
class RecountAccount {
public:
  // Built on the first call, which comes from inside a benchmark, so main has already created the
  // application object and pinned the time zone lookups.
  static RecountAccount& instance() {
    static RecountAccount account;
    return account;
  }
  DatabaseConnection& db() { return app_->connection(); }
  SessionCycleReconcilerImpl& reconciler() { return *reconciler_; }

private:
  // The member initialisers below have run by now, so db() already answers. The opened database
  // must hold a teacher row, because the first scalar is dereferenced without a check.
  RecountAccount() {
    const QString teacher = db().scalar("SELECT id FROM teachers LIMIT 1")->toText();
    const QDateTime start = QDate(2023, 1, 1).startOfDay();
    // One transaction for the whole fill: 361 statements, leaving 4,500 attendance rows.
    db().transaction([&] {
      db().execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, sessions_per_billing_cycle,"
                   " session_price, session_cycle_collection_timing, billing_config_effective_at)"
                   " VALUES ('g', ?, 'Group', 'specific_sessions', 4, 400, 'after', ?)",
                   {teacher, start});
      for (int m = 0; m < kRecountMembers; ++m) {
        const QString student = QStringLiteral("st%1").arg(m, 2, 10, QChar(u'0'));
        db().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, ?, ?)", {student, teacher, student});
        db().execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g', ?, ?)",
                     {student, start});
      }
      // Lesson l falls 7 * l + 1 days after the start: l000 on 2 January 2023, l149 on 10 November
      // 2025.
      for (int l = 0; l < kRecountLessons; ++l) {
        const QString lesson = QStringLiteral("l%1").arg(l, 3, 10, QChar(u'0'));
        db().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, billing_type)"
                     " VALUES (?, ?, 'g', ?, 'attended', 'specific_sessions')",
                     {lesson, teacher, start.addDays(7 * l + 1)});
        // One statement writes a row for each member, so the members must be in the table first.
        // The key joins lesson and student, as in "l000st00".
        db().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status)"
                     " SELECT ? || student_id, ?, student_id, 'attended' FROM group_members WHERE group_id = 'g'",
                     {lesson, lesson});
      }
    });
    // The first recount runs after the commit and creates the cycles, so either benchmark can run
    // first. Its count is dropped here; the benchmarks check their own.
    reconciler_ = std::make_unique<SessionCycleReconcilerImpl>(
        SessionCycleReconcilerImpl::Dependencies{.database = &db()});
    (void)reconciler_->recountGroupCycles(QStringLiteral("g"));
    // Comes after the fill so that the query planner's statistics describe the full tables.
    db().execute("ANALYZE");
    std::fprintf(stderr, "Filled: %lld cycles, %lld consumptions\n",
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64()),
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM obligation_consumptions")->toInt64()));
  }

  // Declaration order matters: the documents path must be in place before app_ opens its database.
  // Destruction runs backwards, so the reconciler goes before the connection it points to, and the
  // folder goes last.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  std::unique_ptr<SessionCycleReconcilerImpl> reconciler_;
};

void BM_RecountOutOfOrder(benchmark::State& state) {
  RecountAccount& a = RecountAccount::instance();
  for (auto _ : state) {
    // Timing is paused because the delete only restores the mismatch that the previous pass
    // repaired.
    state.PauseTiming();
    // Every consumption gone: no member's cycles match their lessons.
    a.db().execute("DELETE FROM obligation_consumptions");
    state.ResumeTiming();
    if (a.reconciler().recountGroupCycles(QStringLiteral("g")) != kRecountMembers)
      state.SkipWithError("not every member was recounted");
  }
}

// Relies on matching cycles, left by the account's constructor or by the last pass of
// BM_RecountOutOfOrder. A result other than 0 means the pass measured a rewrite.
void BM_RecountMatches(benchmark::State& state) {
  RecountAccount& a = RecountAccount::instance();
  for (auto _ : state)
    if (a.reconciler().recountGroupCycles(QStringLiteral("g")) != 0) state.SkipWithError("a member was rewritten");
}

void quietRecount(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quietRecount);
  return quorvi::bench::runAgainstTarget(
      argc, argv, "Session-cycle recount, 30 members, 150 lessons, cycle size 4",
      {{"BM_RecountOutOfOrder", BM_RecountOutOfOrder, 150.0}, {"BM_RecountMatches", BM_RecountMatches, 30.0}}, 150.0);
}
