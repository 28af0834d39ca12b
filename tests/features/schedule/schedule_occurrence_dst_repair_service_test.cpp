// Lessons that daylight-saving time pushed a day early, in Cairo (clocks go
// from 00:00 to 01:00 on Friday 26 April 2024).
#include "features/schedule/data/services/schedule_occurrence_diagnostics.h"
#include "features/schedule/data/services/schedule_occurrence_dst_repair_service.h"
#include "features/schedule/domain/services/local_wall_clock.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"

#include "core/database/app_database.h"
#include "core/database/database_read_worker.h"
#include "daos/lesson_fixture.h"
#include "recording_session_notification_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;
using testing::rowsOf;

// Counts how often the repair reports changed data; the rest of the interface does nothing.
class CountingDstBackup final : public MaintenanceCloudBackup {
public:
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { ++dirty; }
  int dirty = 0;
};

// Runs the repair on a database whose lessons belong to student s1, with the process in Cairo
// time. Tests place lessons by hand on the wrong day instead of generating them, then compare the
// rows, the queue, the notifications and the backup mark.
class ScheduleOccurrenceDstRepairServiceTest : public testing::LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    c().execute("PRAGMA foreign_keys = OFF");
    // Sunday 17:00 of student s1; Friday 00:30, which the gap moves to 01:30.
    addSlot(u"sun"_s, 0, u"17:00"_s);
    addSlot(u"fri"_s, 5, u"00:30"_s);
    // "17" has no minutes and cannot be read as a start time; lessons of this slot have no
    // expected place to be compared with.
    addSlot(u"odd"_s, 6, u"17"_s);
    // The reads dependency stays unset, so the diagnosis runs on this same connection. The last
    // test sets it.
    ScheduleOccurrenceDstRepairService::Dependencies deps;
    deps.db = &c();
    deps.notifications = &notifications;
    deps.cloudBackup = &backup;
    deps.clock = clock.fn();
    service = std::make_unique<ScheduleOccurrenceDstRepairService>(deps);
  }

  // starts_on is 0, earlier than any lesson here, so the slot's start date never explains why a
  // lesson is out of place.
  void addSlot(const QString& id, int day, const QString& start) {
    c().execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on) "
                "VALUES (?, '1', 's1', ?, ?, 0)",
                {id, day, start});
  }
  /// A generated lesson: its id is the occurrence id of its own start unless given.
  QString addGenerated(const QString& schedule, const QDateTime& when, QString id = {},
                       const QString& status = u"scheduled"_s, bool deleted = false) {
    // A lesson generated a day early carries the id of that wrong start. This is how it is told
    // from a lesson moved by hand, whose id does not match where it stands.
    if (id.isEmpty()) id = ScheduledSessionFactory::occurrenceId(schedule, when);
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, recurring_schedule_id, is_recurring, scheduled_at, "
                "duration_minutes, status, is_deleted, workspace_id) VALUES (?, '1', 's1', ?, 1, ?, 45, ?, ?, 'ws')",
                {id, schedule, when, status, deleted});
    return id;
  }
  /// A row of `table` naming the lesson in `column`, its other required
  /// columns filled with placeholders.
  void refer(const QString& table, const QString& sessionId, const QString& column = u"session_id"_s) {
    QStringList names{column};
    SqlArgs args{sessionId};
    // Asking the table for its columns lets one helper serve every referring table without knowing
    // its layout.
    for (const SqlRow& col : c().query(u"PRAGMA table_info("_s + table + u')')) {
      const QString name = col.value(u"name").toText();
      // Columns that may be null or have a default are left to SQLite; only those an insert would
      // fail without get a value.
      if (name == column || col.value(u"notnull").toInt64() == 0 || !col.value(u"dflt_value").isNull()) continue;
      names << name;
      // The id contains table and session, so several references do not collide. Other columns get
      // the text "1", which SQLite converts where the column is numeric.
      args.emplace_back(name == u"id" ? u"ref-"_s + table + u'-' + sessionId : u"1"_s);
    }
    // Names and arguments grow together, so one question mark per name also matches the argument
    // count.
    c().execute(u"INSERT INTO "_s + table + u" ("_s + names.join(u", "_s) + u") VALUES ("_s +
                    QStringList(names.size(), u"?"_s).join(u", "_s) + u')',
                args);
  }

  // Set when the fixture is constructed, before SetUp and the test body, so every local time they
  // build is Cairo time.
  testing::ScopedTimeZone zone{"Africa/Cairo"};
  testing::RecordingSessionNotificationScheduler notifications;
  CountingDstBackup backup;
  // Declared last and therefore destroyed first, while the notifications and the backup it points
  // to still exist.
  std::unique_ptr<ScheduleOccurrenceDstRepairService> service;
};

// One database holds every outcome at once: a lesson moved to its right day, one retired because
// that day is taken, those protected by their data, those that cannot be verified, and those never
// reported.
TEST_F(ScheduleOccurrenceDstRepairServiceTest, MovesRetiresAndProtects) {
  // Saturday 17:00 after the change: belongs on Sunday 17:00.
  const QString moved = addGenerated(u"sun"_s, at(2024, 4, 27, 17));
  // The same a week later, when Sunday's occurrence already has a (deleted) row.
  const QString retired = addGenerated(u"sun"_s, at(2024, 5, 4, 17));
  // Sunday's row is deleted but still holds the occurrence, so the Saturday lesson cannot move
  // there and is removed instead.
  addGenerated(u"sun"_s, at(2024, 5, 5, 17), {}, u"scheduled"_s, true);
  // Early lessons that carry data: each stays and counts as protected.
  QDate saturday(2024, 5, 11);
  QStringList kept;
  // Each call takes the next Saturday from 11 May on, so every kind of reference gets its own
  // lesson. The 13 calls end on 3 August, still in summer time.
  const auto early = [&](const QString& status = u"scheduled"_s) {
    const QString id = addGenerated(u"sun"_s, localWallClockAt(saturday, QTime(17, 0)), {}, status);
    saturday = saturday.addDays(7);
    kept << id;
    return id;
  };
  for (const char* table : {"group_session_attendance", "group_session_roster", "payments", "billing_obligations",
                            "obligation_consumptions", "session_cycle_anomalies", "daily_follow_ups",
                            "follow_up_field_values", "attachments", "exams", "parent_daily_report_snapshots"}) {
    refer(QString::fromLatin1(table), early());
  }
  // Here the reference sits in the sessions table itself: a makeup lesson names the early one as
  // its origin. The makeup has no schedule, so it is not reported.
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, session_type, origin_session_id) "
              "VALUES ('makeup', '1', 's1', ?, 'makeup', ?)",
              {at(2024, 9, 1, 10), early()});
  // No other table mentions this lesson; its status alone protects it.
  early(u"attended"_s);
  // Not the generator's error: moved by hand, or a random id one day early.
  const QString byHand = addGenerated(u"sun"_s, at(2024, 4, 30, 18), u"by-hand"_s);
  // 20 April lies before the clock change, so even a lesson one day early cannot be put down to
  // it.
  const QString randomId = addGenerated(u"sun"_s, at(2024, 4, 20, 17), u"random-id"_s);
  // Never reported: the gap's own move, a missing slot, an unreadable slot.
  addGenerated(u"fri"_s, at(2024, 4, 26, 1, 30));
  // No schedule has this id, so there is no weekday or time to compare with.
  addGenerated(u"missing"_s, at(2024, 4, 27, 17));
  addGenerated(u"odd"_s, at(2024, 4, 26, 17));

  const OccurrenceDiagnosticReport report = ScheduleOccurrenceDiagnostics(c()).run();
  QStringList reported;
  for (const MisalignedOccurrence& o : report.occurrences) reported << o.sessionId;
  // The moved and the retired lesson, the 13 kept ones and the two unverified ones make 17.
  EXPECT_EQ(reported.size(), 2 + kept.size() + 2);
  // Its start on 20 April is the earliest of those reported.
  EXPECT_EQ(reported.front(), randomId);
  EXPECT_EQ(report.protectedTotal(), kept.size());
  for (const MisalignedOccurrence& o : report.occurrences) {
    // Without an expected start the repair has no target, so these two are reported but never
    // touched.
    if (o.sessionId == byHand || o.sessionId == randomId) {
      EXPECT_EQ(o.misalignment, OccurrenceMisalignment::unverified);
      EXPECT_FALSE(o.expectedAt);
    }
  }

  // One lesson moved, one retired, 13 protected.
  EXPECT_EQ(service->repairNow(), (ScheduleOccurrenceDstRepairResult{1, 1, int(kept.size())}));
  // The lesson moves in place: the row keeps its id, gets Sunday's start and is marked as not yet
  // synced.
  EXPECT_EQ(rowsOf(c(), u"SELECT scheduled_at, is_deleted, is_synced FROM sessions WHERE id = '"_s + moved + u"'"_s),
            QStringList{QString::number(at(2024, 4, 28, 17).toSecsSinceEpoch()) + u"|0|0"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT is_deleted FROM sessions WHERE id = '"_s + retired + u"'"_s), QStringList{u"1"_s});
  // Everything else stays where it was.
  const QStringList untouched = kept + QStringList{byHand, randomId};
  // Equal timestamps show that the rows were not written again, not merely that their times are
  // still right.
  EXPECT_EQ(rowsOf(c(), u"SELECT COUNT(*) FROM sessions WHERE is_deleted = 0 AND updated_at = created_at AND id IN ('"_s +
                            untouched.join(u"', '"_s) + u"')"_s),
            QStringList{QString::number(untouched.size())});
  EXPECT_EQ(notifications.cancelled, QStringList{retired});
  // The moved lesson gets its reminder set anew for the new start; only the retired one is
  // cancelled.
  ASSERT_EQ(notifications.reconciled.size(), 1u);
  EXPECT_EQ(notifications.reconciled[0].id, moved);
  EXPECT_EQ(notifications.reconciled[0].scheduledAt, at(2024, 4, 28, 17));
  EXPECT_EQ(notifications.reconciled[0].durationMinutes, 45);
  // One mark covers the whole run, not one per lesson.
  EXPECT_EQ(backup.dirty, 1);
  QStringList queued{moved, retired};
  queued.sort();
  // The kept lessons have a workspace too, so their absence from the queue confirms that they were
  // not written.
  EXPECT_EQ(rowsOf(c(), u"SELECT record_id FROM sync_queue WHERE target_table = 'sessions' ORDER BY record_id"_s),
            queued);
}

// One lesson is in its right place and one is early but has a payment. Finding a protected lesson
// must not count as a change.
TEST_F(ScheduleOccurrenceDstRepairServiceTest, NothingToRepairTouchesNothing) {
  addGenerated(u"sun"_s, at(2024, 4, 28, 17));
  refer(u"payments"_s, addGenerated(u"sun"_s, at(2024, 5, 4, 17)));
  const QStringList before = testing::dumpDatabase(c());
  EXPECT_EQ(service->repairNow(), (ScheduleOccurrenceDstRepairResult{0, 0, 1}));
  // The full dump also catches writes the counts do not show, such as a new queue entry.
  EXPECT_EQ(testing::dumpDatabase(c()), before);
  EXPECT_EQ(backup.dirty, 0);
  EXPECT_TRUE(notifications.reconciled.empty());
}

// The status is set before repair() starts, so the lesson is already attended when it is examined
// and counts as protected.
TEST_F(ScheduleOccurrenceDstRepairServiceTest, ALessonChangedSinceTheDiagnosisIsLeftAlone) {
  const QString id = addGenerated(u"sun"_s, at(2024, 4, 27, 17));
  // The start-up form reports the same counts through its future.
  c().execute("UPDATE sessions SET status = 'attended' WHERE id = ?", {id});
  const QFuture<DstRepairCounts> counts = service->repair();
  // result() blocks without handling events, so this relies on the future finishing without the
  // event loop when there is no read worker.
  EXPECT_EQ(counts.result(), (DstRepairCounts{0, 0, 1}));
}

TEST_F(ScheduleOccurrenceDstRepairServiceTest, WithAReadWorkerTheDiagnosisIsReadThereAndTheRepairWrittenHere) {
  const QString moved = addGenerated(u"sun"_s, at(2024, 4, 27, 17));
  refer(u"payments"_s, addGenerated(u"sun"_s, at(2024, 5, 11, 17)));
  ScheduleOccurrenceDstRepairService::Dependencies deps;
  deps.db = &c();
  deps.notifications = &notifications;
  deps.cloudBackup = &backup;
  deps.clock = clock.fn();
  // The worker opens its own connection to the same file and so sees only committed rows. The path
  // is captured by value, so the factory does not depend on the test's objects when it runs.
  deps.reads = std::make_shared<DatabaseReadWorker>([file = accountFile()] {
    DatabaseConnection::Setup setup;
    setup.resolveFile = [file] { return file; };
    setup.configure = configureAppDatabaseConnection;
    return std::make_unique<DatabaseConnection>(std::move(setup));
  });
  ScheduleOccurrenceDstRepairService onWorker(deps);

  const QFuture<DstRepairCounts> counts = onWorker.repair();
  // The scan of every generated lesson does not hold the caller.
  EXPECT_FALSE(counts.isFinished());
  // The wait handles events instead of blocking in result(), since the write happens on this
  // thread once the diagnosis is back. Ten seconds bound a run that never ends.
  QElapsedTimer waited;
  waited.start();
  while (!counts.isFinished() && waited.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  // Must stop the test here: result() on an unfinished future would hang it.
  ASSERT_TRUE(counts.isFinished()) << "the repair never finished";
  // The move shows in the second number and the lesson with a payment in the third.
  EXPECT_EQ(counts.result(), (DstRepairCounts{0, 1, 1}));
  EXPECT_EQ(rowsOf(c(), u"SELECT scheduled_at FROM sessions WHERE id = '"_s + moved + u"'"_s),
            QStringList{QString::number(at(2024, 4, 28, 17).toSecsSinceEpoch())});
  ASSERT_EQ(notifications.reconciled.size(), 1u);
  EXPECT_EQ(backup.dirty, 1);
}

}  // namespace
}  // namespace quorvi
