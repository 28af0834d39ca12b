// Single marks into a group lesson over a real account file: the rows and
// outbox rows one mark leaves, what it keeps of older rows and of the
// lesson, the earlier status it reads, and its gate.
#include "core/database/identity/session_child_identity.h"
#include "features/groups/data/services/group_quick_attendance_writer.h"

#include "group_sessions_screen_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class GroupQuickAttendanceWriterTest : public testing::QuickAttendanceAccountFixture {};

TEST_F(GroupQuickAttendanceWriterTest, AMarkWritesTheRowAndTheLessonWithTheirOutboxRowsThenReachesTheWorkspace) {
  ASSERT_TRUE(writer->mark({u"L1"_s, u"s1"_s, u"excused"_s, 4, true}).has_value());
  // The id of a new row is derived from the lesson and student ids, so the test can compute it
  // beforehand.
  const QString id = SessionChildIdentity::attendanceId(u"L1"_s, u"s1"_s);
  EXPECT_EQ(text("SELECT id || '|' || status || '|' || performance_score || '|' || is_homework_done || '|' || "
                 "payment_status || '|' || is_deleted FROM group_session_attendance"),
            id + u"|excused|4|1|pending|0"_s);
  // An excused student still turns the lesson to "attended": the lesson's status says that
  // attendance was taken, not what the student got.
  EXPECT_EQ(text("SELECT status FROM sessions WHERE id = 'L1'"), u"attended"_s);
  // The lists are compared in order, the lesson's entry first. Here "f" is null for the new row,
  // while a mark on an older row names the changed columns.
  EXPECT_EQ(outboxRows(), (QStringList{u"sessions:L1:{\"w\":\"ws1\",\"f\":null}"_s,
                                       u"group_session_attendance:"_s + id + u":{\"w\":\"ws1\",\"f\":null}"_s}));
  EXPECT_EQ(backup.marks, 1);
  EXPECT_EQ(lessonSync->started, 1);
  EXPECT_EQ(reminders.reconciledIds(), (QStringList{u"L1"_s}));
  EXPECT_EQ(dues.reconciled, (QStringList{u"L1:local"_s}));
  EXPECT_EQ(portal.students, (QStringList{u"s1"_s}));
}

TEST_F(GroupQuickAttendanceWriterTest, OnlyTheStatusRatingAndHomeworkChangeOfAnOlderRowAndOfTheLesson) {
  addAttendance(u"L1"_s, u"s1"_s, true);
  // Fills columns a mark sets as well as columns it must leave alone, so the read-back can tell
  // replaced values from kept ones.
  c().execute("UPDATE group_session_attendance SET performance_score = 5, is_homework_done = 1, notes = 'tajweed', "
              "recitation_score = 8, recitation_max_score = 10");
  c().execute("UPDATE sessions SET notes = 'Surah 3', performance_score = 3, homework = 'done' WHERE id = 'L1'");
  // An absent rating or homework flag is a value to store, not a request to keep the old one: 5
  // and 1 both end as null. The query spells these out with coalesce, since in SQL one null
  // operand would turn the whole joined text into null.
  ASSERT_TRUE(writer->mark({u"L1"_s, u"s1"_s, u"absent"_s, std::nullopt, std::nullopt}).has_value());
  // The older row keeps its id and comes back to life; rating and homework
  // are replaced by null.
  EXPECT_EQ(text("SELECT id || '|' || status || '|' || coalesce(performance_score, 'null') || '|' || "
                 "coalesce(is_homework_done, 'null') || '|' || notes || '|' || recitation_score || '|' || is_deleted "
                 "FROM group_session_attendance"),
            u"L1:s1|absent|null|null|tajweed|8|0"_s);
  // The mark's empty rating concerns the student's row only, so the lesson's own performance_score
  // stays 3.
  EXPECT_EQ(text("SELECT status || '|' || notes || '|' || performance_score || '|' || homework FROM sessions "
                 "WHERE id = 'L1'"),
            u"attended|Surah 3|3|done"_s);
  const QStringList rows = outboxRows();
  ASSERT_EQ(rows.size(), 2);
  // The deleted flag is among the changed columns because the mark also revives the row; the
  // untouched notes and recitation scores are not listed.
  EXPECT_EQ(rows[1], u"group_session_attendance:L1:s1:{\"w\":\"ws1\",\"f\":[\"status\",\"performance_score\","
                     "\"is_homework_done\",\"is_deleted\"]}"_s);
}

TEST_F(GroupQuickAttendanceWriterTest, OnlyALiveRowGivesAnEarlierStatus) {
  addAttendance(u"L1"_s, u"s1"_s, false, u"late"_s);
  addAttendance(u"L1"_s, u"s2"_s, true, u"attended"_s);
  // Three situations: s1 has a live row, s2 only a deleted one and s3 none. The last two must look
  // the same to the caller.
  const struct {
    const char16_t* student;
    std::optional<QString> status;
  } cases[] = {{u"s1", u"late"_s}, {u"s2", std::nullopt}, {u"s3", std::nullopt}};
  for (const auto& item : cases) {
    SCOPED_TRACE(QString::fromUtf16(item.student).toStdString());
    EXPECT_EQ(writer->earlierStatus(u"L1"_s, QString::fromUtf16(item.student)), item.status);
  }
}

TEST_F(GroupQuickAttendanceWriterTest, TheTargetIsTheLatestStartedLessonOfAnyDay) {
  // L1 moves to the day before, and "soon" starts at 12:05, just ahead of the fixture's clock. A
  // search limited to today, or one taking the nearest lesson, would miss L1.
  c().execute("UPDATE sessions SET scheduled_at = ? WHERE id = 'L1'", {testing::at(2024, 3, 9, 10, 0)});
  addLessonRow(u"soon"_s, testing::at(2024, 3, 10, 12, 5), u"g"_s, std::nullopt);
  const std::optional<SessionData> target = writer->targetLesson(u"g"_s);
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->id, u"L1"_s);
}

TEST_F(GroupQuickAttendanceWriterTest, ARefusedWriteRollsBackAndLeavesNothingQueuedOrSynced) {
  const struct {
    const char* name;
    const char* status;
    QDateTime start;
    const char16_t* error;
  } cases[] = {
      {"the row refused", "cancelled", testing::at(2024, 3, 10, 10, 0),
       u"Bad state: Attendance is not writable for this session"},
      // The row is written first; the lesson's status then refuses.
      {"the lesson refused", "scheduled", testing::at(2024, 3, 10, 13, 0),
       u"Bad state: Attendance is available once the session starts"},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    // Both columns are set on each pass, so the second case does not inherit the "cancelled"
    // status of the first.
    c().execute("UPDATE sessions SET status = ?, scheduled_at = ? WHERE id = 'L1'",
                {QString::fromLatin1(item.status), item.start});
    const Result<Unit> result = writer->mark({u"L1"_s, u"s1"_s, u"attended"_s, std::nullopt, std::nullopt});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message(), QString::fromUtf16(item.error));
    EXPECT_EQ(text("SELECT count(*) FROM group_session_attendance"), u"0"_s);
    EXPECT_TRUE(outboxRows().isEmpty());
    // Both are counters, so a sum of zero means that neither was touched.
    EXPECT_EQ(lessonSync->started + backup.marks, 0);
  }
}

TEST_F(GroupQuickAttendanceWriterTest, AFailureAfterTheCommitIsReportedAndTheMarkStillReachesTheWorkspace) {
  dues.fail = true;
  const Result<Unit> result = writer->mark({u"L1"_s, u"s1"_s, u"attended"_s, std::nullopt, std::nullopt});
  ASSERT_FALSE(result.has_value());
  // An error result therefore does not mean that nothing was stored: the row and both outbox
  // entries checked below outlive it.
  EXPECT_EQ(result.error().message(), u"dues ledger is locked"_s);
  EXPECT_EQ(text("SELECT status FROM group_session_attendance"), u"attended"_s);
  EXPECT_EQ(outboxRows().size(), 2);
  EXPECT_EQ(backup.marks, 1);
  EXPECT_EQ(lessonSync->started, 1);
  // The failing dues step ends the follow-up before the portal is told, although backup and lesson
  // sync were reached.
  EXPECT_TRUE(portal.students.isEmpty());
}

// The fixture already derives from the test base class, so only the parameter interface is added.
// The leading colons matter: inside this namespace a plain "testing" finds the project's own
// helpers, not GoogleTest.
class QuickGateCases : public GroupQuickAttendanceWriterTest, public ::testing::WithParamInterface<testing::AttendanceGateCase> {};

TEST_P(QuickGateCases, OnlyAnAccountWithoutWorkspaceOrWithTheRightMayMark) {
  SCOPED_TRACE(GetParam().name);
  // The writer keeps a pointer to this object, so it must outlive the writer; being declared
  // first, it is destroyed last.
  const std::unique_ptr<WorkspaceSessionService> gate = GetParam().gate();
  const std::shared_ptr<GroupQuickAttendanceWriter> gated = makeWriter(*gate);
  // The advance check and the mark itself must give the same answer for each case.
  EXPECT_EQ(!gated->permissionRefusal().has_value(), GetParam().allowed);
  const Result<Unit> result = gated->mark({u"L1"_s, u"s1"_s, u"attended"_s, std::nullopt, std::nullopt});
  ASSERT_EQ(result.has_value(), GetParam().allowed);
  if (GetParam().allowed) return;
  EXPECT_EQ(result.error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(result.error().message(), u"ليس لديك صلاحية للقيام بهذا الإجراء."_s);
  EXPECT_EQ(text("SELECT count(*) FROM group_session_attendance"), u"0"_s);
  EXPECT_EQ(text("SELECT status FROM sessions WHERE id = 'L1'"), u"scheduled"_s);
  EXPECT_TRUE(outboxRows().isEmpty());
}

// GoogleTest allows no spaces or punctuation in these names, so cases are numbered and the
// readable name goes into the trace.
INSTANTIATE_TEST_SUITE_P(GroupQuickAttendanceWriterTest, QuickGateCases, ::testing::ValuesIn(testing::attendanceGateCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace quorvi
