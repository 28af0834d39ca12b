/*
 * Checks the daily follow-up kept for each pair of lesson and student. Local writes merge the
 * given fields into the pair's row, creating or reviving it as needed, and push its update time
 * forward. Rows pulled from elsewhere go through applyRemoteUpsert, which matches by id and takes
 * their values as they are. Each test starts with lesson l and student s1.
 */
#include "core/database/daos/daily_follow_up_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/database_exceptions.h"
#include "core/database/identity/session_child_identity.h"

#include "lesson_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

using Level = Value<std::optional<QString>>;

class DailyFollowUpDaoTest : public LessonFixture {
protected:
  // The lesson goes in after the base SetUp, which the connection depends on, and it is the parent
  // that the follow-up rows refer to.
  void SetUp() override {
    LessonFixture::SetUp();
    dao().setClock(clock.fn());
    addLesson({.id = u"l"_s, .when = at(2024, 3, 10, 9), .student = u"s1"_s});
  }
  DailyFollowUpDao& dao() { return c().dao<DailyFollowUpDao>(); }
  // Reads past the DAO, so deleted rows are found too. The row must exist, since the result is
  // dereferenced unchecked.
  DailyFollowUpData row(const QString& student = u"s1"_s) {
    return *c().selectFirst(DailyFollowUpsTable::instance(),
                            "SELECT * FROM daily_follow_ups WHERE session_id = 'l' AND student_id = ?", {student});
  }
  qint64 rows() { return c().scalar("SELECT COUNT(*) FROM daily_follow_ups")->toInt64(); }
};

// The new time is the later of the clock in whole seconds and the stored time plus one second. At
// 400 ms the clock still counts as t0, so the result is t0 + 1; with 3600 stored and the clock
// back at t0 it is 3601. Two writes in a row therefore never carry the same time.
TEST_F(DailyFollowUpDaoTest, EveryLocalWriteMovesUpdatedAtForwardByASecondAtLeast) {
  const QDateTime t0 = at(2024, 3, 10, 10, 0, 0);
  struct Case {
    const char* name;
    qint64 storedOffset;  // stored updated_at, seconds after t0
    qint64 nowOffset;     // the clock at the second write, milliseconds after t0
    qint64 expectedOffset;
  };
  const std::vector<Case> cases{
      {"same second", 0, 400, 1},
      {"one second later", 0, 1000, 1},
      {"well later", 0, 5000, 5},
      {"stored value in the future", 3600, 0, 3601},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Starting without a row makes the first write an insert, so createdAt is t0 in each case and
    // must survive the second write.
    c().execute("DELETE FROM daily_follow_ups");
    clock.set(t0);
    dao().upsertFollowUp(u"l"_s, u"s1"_s, std::optional(u"done"_s));
    // Set by SQL, because a write through the DAO would choose the time itself.
    c().execute("UPDATE daily_follow_ups SET updated_at = ?", {t0.addSecs(k.storedOffset)});
    clock.set(t0.addMSecs(k.nowOffset));
    dao().upsertFollowUp(u"l"_s, u"s1"_s, std::optional(u"partial"_s));
    EXPECT_EQ(row().updatedAt, t0.addSecs(k.expectedOffset));
    EXPECT_EQ(row().createdAt, t0);
  }
}

TEST_F(DailyFollowUpDaoTest, PresentValuesAreWrittenAndAbsentOnesKept) {
  dao().upsertFollowUp(u"l"_s, u"s1"_s, std::optional(u"notDone"_s));
  auto r = row();
  // The id is computed from the lesson and the student, so it can be known without reading the
  // row.
  EXPECT_EQ(r.id, SessionChildIdentity::followUpId(u"l"_s, u"s1"_s));
  EXPECT_EQ(r.homework, std::optional(u"notDone"_s));
  EXPECT_EQ(r.memorization, std::nullopt);
  EXPECT_EQ(r.note, std::nullopt);

  dao().upsertFollowUpsBulk({{.sessionId = u"l"_s,
                              .studentId = u"s1"_s,
                              .memorization = std::optional(u"excellent"_s),
                              .interaction = std::optional(u"active"_s),
                              .note = std::optional(u"حفظ جيد"_s)}});
  r = row();
  EXPECT_EQ(r.homework, std::optional(u"notDone"_s));  // absent: kept
  EXPECT_EQ(r.memorization, std::optional(u"excellent"_s));
  EXPECT_EQ(r.note, std::optional(u"حفظ جيد"_s));

  // A present none clears; a homework-only write touches nothing else.
  dao().upsertFollowUpsBulk({{.sessionId = u"l"_s, .studentId = u"s1"_s, .note = std::optional<QString>()}});
  dao().upsertFollowUp(u"l"_s, u"s1"_s, std::optional(u"done"_s));
  r = row();
  EXPECT_EQ(r.note, std::nullopt);
  EXPECT_EQ(r.homework, std::optional(u"done"_s));
  EXPECT_EQ(r.interaction, std::optional(u"active"_s));
}

// The stored id differs from the one followUpId would give. The write finds the row by its pair
// and keeps that id and the creation time instead of adding a second row.
TEST_F(DailyFollowUpDaoTest, ALocalWriteBringsATombstoneBackUnderItsOwnId) {
  c().execute("INSERT INTO daily_follow_ups (id, session_id, student_id, memorization, created_at, updated_at, "
              "is_deleted, deleted_at) VALUES ('legacy', 'l', 's1', 'good', ?, ?, 1, ?)",
              {at(2024, 3, 1), at(2024, 3, 1), at(2024, 3, 2)});
  EXPECT_TRUE(dao().getFollowUpsForSession(u"l"_s).empty());
  EXPECT_TRUE(dao().getFollowUpsForStudent(u"s1"_s).empty());

  dao().upsertFollowUp(u"l"_s, u"s1"_s, std::optional(u"done"_s));
  const auto r = row();
  EXPECT_EQ(r.id, u"legacy"_s);
  EXPECT_EQ(r.createdAt, at(2024, 3, 1));
  EXPECT_FALSE(r.isDeleted);
  EXPECT_EQ(r.deletedAt, std::nullopt);
  // The write gave only homework, so the level from before the deletion comes back with the row.
  EXPECT_EQ(r.memorization, std::optional(u"good"_s));
  EXPECT_EQ(dao().getFollowUpsForSession(u"l"_s).size(), 1u);
  EXPECT_EQ(dao().getFollowUpsForStudent(u"s1"_s).size(), 1u);
}

TEST_F(DailyFollowUpDaoTest, ABatchIsOneTransactionAndBadInputWritesNothing) {
  dao().upsertFollowUpsBulk({});
  EXPECT_EQ(rows(), 0);

  // The first entry is valid and the second names a student who does not exist; no rows afterwards
  // means the first was undone as well.
  const std::vector<DailyFollowUpUpsert> failing{
      {.sessionId = u"l"_s, .studentId = u"s1"_s, .homework = std::optional(u"done"_s)},
      {.sessionId = u"l"_s, .studentId = u"ghost"_s, .homework = std::optional(u"done"_s)},
  };
  EXPECT_THROW(dao().upsertFollowUpsBulk(failing), SqliteException);
  EXPECT_EQ(rows(), 0);
  EXPECT_THROW(dao().upsertFollowUp(u"nowhere"_s, u"s1"_s, std::optional(u"done"_s)), SqliteException);
  EXPECT_EQ(rows(), 0);

  // A level name no reader knows would be lost silently: refused.
  const std::vector<std::pair<const char*, DailyFollowUpUpsert>> unknown{
      {"memorization", {.sessionId = u"l"_s, .studentId = u"s1"_s, .memorization = std::optional(u"great"_s)}},
      {"homework", {.sessionId = u"l"_s, .studentId = u"s1"_s, .homework = std::optional(u"not_done"_s)}},
      {"interaction", {.sessionId = u"l"_s, .studentId = u"s1"_s, .interaction = std::optional(u"Active"_s)}},
  };
  for (const auto& [name, u] : unknown) {
    SCOPED_TRACE(name);
    EXPECT_THROW(dao().upsertFollowUpsBulk({u}), LessonArgumentError);
  }
  EXPECT_EQ(rows(), 0);
}

TEST_F(DailyFollowUpDaoTest, PulledRowsWinByIdAndAPairUnderAnotherIdFails) {
  dao().upsertFollowUp(u"l"_s, u"s1"_s, std::optional(u"done"_s));
  auto pulled = DailyFollowUpsCompanion::insert(u"l"_s, u"s1"_s);
  pulled.id = SessionChildIdentity::followUpId(u"l"_s, u"s1"_s);
  pulled.homework = std::optional(u"partial"_s);
  pulled.updatedAt = at(2020, 1, 1);  // older than the local row: still wins
  pulled.isDeleted = true;
  pulled.deletedAt = std::optional(at(2020, 1, 1));
  // The id equals that of the local row, so the pulled values overwrite it, its deleted state
  // included, without the forward step in time that local writes make.
  dao().applyRemoteUpsert(pulled);
  EXPECT_EQ(row().homework, std::optional(u"partial"_s));
  EXPECT_TRUE(row().isDeleted);

  // No row has this id, so it would be a second row for the same pair, which is refused; the
  // existing row stays the only one.
  pulled.id = u"remote"_s;
  EXPECT_THROW(dao().applyRemoteUpsert(pulled), SqliteException);
  EXPECT_EQ(rows(), 1);
}

}  // namespace
}  // namespace quorvi::testing
