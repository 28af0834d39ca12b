// The quick-attendance mark: the gate and status checks, the lesson checks
// with their texts, one transaction for row, lesson, dues and outbox, and
// follow-ups that never turn a stored mark into a failure.
#include "features/attendance/data/attendance_session_recorder.h"

#include "core/database/identity/session_child_identity.h"

#include "attendance_test_support.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// Each test marks through the current recorder and compares the sessions table with the snapshot
// taken before the mark. A test that changes lessons and then expects no writes has to retake the
// snapshot itself.
class AttendanceSessionRecorderTest : public AttendanceRecorderFixture {
protected:
  Result<Unit> mark(const QString& studentId, const std::optional<QString>& sessionId,
                    const QString& status = u"attended"_s, const std::optional<QString>& groupId = std::nullopt) {
    // The student is read from the database on every call, so membership changes made by a test
    // just before the mark are already in the groups it carries.
    return recorder->record(student(studentId), sessionId, groupId, status);
  }
  void SetUp() override {
    // The base set-up comes first because the snapshot below queries the database that it
    // prepares.
    AttendanceRecorderFixture::SetUp();
    lessonsBefore = lessonRows();
  }
  // The updated_at column is part of the snapshot so that a lesson rewritten with an unchanged
  // status can still show up as a difference. Ordering by id keeps the comparison independent of
  // storage order.
  QStringList lessonRows() { return rowsOf(c(), u"SELECT id, status, updated_at, notes FROM sessions ORDER BY id"_s); }
  // Covers the tables and the recorded follow-up calls, but not the reminders, which a test has to
  // check separately. The zero counts also mean that it suits only tests that insert no attendance
  // or queue rows of their own.
  void expectNothingWritten() {
    EXPECT_EQ(count("SELECT COUNT(*) FROM group_session_attendance"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue"), 0);
    EXPECT_EQ(lessonRows(), lessonsBefore);
    EXPECT_TRUE(dues.reconciled.isEmpty());
    EXPECT_EQ(backup.marks + lessonSync->started, 0);
    EXPECT_TRUE(portal.students.isEmpty());
  }
  QStringList lessonsBefore;
};

// One refused mark: an optional change to the account, the arguments of the mark and the exact
// text expected back. An empty sessionId leaves the choice of a private lesson to the recorder.
struct RefusalCase {
  const char* name;
  std::function<void(AttendanceRecorderFixture&)> arrange;
  QString studentId;
  std::optional<QString> sessionId;
  QString status;
  QString message;
};

class AttendanceSessionRecorderRefusals : public AttendanceSessionRecorderTest,
                                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AttendanceSessionRecorderRefusals, RefusesWithItsTextAndWritesNothing) {
  const RefusalCase& param = GetParam();
  if (param.arrange) param.arrange(*this);
  // Taken again because the arrangement may itself edit a lesson, for example by cancelling L1.
  // Compared with the snapshot from SetUp, that edit would look like a write by the recorder.
  lessonsBefore = lessonRows();
  const Result<Unit> result = mark(param.studentId, param.sessionId, param.status);
  // Has to stop the test here, since reading error() from a result that holds a value is
  // undefined.
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind(), FailureKind::Validation);
  EXPECT_EQ(result.error().message(), param.message);
  expectNothingWritten();
}

std::vector<RefusalCase> recorderRefusalCases() {
  // The inner lambda copies just the pointer to the SQL text. That works because the callers pass
  // string literals, which live as long as the program, while the cases run long after this
  // function has returned.
  const auto setLesson = [](const char* sql) {
    return [sql](AttendanceRecorderFixture& f) { f.c().execute(sql); };
  };
  // Each case breaks one condition and leaves the others valid, so the text identifies the check
  // that refused. Moving P1 by 86400 seconds puts it at 09:00 on 11 March, after the clock's 12:00
  // on 10 March, which leaves no started private lesson to choose.
  return {
      {"unknown lesson", nullptr, u"s1"_s, u"nope"_s, u"attended"_s, u"No recordable session was found."_s},
      {"no private lesson started", setLesson("UPDATE sessions SET scheduled_at = scheduled_at + 86400 WHERE id = 'P1'"),
       u"s1"_s, std::nullopt, u"attended"_s, u"No recordable session was found."_s},
      {"cancelled", setLesson("UPDATE sessions SET status = 'cancelled' WHERE id = 'L1'"), u"s1"_s, u"L1"_s,
       u"attended"_s, u"Session is not available."_s},
      {"postponed", setLesson("UPDATE sessions SET status = 'postponed' WHERE id = 'L1'"), u"s1"_s, u"L1"_s,
       u"attended"_s, u"Session is not available."_s},
      {"deleted", setLesson("UPDATE sessions SET is_deleted = 1 WHERE id = 'L1'"), u"s1"_s, u"L1"_s, u"attended"_s,
       u"Session is not available."_s},
      {"starts in a minute",
       [](AttendanceRecorderFixture& f) {
         // One minute past the fixed clock of 12:00, the near side of the boundary; a start at
         // exactly 12:00 is accepted in a later test.
         f.c().execute("UPDATE sessions SET scheduled_at = ? WHERE id = 'L1'", {at(2024, 3, 10, 12, 1)});
       },
       u"s1"_s, u"L1"_s, u"attended"_s, u"Attendance cannot be recorded before the session starts."_s},
      {"private lesson of another student", nullptr, u"s2"_s, u"P1"_s, u"attended"_s,
       u"Student is not eligible for this session."_s},
      {"left the group before the lesson",
       setLesson("UPDATE group_members SET left_at = joined_at + 86400 WHERE student_id = 's3'"), u"s3"_s, u"L1"_s,
       u"attended"_s, u"Student is not eligible for this session."_s},
      {"unsupported status", nullptr, u"s1"_s, u"L1"_s, u"present"_s, u"Attendance status is not supported."_s},
      {"empty status", nullptr, u"s1"_s, u"L1"_s, QString(), u"Attendance status is not supported."_s},
  };
}

INSTANTIATE_TEST_SUITE_P(AttendanceSessionRecorderTest, AttendanceSessionRecorderRefusals,
                         ::testing::ValuesIn(recorderRefusalCases()),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique. The case "starts in a minute" becomes
                           // "starts_in_a_minute", so two names that differ only in punctuation
                           // would clash.
                           std::string name = info.param.name;
                           // The cast to unsigned char below is needed because std::isalnum is
                           // undefined for negative values, which a plain char can hold.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(AttendanceSessionRecorderTest, TheWorkspaceGateComesFirst) {
  WorkspaceSessionService gate;
  gate.setCurrentContext(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active));
  // The recorder is handed the address of this gate, so the gate has to stay alive for every mark
  // made below.
  recorder = makeRecorder(gate, &reminders);
  // Even an unsupported status is answered by the gate first.
  for (const QString& status : {u"attended"_s, u"present"_s}) {
    // With "present" the status check would answer with a validation failure, as the refusal cases
    // show, so getting the permission failure for both statuses proves the order of the checks.
    const Result<Unit> result = mark(u"s1"_s, u"L1"_s, status);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), WorkspacePermissionFailure::instance());
  }
  // Built without a session dependency: a missing gate must refuse exactly like a gate that
  // denies, rather than let the mark through.
  const std::unique_ptr<AttendanceSessionRecorder> noGate = std::make_unique<AttendanceSessionRecorder>(
      AttendanceSessionRecorder::Dependencies{.db = &c(), .outbox = &db->workspaceOutboxDao(), .now = clock.fn()});
  EXPECT_EQ(noGate->record(student(u"s1"_s), u"L1"_s, std::nullopt, u"attended"_s).error(),
            WorkspacePermissionFailure::instance());
  expectNothingWritten();
}

TEST_F(AttendanceSessionRecorderTest, AGroupMarkWritesRowLessonDuesOutboxAndFollowUps) {
  ASSERT_TRUE(mark(u"s2"_s, u"L1"_s, u"late"_s).has_value());
  // The row id is derived from lesson and student, which lets the test compute it instead of
  // reading it back.
  const QString rowId = SessionChildIdentity::attendanceId(u"L1"_s, u"s2"_s);
  EXPECT_EQ(c().scalar("SELECT status FROM group_session_attendance WHERE id = ?", {rowId})->toText(), u"late"_s);
  // The lesson as a whole is held, whatever the student's status.
  EXPECT_EQ(lessonStatus(u"L1"_s), u"attended"_s);
  EXPECT_EQ(dues.reconciled, QStringList{u"L1:local"_s});
  const QStringList queued = outboxRows();
  // An assertion rather than an expectation, because the lines below index both entries. The
  // lesson is queued ahead of the attendance row that refers to it.
  ASSERT_EQ(queued.size(), 2);
  EXPECT_TRUE(queued[0].startsWith(u"sessions:L1:"_s));
  EXPECT_TRUE(queued[1].startsWith(u"group_session_attendance:"_s + rowId));
  EXPECT_EQ(backup.marks, 1);
  EXPECT_EQ(portal.students, QStringList{u"s2"_s});
  EXPECT_EQ(reminders.reconciledIds(), QStringList{u"L1"_s});
  EXPECT_EQ(lessonSync->started, 1);
}

TEST_F(AttendanceSessionRecorderTest, ALessonThatStartedThisSecondOrEndedYesterdayIsRecordable) {
  // Equal to the clock, so the comparison with now has to include the start second itself; 12:01
  // is refused above.
  c().execute("UPDATE sessions SET scheduled_at = ? WHERE id = 'L1'", {at(2024, 3, 10, 12, 0)});
  EXPECT_TRUE(mark(u"s1"_s, u"L1"_s).has_value());
  // This lesson began 26 hours before the clock's 12:00, so a lesson from the previous day still
  // has to take a mark.
  addLessonRow(u"L0"_s, at(2024, 3, 9, 10, 0), u"g"_s, std::nullopt);
  EXPECT_TRUE(mark(u"s1"_s, u"L0"_s).has_value());
  EXPECT_EQ(lessonStatus(u"L0"_s), u"attended"_s);
}

TEST_F(AttendanceSessionRecorderTest, ALessonWithoutDurationLastsAnHourAndStaysRecordableAfterwards) {
  // With the one-hour default, a 09:00 start ends at 10:00, two hours before now. The mark must be
  // accepted although the duration is NULL and the lesson is over.
  c().execute("UPDATE sessions SET duration_minutes = NULL, scheduled_at = ? WHERE id = 'L1'",
              {at(2024, 3, 10, 9, 0)});
  EXPECT_TRUE(mark(u"s1"_s, u"L1"_s).has_value());
}

TEST_F(AttendanceSessionRecorderTest, ARetryWritesTheSameRowWithTheLastStatus) {
  ASSERT_TRUE(mark(u"s1"_s, u"L1"_s, u"absent"_s).has_value());
  ASSERT_TRUE(mark(u"s1"_s, u"L1"_s, u"attended"_s).has_value());
  const std::vector<SqlRow> rows = c().query("SELECT id, status FROM group_session_attendance");
  // Both marks derive the same row id, so the second has to update the first row; an insert under
  // a fresh id would give two rows here.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(0).toText(), SessionChildIdentity::attendanceId(u"L1"_s, u"s1"_s));
  EXPECT_EQ(rows[0].at(1).toText(), u"attended"_s);
}

TEST_F(AttendanceSessionRecorderTest, ACheckInKeepsTheRowsNoteScoresAndTheLessonsNotes) {
  // The row is stored under the derived id with a note and scores, so the mark meets it as an
  // existing row. Writing a whole new row would lose the note and the scores 4 and 7.
  c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, notes, performance_score, "
              "recitation_score) VALUES (?, 'L1', 's1', 'absent', 'came late twice', 4, 7)",
              {SessionChildIdentity::attendanceId(u"L1"_s, u"s1"_s)});
  c().execute("UPDATE sessions SET notes = 'bring the book', performance_score = 3 WHERE id IN ('L1', 'P1')");
  ASSERT_TRUE(mark(u"s1"_s, u"L1"_s).has_value());
  ASSERT_TRUE(mark(u"s1"_s, u"P1"_s, u"excused"_s).has_value());
  const SqlRow row =
      c().query("SELECT status, notes, performance_score, recitation_score FROM group_session_attendance").at(0);
  EXPECT_EQ(row.at(0).toText(), u"attended"_s);
  EXPECT_EQ(row.at(1).toText(), u"came late twice"_s);
  EXPECT_EQ(row.at(2).toInt64(), 4);
  EXPECT_EQ(row.at(3).toInt64(), 7);
  // Walks through every lesson in the table, so it relies on L1 and P1, the two that were given
  // the note and score, being the only ones.
  for (const SqlRow& lesson : c().query("SELECT status, notes, performance_score FROM sessions ORDER BY id")) {
    EXPECT_EQ(lesson.at(1).toText(), u"bring the book"_s);
    EXPECT_EQ(lesson.at(2).toInt64(), 3);
  }
  // A private lesson takes the student's own status, whereas a group lesson becomes attended
  // whatever the mark says.
  EXPECT_EQ(lessonStatus(u"P1"_s), u"excused"_s);
}

TEST_F(AttendanceSessionRecorderTest, WithoutAWorkspaceNothingIsQueuedAndTheFollowUpsStillRun) {
  c().execute("UPDATE sessions SET workspace_id = NULL");
  ASSERT_TRUE(mark(u"s1"_s, u"L1"_s).has_value());
  ASSERT_TRUE(mark(u"s1"_s, std::nullopt).has_value());  // the latest started private lesson, P1
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue"), 0);
  EXPECT_EQ(lessonStatus(u"P1"_s), u"attended"_s);
  // The inner parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(dues.reconciled, (QStringList{u"L1:local"_s, u"P1:local"_s}));
  EXPECT_EQ(backup.marks, 2);
  EXPECT_EQ(lessonSync->started, 2);
}

TEST_F(AttendanceSessionRecorderTest, ADuesFailureRollsTheWholeMarkBack) {
  // The dues step runs inside the transaction, so its failure must also undo the attendance row,
  // the lesson status and the queue entries.
  dues.fail = true;
  const Result<Unit> result = mark(u"s1"_s, u"L1"_s);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind(), FailureKind::Database);
  EXPECT_EQ(result.error().message(), u"Failed to record attendance: dues ledger is locked"_s);
  // This list lives in memory and is not rolled back with the transaction, so anything the failed
  // call left in it is cleared before the check that expects it empty.
  dues.reconciled.clear();
  expectNothingWritten();
  EXPECT_TRUE(reminders.reconciled.empty());
}

TEST_F(AttendanceSessionRecorderTest, AFailingFollowUpKeepsTheMarkAndItsSuccess) {
  ThrowingReminders failingReminders;
  // Two follow-ups fail in the same mark, the reminders and the backup. Both counters below still
  // reach one, which shows that each was attempted.
  backup.fail = true;
  recorder = makeRecorder(session, &failingReminders);
  ASSERT_TRUE(mark(u"s1"_s, u"L1"_s).has_value());
  EXPECT_EQ(failingReminders.calls, 1);
  EXPECT_EQ(backup.marks, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM group_session_attendance WHERE status = 'attended'"), 1);
  // The steps after the failing ones still ran.
  EXPECT_EQ(portal.students, QStringList{u"s1"_s});
  EXPECT_EQ(lessonSync->started, 1);
}

TEST_F(AttendanceSessionRecorderTest, AStudentOutsideTheGroupIsAcceptedOnlyWithAnExistingRow) {
  c().execute("DELETE FROM group_members WHERE student_id = 's3'");
  const Result<Unit> refused = mark(u"s3"_s, u"L1"_s);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), u"Student is not eligible for this session."_s);
  // The stored row now stands in for the deleted membership, so the same mark that was just
  // refused has to succeed.
  addAttendance(u"L1"_s, u"s3"_s, false, u"absent"_s);
  ASSERT_TRUE(mark(u"s3"_s, u"L1"_s).has_value());
  // The existing row is updated under its own id, not duplicated.
  const std::vector<SqlRow> rows = c().query("SELECT id, status FROM group_session_attendance WHERE student_id = 's3'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(0).toText(), u"L1:s3"_s);
  EXPECT_EQ(rows[0].at(1).toText(), u"attended"_s);
}

}  // namespace
}  // namespace quorvi::testing
