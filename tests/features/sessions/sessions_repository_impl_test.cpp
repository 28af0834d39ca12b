/*
 * Checks the sessions repository from the permission gate down to the stored rows. A write passes
 * the gate, changes the row, adds an entry to sync_queue if the lesson has a workspace, and then
 * runs a chain of follow-up steps that ends in a sync request. The fixture records those steps and
 * the calls to the data source, so a test can compare their exact order. The later tests cover the
 * reads: lists merged for a student, lessons still without an outcome, and streams that follow the
 * table.
 */
#include "features/sessions/data/sessions_repository_impl.h"

#include "core/error/failures.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"
#include "core/access/workspace_session_service.h"

#include "sessions_test_support.h"
#include "workspace_test_support.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::at;
using testing::rowsOf;
using testing::workspaceMember;

class SessionsRepositoryImplTest : public testing::SessionsFixture {
protected:
  /// Everything a refused write must leave as it was.
  QStringList traces() {
    // Sessions are sorted by id and queue entries by insertion, so two calls give equal lists as
    // long as neither table changed in the columns read here.
    QStringList t = rowsOf(c(), QStringLiteral("SELECT id, teacher_id, status, notes, is_deleted, updated_at FROM "
                                               "sessions ORDER BY id"));
    t << rowsOf(c(), QStringLiteral("SELECT target_table, record_id, payload FROM sync_queue ORDER BY rowid"));
    return t;
  }
  QStringList outbox() {
    // In the payload, w is the workspace id and f the list of changed fields, or null for a new
    // lesson.
    return rowsOf(c(), QStringLiteral("SELECT target_table, record_id, payload FROM sync_queue ORDER BY rowid"));
  }
  void reset() {
    // Forgets what was recorded but leaves the database alone, so rows from earlier checks stay.
    steps->steps.clear();
    source->calls.clear();
  }
};

TEST_F(SessionsRepositoryImplTest, PermissionTableAcrossAddUpdateAndStatus) {
  using P = WorkspacePermission;
  const WorkspacePermissionSet both{P::manageSessions, P::manageAttendance};
  struct Row {
    const char* name;
    // A factory and not a service, because the rows are copied into the vector and a unique_ptr
    // cannot be copied.
    std::function<std::unique_ptr<WorkspaceSessionService>()> gate;
    bool add, update, updateWithStatus, status;
  };
  const auto resolved = [](std::optional<WorkspaceContext> context) {
    return [context] {
      auto service = std::make_unique<WorkspaceSessionService>();
      // With no context given, the service stays as constructed, which is the case of a user
      // without a workspace.
      if (context) service->setCurrentContext(*context);
      return service;
    };
  };
  const auto lastKnown = [](WorkspaceContext context) {
    return [context] {
      WorkspaceSessionService::Dependencies deps;
      // Only the remembered context is given and setCurrentContext is not called, so the service
      // has nothing but the last known role to decide by.
      deps.lastKnown = context;
      return std::make_unique<WorkspaceSessionService>(std::move(deps));
    };
  };
  // An inactive membership refuses every write, even for an owner. For an active assistant, the
  // sessions right covers adding and plain edits, the attendance right covers status changes, and
  // an edit that also records the outcome needs both. While the context is unresolved, a last
  // known owner may write, but a last known assistant may not, whatever rights were remembered.
  const std::vector<Row> rows = {
      {"no workspace", resolved(std::nullopt), true, true, true, true},
      {"pending", resolved(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::pending, both)), false,
       false, false, false},
      {"disabled owner", resolved(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::disabled)), false,
       false, false, false},
      {"owner", resolved(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active)), true, true, true, true},
      {"assistant with both", resolved(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, both)),
       true, true, true, true},
      {"assistant, sessions only",
       resolved(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {P::manageSessions})), true,
       true, false, false},
      {"assistant, attendance only",
       resolved(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {P::manageAttendance})),
       false, false, false, true},
      {"assistant without rights", resolved(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active)),
       false, false, false, false},
      {"unresolved, last known assistant",
       lastKnown(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, both)), false, false, false,
       false},
      {"unresolved, last known owner", lastKnown(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active)),
       true, true, true, true},
  };

  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows written for earlier table entries are still there, so each pass needs ids of its own.
    const QString lessonId = QStringLiteral("past-%1").arg(n);
    addLesson({lessonId, at(2024, 3, 10, 10, 0), std::nullopt, QStringLiteral("s1")});
    std::unique_ptr<WorkspaceSessionService> gate = row.gate();
    std::unique_ptr<SessionsRepository> repo = makeRepository(gate.get());
    Session edited = privateLesson(lessonId, at(2024, 3, 10, 10, 0));
    edited.notes = QStringLiteral("edited");
    Session recorded = edited;
    // The stored status is scheduled, so this turns the edit into one that records an outcome. The
    // lesson began at 10:00 and the clock reads noon, so attendance is already allowed.
    recorded.status = SessionStatus::kAttended;

    const auto check = [&](const char* op, bool allowed, auto write, const QStringList& readsOnRefusal) {
      SCOPED_TRACE(op);
      // Clearing the records and taking the traces just before the write limits the comparison to
      // this one operation, although the four checks of a pass share a database.
      reset();
      const QStringList before = traces();
      const Result<Unit> result = write();
      if (allowed) {
        EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message().toStdString());
        EXPECT_FALSE(steps->steps.isEmpty());
        return;
      }
      // The assertion leaves only this lambda, so the other operations of the row are still
      // checked. A refusal must be the shared permission failure and show no step, no changed row
      // and no queue entry.
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error(), WorkspacePermissionFailure::instance());
      EXPECT_EQ(source->calls, readsOnRefusal);
      EXPECT_TRUE(steps->steps.isEmpty()) << steps->steps.join(u' ').toStdString();
      EXPECT_EQ(traces(), before);
    };
    // The new lessons of all permitted rows share 11 March, 10:00, and each is still written: the
    // repository does not refuse overlapping lessons.
    check("add", row.add,
          [&] { return repo->addSession(privateLesson(QStringLiteral("new-%1").arg(n), at(2024, 3, 11, 10, 0))); }, {});
    check("update", row.update, [&] { return repo->updateSession(edited); }, {});
    // Seeing whether an edit records the outcome needs the stored row, and nothing more.
    check("update recording the outcome", row.updateWithStatus, [&] { return repo->updateSession(recorded); },
          row.update ? QStringList{QStringLiteral("getSessionById")} : QStringList{});
    // Absent differs from both scheduled and attended, so it is a real change whichever of the
    // earlier edits went through.
    check("status", row.status, [&] { return repo->updateSessionStatus(lessonId, SessionStatus::kAbsent); }, {});
    ++n;
  }
}

TEST_F(SessionsRepositoryImplTest, AddRunsTheChainInOrderUnderTheNewId) {
  gate->setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  // The lesson comes with an empty id, so the repository has to make one, a random UUID, and use
  // it for the row, the steps and the queue.
  ASSERT_TRUE(repository->addSession(privateLesson(QString(), at(2024, 3, 11, 10, 0))).has_value());

  const QString id = c().scalar("SELECT id FROM sessions")->toText();
  ASSERT_EQ(QUuid::fromString(id).version(), QUuid::Random);
  // The count inside the sync step shows that the queue entry was already there when the sync was
  // asked for. Asked earlier, it would find nothing to send for this lesson.
  EXPECT_EQ(steps->steps, (QStringList{"switch-billing:" + id, "backup", "reminders:" + id, "portal-student:s1",
                                       "sync(outbox=1)"}));
  // The teacher comes from the setting, the workspace and the user from the gate's context.
  EXPECT_EQ(rowsOf(c(), "SELECT teacher_id, workspace_id, last_modified_by_user_id FROM sessions"),
            QStringList{"1|ws-1|user-1"});
  EXPECT_EQ(outbox(), QStringList{R"(sessions|)" + id + R"(|{"w":"ws-1","f":null})"});
}

TEST_F(SessionsRepositoryImplTest, AddOutsideAWorkspaceQueuesNothingButStillAsksForASync) {
  teacherSetting = QString();  // no setting: the first teacher row, never an empty text
  ASSERT_TRUE(repository->addSession(privateLesson(QStringLiteral("a"), at(2024, 3, 11, 10, 0))).has_value());
  EXPECT_EQ(rowsOf(c(), "SELECT teacher_id, workspace_id IS NULL FROM sessions"), QStringList{"1|1"});
  EXPECT_TRUE(outbox().isEmpty());
  EXPECT_EQ(steps->steps.last(), QStringLiteral("sync(outbox=0)"));
}

TEST_F(SessionsRepositoryImplTest, UpdateAndStatusRunTheirChainsWithTheChangedFields) {
  // Inserted directly with a group and no student, so the chain has to refresh the group's portal.
  // No workspace context is set in this test; the ws-1 in the payload comes from the row.
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, workspace_id) "
              "VALUES ('gl', '1', 'g', ?, 'scheduled', 'ws-1')",
              {at(2024, 3, 10, 10, 0)});
  Session lesson;
  lesson.id = QStringLiteral("gl");
  lesson.groupId = QStringLiteral("g");
  lesson.scheduledAt = at(2024, 3, 10, 10, 0);
  lesson.currency = QStringLiteral("EGP");
  // The payload below names only the notes, so every other compared field of this lesson has to
  // agree with the stored row.
  lesson.notes = QStringLiteral("bring the book");
  ASSERT_TRUE(repository->updateSession(lesson).has_value());
  EXPECT_EQ(steps->steps,
            (QStringList{"dues:gl", "backup", "reminders:gl", "portal-group:g", "sync(outbox=1)"}));
  EXPECT_EQ(outbox(), QStringList{R"(sessions|gl|{"w":"ws-1","f":["notes"]})"});

  // Empties the queue so the next sync step counts only the entry of the status change.
  c().execute("DELETE FROM sync_queue");
  reset();
  ASSERT_TRUE(repository->updateSessionStatus(QStringLiteral("gl"), SessionStatus::kCancelled).has_value());
  // The order differs from an edit: here the backup comes before the dues, there the dues come
  // first.
  EXPECT_EQ(steps->steps,
            (QStringList{"backup", "dues:gl", "reminders:gl", "portal-group:g", "sync(outbox=1)"}));
  EXPECT_EQ(outbox(), QStringList{R"(sessions|gl|{"w":"ws-1","f":["status"]})"});
}

TEST_F(SessionsRepositoryImplTest, FailuresCarryTheirPrefixAndStopTheChain) {
  // No row: nothing is written and no step runs.
  Result<Unit> missing = repository->updateSession(privateLesson(QStringLiteral("nope"), at(2024, 3, 11, 10, 0)));
  ASSERT_FALSE(missing.has_value());
  EXPECT_TRUE(missing.error().is<DatabaseFailure>());
  EXPECT_EQ(missing.error().message(), QStringLiteral("فشل في تحديث الحصة: Session not found: nope"));
  EXPECT_TRUE(steps->steps.isEmpty());
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM sessions")->toInt64(), 0);

  // The same cause gets another prefix here, because the prefix names the operation that failed.
  Result<Unit> noRow = repository->updateSessionStatus(QStringLiteral("nope"), SessionStatus::kCancelled);
  ASSERT_FALSE(noRow.has_value());
  EXPECT_EQ(noRow.error().message(), QStringLiteral("فشل في تحديث حالة الحصة: Session not found: nope"));
  EXPECT_TRUE(steps->steps.isEmpty());

  // The data-access object's own checks surface after the prefix.
  Session makeup = privateLesson(QStringLiteral("m"), at(2024, 3, 11, 10, 0));
  // The lesson has no origin session id, which a makeup lesson must have.
  makeup.sessionType = SessionType::makeup;
  Result<Unit> noOrigin = repository->addSession(makeup);
  ASSERT_FALSE(noOrigin.has_value());
  EXPECT_EQ(noOrigin.error().message(),
            QStringLiteral("فشل في إضافة الحصة: A makeup session requires an origin session id"));
  Result<Unit> early =
      repository->addSession([&] {
        Session s = privateLesson(QStringLiteral("e"), at(2024, 3, 11, 10, 0));
        // The lesson starts on 11 March and the clock stands at 10 March, so attendance cannot be
        // recorded yet.
        s.status = SessionStatus::kAttended;
        return s;
      }());
  ASSERT_FALSE(early.has_value());
  EXPECT_EQ(early.error().message(),
            QStringLiteral("فشل في إضافة الحصة: Attendance is available once the session starts"));
  EXPECT_TRUE(steps->steps.isEmpty());

  // A failing dues step is the operation's failure, though the row stays written.
  addLesson({QStringLiteral("p"), at(2024, 3, 10, 10, 0), std::nullopt, QStringLiteral("s1")});
  // Makes the dues step throw. For an edit it is the first step, so the record ends with dues:p
  // and neither backup nor sync follows. The row was written before the chain began and is not
  // rolled back.
  steps->failDues = true;
  Session edited = privateLesson(QStringLiteral("p"), at(2024, 3, 10, 10, 0));
  edited.notes = QStringLiteral("kept");
  Result<Unit> dues = repository->updateSession(edited);
  ASSERT_FALSE(dues.has_value());
  EXPECT_EQ(dues.error().message(), QStringLiteral("فشل في تحديث الحصة: dues engine down"));
  EXPECT_EQ(steps->steps, QStringList{"dues:p"});
  EXPECT_EQ(c().scalar("SELECT notes FROM sessions WHERE id = 'p'")->toText(), QStringLiteral("kept"));
}

TEST_F(SessionsRepositoryImplTest, UpdateCarriesOverWhatTheLessonDoesNotHold) {
  c().execute("INSERT INTO teachers (id, name) VALUES ('2', 'Other')");
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on) "
              "VALUES ('S', '1', 's1', 0, '10:00', ?)",
              {at(2024, 1, 1)});
  // Fills columns the form does not know with values unlike the defaults, so an update that wrote
  // the whole row from the form would be noticed.
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, created_at, recurring_schedule_id, "
              "is_recurring, billing_type, billing_cycle_target_sessions, is_makeup, recitation_score, "
              "recitation_max_score, paused_by_cycle_round, workspace_id, last_modified_by_user_id) "
              "VALUES ('keep', '1', 's1', ?, ?, 'S', 1, 'per_session', 8, 0, 7, 10, 1, 'ws-9', 'other-user')",
              {at(2024, 3, 10, 10, 0), at(2024, 2, 1, 9, 0)});
  const QString kept = QStringLiteral(
      "SELECT created_at, recurring_schedule_id, is_recurring, billing_type, billing_cycle_target_sessions, "
      "is_makeup, recitation_score, recitation_max_score, paused_by_cycle_round, workspace_id, "
      "last_modified_by_user_id, is_deleted, deleted_at FROM sessions WHERE id = 'keep'");
  const QStringList before = rowsOf(c(), kept);
  // The teacher is the exception: it is taken from the current setting on each update, so the row
  // moves from teacher 1 to teacher 2.
  teacherSetting = QStringLiteral("2");
  Session edited = privateLesson(QStringLiteral("keep"), at(2024, 3, 10, 10, 0));
  edited.notes = QStringLiteral("n");  // the form holds no schedule, billing or recurring flag
  ASSERT_TRUE(repository->updateSession(edited).has_value());
  EXPECT_EQ(rowsOf(c(), kept), before);
  EXPECT_EQ(rowsOf(c(), "SELECT teacher_id, notes FROM sessions WHERE id = 'keep'"), QStringList{"2|n"});
  // Equal lists would also pass if the columns had been empty from the start, so this confirms
  // that the row held the values inserted above.
  EXPECT_TRUE(before.value(0).contains(QStringLiteral("|S|1|per_session|8|0|7|10|1|ws-9|other-user|0|")));
}

TEST_F(SessionsRepositoryImplTest, MovingALegacyOccurrenceLeavesATombstoneOfItsSlot) {
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on) "
              "VALUES ('S', '1', 's1', 1, '10:00', ?)",
              {at(2024, 1, 1)});
  const QDateTime slot = at(2024, 3, 11, 10, 0);
  // The id is computed from the schedule and the slot. When a lesson with another id leaves its
  // slot, a cancelled and deleted row is stored under this id to mark the slot. A lesson that
  // already has the id still holds it after the move, so no second row is added, and an edit that
  // keeps the start leaves none either.
  const QString occurrence = ScheduledSessionFactory::occurrenceId(QStringLiteral("S"), slot);
  struct Case {
    const char* name;
    QString id;
    QDateTime newStart;
    bool tombstone;
  };
  const std::vector<Case> cases = {
      {"older random id, moved", QStringLiteral("legacy-1"), at(2024, 3, 11, 11, 0), true},
      {"occurrence id, moved", occurrence, at(2024, 3, 11, 11, 0), false},
      {"older random id, notes only", QStringLiteral("legacy-2"), slot, false},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    // The first case leaves a tombstone under the occurrence id, the very id the second case
    // inserts.
    c().execute("DELETE FROM sessions");
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, recurring_schedule_id, is_recurring) "
                "VALUES (?, '1', 's1', ?, 'S', 1)",
                {cs.id, slot});
    Session moved = privateLesson(cs.id, cs.newStart);
    moved.notes = QStringLiteral("moved");
    ASSERT_TRUE(repository->updateSession(moved).has_value());
    // Leaves out the lesson itself, so any row found was added by the update.
    const QStringList tombstones = rowsOf(
        c(), "SELECT id, status, is_deleted, recurring_schedule_id FROM sessions WHERE id <> '" + cs.id + "'");
    EXPECT_EQ(tombstones, cs.tombstone ? QStringList{occurrence + "|cancelled|1|S"} : QStringList{});
  }
}

TEST_F(SessionsRepositoryImplTest, StudentLessonsMergeIndividualAndGroupInStartOrder) {
  addMember(QStringLiteral("g"), QStringLiteral("s1"), at(2024, 1, 1));
  // The lessons are stored out of order, 12, 11 and 10 March, so the expected p1, g1, p2 comes
  // from sorting across both kinds and not from insertion. The student reaches g1 through the
  // group, not through the lesson's own student column.
  addLesson({QStringLiteral("p2"), at(2024, 3, 12, 10, 0), std::nullopt, QStringLiteral("s1")});
  addLesson({QStringLiteral("g1"), at(2024, 3, 11, 10, 0), QStringLiteral("g"), std::nullopt});
  addLesson({QStringLiteral("p1"), at(2024, 3, 10, 9, 0), std::nullopt, QStringLiteral("s1")});
  addAttendance(QStringLiteral("g1"), QStringLiteral("s1"));
  const auto ids = [](const Result<std::vector<Session>>& r) {
    QStringList out;
    for (const Session& s : *r) out << s.id;
    return out;
  };
  // The two flags ask for individual and group lessons, in that order; with both off the result is
  // an empty list and not an error.
  EXPECT_EQ(ids(repository->getSessionsByStudent(QStringLiteral("s1"), true, true, std::nullopt, std::nullopt)),
            (QStringList{"p1", "g1", "p2"}));
  EXPECT_EQ(ids(repository->getSessionsByStudent(QStringLiteral("s1"), false, true, std::nullopt, std::nullopt)),
            QStringList{"g1"});
  EXPECT_TRUE(ids(repository->getSessionsByStudent(QStringLiteral("s1"), false, false, std::nullopt, std::nullopt))
                  .isEmpty());
}

TEST_F(SessionsRepositoryImplTest, UnrecordedLessonsFollowTheRuleEarliestFirst) {
  // Now is 10 March 12:00.
  addLesson({QStringLiteral("due-now"), at(2024, 3, 10, 10, 45), std::nullopt, QStringLiteral("s1")});
  addLesson({QStringLiteral("too-soon"), at(2024, 3, 10, 10, 46), std::nullopt, QStringLiteral("s2")});
  addLesson({QStringLiteral("three-days"), at(2024, 3, 7, 10, 45), std::nullopt, QStringLiteral("s1")});
  addLesson({QStringLiteral("expired"), at(2024, 3, 7, 10, 44), std::nullopt, QStringLiteral("s1")});
  addLesson({QStringLiteral("recorded"), at(2024, 3, 9, 10, 0), std::nullopt, QStringLiteral("s1"),
             SessionStatus::kAttended});
  addLesson({QStringLiteral("deleted"), at(2024, 3, 9, 10, 0), std::nullopt, QStringLiteral("s1"),
             SessionStatus::kScheduled, true});
  Result<std::vector<Session>> unrecorded = repository->getUnrecordedPastSessions();
  ASSERT_TRUE(unrecorded.has_value());
  QStringList ids;
  for (const Session& s : *unrecorded) ids << s.id;
  EXPECT_EQ(ids, (QStringList{"three-days", "due-now"}));
}

TEST_F(SessionsRepositoryImplTest, TheDayStreamFollowsWritesToTheDay) {
  addLesson({QStringLiteral("tue"), at(2024, 3, 12, 10, 0), std::nullopt, QStringLiteral("s1")});
  std::vector<QStringList> emissions;
  Subscription sub = repository->watchSessionsByDate(at(2024, 3, 12)).listen([&](const Result<std::vector<Session>>& r) {
    QStringList ids;
    if (r)
      for (const Session& s : *r) ids << s.id;
    emissions.push_back(ids);
  });
  // Emissions arrive through the event loop, so nothing can be compared before the events have
  // run.
  testing::processEvents();
  ASSERT_EQ(emissions, (std::vector<QStringList>{{"tue"}}));
  ASSERT_TRUE(repository->addSession(privateLesson(QStringLiteral("tue-9"), at(2024, 3, 12, 9, 0), QStringLiteral("s2")))
                  .has_value());
  testing::processEvents();
  EXPECT_EQ(emissions.back(), (QStringList{"tue-9", "tue"}));
  sub.cancel();
  addLesson({QStringLiteral("tue-late"), at(2024, 3, 12, 18, 0), std::nullopt, QStringLiteral("s3")});
  testing::processEvents();
  // Two in all: the list at the start and the one after the add.
  EXPECT_EQ(emissions.size(), 2u) << "nothing after the subscription ends";
}

TEST_F(SessionsRepositoryImplTest, TheUnrecordedStreamKeepsTheRangeOfItsStartAndTheRuleOfEachEmission) {
  addLesson({QStringLiteral("a"), at(2024, 3, 10, 10, 45), std::nullopt, QStringLiteral("s1")});
  std::vector<QStringList> emissions;
  Subscription sub = repository->watchUnrecordedSessions().listen([&](const Result<std::vector<Session>>& r) {
    QStringList ids;
    if (r)
      for (const Session& s : *r) ids << s.id;
    else
      ids << QStringLiteral("failure: ") + r.error().message();
    emissions.push_back(ids);
  });
  testing::processEvents();
  ASSERT_EQ(emissions, (std::vector<QStringList>{{"a"}}));

  // Started before the stream did: counted once its grace is over at the emission's time.
  clock.set(at(2024, 3, 10, 12, 45));
  // 11:30 lies before the stream's start at 12:00 and is 75 minutes old at 12:45, so it has just
  // become due. The clock is set before the insert because the emission that follows judges by the
  // time it then finds.
  addLesson({QStringLiteral("late"), at(2024, 3, 10, 11, 30), std::nullopt, QStringLiteral("s2")});
  testing::processEvents();
  ASSERT_EQ(emissions.back(), (QStringList{"a", "late"}));

  // Started after the stream did: never part of it.
  clock.set(at(2024, 3, 10, 14, 0));
  // At 14:00 this lesson is 110 minutes old and due by the rule, but it began at 12:10, after the
  // upper limit of 12:00 fixed when the stream started.
  addLesson({QStringLiteral("after"), at(2024, 3, 10, 12, 10), std::nullopt, QStringLiteral("s3")});
  testing::processEvents();
  EXPECT_EQ(emissions.back(), (QStringList{"a", "late"}));
  // A direct read takes its range from the current time, so it counts the third lesson too.
  EXPECT_EQ(repository->getUnrecordedPastSessions()->size(), 3u);
}

}  // namespace
}  // namespace quorvi
