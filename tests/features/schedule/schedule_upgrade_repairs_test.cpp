// The three schedule repairs of the upgrade, run on files written at the
// versions before their steps and opened through the real AppDatabase,
// which then creates the unique indexes they make room for.
#include "core/database/migration/schedule_repair_services.h"
#include "features/schedule/data/services/group_session_boundary_repair_service_impl.h"
#include "features/schedule/data/services/schedule_repair_installation.h"

#include "daos/lesson_fixture.h"
#include "migration/legacy_schema_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;
using testing::insertLegacyRow;
using testing::rowsOf;
namespace seed = testing::legacy_seed;

// Takes a test from an old file to the upgraded one. writeFileAt() creates the file and opens it
// raw, the short helpers insert rows in the old schema, and upgrade() closes the raw connection
// and opens the file through the app. The checks then run on the connection upgrade() returns.
class ScheduleUpgradeRepairTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    // The repairs are registered for the whole process and run while the database opens, so they
    // must be in place before upgrade().
    installScheduleRepairServices();
  }
  void TearDown() override {
    // Takes the registration back, so later tests in the process do not run with these repairs.
    ScheduleRepairServices::reset();
    SchemaFixture::TearDown();
  }

  void writeFileAt(int version) {
    // The parameter hides the member. row() reads the member, so it has to be stored before the
    // first insert.
    this->version = version;
    testing::createDatabaseAtVersion(accountFile(), version);
    raw = testing::openRawFile(accountFile());
    // A second student, for attendance and for a slot that differs from another only in its owner.
    row(u"students"_s, {{u"id"_s, u"s2"_s}, {u"teacher_id"_s, u"1"_s}, {u"name"_s, u"Second"_s}});
  }
  // Usable only between writeFileAt() and upgrade(), since `raw` is null before the one and after
  // the other.
  void row(const QString& table, const ColumnMap& values) { insertLegacyRow(*raw, version, table, values); }
  // A missing start is written as SQL NULL; the repair then goes by `created`.
  void group(const QString& id, const std::optional<QDateTime>& start, const QDateTime& created) {
    row(u"student_groups"_s, {{u"id"_s, id}, {u"teacher_id"_s, u"1"_s}, {u"name"_s, u"Group "_s + id},
                              {u"group_start_date"_s, start ? SqlValue(*start) : SqlValue()},
                              {u"created_at"_s, created}, {u"updated_at"_s, created}});
  }
  // Give one of the two owners and pass std::nullopt for the other. `created` decides which of two
  // equal slots stays when their lesson counts tie.
  void slot(const QString& id, const std::optional<QString>& groupId, const std::optional<QString>& studentId,
            int day, const QString& start, int minutes, const QDateTime& created, bool active = true) {
    row(u"recurring_schedules"_s,
        {{u"id"_s, id}, {u"teacher_id"_s, u"1"_s}, {u"group_id"_s, groupId ? SqlValue(*groupId) : SqlValue()},
         {u"student_id"_s, studentId ? SqlValue(*studentId) : SqlValue()}, {u"day_of_week"_s, day},
         {u"start_time"_s, start}, {u"duration_minutes"_s, minutes}, {u"starts_on"_s, at(2024, 1, 1)},
         {u"is_active"_s, active}, {u"created_at"_s, created}, {u"updated_at"_s, created}});
  }
  // Without a group the lesson belongs to the seeded student, so a row never has both owners. An
  // empty `schedule` is stored as NULL, meaning no slot.
  struct Lesson {
    QString id;
    QString schedule;
    QDateTime when;
    std::optional<QString> groupId;
    QString status = u"scheduled"_s;
    QDateTime created = at(2024, 1, 1);
    bool recurring = true;
  };
  // `extra` is appended and not merged, so it is meant for columns that are not already listed
  // here, such as notes or a score.
  void lesson(const Lesson& l, ColumnMap extra = {}) {
    ColumnMap values{{u"id"_s, l.id},
                     {u"teacher_id"_s, u"1"_s},
                     {u"group_id"_s, l.groupId ? SqlValue(*l.groupId) : SqlValue()},
                     {u"student_id"_s, l.groupId ? SqlValue() : SqlValue(seed::studentId)},
                     {u"recurring_schedule_id"_s, l.schedule.isEmpty() ? SqlValue() : SqlValue(l.schedule)},
                     {u"is_recurring"_s, l.recurring},
                     {u"scheduled_at"_s, l.when},
                     {u"duration_minutes"_s, 60},
                     {u"status"_s, l.status},
                     {u"created_at"_s, l.created},
                     {u"updated_at"_s, l.created}};
    values.insert(values.end(), extra.begin(), extra.end());
    row(u"sessions"_s, values);
  }
  void attendance(const QString& id, const QString& session, const QString& student, const QString& status) {
    row(u"group_session_attendance"_s,
        {{u"id"_s, id}, {u"session_id"_s, session}, {u"student_id"_s, student}, {u"status"_s, status}});
  }
  void payment(const QString& id, const QString& session) {
    row(u"payments"_s, {{u"id"_s, id}, {u"student_id"_s, seed::studentId}, {u"session_id"_s, session},
                        {u"amount"_s, 100}, {u"paid_at"_s, seed::paidAt}, {u"created_at"_s, seed::paidAt},
                        {u"updated_at"_s, seed::paidAt}});
  }
  // Without a session the due is tied to lessons only through its consumption rows.
  void due(const QString& id, const std::optional<QString>& session) {
    row(u"billing_obligations"_s,
        {{u"id"_s, id}, {u"student_id"_s, seed::studentId}, {u"session_id"_s, session ? SqlValue(*session) : SqlValue()},
         {u"category"_s, u"session_cycle"_s}, {u"source_type"_s, u"session_cycle"_s}, {u"description"_s, u"دورة"_s},
         {u"original_amount"_s, 100}, {u"adjusted_amount"_s, 100}});
  }
  void consumption(const QString& id, const QString& dueId, const QString& session) {
    row(u"obligation_consumptions"_s,
        {{u"id"_s, id}, {u"obligation_id"_s, dueId}, {u"session_id"_s, session}, {u"consumed_at"_s, seed::lessonAt}});
  }

  /// Opens the file through the app: upgrade, repairs, then the indexes.
  DatabaseConnection& upgrade() {
    // The raw connection is closed first, so the app is the only one to have the file open while
    // it changes the schema.
    raw.reset();
    // Kept in a member because the returned reference points into it and must stay valid for the
    // checks.
    opened = open();
    return opened->connection();
  }
  static bool hasIndex(DatabaseConnection& c, const char* name) {
    return c.scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", {QString::fromLatin1(name)})
        .has_value();
  }

  testing::ScopedTimeZone zone{"Africa/Cairo"};
  int version = 0;
  std::unique_ptr<DatabaseConnection> raw;
  std::unique_ptr<AppDatabase> opened;
};

// A lesson before the group's start goes only if it was generated from a slot, is still
// "scheduled" and carries no trace of use. Each lesson below breaks one of these conditions, apart
// from the few that are meant to be deleted.
TEST_F(ScheduleUpgradeRepairTest, BoundaryRepairFrom41DeletesOnlyUntouchedGeneratedLessonsBeforeTheStart) {
  writeFileAt(41);
  const QString g = u"bg"_s;
  group(g, at(2026, 3, 10), at(2026, 1, 1));
  // With no start date the creation day, 5 March, is the limit: the lesson on 1 March is deleted
  // and the one on 8 March stays.
  group(u"nostart"_s, std::nullopt, at(2026, 3, 5, 15));
  slot(u"rs-b"_s, g, std::nullopt, 2, u"09:00"_s, 60, at(2026, 1, 1));
  slot(u"rs-n"_s, u"nostart"_s, std::nullopt, 0, u"09:00"_s, 60, at(2026, 1, 1));
  int hour = 8;
  // Each call takes the next hour of 3 March, from 08:00 for "early" to 19:00 for "by-hand". At
  // equal times the lessons would share slot and time, and the duplicate repair would merge them
  // before this rule could be seen.
  const auto before = [&](const QString& id, const QString& status = u"scheduled"_s, bool recurring = true) {
    return Lesson{id, u"rs-b"_s, at(2026, 3, 3, hour++), g, status, at(2026, 1, 1), recurring};
  };
  lesson(before(u"early"_s));
  // The start day itself is inside the limit: only lessons on earlier days are removed.
  lesson(Lesson{u"on-the-day"_s, u"rs-b"_s, at(2026, 3, 10, 9), g});
  lesson(before(u"with-attendance"_s));
  attendance(u"a1"_s, u"with-attendance"_s, seed::studentId, u"present"_s);
  lesson(before(u"with-roster"_s));
  row(u"group_session_roster"_s, {{u"id"_s, u"r1"_s}, {u"session_id"_s, u"with-roster"_s}, {u"student_id"_s, seed::studentId}});
  lesson(before(u"with-payment"_s));
  payment(u"p1"_s, u"with-payment"_s);
  lesson(before(u"with-due"_s));
  due(u"d1"_s, u"with-due"_s);
  lesson(before(u"with-notes"_s), {{u"notes"_s, u"read chapter 2"_s}});
  lesson(before(u"with-score"_s), {{u"performance_score"_s, 8}});
  lesson(before(u"with-end"_s), {{u"ended_at"_s, at(2026, 3, 3, 20)}});
  // Notes of nothing but spaces do not count as a trace, so this lesson is deleted while
  // "with-notes" stays.
  lesson(before(u"blank-notes"_s), {{u"notes"_s, u"   "_s}});
  lesson(before(u"attended"_s, u"attended"_s));
  lesson(before(u"cancelled"_s, u"cancelled"_s));
  // Equal to "early" except for its hour and is_recurring, which alone keeps it.
  lesson(before(u"by-hand"_s, u"scheduled"_s, false));
  lesson(Lesson{u"nostart-early"_s, u"rs-n"_s, at(2026, 3, 1, 9), u"nostart"_s});
  lesson(Lesson{u"nostart-after"_s, u"rs-n"_s, at(2026, 3, 8, 9), u"nostart"_s});

  DatabaseConnection& c = upgrade();
  EXPECT_EQ(rowsOf(c, u"SELECT id FROM sessions WHERE is_deleted = 1 ORDER BY id"_s),
            (QStringList{u"blank-notes"_s, u"early"_s, u"nostart-early"_s}));
  // The row stays in the table, marked as deleted with a time and as not yet synced, so the
  // removal can still be passed on.
  EXPECT_EQ(rowsOf(c, u"SELECT is_synced, deleted_at IS NOT NULL FROM sessions WHERE id = 'early'"_s),
            QStringList{u"0|1"_s});
  EXPECT_TRUE(hasIndex(c, "idx_sessions_occurrence_identity"));
}

// The parameter is the version of the file the upgrade starts from. A class of its own lets the
// boundary test above stay unparameterised.
class ScheduleUpgradeDuplicateRepairTest : public ScheduleUpgradeRepairTest,
                                           public ::testing::WithParamInterface<int> {};

// Duplicates are live lessons with the same slot and the same time. Each pair of ids starting with
// the same k and number is one such group, placed on a date of its own so that the groups do not
// mix.
TEST_P(ScheduleUpgradeDuplicateRepairTest, MergesDuplicateLessonsIntoTheOneWithMostEvidence) {
  writeFileAt(GetParam());
  const QString g = u"dg"_s;
  group(g, at(2024, 1, 1), at(2024, 1, 1));
  slot(u"rs-p"_s, std::nullopt, seed::studentId, 0, u"17:00"_s, 60, at(2024, 1, 1));
  slot(u"rs-g"_s, g, std::nullopt, 1, u"17:00"_s, 60, at(2024, 1, 1));
  const auto older = at(2024, 1, 1);
  const auto newer = at(2024, 1, 2);
  // Scheduled without evidence against attended.
  lesson({u"k1-scheduled"_s, u"rs-p"_s, at(2024, 3, 3, 17), {}, u"scheduled"_s, older});
  // Being recorded outweighs age: this one stays although it was created a day later.
  lesson({u"k1-attended"_s, u"rs-p"_s, at(2024, 3, 3, 17), {}, u"attended"_s, newer});
  // Two without evidence: the older stays; an already deleted copy is left.
  lesson({u"k2-newer"_s, u"rs-p"_s, at(2024, 3, 10, 17), {}, u"scheduled"_s, newer});
  lesson({u"k2-older"_s, u"rs-p"_s, at(2024, 3, 10, 17), {}, u"scheduled"_s, older});
  // Created in 2023, it would win on age if deleted rows took part.
  lesson({u"k2-gone"_s, u"rs-p"_s, at(2024, 3, 10, 17), {}, u"scheduled"_s, at(2023, 1, 1)}, {{u"is_deleted"_s, 1}});
  // Both recorded: the older takes the stronger status and what it lacks.
  lesson({u"k3-absent"_s, u"rs-p"_s, at(2024, 3, 17, 17), {}, u"absent"_s, older});
  // The older row stays even though this one holds more. Its score, homework and notes fill the
  // empty columns there and "attended" replaces "absent", giving attended|9|page 4|good.
  lesson({u"k3-attended"_s, u"rs-p"_s, at(2024, 3, 17, 17), {}, u"attended"_s, newer},
         {{u"performance_score"_s, 9}, {u"homework"_s, u"page 4"_s}, {u"notes"_s, u"good"_s}});
  // The older keeps its stronger status and notes the other.
  lesson({u"k4-attended"_s, u"rs-p"_s, at(2024, 3, 24, 17), {}, u"attended"_s, older}, {{u"notes"_s, u"fine"_s}});
  // The weaker status is not lost: it is added as a new line under the note "fine" of the kept
  // lesson.
  lesson({u"k4-absent"_s, u"rs-p"_s, at(2024, 3, 24, 17), {}, u"absent"_s, newer});
  // Group lessons: attendance merged per student, roster copied.
  lesson({u"k5-a"_s, u"rs-g"_s, at(2024, 3, 4, 17), g, u"scheduled"_s, older});
  lesson({u"k5-b"_s, u"rs-g"_s, at(2024, 3, 4, 17), g, u"scheduled"_s, newer});
  attendance(u"att-a1"_s, u"k5-a"_s, seed::studentId, u"absent"_s);
  // The same student is in both lessons. The kept row changes from absent to attended, and this
  // one is marked as deleted.
  attendance(u"att-b1"_s, u"k5-b"_s, seed::studentId, u"attended"_s);
  // Student s2 has no row in the kept lesson, so this row moves there and nothing is left under
  // k5-b.
  attendance(u"att-b2"_s, u"k5-b"_s, u"s2"_s, u"attended"_s);
  row(u"group_session_roster"_s, {{u"id"_s, u"ros-b2"_s}, {u"session_id"_s, u"k5-b"_s}, {u"student_id"_s, u"s2"_s}});
  // Three rows: money moves to the kept one, a due it already consumed is dropped.
  lesson({u"k6-a"_s, u"rs-g"_s, at(2024, 3, 11, 17), g, u"scheduled"_s, older});
  lesson({u"k6-b"_s, u"rs-g"_s, at(2024, 3, 11, 17), g, u"scheduled"_s, newer});
  lesson({u"k6-c"_s, u"rs-g"_s, at(2024, 3, 11, 17), g, u"scheduled"_s, at(2024, 1, 3)});
  due(u"due-x"_s, std::nullopt);
  due(u"due-y"_s, std::nullopt);
  consumption(u"use-a"_s, u"due-x"_s, u"k6-a"_s);
  // The kept lesson already consumes due-x through use-a, so moving this row would count the due
  // twice. It stays on k6-b, marked as deleted.
  consumption(u"use-b"_s, u"due-x"_s, u"k6-b"_s);
  // due-y is not yet consumed by the kept lesson, so this row moves to k6-a and stays live.
  consumption(u"use-c"_s, u"due-y"_s, u"k6-c"_s);
  payment(u"pay-c"_s, u"k6-c"_s);
  // Lessons without a slot are never grouped.
  lesson({u"free-1"_s, QString(), at(2024, 3, 5, 10), {}, u"scheduled"_s, older, false});
  // Same student and same time as "free-1", but without a slot there is no shared key, so both
  // stay.
  lesson({u"free-2"_s, QString(), at(2024, 3, 5, 10), {}, u"scheduled"_s, newer, false});

  DatabaseConnection& c = upgrade();
  // Eight rows, one of which, k2-gone, was already deleted in the file.
  EXPECT_EQ(rowsOf(c, u"SELECT id FROM sessions WHERE is_deleted = 1 ORDER BY id"_s),
            (QStringList{u"k1-scheduled"_s, u"k2-gone"_s, u"k2-newer"_s, u"k3-attended"_s, u"k4-absent"_s,
                         u"k5-b"_s, u"k6-b"_s, u"k6-c"_s}));
  EXPECT_EQ(rowsOf(c, u"SELECT status, performance_score, homework, notes FROM sessions WHERE id = 'k3-absent'"_s),
            QStringList{u"attended|9|page 4|good"_s});
  EXPECT_EQ(rowsOf(c, u"SELECT status, notes FROM sessions WHERE id = 'k4-attended'"_s),
            QStringList{u"attended|fine\n[dup-repair] duplicate had status=absent, kept attended"_s});
  // The kept lesson had no notes, so the remark stands alone, without a line break before it.
  EXPECT_EQ(rowsOf(c, u"SELECT notes FROM sessions WHERE id = 'k5-a'"_s),
            QStringList{u"[dup-repair] studentId="_s + seed::studentId +
                        u" duplicate had status=absent, kept attended"_s});
  // Attendance ids are re-keyed by a later step: rows are told by lesson and student.
  EXPECT_EQ(rowsOf(c, u"SELECT session_id, student_id, status, is_deleted FROM group_session_attendance "
                      u"WHERE session_id IN ('k5-a', 'k5-b') ORDER BY session_id, student_id"_s),
            (QStringList{u"k5-a|"_s + seed::studentId + u"|attended|0"_s, u"k5-a|s2|attended|0"_s,
                         u"k5-b|"_s + seed::studentId + u"|attended|1"_s}));
  // The roster row is copied and not moved: the dropped lesson still has its own.
  EXPECT_EQ(rowsOf(c, u"SELECT session_id FROM group_session_roster WHERE student_id = 's2' ORDER BY session_id"_s),
            (QStringList{u"k5-a"_s, u"k5-b"_s}));
  EXPECT_EQ(rowsOf(c, u"SELECT id, session_id, is_deleted FROM obligation_consumptions ORDER BY id"_s),
            (QStringList{u"use-a|k6-a|0"_s, u"use-b|k6-b|1"_s, u"use-c|k6-a|0"_s}));
  EXPECT_EQ(rowsOf(c, u"SELECT session_id FROM payments WHERE id = 'pay-c'"_s), QStringList{u"k6-a"_s});
  EXPECT_EQ(rowsOf(c, u"SELECT COUNT(*) FROM sessions WHERE id LIKE 'free-%' AND is_deleted = 0"_s),
            QStringList{u"2"_s});
  EXPECT_TRUE(hasIndex(c, "idx_sessions_occurrence_identity"));
}

TEST_P(ScheduleUpgradeDuplicateRepairTest, RetiresEqualSlotsIntoTheOneWithMostLessons) {
  writeFileAt(GetParam());
  const QString g = u"sg"_s;
  group(g, at(2024, 1, 1), at(2024, 1, 1));
  // Monday 17:00/60 twice: two lessons against one; one lesson shares a time.
  slot(u"few"_s, g, std::nullopt, 1, u"17:00"_s, 60, at(2024, 1, 1));
  // Created a day after "few", but two lessons against one make it the slot that stays.
  slot(u"many"_s, g, std::nullopt, 1, u"17:00"_s, 60, at(2024, 1, 2));
  // Inactive slots take no part: this one neither wins as the oldest nor receives an end date.
  slot(u"many-old"_s, g, std::nullopt, 1, u"17:00"_s, 60, at(2023, 1, 1), false);
  lesson({u"m1"_s, u"many"_s, at(2024, 3, 4, 17), g});
  lesson({u"m2"_s, u"many"_s, at(2024, 3, 11, 17), g});
  // Moving this lesson from "few" to "many" puts it beside m2 at the same time. Lesson duplicates
  // must therefore be settled after the slots are merged; m2 was created a day earlier and stays.
  lesson({u"f1"_s, u"few"_s, at(2024, 3, 11, 17), g, u"scheduled"_s, at(2024, 1, 2)});
  // Equal counts: the first created stays; three copies retire into one.
  slot(u"tue-b"_s, g, std::nullopt, 2, u"10:00"_s, 60, at(2024, 2, 1));
  slot(u"tue-a"_s, g, std::nullopt, 2, u"10:00"_s, 60, at(2024, 1, 1));
  // The counts tie at zero, so tue-a from January stays and the copies from February and March
  // retire.
  slot(u"tue-c"_s, g, std::nullopt, 2, u"10:00"_s, 60, at(2024, 3, 1));
  // Different but overlapping slots, and same start with other lengths, stay.
  slot(u"sun-1000"_s, std::nullopt, seed::studentId, 0, u"10:00"_s, 60, at(2024, 1, 1));
  // 10:00 to 11:00 and 10:30 to 11:30 overlap, but the starts differ, so these are two slots.
  slot(u"sun-1030"_s, std::nullopt, seed::studentId, 0, u"10:30"_s, 60, at(2024, 1, 1));
  slot(u"sat-60"_s, std::nullopt, seed::studentId, 6, u"10:00"_s, 60, at(2024, 1, 1));
  // The length is part of what makes slots equal: 60 and 90 minutes from 10:00 both stay.
  slot(u"sat-90"_s, std::nullopt, seed::studentId, 6, u"10:00"_s, 90, at(2024, 1, 1));
  // A start that cannot be read as a time must pass through the upgrade without stopping it or
  // being changed.
  slot(u"sat-odd"_s, std::nullopt, seed::studentId, 6, u"late"_s, 30, at(2024, 1, 1));
  // Same time on another day or for another owner is another slot.
  slot(u"wed"_s, g, std::nullopt, 3, u"17:00"_s, 60, at(2024, 1, 1));
  slot(u"other-owner"_s, std::nullopt, u"s2"_s, 1, u"17:00"_s, 60, at(2024, 1, 1));

  DatabaseConnection& c = upgrade();
  // The query finds any slot that was switched off or given an end, so one retired by mistake
  // would show up too. many-old has no end date, which tells it apart from the three retired here.
  EXPECT_EQ(rowsOf(c, u"SELECT id, is_active, ends_on IS NOT NULL, is_synced FROM recurring_schedules "
                      u"WHERE is_active = 0 OR ends_on IS NOT NULL ORDER BY id"_s),
            (QStringList{u"few|0|1|0"_s, u"many-old|0|0|0"_s, u"tue-b|0|1|0"_s, u"tue-c|0|1|0"_s}));
  // f1 is both re-pointed to the kept slot and marked as deleted, while m1 and m2 are untouched.
  EXPECT_EQ(rowsOf(c, u"SELECT id, recurring_schedule_id, is_deleted FROM sessions WHERE id IN ('m1', 'm2', 'f1') "
                      u"ORDER BY id"_s),
            (QStringList{u"f1|many|1"_s, u"m1|many|0"_s, u"m2|many|0"_s}));
  EXPECT_TRUE(hasIndex(c, "idx_recurring_schedules_owner_slot"));
  EXPECT_TRUE(hasIndex(c, "idx_sessions_occurrence_identity"));
}

// Both duplicate tests run once from each version, so the repairs have to work from either
// starting schema.
INSTANTIATE_TEST_SUITE_P(FromVersion, ScheduleUpgradeDuplicateRepairTest, ::testing::Values(41, 46));

/// The reconciler's call, on a file of today: counts, and the removed
/// lessons queued for the workspace.
class GroupSessionBoundaryRepairServiceTest : public testing::LessonFixture {};

TEST_F(GroupSessionBoundaryRepairServiceTest, RepairGroupCountsAndQueuesWhatItRemoves) {
  addGroup(u"g"_s, at(2024, 1, 1));
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, starts_on) "
              "VALUES ('rs', '1', 'g', 0, '09:00', 0)");
  // With a start of 10 March, the first two lessons lie before it and "later" falls on the start
  // day itself, so it is not a candidate.
  for (const auto& [id, when] : {std::pair{u"gone"_s, at(2024, 3, 3, 9)}, std::pair{u"kept"_s, at(2024, 3, 3, 10)},
                                 std::pair{u"later"_s, at(2024, 3, 10, 9)}}) {
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, is_recurring, scheduled_at, "
                "workspace_id) VALUES (?, '1', 'g', 'rs', 1, ?, 'ws-1')",
                {id, when});
  }
  // The score is the trace of use that holds this lesson back; otherwise it differs from "gone"
  // only by an hour.
  c().execute("UPDATE sessions SET performance_score = 7 WHERE id = 'kept'");
  GroupSessionBoundaryRepairServiceImpl repair(c());
  EXPECT_EQ(repair.repairGroup(u"g"_s, QDate(2024, 3, 10)), (GroupSessionBoundaryRepairResult{1, 1}));
  // Only the removed lesson is queued; the one that was held back and the later one cause no sync
  // entry.
  EXPECT_EQ(rowsOf(c(), u"SELECT record_id FROM sync_queue WHERE target_table = 'sessions'"_s),
            QStringList{u"gone"_s});
  // No lesson of the group lies before 1 March, so there is nothing to do and the result equals a
  // default one.
  EXPECT_EQ(repair.repairGroup(u"g"_s, QDate(2024, 3, 1)), (GroupSessionBoundaryRepairResult{}));
}

}  // namespace
}  // namespace quorvi
