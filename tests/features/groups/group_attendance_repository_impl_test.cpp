// Loading and saving one lesson's attendance on a real account file: the
// load cases, every refused save writing nothing, the row ids, the outbox
// rows of a save, a failing dues step rolling everything back, the
// workspace gate and the reminders.
#include "features/groups/data/repositories/group_attendance_repository_impl.h"

#include "core/database/identity/exam_child_identity.h"
#include "core/database/identity/session_child_identity.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"

#include "../../core/database/schema_fixture.h"
#include "group_attendance_test_support.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using quorvi::testing::at;
using quorvi::testing::workspaceMember;
using Status = GroupAttendanceStatus;

// UUID v5 (URL namespace) of the exact names, computed apart from the code.
const QString kAttendanceL1S1 = u"e89d3fc3-512b-5d6f-ae50-a8af4dc93c2f"_s;  // "quorvi.attendance:L1:s1"
// Written out as a literal, so a change in how ids are derived fails the tests even if the code
// and its own helper functions still agree with each other.
const QString kAttendanceL1S2 = u"b7568288-92ca-5755-9332-e7a171d31810"_s;  // "quorvi.attendance:L1:s2"
const QString kExamL1 = u"e6ab8b48-66e5-5733-8020-29f78ec6c166"_s;          // "quorvi.exam:L1"
// The name contains the exam's id, so this value depends on kExamL1: other exam ids would mean
// other score ids too.
const QString kScoreL1S1 = u"d39879bf-e142-5806-8c12-62ea3b42a89b"_s;       // "quorvi.examscore:<exam>:s1"

// The tests lean on the rows of the base fixture: group g with the students s1, s2 and s3, its
// started lesson L1, and P1, a private lesson of s1. Changing those rows changes what many
// expectations below mean.
class GroupAttendanceRepositoryImplTest : public testing::AttendanceAccountFixture {
public:
  // Goes straight to the repository and so past the input checks of the use case. Tests of refused
  // input need saveThroughUseCase instead.
  Result<Unit> saveGroup(const std::vector<GroupAttendanceEntry>& entries,
                         const std::optional<SessionExam>& exam = std::nullopt, const QString& sessionId = u"L1"_s) {
    return repository->save(sessionId, u"g"_s, entries, exam);
  }
  /// The use case with its input checks over the repository.
  Result<Unit> saveThroughUseCase(const QString& sessionId, const std::optional<QString>& group,
                                  const std::vector<GroupAttendanceEntry>& entries,
                                  const std::optional<SessionExam>& exam = std::nullopt) {
    SaveGroupAttendance useCase(*repository);
    return useCase.call({sessionId, group, entries, exam});
  }
  // Works on its own copy and hands out the statuses by position, so the list needs at least one
  // status per entry; the iterator is not compared with the end.
  static std::vector<GroupAttendanceEntry> withStatuses(std::vector<GroupAttendanceEntry> entries,
                                                        std::initializer_list<Status> statuses) {
    auto status = statuses.begin();
    for (GroupAttendanceEntry& entry : entries) entry.status = *status++;
    return entries;
  }
  // Gives "<null>" both for a NULL column and for a query without a row, so a test that must tell
  // the two apart has to count rows as well. An empty text stays empty.
  QString text(const char* sql, const SqlArgs& args = {}) {
    const std::optional<SqlValue> value = c().scalar(sql, args);
    return value && !value->isNull() ? value->toText() : u"<null>"_s;
  }
  // The spaces around the name are deliberate: the stored name is expected to be "Quiz 1". Without
  // an id the exam counts as new, and its id is derived from the lesson.
  static SessionExam quiz(int max = 20) { return SessionExam{std::nullopt, u"  Quiz 1 "_s, max}; }
};

// One row of the load table: arrange changes the fixture's rows, then the lesson is loaded for
// group g, then check looks at the result.
struct GroupLoadCase {
  const char* name;
  std::function<void(GroupAttendanceRepositoryImplTest&)> arrange;
  // Without a value the repository has to choose the lesson itself.
  std::optional<QString> sessionId;
  std::function<void(const Result<GroupAttendanceWorkspace>&)> check;
};

std::vector<GroupLoadCase> groupLoadCases() {
  using F = GroupAttendanceRepositoryImplTest;
  // Shared by the cases that find no lesson. They expect one and the same failure, whether the
  // lesson is deleted, not started or in another group.
  const auto notFound = [](const Result<GroupAttendanceWorkspace>& r) {
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), ValidationFailure(u"Attendance session not found."_s));
  };
  return {
      {"an empty roster is never saved",
       [](F& f) { f.c().execute("DELETE FROM group_members"); },
       u"L1"_s,
       [](const Result<GroupAttendanceWorkspace>& r) {
         // A failed ASSERT leaves only this lambda, but that is enough to keep the lines below
         // from reading a result that holds no value.
         ASSERT_TRUE(r.has_value());
         EXPECT_TRUE(r->students.empty());
         EXPECT_TRUE(r->entries.empty());
         // With no students, "every student has a row" would hold trivially, so the empty roster
         // needs its own rule to come out as not saved.
         EXPECT_FALSE(r->isSaved);
       }},
      {"all but one stored: not saved, the missing one absent",
       [](F& f) {
         f.addAttendance(u"L1"_s, u"s1"_s, false, u"late"_s);
         f.addAttendance(u"L1"_s, u"s2"_s, false, u"excused"_s);
       },
       u"L1"_s,
       [](const Result<GroupAttendanceWorkspace>& r) {
         ASSERT_TRUE(r.has_value());
         // Two of the three students have a row, and one gap is enough for the lesson to count as
         // not saved.
         EXPECT_FALSE(r->isSaved);
         EXPECT_EQ(findAttendanceEntry(r->entries, u"s1"_s)->status, Status::late);
         EXPECT_EQ(findAttendanceEntry(r->entries, u"s2"_s)->status, Status::excused);
         EXPECT_EQ(findAttendanceEntry(r->entries, u"s3"_s)->status, Status::absent);
       }},
      {"every student stored: saved, the stored columns read back",
       [](F& f) {
         // Called without a status, the helper stores a present student, which is what s2 is
         // expected to read back as below.
         for (const char* s : {"s1", "s2", "s3"}) f.addAttendance(u"L1"_s, QString::fromLatin1(s));
         f.c().execute("UPDATE group_session_attendance SET performance_score = 5, recitation_score = 8, "
                     "recitation_max_score = 10, notes = 'Fluent', is_homework_done = 0 WHERE student_id = 's2'");
         // Neither value is one the loader knows: the status 'odd' falls back to absent and the
         // performance 7 to none, and the load still succeeds.
         f.c().execute("UPDATE group_session_attendance SET performance_score = 7, status = 'odd' WHERE student_id = 's3'");
       },
       u"L1"_s,
       [](const Result<GroupAttendanceWorkspace>& r) {
         ASSERT_TRUE(r.has_value());
         EXPECT_TRUE(r->isSaved);
         EXPECT_EQ(r->subjectName, u"Quran"_s);
         // Compares the whole entry, so a column read into the wrong field shows up. The stored
         // performance 5 becomes excellent and the homework flag 0 becomes false, which is not the
         // same as having no value.
         EXPECT_EQ(*findAttendanceEntry(r->entries, u"s2"_s),
                   (GroupAttendanceEntry{.studentId = u"s2"_s, .status = Status::present, .recitationScore = 8,
                                         .recitationMaxScore = 10, .performance = StudentPerformance::excellent,
                                         .note = u"Fluent"_s, .isHomeworkDone = false}));
         EXPECT_EQ(findAttendanceEntry(r->entries, u"s3"_s)->status, Status::absent);
         EXPECT_EQ(findAttendanceEntry(r->entries, u"s3"_s)->performance, std::nullopt);
       }},
      {"a soft-deleted row counts as none",
       [](F& f) { f.addAttendance(u"L1"_s, u"s1"_s, true, u"late"_s); },
       u"L1"_s,
       [](const Result<GroupAttendanceWorkspace>& r) {
         ASSERT_TRUE(r.has_value());
         EXPECT_EQ(findAttendanceEntry(r->entries, u"s1"_s)->status, Status::absent);
       }},
      {"names in plain code unit order: Latin before Arabic",
       [](F& f) {
         // The Arabic name gets the lower id, s4, and Zed gets s5. Sorting by id and sorting by
         // name therefore give different orders.
         f.c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'أحمد'), ('s5', '1', 'Zed')");
         f.addMember(u"g"_s, u"s4"_s, at(2024, 1, 1));
         f.addMember(u"g"_s, u"s5"_s, at(2024, 1, 1));
       },
       u"L1"_s,
       [](const Result<GroupAttendanceWorkspace>& r) {
         ASSERT_TRUE(r.has_value());
         QStringList names;
         for (const Student& s : r->students) names << s.name;
         // Z is U+005A and the Arabic letters start above U+0600, so Zed comes first whatever the
         // locale of the machine.
         EXPECT_EQ(names, (QStringList{u"Ali"_s, u"Badr"_s, u"Camil"_s, u"Zed"_s, u"أحمد"_s}));
         QStringList keys;
         for (const auto& item : r->entries) keys << item.first;
         // The entries must follow the order of the students, here s5 before s4, so that both
         // lists can be walked side by side.
         EXPECT_EQ(keys, (QStringList{u"s1"_s, u"s2"_s, u"s3"_s, u"s5"_s, u"s4"_s}));
       }},
      {"a stored exam: scored students get their score, the others none",
       [](F& f) {
         f.c().execute("INSERT INTO exams (id, group_id, session_id, name, max_score) VALUES ('e1', 'g', 'L1', 'Quiz', 20)");
         // Covers three situations with two rows: s1 has a score, s2 has a row without a score
         // that is marked absent, and s3 has no row.
         f.c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
                     "('x1', 'e1', 's1', 17.5, 0), ('x2', 'e1', 's2', NULL, 1)");
       },
       u"L1"_s,
       [](const Result<GroupAttendanceWorkspace>& r) {
         ASSERT_TRUE(r.has_value());
         EXPECT_EQ(r->sessionExam, (SessionExam{u"e1"_s, u"Quiz"_s, 20}));
         EXPECT_EQ(findAttendanceEntry(r->entries, u"s1"_s)->examScore, 17.5);
         EXPECT_TRUE(findAttendanceEntry(r->entries, u"s2"_s)->examNotTaken);
         EXPECT_EQ(findAttendanceEntry(r->entries, u"s3"_s)->examScore, std::nullopt);
         // A missing score row is not the same as an exam not taken: s3 has neither a score nor
         // the mark.
         EXPECT_FALSE(findAttendanceEntry(r->entries, u"s3"_s)->examNotTaken);
       }},
      {"without a session id: the group's latest started lesson",
       [](F& f) { f.addLessonRow(u"L0"_s, at(2024, 3, 9, 10, 0), u"g"_s, std::nullopt); },
       std::nullopt,
       [](const Result<GroupAttendanceWorkspace>& r) {
         ASSERT_TRUE(r.has_value());
         EXPECT_EQ(r->session.id, u"L1"_s);
       }},
      {"a lesson of another group is not found",
       [](F& f) {
         f.addGroup(u"h"_s, at(2024, 1, 1));
         f.addLessonRow(u"H1"_s, at(2024, 3, 10, 10, 0), u"h"_s, std::nullopt);
       },
       u"H1"_s, notFound},
      {"a deleted lesson is not found", [](F& f) { f.c().execute("UPDATE sessions SET is_deleted = 1 WHERE id = 'L1'"); },
       u"L1"_s, notFound},
      {"no started lesson of the group is not found",
       [](F& f) { f.c().execute("UPDATE sessions SET scheduled_at = scheduled_at + 86400 WHERE id = 'L1'"); }, std::nullopt,
       notFound},
      {"two live exams of the lesson are a database failure",
       [](F& f) {
         // A lesson can have one live exam at most. With two of them the load fails instead of
         // picking one.
         f.c().execute("INSERT INTO exams (id, group_id, session_id, name, max_score) VALUES "
                     "('e1', 'g', 'L1', 'A', 20), ('e2', 'g', 'L1', 'B', 20)");
       },
       u"L1"_s,
       [](const Result<GroupAttendanceWorkspace>& r) {
         ASSERT_FALSE(r.has_value());
         EXPECT_TRUE(r.error().is<DatabaseFailure>());
         // Pins only the start of the message, since what follows comes from the layer below.
         EXPECT_TRUE(r.error().message().startsWith(u"Failed to load attendance: "_s)) << r.error().message().toStdString();
       }},
  };
}

class LoadCases : public GroupAttendanceRepositoryImplTest, public ::testing::WithParamInterface<GroupLoadCase> {};

TEST_P(LoadCases, LoadsAGroupLessonByTheRulesOfItsCase) {
  GetParam().arrange(*this);
  // The group is g in every case, so a case for another group's lesson has to pass that lesson's
  // id.
  GetParam().check(repository->load(u"g"_s, GetParam().sessionId));
}

// The names are built from the index because GoogleTest allows only letters, digits and
// underscores there, and the case names contain spaces and punctuation. case0 is the first row of
// the table.
INSTANTIATE_TEST_SUITE_P(GroupAttendanceRepositoryImplTest, LoadCases, ::testing::ValuesIn(groupLoadCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(GroupAttendanceRepositoryImplTest, LoadsAPrivateLessonFromItsOwnRow) {
  c().execute("UPDATE students SET subject_id = 'sub2' WHERE id = 's1'");
  Result<GroupAttendanceWorkspace> scheduled = repository->load(std::nullopt, u"P1"_s);
  ASSERT_TRUE(scheduled.has_value());
  EXPECT_FALSE(scheduled->isSaved);
  EXPECT_EQ(scheduled->entries.size(), 1u);
  // A private lesson not yet recorded starts out as present, whereas a group student without a row
  // starts out as absent.
  EXPECT_EQ(findAttendanceEntry(scheduled->entries, u"s1"_s)->status, Status::present);
  EXPECT_EQ(scheduled->subjectName, u"Math"_s);

  struct Case {
    const char* status;
    std::optional<QString> homework;
    Status expectedStatus;
    std::optional<bool> expectedHomework;
  };
  // The three rows also cover the homework column: 'done' is true, 'not_done' is false and NULL
  // stays without a value. The status 'attended' in the row is read as present.
  for (const Case& tc : {Case{"absent", u"done"_s, Status::absent, true},
                         Case{"excused", u"not_done"_s, Status::excused, false},
                         Case{"attended", std::nullopt, Status::present, std::nullopt}}) {
    c().execute("UPDATE sessions SET status = ?, homework = ? WHERE id = 'P1'", {QString::fromLatin1(tc.status), tc.homework});
    const Result<GroupAttendanceWorkspace> loaded = repository->load(std::nullopt, u"P1"_s);
    ASSERT_TRUE(loaded.has_value()) << tc.status;
    // A private lesson has no attendance row to look for, so any of these three statuses in place
    // of 'scheduled' makes it count as saved.
    EXPECT_TRUE(loaded->isSaved) << tc.status;
    EXPECT_EQ(findAttendanceEntry(loaded->entries, u"s1"_s)->status, tc.expectedStatus) << tc.status;
    EXPECT_EQ(findAttendanceEntry(loaded->entries, u"s1"_s)->isHomeworkDone, tc.expectedHomework) << tc.status;
  }
  // Without a group there is no latest lesson to fall back on, so a missing id is refused. So are
  // the id of a group lesson and an id that does not exist.
  for (const std::optional<QString>& id : {std::optional<QString>(), std::optional<QString>(u"L1"_s),
                                           std::optional<QString>(u"missing"_s)}) {
    const Result<GroupAttendanceWorkspace> refused = repository->load(std::nullopt, id);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), ValidationFailure(u"Attendance session not found."_s));
  }
}

TEST_F(GroupAttendanceRepositoryImplTest, EveryRefusedSaveWritesNothing) {
  // A roster that would be accepted as it is. Most cases change one thing about it, so the refusal
  // can be put down to that change.
  const std::vector<GroupAttendanceEntry> roster = loadedEntries(u"g"_s, u"L1"_s);
  (void)loadedEntries(std::nullopt, u"P1"_s);
  // L2 starts after the fixture's clock. L3 has started but is cancelled, so the two reach the
  // same message by different rules.
  addLessonRow(u"L2"_s, at(2024, 3, 10, 13, 0), u"g"_s, std::nullopt);
  addLessonRow(u"L3"_s, at(2024, 3, 10, 8, 0), u"g"_s, std::nullopt, u"cancelled"_s);
  const auto entry = [](const char* id) { return GroupAttendanceEntry{.studentId = QString::fromLatin1(id)}; };
  // Changes the second entry of a fresh copy, so the cases do not affect one another and the check
  // has to look beyond the first entry.
  const auto recitation = [&](std::optional<int> score, std::optional<int> max) {
    std::vector<GroupAttendanceEntry> entries = roster;
    entries[1].recitationScore = score;
    entries[1].recitationMaxScore = max;
    return entries;
  };
  std::vector<GroupAttendanceEntry> scored = roster;
  // Half a point above the maximum of 20, so a comparison that cut the score to a whole number
  // would let it through.
  scored[0].examScore = 20.5;
  struct Case {
    const char* name;
    QString sessionId;
    std::optional<QString> group;
    std::vector<GroupAttendanceEntry> entries;
    std::optional<SessionExam> exam;
    QString message;
  };
  const std::vector<Case> cases = {
      {"no entries", u"L1"_s, u"g"_s, {}, std::nullopt, u"Attendance roster is empty."_s},
      {"11 of 10", u"L1"_s, u"g"_s, recitation(11, 10), std::nullopt, u"Invalid recitation score."_s},
      {"-1 of 10", u"L1"_s, u"g"_s, recitation(-1, 10), std::nullopt, u"Invalid recitation score."_s},
      {"5 of 0", u"L1"_s, u"g"_s, recitation(5, 0), std::nullopt, u"Invalid recitation score."_s},
      {"a score without a maximum", u"L1"_s, u"g"_s, recitation(5, std::nullopt), std::nullopt,
       u"Invalid recitation score."_s},
      {"a maximum without a score", u"L1"_s, u"g"_s, recitation(std::nullopt, 10), std::nullopt,
       u"Invalid recitation score."_s},
      {"an exam without a name", u"L1"_s, u"g"_s, roster, SessionExam{std::nullopt, u" "_s, 10},
       u"Invalid session exam configuration."_s},
      {"an exam out of 0", u"L1"_s, u"g"_s, roster, SessionExam{std::nullopt, u"Quiz"_s, 0},
       u"Invalid session exam configuration."_s},
      {"20.5 of 20", u"L1"_s, u"g"_s, scored, quiz(20), u"Invalid session exam score."_s},
      {"a lesson of no such id", u"nope"_s, u"g"_s, roster, std::nullopt, u"Attendance session not found."_s},
      {"a lesson not yet started", u"L2"_s, u"g"_s, roster, std::nullopt,
       u"Attendance is not writable for this session."_s},
      {"a cancelled lesson", u"L3"_s, u"g"_s, roster, std::nullopt, u"Attendance is not writable for this session."_s},
      {"a student twice", u"L1"_s, u"g"_s, {entry("s1"), entry("s1"), entry("s2"), entry("s3")}, std::nullopt,
       u"Attendance must include the canonical session roster."_s},
      {"a roster student left out", u"L1"_s, u"g"_s, {entry("s1"), entry("s2")}, std::nullopt,
       u"Attendance must include the canonical session roster."_s},
      {"a student from outside", u"L1"_s, u"g"_s, {entry("s1"), entry("s2"), entry("s3"), entry("s9")}, std::nullopt,
       u"Attendance must include the canonical session roster."_s},
      {"a group lesson saved as private", u"L1"_s, std::nullopt, {entry("s1")}, std::nullopt,
       u"Attendance session not found."_s},
      {"a private lesson with two entries", u"P1"_s, std::nullopt, {entry("s1"), entry("s2")}, std::nullopt,
       u"Attendance must include the lesson's student."_s},
      {"a private lesson for another student", u"P1"_s, std::nullopt, {entry("s2")}, std::nullopt,
       u"Attendance must include the lesson's student."_s},
      {"a private lesson marked late", u"P1"_s, std::nullopt,
       {GroupAttendanceEntry{.studentId = u"s1"_s, .status = Status::late}}, std::nullopt,
       u"A private lesson cannot be marked late."_s},
  };
  // Taken after the extra lessons were added, so that only writes by the refused saves can make a
  // difference.
  const QStringList before = testing::dumpDatabase(c());
  for (const Case& tc : cases) {
    // Goes through the use case so that its input checks and the repository's checks on the lesson
    // and the roster are covered by one table.
    const Result<Unit> result = saveThroughUseCase(tc.sessionId, tc.group, tc.entries, tc.exam);
    ASSERT_FALSE(result.has_value()) << tc.name;
    EXPECT_EQ(result.error(), ValidationFailure(tc.message)) << tc.name;
  }
  // One comparison after the loop covers all the cases. If it fails, run the cases one at a time
  // to find the one that wrote.
  EXPECT_EQ(testing::dumpDatabase(c()), before);
  EXPECT_TRUE(dues.reconciled.isEmpty());
  // The counters only count upwards, so a sum of zero means that none of the three was touched.
  EXPECT_EQ(lessonSync->started + examSync.started + backup.marks, 0);
  EXPECT_TRUE(reminders.reconciled.empty());
}

TEST_F(GroupAttendanceRepositoryImplTest, RowsTakeTheIdsOfTheirExactNames) {
  std::vector<GroupAttendanceEntry> entries = loadedEntries(u"g"_s, u"L1"_s);
  entries[0].examScore = 18;
  ASSERT_TRUE(saveGroup(entries, quiz()).has_value());
  EXPECT_EQ(text("SELECT id FROM group_session_attendance WHERE student_id = 's1'"), kAttendanceL1S1);
  EXPECT_EQ(text("SELECT id FROM group_session_attendance WHERE student_id = 's2'"), kAttendanceL1S2);
  EXPECT_EQ(text("SELECT id FROM exams"), kExamL1);
  // The name was passed with spaces around it. This save skips the use case, so it is the
  // repository that trims it.
  EXPECT_EQ(text("SELECT name FROM exams"), u"Quiz 1"_s);
  EXPECT_EQ(text("SELECT id FROM exam_scores WHERE student_id = 's1'"), kScoreL1S1);
}

TEST_F(GroupAttendanceRepositoryImplTest, ASecondSaveKeepsIdsAndRevivesASoftDeletedRowUnderItsOwnId) {
  // A row pulled from another device under an id of its own, since deleted.
  c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, payment_status, is_deleted, "
              "deleted_at) VALUES ('legacy-s2', 'L1', 's2', 'absent', 'paid', 1, ?)",
              {at(2024, 3, 10, 11, 0)});
  // The deleted row loads as none, so s2 gets the default absent, which is also its stored status.
  // That is why status is not among the queued fields below.
  std::vector<GroupAttendanceEntry> entries = loadedEntries(u"g"_s, u"L1"_s);
  entries[1].note = u"  back again  "_s;
  ASSERT_TRUE(saveGroup(entries).has_value());
  // group_concat joins all rows of s2, so a second row beside the revived one would lengthen the
  // text and fail. 'paid' must survive, since a save of attendance has no say in the payment.
  // coalesce is needed because joining a NULL makes the whole text NULL.
  EXPECT_EQ(text("SELECT group_concat(id || ':' || is_deleted || ':' || payment_status || ':' || "
                 "coalesce(deleted_at, 'none'), ' ') FROM (SELECT * FROM group_session_attendance "
                 "WHERE student_id = 's2')"),
            u"legacy-s2:0:paid:none"_s);
  EXPECT_EQ(text("SELECT notes FROM group_session_attendance WHERE id = 'legacy-s2'"), u"back again"_s);
  // The outbox names the row written, not the id a new row would have had.
  EXPECT_TRUE(outboxRows().contains(u"group_session_attendance:legacy-s2:{\"w\":\"ws1\",\"f\":[\"notes\",\"is_deleted\",\"deleted_at\"]}"_s))
      << outboxRows().join(u'\n').toStdString();
  // Queuing the derived id would name a row that does not exist, since s2 kept legacy-s2.
  EXPECT_FALSE(outboxRows().join(u' ').contains(kAttendanceL1S2));

  entries[0].status = Status::excused;
  // A note of spaces alone is stored as NULL, not as an empty text.
  entries[2].note = u"   "_s;
  ASSERT_TRUE(saveGroup(entries).has_value());
  // The inner query fixes the order by student, so the ids can be compared as one text: derived
  // for s1, kept for s2, derived for s3.
  EXPECT_EQ(text("SELECT group_concat(id, ' ') FROM (SELECT id FROM group_session_attendance ORDER BY student_id)"),
            kAttendanceL1S1 + u" legacy-s2 "_s + SessionChildIdentity::attendanceId(u"L1"_s, u"s3"_s));
  EXPECT_EQ(text("SELECT notes FROM group_session_attendance WHERE student_id = 's3'"), u"<null>"_s);
  // The group lesson is attended although s1 is excused and the other two are absent: its status
  // says that attendance was taken, not who came.
  EXPECT_EQ(text("SELECT status FROM sessions WHERE id = 'L1'"), u"attended"_s);
}

TEST_F(GroupAttendanceRepositoryImplTest, RemovingAndReAddingTheExamRevivesItsRow) {
  std::vector<GroupAttendanceEntry> entries =
      withStatuses(loadedEntries(u"g"_s, u"L1"_s), {Status::present, Status::absent, Status::late});
  entries[0].examScore = 15;
  ASSERT_TRUE(saveGroup(entries, quiz()).has_value());
  // Shows how status and score combine: s1 has 15, s2 is absent and so marked as not having taken
  // the exam, and s3 was late without a score, which leaves the mark at 0.
  EXPECT_EQ(text("SELECT group_concat(student_id || ':' || coalesce(score, '-') || ':' || is_absent, ' ') FROM "
                 "(SELECT * FROM exam_scores ORDER BY student_id)"),
            u"s1:15.0:0 s2:-:1 s3:-:0"_s);

  // Saving without an exam removes the stored one by soft deletion, together with its three
  // scores, so the rows stay there to be revived.
  ASSERT_TRUE(saveGroup(entries, std::nullopt).has_value());
  EXPECT_EQ(text("SELECT is_deleted FROM exams"), u"1"_s);
  EXPECT_EQ(text("SELECT count(*) FROM exam_scores WHERE is_deleted = 1"), u"3"_s);

  // The new exam is passed without an id, yet it meets the deleted row, because the id is derived
  // from the lesson. The maximum changes from 20 to 30 on that same row.
  ASSERT_TRUE(saveGroup(entries, quiz(30)).has_value());
  EXPECT_EQ(text("SELECT id || ':' || is_deleted || ':' || max_score || ':' || coalesce(deleted_at, 'none') FROM exams"),
            kExamL1 + u":0:30:none"_s);
  EXPECT_EQ(text("SELECT count(*) FROM exam_scores WHERE is_deleted = 0"), u"3"_s);
}

TEST_F(GroupAttendanceRepositoryImplTest, AGroupSaveQueuesTheExamScoresLessonAndAttendanceInOrder) {
  session.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, u"ws1"_s));
  std::vector<GroupAttendanceEntry> entries = loadedEntries(u"g"_s, u"L1"_s);
  ASSERT_TRUE(saveGroup(entries, quiz()).has_value());
  // A null field list stands for the whole row, as needed for rows that are new; a list of names
  // stands for just those columns.
  const QString whole = u"{\"w\":\"ws1\",\"f\":null}"_s;
  // The order is part of the expectation: the exam, its scores, the lesson, then the attendance
  // rows, with students in roster order within each group.
  QStringList expected{u"exams:"_s + kExamL1 + u':' + whole};
  for (const char* s : {"s1", "s2", "s3"})
    expected << u"exam_scores:"_s + ExamChildIdentity::examScoreId(kExamL1, QString::fromLatin1(s)) + u':' + whole;
  expected << u"sessions:L1:"_s + whole;
  for (const char* s : {"s1", "s2", "s3"})
    expected << u"group_session_attendance:"_s + SessionChildIdentity::attendanceId(u"L1"_s, QString::fromLatin1(s)) +
                    u':' + whole;
  EXPECT_EQ(outboxRows(), expected);
  EXPECT_EQ(text("SELECT workspace_id FROM exams"), u"ws1"_s);
  EXPECT_EQ(lessonSync->started, 1);
  EXPECT_EQ(examSync.started, 1);
  EXPECT_EQ(backup.marks, 1);
  // The portal is told once per student of the roster, in the same order.
  EXPECT_EQ(portal.students, (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));

  // Pushed meanwhile: the next save names only what changed.
  c().execute("DELETE FROM sync_queue");
  // s2 goes from absent without a score to present with 12, so its score row changes in two
  // columns and its attendance row in one.
  entries[1].status = Status::present;
  entries[1].examScore = 12;
  clock.advanceSecs(60);
  // Passes the stored exam's id and the same maximum, so the name is the only column of the exam
  // that differs.
  ASSERT_TRUE(saveGroup(entries, SessionExam{kExamL1, u"Quiz 2"_s, 20}).has_value());
  const QStringList rows = outboxRows();
  // One exam, three scores, one lesson and three attendance rows make eight. Index 2 is therefore
  // the score of s2 and index 6 its attendance. The ASSERT guards the indexing below.
  ASSERT_EQ(rows.size(), 8);
  EXPECT_EQ(rows[0], u"exams:"_s + kExamL1 + u":{\"w\":\"ws1\",\"f\":[\"name\"]}"_s);
  EXPECT_EQ(rows[2], u"exam_scores:"_s + ExamChildIdentity::examScoreId(kExamL1, u"s2"_s) +
                         u":{\"w\":\"ws1\",\"f\":[\"score\",\"is_absent\"]}"_s);
  // The lesson is queued as a whole row again, even though this save is not its first.
  EXPECT_EQ(rows[4], u"sessions:L1:"_s + whole);
  EXPECT_EQ(rows[6], u"group_session_attendance:"_s + kAttendanceL1S2 + u":{\"w\":\"ws1\",\"f\":[\"status\"]}"_s);
}

TEST_F(GroupAttendanceRepositoryImplTest, APrivateSaveQueuesTheLessonWithItsChangedFieldsAndNeverItsExam) {
  session.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, u"ws1"_s));
  std::vector<GroupAttendanceEntry> entries = loadedEntries(std::nullopt, u"P1"_s);
  // Changes many fields at once, and gives an exam score to a student marked absent, to see which
  // of the two decides.
  entries[0] = entries[0].copyWith({.status = Status::absent,
                                    .recitationScore = 4,
                                    .recitationMaxScore = 5,
                                    .performance = StudentPerformance::acceptable,
                                    .note = u" tired "_s,
                                    .isHomeworkDone = false,
                                    .examScore = 9});
  ASSERT_TRUE(saveThroughUseCase(u"P1"_s, std::nullopt, entries, quiz(10)).has_value());
  // The recitation scores are stored, as the next check shows, but are missing from the queued
  // fields, and neither the exam nor its score is queued.
  EXPECT_EQ(outboxRows(), (QStringList{u"sessions:P1:{\"w\":\"ws1\",\"f\":[\"status\",\"performance_score\","
                                       "\"homework\",\"notes\"]}"_s}));
  // Traces the mapping to columns: acceptable is stored as 2, homework not done as 'not_done', and
  // " tired " loses its spaces.
  EXPECT_EQ(text("SELECT status || ':' || performance_score || ':' || homework || ':' || notes || ':' || "
                 "recitation_score || '/' || recitation_max_score FROM sessions WHERE id = 'P1'"),
            u"absent:2:not_done:tired:4/5"_s);
  // The exam of a private lesson belongs to the student instead of a group and carries no
  // workspace, although a workspace is active.
  EXPECT_EQ(text("SELECT coalesce(workspace_id, 'none') || ':' || coalesce(student_id, '-') || ':' || "
                 "coalesce(group_id, '-') FROM exams"),
            u"none:s1:-"_s);
  // The absence wins over the entered 9: the score row is marked as not taken.
  EXPECT_EQ(text("SELECT is_absent FROM exam_scores"), u"1"_s);
  EXPECT_EQ(dues.reconciled, (QStringList{u"P1:local"_s}));
  EXPECT_EQ(portal.students, (QStringList{u"s1"_s}));
  EXPECT_EQ(lessonSync->started, 1);
}

TEST_F(GroupAttendanceRepositoryImplTest, AFailingDuesStepRollsEverythingBackAndQueuesNothing) {
  session.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, u"ws1"_s));
  // Both rosters are loaded before the snapshot, so the comparison at the end covers the two saves
  // and nothing else.
  std::vector<GroupAttendanceEntry> group = loadedEntries(u"g"_s, u"L1"_s);
  std::vector<GroupAttendanceEntry> lesson = loadedEntries(std::nullopt, u"P1"_s);
  const QStringList before = testing::dumpDatabase(c());
  // The dues step runs inside the same transaction as the writes, so its failure has to undo the
  // exam, scores, lesson and attendance rows.
  dues.fail = true;
  const Result<Unit> groupSave = saveGroup(group, quiz());
  const Result<Unit> privateSave = repository->save(u"P1"_s, std::nullopt, lesson, quiz());
  // Group and private saves must report alike: the cause is kept and put behind the repository's
  // own prefix.
  for (const Result<Unit>& r : {groupSave, privateSave}) {
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), DatabaseFailure(u"Failed to save attendance: dues ledger is locked"_s));
  }
  EXPECT_EQ(testing::dumpDatabase(c()), before);
  EXPECT_TRUE(outboxRows().isEmpty());
  // Syncs, backup, portal and reminders come after the commit, so a save that was rolled back must
  // not reach them.
  EXPECT_EQ(lessonSync->started + examSync.started + backup.marks, 0);
  EXPECT_TRUE(portal.students.isEmpty());
  EXPECT_TRUE(reminders.reconciled.empty());
}

TEST_F(GroupAttendanceRepositoryImplTest, AFailureAfterTheCommitIsLoggedAndTheSaveStillSucceeds) {
  backup.fail = true;
  ASSERT_TRUE(saveGroup(loadedEntries(u"g"_s, u"L1"_s)).has_value());
  // The mark is counted even though it failed, which shows that the step was really tried.
  EXPECT_EQ(backup.marks, 1);
  // The portal and the lesson sync still did their part, so one failing follow-up step does not
  // hold back the others.
  EXPECT_EQ(portal.students.size(), 3);
  EXPECT_EQ(lessonSync->started, 1);
}

// Joins the account fixture to the shared table of gate cases, each of which builds its own
// workspace session.
class GateCases : public GroupAttendanceRepositoryImplTest, public ::testing::WithParamInterface<testing::AttendanceGateCase> {};

TEST_P(GateCases, TheWorkspaceGateRefusesEveryMembershipButAnAllowedActiveOne) {
  SCOPED_TRACE(GetParam().name);
  const std::vector<GroupAttendanceEntry> entries = loadedEntries(u"g"_s, u"L1"_s);
  // The repository is built on a reference to this gate, so the gate is held in a local that
  // outlives the save below.
  const std::unique_ptr<WorkspaceSessionService> gate = GetParam().gate();
  const Result<Unit> result = makeRepository(*gate)->save(u"L1"_s, u"g"_s, entries, std::nullopt);
  ASSERT_EQ(result.has_value(), GetParam().allowed) << (result ? "" : result.error().message().toStdString());
  // For an allowed membership the successful save is the whole check; the lines below hold for
  // refusals only.
  if (GetParam().allowed) return;
  EXPECT_EQ(result.error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(text("SELECT count(*) FROM group_session_attendance"), u"0"_s);
  // 'scheduled' is the status the fixture gave L1, where a save that went through would have left
  // 'attended'.
  EXPECT_EQ(text("SELECT status FROM sessions WHERE id = 'L1'"), u"scheduled"_s);
  EXPECT_TRUE(outboxRows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(GroupAttendanceRepositoryImplTest, GateCases, ::testing::ValuesIn(testing::attendanceGateCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(GroupAttendanceRepositoryImplTest, EachSaveReconcilesTheLessonsRemindersOnceOnBothPaths) {
  ASSERT_TRUE(saveGroup(loadedEntries(u"g"_s, u"L1"_s)).has_value());
  ASSERT_EQ(reminders.reconciledIds(), (QStringList{u"L1"_s}));
  // The reminders get the lesson as it is after the save. With the old status they would still
  // treat it as scheduled.
  EXPECT_EQ(reminders.reconciled.back().status, u"attended"_s);
  // The entry is built by hand, without loading first: a save needs the right student, not an
  // entry that came from load().
  ASSERT_TRUE(repository->save(u"P1"_s, std::nullopt,
                               {GroupAttendanceEntry{.studentId = u"s1"_s, .status = Status::excused}}, std::nullopt)
                  .has_value());
  // The list keeps growing over both saves, so exactly two ids mean one call for each of them.
  EXPECT_EQ(reminders.reconciledIds(), (QStringList{u"L1"_s, u"P1"_s}));
  EXPECT_EQ(reminders.reconciled.back().status, u"excused"_s);
  // The dues are reconciled once per save as well, on the group path and on the private one.
  EXPECT_EQ(dues.reconciled, (QStringList{u"L1:local"_s, u"P1:local"_s}));
}

}  // namespace
}  // namespace quorvi
