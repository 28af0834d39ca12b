#include "core/database/daos/group_session_roster_dao.h"

#include "core/database/database_exceptions.h"
#include "core/database/identity/session_child_identity.h"

#include "lesson_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class GroupSessionRosterDaoTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2024, 3, 1));
    addLesson({.id = u"past"_s, .when = at(2024, 3, 5, 9), .group = u"g"_s});
  }
  GroupSessionRosterDao& dao() { return c().dao<GroupSessionRosterDao>(); }
  void addStudent(const QString& id, const QString& status = u"active"_s, bool deleted = false) {
    c().execute("INSERT INTO students (id, teacher_id, name, status, is_deleted) VALUES (?, '1', ?, ?, ?)",
                {id, u"Student "_s + id, status, deleted});
  }
  qint64 rosterRows() { return c().scalar("SELECT COUNT(*) FROM group_session_roster")->toInt64(); }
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
  addMember(u"g"_s, u"s3"_s, at(2024, 3, 1));

  EXPECT_EQ(sorted(dao().ensureRosterSnapshot(u"g"_s, u"past"_s)), (QStringList{u"inactive"_s, u"s1"_s}));
  EXPECT_EQ(sorted(dao().getRosterStudentIds(u"past"_s)), (QStringList{u"inactive"_s, u"s1"_s}));
  EXPECT_EQ(c().scalar("SELECT id FROM group_session_roster WHERE student_id = 's1'")->toText(),
            SessionChildIdentity::rosterId(u"past"_s, u"s1"_s));

  // Only undone rows: the snapshot comes from the members instead.
  addLesson({.id = u"undone"_s, .when = at(2024, 3, 5, 11), .group = u"g"_s});
  addAttendance(u"undone"_s, u"s1"_s, /*deleted=*/true);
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
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 5));
  expected << u"s1"_s;

  EXPECT_EQ(sorted(dao().ensureRosterSnapshot(u"g"_s, u"past"_s)), sorted(expected));
  // Current members added later: only those whose membership covers the
  // past lesson's day ("joinedLater" joined the day after).
  EXPECT_EQ(sorted(dao().ensureRosterWithCurrentMembers(u"g"_s, u"past"_s)), sorted(expected));

  // A lesson after they joined gets them.
  addLesson({.id = u"next"_s, .when = at(2024, 3, 8, 9), .group = u"g"_s});
  EXPECT_TRUE(dao().ensureRosterWithCurrentMembers(u"g"_s, u"next"_s).contains(u"joinedLater"_s));
}

TEST_F(GroupSessionRosterDaoTest, ATakenRosterIsNeverRecomputedOnlyAddedTo) {
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
  addMember(u"g"_s, u"s2"_s, at(2024, 3, 1));
  ASSERT_EQ(sorted(dao().ensureRosterSnapshot(u"g"_s, u"past"_s)), (QStringList{u"s1"_s, u"s2"_s}));

  c().execute("UPDATE group_members SET left_at = ? WHERE student_id = 's2'", {at(2024, 3, 3)});
  addMember(u"g"_s, u"s3"_s, at(2024, 3, 4));
  EXPECT_EQ(sorted(dao().ensureRosterSnapshot(u"g"_s, u"past"_s)), (QStringList{u"s1"_s, u"s2"_s}));
  EXPECT_EQ(sorted(dao().ensureRosterWithCurrentMembers(u"g"_s, u"past"_s)),
            (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
  EXPECT_EQ(rosterRows(), 3);
}

TEST_F(GroupSessionRosterDaoTest, LessonsWithoutARosterGiveAnEmptyListAndWriteNothing) {
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
  addLesson({.id = u"early"_s, .when = at(2024, 2, 29, 23, 59), .group = u"g"_s});
  c().execute("PRAGMA foreign_keys = OFF");  // a lesson whose group row is gone
  addLesson({.id = u"orphan"_s, .when = at(2024, 3, 5), .group = u"missing"_s});
  c().execute("PRAGMA foreign_keys = ON");
  addGroup(u"other"_s, at(2024, 3, 1));
  addMember(u"other"_s, u"s2"_s, at(2024, 3, 1));

  EXPECT_TRUE(dao().ensureRosterSnapshot(u"g"_s, u"nowhere"_s).isEmpty());
  EXPECT_TRUE(dao().ensureRosterSnapshot(u"g"_s, u"early"_s).isEmpty());
  EXPECT_TRUE(dao().ensureRosterSnapshot(u"missing"_s, u"orphan"_s).isEmpty());
  EXPECT_TRUE(dao().ensureRosterWithCurrentMembers(u"other"_s, u"past"_s).isEmpty());
  EXPECT_TRUE(dao().ensureRosterWithCurrentMembers(u"g"_s, u"early"_s).isEmpty());
  addLesson({.id = u"empty"_s, .when = at(2024, 3, 5), .group = u"other"_s});
  c().execute("DELETE FROM group_members WHERE group_id = 'other'");
  EXPECT_TRUE(dao().ensureRosterWithCurrentMembers(u"other"_s, u"empty"_s).isEmpty());
  EXPECT_EQ(rosterRows(), 0);

  // A soft-deleted lesson is still found and gets its roster.
  c().execute("UPDATE sessions SET is_deleted = 1 WHERE id = 'past'");
  EXPECT_EQ(dao().ensureRosterWithCurrentMembers(u"g"_s, u"past"_s), QStringList{u"s1"_s});
}

TEST_F(GroupSessionRosterDaoTest, PulledRowsLandOnTheSameIdAndAClashingPairFails) {
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
  dao().ensureRosterSnapshot(u"g"_s, u"past"_s);
  auto pulled = GroupSessionRosterCompanion::insert(u"past"_s, u"s1"_s);
  pulled.id = SessionChildIdentity::rosterId(u"past"_s, u"s1"_s);
  pulled.createdAt = at(2024, 3, 5, 10);
  dao().applyRemoteUpsert(pulled);
  EXPECT_EQ(rosterRows(), 1);
  EXPECT_EQ(c().scalar("SELECT created_at FROM group_session_roster")->toInt64(),
            toUnixSeconds(at(2024, 3, 5, 10)));

  pulled.id = u"backend-id"_s;
  EXPECT_THROW(dao().applyRemoteUpsert(pulled), SqliteException);
  EXPECT_EQ(rosterRows(), 1);
}

}  // namespace
}  // namespace quorvi::testing
