/*
 * Tests which lessons count for a group or a student, given the group's start and the student's
 * membership periods. Groups and memberships are written to the database, while the lessons exist
 * only as values handed to the filter. A table of cases runs the batch and single-lesson calls
 * side by side, and the later tests cover private lessons, the order of results, empty input and
 * lessons kept because they were recorded.
 */
#include "core/database/services/group_operational_session_filter.h"

#include "../daos/lesson_fixture.h"

#include <QSet>

namespace quorvi::testing {
namespace {

using GroupOperationalSessionFilterTest = LessonFixture;

// One stay in the group; a student who leaves and returns has several. Without a value in left the
// stay is still open.
struct Membership {
  QDateTime joined;
  std::optional<QDateTime> left;
};

struct FilterCase {
  const char* name;
  std::optional<QDateTime> groupStart;  // none: the group's created_at counts
  QDateTime groupCreated;
  std::vector<Membership> memberships;  // empty: no membership row
  QDateTime lesson;
  bool groupExists;
  bool keepGroup;     // groupEligible (and a pair from eligibleAttendancePairs)
  bool keepStudent;   // studentEligible
  bool keepEntry;     // studentEligibleForEntry
};

// Runs each case through six calls, so that the batch and single-lesson forms are held to the same
// answer.
TEST_F(GroupOperationalSessionFilterTest, WindowTable) {
  const QDateTime start = at(2024, 3, 10, 18, 0);
  const QDateTime early = at(2024, 1, 1);
  // Limits are compared by day, not by time. With a start on 10 March at 18:00, a lesson at 08:00
  // that day counts, and one on 9 March at 23:59 does not. The joining day counts, the leaving day
  // does not: leaving on 12 March at 23:00 excludes the 09:00 lesson of that day. The entry check
  // is looser and also accepts a student with no membership yet or with a later one, but rejects a
  // lesson after the last stay has ended.
  const std::vector<FilterCase> cases{
      {"on the start day, before its time", start, early, {{early, {}}}, at(2024, 3, 10, 8, 0), true, true, true, true},
      {"the day before the start", start, early, {{early, {}}}, at(2024, 3, 9, 23, 59), true, false, false, false},
      {"no start date: created_at day counts", std::nullopt, at(2024, 3, 10, 20, 0), {{early, {}}},
       at(2024, 3, 10, 7, 0), true, true, true, true},
      {"no start date: day before created_at", std::nullopt, at(2024, 3, 10, 20, 0), {{early, {}}},
       at(2024, 3, 9, 7, 0), true, false, false, false},
      {"left on the lesson's day", start, early, {{early, at(2024, 3, 12, 23, 0)}}, at(2024, 3, 12, 9, 0), true, true,
       false, false},
      {"left the day after", start, early, {{early, at(2024, 3, 13, 0, 0)}}, at(2024, 3, 12, 9, 0), true, true, true,
       true},
      {"joined on the lesson's day, later that day", start, early, {{at(2024, 3, 12, 18, 0), {}}},
       at(2024, 3, 12, 9, 0), true, true, true, true},
      {"joined the day after", start, early, {{at(2024, 3, 13, 0, 0), {}}}, at(2024, 3, 12, 9, 0), true, true, false,
       true},
      {"no membership row", start, early, {}, at(2024, 3, 12, 9, 0), true, true, false, true},
      {"between two memberships", start, early,
       {{early, at(2024, 3, 11)}, {at(2024, 3, 15), {}}}, at(2024, 3, 12, 9, 0), true, true, false, true},
      {"inside the second membership", start, early,
       {{early, at(2024, 3, 11)}, {at(2024, 3, 15), {}}}, at(2024, 3, 16, 9, 0), true, true, true, true},
      {"ended memberships only, lesson after both", start, early,
       {{early, at(2024, 3, 11)}, {at(2024, 3, 12), at(2024, 3, 14)}}, at(2024, 3, 16, 9, 0), true, true, false,
       false},
      {"group row missing", start, early, {{early, {}}}, at(2024, 3, 12, 9, 0), false, false, false, false},
  };
  GroupOperationalSessionFilter filter(c());
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets its own group because the database is shared across the loop. The student s1
    // thus collects memberships in many groups, and those of other groups must not affect the
    // answer.
    const QString group = QStringLiteral("g%1").arg(++n);
    const QString lessonId = QStringLiteral("l%1").arg(n);
    // A missing group is made by adding neither the group nor its memberships, while the lesson
    // still names its id.
    if (k.groupExists) {
      addGroup(group, k.groupStart, k.groupCreated);
      for (const auto& m : k.memberships) addMember(group, QStringLiteral("s1"), m.joined, m.left);
    }
    SessionData lesson{};
    lesson.id = lessonId;
    lesson.teacherId = QStringLiteral("1");
    lesson.groupId = group;
    lesson.scheduledAt = k.lesson;
    EXPECT_EQ(filter.groupEligible({lesson}).size(), k.keepGroup ? 1u : 0u);
    EXPECT_EQ(filter.allowsGroupSession(lesson), k.keepGroup);
    EXPECT_EQ(filter.studentEligible({lesson}, QStringLiteral("s1")).size(), k.keepStudent ? 1u : 0u);
    EXPECT_EQ(filter.studentEligibleForEntry({lesson}, QStringLiteral("s1")).size(), k.keepEntry ? 1u : 0u);
    EXPECT_EQ(filter.allowsStudentAttendanceEntry(lesson, QStringLiteral("s1")), k.keepEntry);
    // Pairs follow the group window alone: for "joined the day after" the pair is kept although
    // studentEligible drops the lesson.
    EXPECT_EQ(filter.eligibleAttendancePairs({{lesson, QStringLiteral("s1")}}).size(), k.keepGroup ? 1u : 0u);
  }
}

TEST_F(GroupOperationalSessionFilterTest, PrivateLessonsAndOrder) {
  addGroup(QStringLiteral("g"), at(2024, 3, 10));
  addMember(QStringLiteral("g"), QStringLiteral("s1"), at(2024, 1, 1));
  // A group lesson has a group and no student here, and a private lesson the reverse.
  auto lesson = [](const char* id, std::optional<QString> group, std::optional<QString> student, QDateTime when) {
    SessionData s{};
    s.id = QString::fromLatin1(id);
    s.teacherId = QStringLiteral("1");
    s.groupId = std::move(group);
    s.studentId = std::move(student);
    s.scheduledAt = std::move(when);
    return s;
  };
  const std::vector<SessionData> rows{
      lesson("late", QStringLiteral("g"), {}, at(2024, 3, 20)),
      lesson("own", {}, QStringLiteral("s1"), at(2024, 3, 1)),
      lesson("other", {}, QStringLiteral("s2"), at(2024, 3, 1)),
      lesson("early", QStringLiteral("g"), {}, at(2024, 3, 9)),
      lesson("first", QStringLiteral("g"), {}, at(2024, 3, 10)),
  };
  GroupOperationalSessionFilter filter(c());
  // Only "early" falls out, being on 9 March when the group starts on the 10th. Private lessons
  // pass whoever the student is, and the input order is kept.
  EXPECT_EQ(idsOf(filter.groupEligible(rows)), (QStringList{"late", "own", "other", "first"}));
  // Private lessons are now matched by student, so "other", which belongs to s2, is dropped.
  EXPECT_EQ(idsOf(filter.studentEligible(rows, QStringLiteral("s1"))), (QStringList{"late", "own", "first"}));
  EXPECT_EQ(idsOf(filter.studentEligibleForEntry(rows, QStringLiteral("s1"))), (QStringList{"late", "own", "first"}));
  EXPECT_EQ(idsOf(filter.studentEligible({rows[1], rows[2]}, QStringLiteral("s2"))), (QStringList{"other"}));

  std::vector<AttendancePairIn> pairs;
  for (const auto& r : rows) pairs.push_back({r, QStringLiteral("s1")});
  const std::set<AttendancePair> expected{{QStringLiteral("late"), QStringLiteral("s1")},
                                          {QStringLiteral("first"), QStringLiteral("s1")}};
  // Private lessons yield no pair, not even "own", which belongs to s1. The result is a set, so
  // input order plays no part.
  EXPECT_EQ(filter.eligibleAttendancePairs(pairs), expected);

  EXPECT_TRUE(filter.groupEligible({}).empty());
  EXPECT_TRUE(filter.studentEligible({}, QStringLiteral("s1")).empty());
  EXPECT_TRUE(filter.eligibleAttendancePairs({}).empty());
}

// A recorded lesson is kept even from before the student joined, but not from before the group
// started.
TEST_F(GroupOperationalSessionFilterTest, HistoricalKeepsRecordedLessonsInsideTheGroupWindow) {
  addGroup(QStringLiteral("g"), at(2024, 3, 10));
  addMember(QStringLiteral("g"), QStringLiteral("s1"), at(2024, 3, 20));  // joined late
  auto lesson = [](const char* id, QDateTime when) {
    SessionData s{};
    s.id = QString::fromLatin1(id);
    s.teacherId = QStringLiteral("1");
    s.groupId = QStringLiteral("g");
    s.scheduledAt = std::move(when);
    return s;
  };
  const std::vector<SessionData> rows{lesson("member", at(2024, 3, 21)), lesson("recordedBeforeJoin", at(2024, 3, 12)),
                                      lesson("beforeJoin", at(2024, 3, 13)),
                                      lesson("recordedBeforeStart", at(2024, 3, 9))};
  GroupOperationalSessionFilter filter(c());
  const QSet<QString> recorded{QStringLiteral("recordedBeforeJoin"), QStringLiteral("recordedBeforeStart")};
  // "member" on 21 March passes by membership and "recordedBeforeJoin" on the 12th by its record.
  // "beforeJoin" has neither, and "recordedBeforeStart" on the 9th precedes the group's start on
  // the 10th. The earlier lesson comes first in the result although it was second in the input.
  EXPECT_EQ(idsOf(filter.studentEligibleOrHistorical(rows, QStringLiteral("s1"), recorded)),
            (QStringList{"recordedBeforeJoin", "member"}));
}

}  // namespace
}  // namespace quorvi::testing
