/*
 * Checks the roster of a group lesson, stored as one row per lesson and student.
 * ensureRosterSnapshot() takes it once, from the live attendance or else from the members covering
 * the lesson's day, and ensureRosterWithCurrentMembers() also adds current members who are missing
 * from it. The batch form must match the single one, and two previews must foretell the result
 * without writing, so the tests run them on the same data and compare answers and table contents.
 * Memberships are matched by local calendar day, which is why two tests include a day that starts
 * at 01:00.
 */
#include "core/database/daos/group_session_roster_dao.h"

#include "core/database/database_exceptions.h"
#include "core/database/identity/session_child_identity.h"

#include "lesson_fixture.h"

#include <functional>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Each test starts with group g, which begins on 1 March 2024, and its lesson "past" at 09:00 on 5
// March. The group has no members yet and the lesson neither attendance nor a roster.
class GroupSessionRosterDaoTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2024, 3, 1));
    addLesson({.id = u"past"_s, .when = at(2024, 3, 5, 9), .group = u"g"_s});
  }
  GroupSessionRosterDao& dao() { return c().dao<GroupSessionRosterDao>(); }
  // Status and deletion are separate arguments because either one keeps a member off a roster
  // drawn from the memberships.
  void addStudent(const QString& id, const QString& status = u"active"_s, bool deleted = false) {
    c().execute("INSERT INTO students (id, teacher_id, name, status, is_deleted) VALUES (?, '1', ?, ?, ?)",
                {id, u"Student "_s + id, status, deleted});
  }
  qint64 rosterRows() { return c().scalar("SELECT COUNT(*) FROM group_session_roster")->toInt64(); }
  // The whole table as "id|session|student" in id order, so two states can be compared in one
  // step, whatever order their rows were written in.
  QStringList rosterTable() {
    QStringList rows;
    c().forEachRow("SELECT id, session_id, student_id FROM group_session_roster ORDER BY id", {},
                   [&](const RowReader& r) {
                     rows << r.value(0).toText() + u'|' + r.value(1).toText() + u'|' + r.value(2).toText();
                   });
    return rows;
  }
  // Sorts its own copy, for checks where it matters who is on the list but not in which order.
  static QStringList sorted(QStringList ids) {
    ids.sort();
    return ids;
  }
};

TEST_F(GroupSessionRosterDaoTest, SnapshotOfALessonWithAttendanceIsItsLiveAttendance) {
  addStudent(u"inactive"_s, u"inactive"_s);
  addAttendance(u"past"_s, u"s1"_s);
  addAttendance(u"past"_s, u"inactive"_s);           // not a member, not active: still on it
  addAttendance(u"past"_s, u"s2"_s, /*deleted=*/true);  // an undone scan is not attendance
  // s3 covers the lesson's day but is not expected on the snapshot: once a lesson has live
  // attendance, its memberships are not consulted.
  addMember(u"g"_s, u"s3"_s, at(2024, 3, 1));

  EXPECT_EQ(sorted(dao().ensureRosterSnapshot(u"g"_s, u"past"_s)), (QStringList{u"inactive"_s, u"s1"_s}));
  EXPECT_EQ(sorted(dao().getRosterStudentIds(u"past"_s)), (QStringList{u"inactive"_s, u"s1"_s}));
  // The row id is computed from lesson and student, so a pulled row for the same pair can land on
  // the same id.
  EXPECT_EQ(c().scalar("SELECT id FROM group_session_roster WHERE student_id = 's1'")->toText(),
            SessionChildIdentity::rosterId(u"past"_s, u"s1"_s));

  // Only undone rows: the snapshot comes from the members instead.
  addLesson({.id = u"undone"_s, .when = at(2024, 3, 5, 11), .group = u"g"_s});
  addAttendance(u"undone"_s, u"s1"_s, /*deleted=*/true);
  // The only attendance row is deleted, so the lesson counts as having none, and s3, the group's
  // only member, is taken.
  EXPECT_EQ(dao().ensureRosterSnapshot(u"g"_s, u"undone"_s), QStringList{u"s3"_s});
}

TEST_F(GroupSessionRosterDaoTest, SnapshotFromMembersTakesThoseCoveringTheLessonDay) {
  struct Member {
    const char* id;
    QDateTime joined;
    std::optional<QDateTime> left;
    const char* status;
    bool deleted;
    bool onRoster;
  };
  // Whole days are compared with the lesson's 5 March, 09:00. Joining at 20:00 that day counts,
  // though the lesson was over, and leaving at 07:00 does not. The leaving day itself is not
  // covered, so someone who left at midnight on the 6th still has the 5th.
  const std::vector<Member> members{
      {"joinedThatDay", at(2024, 3, 5, 20), std::nullopt, "active", false, true},
      {"leftThatDay", at(2024, 3, 1), at(2024, 3, 5, 7), "active", false, false},
      {"leftNextDay", at(2024, 3, 1), at(2024, 3, 6), "active", false, true},
      {"joinedLater", at(2024, 3, 6), std::nullopt, "active", false, false},
      {"inactive", at(2024, 3, 1), std::nullopt, "inactive", false, false},
      {"deleted", at(2024, 3, 1), std::nullopt, "active", true, false},
  };
  QStringList expected;
  for (const auto& m : members) {
    addStudent(QString::fromLatin1(m.id), QString::fromLatin1(m.status), m.deleted);
    addMember(u"g"_s, QString::fromLatin1(m.id), m.joined, m.left);
    if (m.onRoster) expected << QString::fromLatin1(m.id);
  }
  // Left, then joined again on the lesson day.
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1), at(2024, 3, 2));
  // s1 now has two membership rows. The first ended on 2 March and does not cover the lesson, the
  // second does, and s1 must be listed just once.
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 5));
  expected << u"s1"_s;

  EXPECT_EQ(sorted(dao().ensureRosterSnapshot(u"g"_s, u"past"_s)), sorted(expected));
  // Current members added later: only those whose membership covers the
  // past lesson's day ("joinedLater" joined the day after).
  EXPECT_EQ(sorted(dao().ensureRosterWithCurrentMembers(u"g"_s, u"past"_s)), sorted(expected));

  // A lesson after they joined gets them.
  addLesson({.id = u"next"_s, .when = at(2024, 3, 8, 9), .group = u"g"_s});
  // On 8 March the membership that began on the 6th covers the lesson, so the day of the lesson
  // decides and not the moment of the call.
  EXPECT_TRUE(dao().ensureRosterWithCurrentMembers(u"g"_s, u"next"_s).contains(u"joinedLater"_s));
}

TEST_F(GroupSessionRosterDaoTest, ATakenRosterIsNeverRecomputedOnlyAddedTo) {
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
  addMember(u"g"_s, u"s2"_s, at(2024, 3, 1));
  ASSERT_EQ(sorted(dao().ensureRosterSnapshot(u"g"_s, u"past"_s)), (QStringList{u"s1"_s, u"s2"_s}));

  // By the memberships alone the roster would now be s1 and s3: s2 left before the lesson's day
  // and s3 joined in time.
  c().execute("UPDATE group_members SET left_at = ? WHERE student_id = 's2'", {at(2024, 3, 3)});
  addMember(u"g"_s, u"s3"_s, at(2024, 3, 4));
  // The stored roster is returned as it is. The call after it may add s3 but must not drop s2,
  // which makes three rows.
  EXPECT_EQ(sorted(dao().ensureRosterSnapshot(u"g"_s, u"past"_s)), (QStringList{u"s1"_s, u"s2"_s}));
  EXPECT_EQ(sorted(dao().ensureRosterWithCurrentMembers(u"g"_s, u"past"_s)),
            (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
  EXPECT_EQ(rosterRows(), 3);
}

TEST_F(GroupSessionRosterDaoTest, LessonsWithoutARosterGiveAnEmptyListAndWriteNothing) {
  // Group g has a member throughout, so the empty answers for its lessons below do not come from a
  // lack of members.
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
  // One minute before the group's first day, so the lesson lies outside the group's time.
  addLesson({.id = u"early"_s, .when = at(2024, 2, 29, 23, 59), .group = u"g"_s});
  c().execute("PRAGMA foreign_keys = OFF");  // a lesson whose group row is gone
  addLesson({.id = u"orphan"_s, .when = at(2024, 3, 5), .group = u"missing"_s});
  c().execute("PRAGMA foreign_keys = ON");
  addGroup(u"other"_s, at(2024, 3, 1));
  addMember(u"other"_s, u"s2"_s, at(2024, 3, 1));

  EXPECT_TRUE(dao().ensureRosterSnapshot(u"g"_s, u"nowhere"_s).isEmpty());
  EXPECT_TRUE(dao().ensureRosterSnapshot(u"g"_s, u"early"_s).isEmpty());
  EXPECT_TRUE(dao().ensureRosterSnapshot(u"missing"_s, u"orphan"_s).isEmpty());
  // The lesson belongs to g. Asked for under another group it gets nothing, although that group's
  // member covers the day.
  EXPECT_TRUE(dao().ensureRosterWithCurrentMembers(u"other"_s, u"past"_s).isEmpty());
  EXPECT_TRUE(dao().ensureRosterWithCurrentMembers(u"g"_s, u"early"_s).isEmpty());
  addLesson({.id = u"empty"_s, .when = at(2024, 3, 5), .group = u"other"_s});
  // Lesson and group now match and the day is right, but nobody is left to put on the roster.
  c().execute("DELETE FROM group_members WHERE group_id = 'other'");
  EXPECT_TRUE(dao().ensureRosterWithCurrentMembers(u"other"_s, u"empty"_s).isEmpty());
  EXPECT_EQ(rosterRows(), 0);

  // A soft-deleted lesson is still found and gets its roster.
  c().execute("UPDATE sessions SET is_deleted = 1 WHERE id = 'past'");
  EXPECT_EQ(dao().ensureRosterWithCurrentMembers(u"g"_s, u"past"_s), QStringList{u"s1"_s});
}

// Each case is arranged and run through the single form, whose writes are then undone, so the
// preview and the batch start from the same state. Answers, row ids and the list of lacking
// lessons are compared before the case itself is undone.
TEST_F(GroupSessionRosterDaoTest, BatchGivesAndWritesWhatTheSingleFormDoesLessonByLesson) {
  // Thrown on purpose to leave a transaction: the exception rolls it back and is caught just
  // outside.
  struct Undo {};
  using Asked = std::vector<std::pair<QString, QString>>;
  struct Case {
    const char* name;
    std::function<void()> arrange;
    Asked asked;  // (group id, session id)
    std::map<QString, QStringList> expected;  // sorted; sessions left out get none
  };
  // Writes past the DAO, so a case can begin with a roster already taken and choose the row's id.
  const auto storeRow = [this](const QString& id, const QString& session, const QString& student) {
    c().execute("INSERT INTO group_session_roster (id, session_id, student_id) VALUES (?, ?, ?)",
                {id, session, student});
  };
  // Beyond one chunk of bound ids: 600 groups, 1,200 lessons.
  Asked manyAsked;
  std::map<QString, QStringList> manyExpected;
  // Each group has a lesson on 5 March and one on 8 March. s1 covers both; the second member joins
  // on the 6th and is on the later one only: s2 in every third group, s3 in the others. That makes
  // 600 x (1 + 2) = 1,800 roster rows.
  for (int i = 0; i < 600; ++i) {
    const QString g = u"c%1"_s.arg(i);
    manyAsked.emplace_back(g, g + u":early"_s);
    manyAsked.emplace_back(g, g + u":late"_s);
    manyExpected[g + u":early"_s] = {u"s1"_s};
    manyExpected[g + u":late"_s] = i % 3 == 0 ? QStringList{u"s1"_s, u"s2"_s} : QStringList{u"s1"_s, u"s3"_s};
  }
  const std::vector<Case> cases{
      {"member joined after the lesson",
       [&] {
         addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
         addMember(u"g"_s, u"s2"_s, at(2024, 3, 6));
         addLesson({.id = u"later"_s, .when = at(2024, 3, 8, 9), .group = u"g"_s});
       },
       {{u"g"_s, u"past"_s}, {u"g"_s, u"later"_s}},
       {{u"past"_s, {u"s1"_s}}, {u"later"_s, {u"s1"_s, u"s2"_s}}}},
      {"left members",
       [&] {
         addMember(u"g"_s, u"s1"_s, at(2024, 3, 1), at(2024, 3, 4));
         // s2 leaves on 7 March and so covers both lessons, but is expected on "past" only. That
         // roster is taken fresh from the membership history, while "taken" has one already and is
         // only topped up with current members.
         addMember(u"g"_s, u"s2"_s, at(2024, 3, 1), at(2024, 3, 7));
         addMember(u"g"_s, u"s3"_s, at(2024, 3, 1));
         addLesson({.id = u"taken"_s, .when = at(2024, 3, 6, 9), .group = u"g"_s});
         // s1 left on the 4th, two days before this lesson, and stays on its roster because the
         // row is already stored.
         storeRow(SessionChildIdentity::rosterId(u"taken"_s, u"s1"_s), u"taken"_s, u"s1"_s);
       },
       {{u"g"_s, u"past"_s}, {u"g"_s, u"taken"_s}},
       {{u"past"_s, {u"s2"_s, u"s3"_s}}, {u"taken"_s, {u"s1"_s, u"s3"_s}}}},
      {"inactive, archived and deleted students",
       [&] {
         addStudent(u"inactive"_s, u"inactive"_s);
         addStudent(u"archived"_s, u"archived"_s);
         addStudent(u"gone"_s, u"active"_s, /*deleted=*/true);
         for (const QString& id : {u"inactive"_s, u"archived"_s, u"gone"_s, u"s1"_s})
           addMember(u"g"_s, id, at(2024, 3, 1));
         addLesson({.id = u"recorded"_s, .when = at(2024, 3, 6, 9), .group = u"g"_s});
         // The roster starts from the attendance, which brings in the inactive student, and s1 is
         // then added as a current member. A plain snapshot would stop at the attendance.
         addAttendance(u"recorded"_s, u"inactive"_s);
       },
       {{u"g"_s, u"past"_s}, {u"g"_s, u"recorded"_s}},
       {{u"past"_s, {u"s1"_s}}, {u"recorded"_s, {u"inactive"_s, u"s1"_s}}}},
      {"roster already complete",
       [&] {
         addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
         addMember(u"g"_s, u"s2"_s, at(2024, 3, 1));
         // The id differs from the one derived from the pair, so s1 has to be recognised by lesson
         // and student. Going by ids alone would try to insert the pair a second time.
         storeRow(u"backend-id"_s, u"past"_s, u"s1"_s);  // a pulled row under the backend's id
         storeRow(SessionChildIdentity::rosterId(u"past"_s, u"s2"_s), u"past"_s, u"s2"_s);
       },
       {{u"g"_s, u"past"_s}},
       {{u"past"_s, {u"s1"_s, u"s2"_s}}}},
      {"cancelled lesson, lessons outside the window, another group",
       [&] {
         addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
         // A cancelled lesson gets its roster like the others; its status plays no part.
         addLesson({.id = u"cancelled"_s, .when = at(2024, 3, 6, 9), .group = u"g"_s, .status = u"cancelled"_s});
         addLesson({.id = u"early"_s, .when = at(2024, 2, 29, 23, 59), .group = u"g"_s});
         // Without a start date the creation day, 7 March, counts. The lesson on the 6th gets no
         // roster although s2 has been a member since the 1st, and the one on the 7th does.
         addGroup(u"late"_s, std::nullopt, at(2024, 3, 7));  // starts on its creation day
         addMember(u"late"_s, u"s2"_s, at(2024, 3, 1));
         addLesson({.id = u"beforeCreated"_s, .when = at(2024, 3, 6, 9), .group = u"late"_s});
         addLesson({.id = u"afterCreated"_s, .when = at(2024, 3, 7, 9), .group = u"late"_s});
       },
       {{u"g"_s, u"cancelled"_s}, {u"g"_s, u"early"_s}, {u"late"_s, u"past"_s}, {u"late"_s, u"beforeCreated"_s},
        {u"late"_s, u"afterCreated"_s}},
       {{u"cancelled"_s, {u"s1"_s}}, {u"afterCreated"_s, {u"s2"_s}}}},
      {"private lesson, unknown id and a repeated pair mixed in",
       [&] {
         addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
         // Has a student but no group, so asking for it under g yields nothing. Neither it nor the
         // unknown id may disturb g's own lesson, which is asked for twice.
         addLesson({.id = u"private"_s, .when = at(2024, 3, 5, 11), .student = u"s2"_s});
       },
       {{u"g"_s, u"private"_s}, {u"g"_s, u"past"_s}, {u"g"_s, u"nowhere"_s}, {u"g"_s, u"past"_s}},
       {{u"past"_s, {u"s1"_s}}}},
      {"empty input", [] {}, {}, {}},
      {"more lessons and groups than one chunk",
       [&] {
         for (int i = 0; i < 600; ++i) {
           const QString g = u"c%1"_s.arg(i);
           addGroup(g, at(2024, 3, 1));
           addMember(g, u"s1"_s, at(2024, 3, 1));
           addMember(g, i % 3 == 0 ? u"s2"_s : u"s3"_s, at(2024, 3, 6));
           addLesson({.id = g + u":early"_s, .when = at(2024, 3, 5, 9), .group = g});
           addLesson({.id = g + u":late"_s, .when = at(2024, 3, 8, 9), .group = g});
         }
       },
       manyAsked, manyExpected},
  };

  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    try {
      // The outer transaction includes the arranged data, so the next case starts again from a
      // group g without members.
      c().transaction([&] {
        tc.arrange();
        std::vector<QStringList> single;
        QStringList singleTable;
        try {
          // Undoing the inner transaction takes back the single form's writes and leaves the
          // arranged data. The answers survive because they are held in variables outside it.
          c().transaction([&] {
            for (const auto& [groupId, sessionId] : tc.asked)
              single.push_back(dao().ensureRosterWithCurrentMembers(groupId, sessionId));
            singleTable = rosterTable();
            throw Undo{};
          });
        } catch (const Undo&) {
        }

        // The preview answers what the batch will, and names the lessons it
        // will write to, without writing.
        const QStringList before = rosterTable();
        // Roster sizes before the batch, from which the check below works out which lessons it
        // wrote to.
        std::map<QString, qsizetype> storedBefore;
        for (const auto& [groupId, sessionId] : tc.asked)
          storedBefore[sessionId] = dao().getRosterStudentIds(sessionId).size();
        const auto preview = dao().previewRostersWithCurrentMembers(tc.asked);
        EXPECT_EQ(rosterTable(), before);

        const auto batch = dao().ensureRostersWithCurrentMembers(tc.asked);
        // The rows are compared with their ids, so the batch must also file each pair under the
        // same id as the single form.
        EXPECT_EQ(rosterTable(), singleTable);
        std::set<QString> grew;
        for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
          EXPECT_EQ(sorted(preview.rosters.value(it.key())), sorted(it.value())) << it.key().toStdString();
          // A longer roster than before means that rows were written. These lessons must be
          // exactly the ones the preview called lacking, no more and no fewer.
          if (it.value().size() > storedBefore[it.key()]) grew.insert(it.key());
        }
        // The preview may name a lesson that the batch leaves out, but only with an empty roster.
        for (auto it = preview.rosters.cbegin(); it != preview.rosters.cend(); ++it)
          EXPECT_TRUE(it.value().isEmpty() || batch.contains(it.key())) << it.key().toStdString();
        std::set<QString> lacking;
        for (const auto& [groupId, sessionId] : preview.lacking) {
          lacking.insert(sessionId);
          // The pairs carry the lesson's own group, so the lacking list can be handed to the batch
          // as it is.
          EXPECT_EQ(groupId, sessions().getSessionById(sessionId)->groupId.value_or(QString()));
        }
        EXPECT_EQ(lacking, grew);
        // A lesson absent from the batch reads as an empty list, which is what the single form
        // answers for it. The lists are not sorted here, so the order of the students has to agree
        // as well.
        for (size_t i = 0; i < tc.asked.size(); ++i)
          EXPECT_EQ(batch.value(tc.asked[i].second), single[i]) << tc.asked[i].second.toStdString();
        // A lesson that the case does not expect may appear only with an empty roster. The loop
        // after this one covers the other direction, an expected lesson that is absent.
        for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
          const auto want = tc.expected.find(it.key());
          EXPECT_EQ(sorted(it.value()), want == tc.expected.end() ? QStringList{} : want->second)
              << it.key().toStdString();
        }
        for (const auto& [sessionId, ids] : tc.expected)
          EXPECT_TRUE(batch.contains(sessionId)) << sessionId.toStdString();
        throw Undo{};
      });
    } catch (const Undo&) {
    }
  }
  // Each case ended in a rollback, so no roster row may be left over.
  EXPECT_EQ(rosterRows(), 0);
}

TEST_F(GroupSessionRosterDaoTest, PulledRowsLandOnTheSameIdAndAClashingPairFails) {
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
  dao().ensureRosterSnapshot(u"g"_s, u"past"_s);
  auto pulled = GroupSessionRosterCompanion::insert(u"past"_s, u"s1"_s);
  pulled.id = SessionChildIdentity::rosterId(u"past"_s, u"s1"_s);
  pulled.createdAt = at(2024, 3, 5, 10);
  dao().applyRemoteUpsert(pulled);
  EXPECT_EQ(rosterRows(), 1);
  // The local snapshot wrote its own creation time; the pulled one has taken its place in the same
  // row.
  EXPECT_EQ(c().scalar("SELECT created_at FROM group_session_roster")->toInt64(),
            toUnixSeconds(at(2024, 3, 5, 10)));

  pulled.id = u"backend-id"_s;
  // The pair is already stored under its derived id, so a different id for it fails instead of
  // adding a second row.
  EXPECT_THROW(dao().applyRemoteUpsert(pulled), SqliteException);
  EXPECT_EQ(rosterRows(), 1);
}

// The rows a batch writes are those the membership history plans for each
// lesson (the preview's plan), row for row: the same students under the
// pair's id, lesson by lesson in the asked order, the live attendance first.
// In Cairo, where 26 April 2024 starts at 01:00.
TEST_F(GroupSessionRosterDaoTest, BatchWritesTheRowsTheMembershipHistoryPlansInWritingOrder) {
  ScopedTimeZone zone("Africa/Cairo");
  for (const QString& id : {u"s4"_s, u"s5"_s, u"s6"_s, u"s7"_s, u"s8"_s}) addStudent(id);
  addStudent(u"inactive"_s, u"inactive"_s);
  addStudent(u"gone"_s, u"active"_s, /*deleted=*/true);
  addGroup(u"a"_s, at(2024, 4, 1));
  addGroup(u"b"_s, std::nullopt, at(2024, 4, 10));  // starts on its creation day
  addMember(u"a"_s, u"s1"_s, at(2024, 4, 1));
  // Leaves a and joins b at the same instant. Since the leaving day is not covered, a-0415 goes
  // without s2, and b-0416 has them.
  addMember(u"a"_s, u"s2"_s, at(2024, 4, 1), at(2024, 4, 15, 8));  // moved to b
  addMember(u"b"_s, u"s2"_s, at(2024, 4, 15, 8));
  // Joins more than fourteen hours after a-0420 was held at 09:00, and is on its roster all the
  // same, because the day is what counts.
  addMember(u"a"_s, u"s3"_s, at(2024, 4, 20, 23, 30));  // late on a lesson's day
  addMember(u"a"_s, u"s4"_s, at(2024, 4, 26, 1));       // the first instant of that day
  // Left at the first instant of 26 April, so s5 is on a-0425 but not on a-0426. The return on 1
  // May puts them on a-0502 and leaves a-0428 without them.
  addMember(u"a"_s, u"s5"_s, at(2024, 4, 1), at(2024, 4, 26, 1));
  addMember(u"a"_s, u"s5"_s, at(2024, 5, 1));  // came back
  addMember(u"b"_s, u"s6"_s, at(2024, 4, 10), at(2024, 4, 27));
  addMember(u"a"_s, u"inactive"_s, at(2024, 4, 1));
  addMember(u"a"_s, u"gone"_s, at(2024, 4, 1));

  addLesson({.id = u"a-0405"_s, .when = at(2024, 4, 5, 10), .group = u"a"_s, .status = u"attended"_s});
  // This deleted lesson, the cancelled a-0425 and the postponed a-0426 are all expected to get
  // rosters.
  addLesson({.id = u"a-0410"_s, .when = at(2024, 4, 10, 10), .group = u"a"_s, .deleted = true});
  addLesson({.id = u"a-0415"_s, .when = at(2024, 4, 15, 18), .group = u"a"_s});
  addLesson({.id = u"a-0420"_s, .when = at(2024, 4, 20, 9), .group = u"a"_s});
  addLesson({.id = u"a-0425"_s, .when = at(2024, 4, 25, 23, 30), .group = u"a"_s, .status = u"cancelled"_s});
  addLesson({.id = u"a-0426"_s, .when = at(2024, 4, 26, 10), .group = u"a"_s, .status = u"postponed"_s});
  addLesson({.id = u"a-0428"_s, .when = at(2024, 4, 28, 10), .group = u"a"_s});
  addAttendance(u"a-0428"_s, u"s7"_s);  // not a member: on it all the same
  addAttendance(u"a-0428"_s, u"s1"_s, false, u"absent"_s);
  // s2 left group a on 15 April, so only this undone scan could bring them onto the lesson, and it
  // must not.
  addAttendance(u"a-0428"_s, u"s2"_s, /*deleted=*/true);
  addLesson({.id = u"a-0502"_s, .when = at(2024, 5, 2, 10), .group = u"a"_s});
  // a-0502 starts with s1 stored under a foreign id: s1 must be kept without a second row, and the
  // other current members added.
  c().execute("INSERT INTO group_session_roster (id, session_id, student_id) VALUES ('pulled', 'a-0502', 's1')");
  addLesson({.id = u"b-0405"_s, .when = at(2024, 4, 5, 10), .group = u"b"_s});  // before b started
  addLesson({.id = u"b-0412"_s, .when = at(2024, 4, 12, 10), .group = u"b"_s});
  addLesson({.id = u"b-0416"_s, .when = at(2024, 4, 16, 10), .group = u"b"_s});
  addLesson({.id = u"p-0420"_s, .when = at(2024, 4, 20, 10), .student = u"s8"_s});

  // The latest April lesson of a comes first, so that writing in the asked order can be told from
  // writing by date. b-0416 comes a second time under the wrong group, which must not change its
  // first answer, and p-0420 has no group at all.
  const std::vector<std::pair<QString, QString>> asked{
      {u"a"_s, u"a-0428"_s}, {u"a"_s, u"a-0405"_s}, {u"a"_s, u"a-0410"_s}, {u"a"_s, u"a-0415"_s},
      {u"a"_s, u"a-0420"_s}, {u"a"_s, u"a-0425"_s}, {u"a"_s, u"a-0426"_s}, {u"a"_s, u"a-0502"_s},
      {u"b"_s, u"b-0405"_s}, {u"b"_s, u"b-0412"_s}, {u"b"_s, u"b-0416"_s}, {u"a"_s, u"b-0416"_s},
      {u"a"_s, u"p-0420"_s}};
  // Has to run before the batch, while the plan still stands for rows yet to be written.
  const auto planned = dao().previewRostersWithCurrentMembers(asked);
  const auto written = dao().ensureRostersWithCurrentMembers(asked);

  // What a lesson's students were, from its day and the memberships.
  const std::map<QString, QStringList> expected{
      {u"a-0428"_s, {u"s1"_s, u"s3"_s, u"s4"_s, u"s7"_s}},
      {u"a-0405"_s, {u"s1"_s, u"s2"_s, u"s5"_s}},
      {u"a-0410"_s, {u"s1"_s, u"s2"_s, u"s5"_s}},
      {u"a-0415"_s, {u"s1"_s, u"s5"_s}},
      {u"a-0420"_s, {u"s1"_s, u"s3"_s, u"s5"_s}},
      {u"a-0425"_s, {u"s1"_s, u"s3"_s, u"s5"_s}},
      {u"a-0426"_s, {u"s1"_s, u"s3"_s, u"s4"_s}},
      {u"a-0502"_s, {u"s1"_s, u"s3"_s, u"s4"_s, u"s5"_s}},
      {u"b-0412"_s, {u"s6"_s}},
      {u"b-0416"_s, {u"s2"_s, u"s6"_s}},
  };
  // Rowids grow with each insert into this table, so sorting by them gives the order of writing.
  QStringList writtenOrder;  // "session|student" of each new row, by rowid
  c().forEachRow("SELECT id, session_id, student_id FROM group_session_roster WHERE id <> 'pulled' ORDER BY rowid",
                 {}, [&](const RowReader& r) {
                   const QString session = r.value(1).toText();
                   const QString student = r.value(2).toText();
                   EXPECT_EQ(r.value(0).toText(), SessionChildIdentity::rosterId(session, student));
                   writtenOrder << session + u'|' + student;
                 });
  QStringList plannedOrder;
  std::set<QString> seen;
  for (const auto& [groupId, sessionId] : asked) {
    // A lesson asked for twice is written once, at its first place in the list.
    if (!seen.insert(sessionId).second) continue;
    // s1 of a-0502 is planned but was stored beforehand, so it is left out here just as the query
    // above leaves out the row "pulled".
    for (const QString& student : planned.rosters.value(sessionId))
      if (!(sessionId == u"a-0502"_s && student == u"s1"_s)) plannedOrder << sessionId + u'|' + student;
  }
  EXPECT_EQ(writtenOrder, plannedOrder);
  // The 13 pairs name 12 lessons. b-0405 and p-0420 get no entry at all, not even an empty one,
  // which leaves 10.
  EXPECT_EQ(written.size(), static_cast<qsizetype>(expected.size()));
  for (const auto& [sessionId, students] : expected) {
    EXPECT_EQ(sorted(written.value(sessionId)), students) << sessionId.toStdString();
    EXPECT_EQ(sorted(planned.rosters.value(sessionId)), students) << sessionId.toStdString();
  }
  // Asked again, nothing more is written.
  const QStringList table = rosterTable();
  // Compared without sorting, so a second call must also return the students in the same order.
  EXPECT_EQ(dao().ensureRostersWithCurrentMembers(asked), written);
  EXPECT_EQ(rosterTable(), table);
}

// The sizes-only preview answers what the full one answers, lesson by
// lesson and in the same lacking order, however far the rosters were
// written: none yet, some, all, and then after memberships and statuses
// moved. In Cairo, where 26 April 2024 starts at 01:00.
TEST_F(GroupSessionRosterDaoTest, RosterSizesAreThoseOfTheFullPreview) {
  ScopedTimeZone zone("Africa/Cairo");
  for (const QString& id : {u"s4"_s, u"s5"_s, u"s6"_s, u"s7"_s}) addStudent(id);
  addStudent(u"inactive"_s, u"inactive"_s);
  addStudent(u"gone"_s, u"active"_s, /*deleted=*/true);
  addGroup(u"a"_s, at(2024, 4, 1));
  addGroup(u"b"_s, std::nullopt, at(2024, 4, 10));  // starts on its creation day
  // Has no members, so its lesson e-0420 checks that a roster of size 0 is reported alike by both
  // previews.
  addGroup(u"empty"_s, at(2024, 4, 1));
  addMember(u"a"_s, u"s1"_s, at(2024, 4, 1));
  addMember(u"a"_s, u"s2"_s, at(2024, 4, 1), at(2024, 4, 15, 8));
  addMember(u"b"_s, u"s2"_s, at(2024, 4, 15, 8));
  addMember(u"a"_s, u"s3"_s, at(2024, 4, 20, 23, 30));
  addMember(u"a"_s, u"inactive"_s, at(2024, 4, 1));
  addMember(u"a"_s, u"gone"_s, at(2024, 4, 1));
  addMember(u"b"_s, u"s6"_s, at(2024, 4, 10), at(2024, 4, 27));
  addLesson({.id = u"a-0405"_s, .when = at(2024, 4, 5, 10), .group = u"a"_s, .status = u"attended"_s});
  addLesson({.id = u"a-0415"_s, .when = at(2024, 4, 15, 18), .group = u"a"_s});
  addLesson({.id = u"a-0420"_s, .when = at(2024, 4, 20, 9), .group = u"a"_s});
  addLesson({.id = u"a-0426"_s, .when = at(2024, 4, 26, 10), .group = u"a"_s, .status = u"cancelled"_s});
  addLesson({.id = u"a-0428"_s, .when = at(2024, 4, 28, 10), .group = u"a"_s});
  addAttendance(u"a-0428"_s, u"s7"_s);  // not a member: on it all the same
  addAttendance(u"a-0428"_s, u"s1"_s, false, u"absent"_s);
  addLesson({.id = u"b-0405"_s, .when = at(2024, 4, 5, 10), .group = u"b"_s});  // before b started
  addLesson({.id = u"b-0412"_s, .when = at(2024, 4, 12, 10), .group = u"b"_s});
  addLesson({.id = u"b-0428"_s, .when = at(2024, 4, 28, 10), .group = u"b"_s});
  addLesson({.id = u"e-0420"_s, .when = at(2024, 4, 20, 10), .group = u"empty"_s});
  addLesson({.id = u"p-0420"_s, .when = at(2024, 4, 20, 10), .student = u"s4"_s});

  // Loads the lessons for each use and drops those without a group, such as p-0420. These lesson
  // records go to the previews directly, in place of pairs of ids.
  const auto groupLessons = [&] {
    std::vector<SessionData> lessons;
    for (const SessionData& s : sessions().getSessionsByDateRange(at(2024, 4, 1), at(2024, 4, 30)))
      if (s.groupId) lessons.push_back(s);
    return lessons;
  };
  // Runs both previews on the state as it stands, so it can be repeated after each change. Neither
  // may write, which the table comparison checks.
  const auto expectSameAsFullPreview = [&](const char* stage) {
    SCOPED_TRACE(stage);
    const std::vector<SessionData> lessons = groupLessons();
    const QStringList before = rosterTable();
    const auto full = dao().previewRostersWithCurrentMembers(lessons);
    const auto sizes = dao().previewRosterSizesWithCurrentMembers(lessons);
    EXPECT_EQ(rosterTable(), before);
    // Each lesson has an entry, including those without students such as b-0405, which lies before
    // its group's start.
    EXPECT_EQ(sizes.sizes.size(), static_cast<qsizetype>(lessons.size()));
    // The default of -1 makes a lesson missing from the sizes fail, where 0 would pass for an
    // empty roster.
    for (const SessionData& s : lessons)
      EXPECT_EQ(sizes.sizes.value(s.id, -1), full.rosters.value(s.id).size()) << s.id.toStdString();
    EXPECT_EQ(sizes.lacking, full.lacking);
  };

  expectSameAsFullPreview("nothing written");
  (void)dao().ensureRostersWithCurrentMembers({{u"a"_s, u"a-0405"_s}, {u"a"_s, u"a-0426"_s}, {u"b"_s, u"b-0412"_s}});
  expectSameAsFullPreview("some rosters written");
  (void)dao().ensureRostersWithCurrentMembers(dao().previewRostersWithCurrentMembers(groupLessons()).lacking);
  // Writing the lacking rosters must leave nothing lacking. This is asserted first, so that the
  // next stage really compares fully written rosters.
  ASSERT_TRUE(dao().previewRosterSizesWithCurrentMembers(groupLessons()).lacking.empty());
  expectSameAsFullPreview("all written");

  // The rosters are all stored by now, so these joins test the topping-up. s4 covers a-0426 from
  // the day's first instant, and s5 comes after the last lesson and changes nothing.
  addMember(u"a"_s, u"s4"_s, at(2024, 4, 26, 1));  // the first instant of a day without midnight
  addMember(u"a"_s, u"s5"_s, at(2024, 4, 29));       // after every lesson
  // Joins b at 23:00, thirteen hours after b-0412 was held, and still counts for it because the
  // day is the same.
  addMember(u"b"_s, u"s7"_s, at(2024, 4, 12, 23));   // late on a lesson's day
  expectSameAsFullPreview("members joined");
  // Both students have been members of a since 1 April and were held back only by status or
  // deletion, so from here they count for its lessons from a-0405 on.
  c().execute("UPDATE students SET status = 'active' WHERE id = 'inactive'");
  c().execute("UPDATE students SET is_deleted = 0 WHERE id = 'gone'");
  // The leaving date falls before a-0428, but s1 is already on its stored roster and must still be
  // counted there by both previews.
  c().execute("UPDATE group_members SET left_at = ? WHERE group_id = 'a' AND student_id = 's1'", {at(2024, 4, 27)});
  expectSameAsFullPreview("students came back, a member left");
}

}  // namespace
}  // namespace quorvi::testing
