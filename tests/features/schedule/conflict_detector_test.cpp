/*
 * Pins down when a planned lesson collides with a stored lesson or with a weekly slot. The table
 * tests write one row, ask the detector and compare the answer with a flag; their cases share one
 * database and one row id, so the row is deleted before the next case. The other tests keep
 * several overlapping rows at once to check order, owner names and which source is answered first.
 * Lessons and slots are half-open intervals: an end equal to the other's start is no conflict.
 */
#include "conflict_test_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using testing::at;

using ConflictDetectorTest = testing::ConflictFixture;

/// One stored lesson against one planned lesson on Tuesday 12 March 2024.
struct OverlapCase {
  // Goes to SCOPED_TRACE, so a failure inside the loop tells which row of the table broke.
  const char* name;
  testing::ConflictFixture::Stored stored;
  QDateTime plannedStart;
  std::chrono::seconds plannedDuration;
  bool conflicts;
  // Filters nothing by default. Its members are, in order, the teacher, the lesson to leave out
  // and the schedules whose lessons are ignored.
  ConflictDetector::SessionQuery query = {};
};

// Each case has at most one possible hit, the stored lesson "a". A lesson at 10:00 for 60 minutes
// ends at 11:00, so a plan at 11:00 only touches it, while one at 10:59 shares a minute with it.
TEST_F(ConflictDetectorTest, OverlapTable) {
  using S = Stored;
  // The student whom the fixture's SetUp marks as deleted.
  const QString s3 = QStringLiteral("s3");
  const QString g = QStringLiteral("g");
  // Missing and zero lengths count as 60 minutes on both sides, so 10:00 reaches past 10:59.
  // Planned seconds are cut to whole minutes: 119 s is one minute, which ends at 10:01 where the
  // stored lesson starts. The lesson of the previous evening runs from 23:30 for 90 minutes to
  // 01:00 and so covers 00:30. Only deleted, cancelled and postponed lessons free their time;
  // attended, absent and excused ones still hold it.
  const std::vector<OverlapCase> cases{
      {"touching after", S{"a", at(2024, 3, 12, 10)}, at(2024, 3, 12, 11), 60min, false},
      {"touching before", S{"a", at(2024, 3, 12, 10)}, at(2024, 3, 12, 9), 60min, false},
      {"one minute inside", S{"a", at(2024, 3, 12, 10)}, at(2024, 3, 12, 10, 59), 30min, true},
      {"around it", S{"a", at(2024, 3, 12, 10)}, at(2024, 3, 12, 9, 30), 120min, true},
      {"no duration is an hour", S{"a", at(2024, 3, 12, 10), std::nullopt}, at(2024, 3, 12, 10, 59), 1min, true},
      {"zero duration is an hour", S{"a", at(2024, 3, 12, 10), 0}, at(2024, 3, 12, 10, 59), 1min, true},
      {"planned zero is an hour", S{"a", at(2024, 3, 12, 10, 59)}, at(2024, 3, 12, 10), 0min, true},
      {"seconds are cut", S{"a", at(2024, 3, 12, 10, 1)}, at(2024, 3, 12, 10), 119s, false},
      {"from the previous evening", S{"a", at(2024, 3, 11, 23, 30), 90}, at(2024, 3, 12, 0, 30), 30min, true},
      {"started before the previous day", S{"a", at(2024, 3, 10, 23, 30), 1500}, at(2024, 3, 12, 0, 30), 30min,
       false},
      {"deleted", S{"a", at(2024, 3, 12, 10), 60, "scheduled", "s1", {}, true}, at(2024, 3, 12, 10), 60min, false},
      {"cancelled", S{"a", at(2024, 3, 12, 10), 60, "cancelled"}, at(2024, 3, 12, 10), 60min, false},
      {"postponed", S{"a", at(2024, 3, 12, 10), 60, "postponed"}, at(2024, 3, 12, 10), 60min, false},
      {"attended", S{"a", at(2024, 3, 12, 10), 60, "attended"}, at(2024, 3, 12, 10), 60min, true},
      {"absent", S{"a", at(2024, 3, 12, 10), 60, "absent"}, at(2024, 3, 12, 10), 60min, true},
      {"excused", S{"a", at(2024, 3, 12, 10), 60, "excused"}, at(2024, 3, 12, 10), 60min, true},
      {"deleted student", S{"a", at(2024, 3, 12, 10), 60, "scheduled", s3}, at(2024, 3, 12, 10), 60min, false},
      {"group lesson", S{"a", at(2024, 3, 12, 10), 60, "scheduled", std::nullopt, g}, at(2024, 3, 12, 10), 60min,
       true},
      {"itself when editing", S{"a", at(2024, 3, 12, 10)}, at(2024, 3, 12, 10), 60min, false,
       {std::nullopt, QStringLiteral("a"), {}}},
      {"empty exclusion excludes nothing", S{"a", at(2024, 3, 12, 10)}, at(2024, 3, 12, 10), 60min, true,
       {std::nullopt, QString(), {}}},
      {"own schedule's lesson", S{"a", at(2024, 3, 12, 10), 60, "scheduled", "s1", {}, false, QStringLiteral("own")},
       at(2024, 3, 12, 10), 60min, false, {std::nullopt, std::nullopt, {QStringLiteral("own")}}},
      {"another teacher's lesson", S{"a", at(2024, 3, 12, 10), 60, "scheduled", "s1", {}, false, {}, "t2"},
       at(2024, 3, 12, 10), 60min, false, {QStringLiteral("1"), std::nullopt, {}}},
      {"any teacher without a filter", S{"a", at(2024, 3, 12, 10), 60, "scheduled", "s1", {}, false, {}, "t2"},
       at(2024, 3, 12, 10), 60min, true},
  };
  // Two cases store lessons of this teacher. One insert before the loop is enough, because the
  // loop clears only the sessions.
  addTeacher(QStringLiteral("t2"));
  for (const OverlapCase& k : cases) {
    SCOPED_TRACE(k.name);
    // Without this the lesson of the previous case would still be there under the same id "a".
    c().execute("DELETE FROM sessions");
    store(k.stored);
    const auto found = detector->findSessionConflicts(k.plannedDuration, k.plannedStart, k.query);
    // Comparing the whole id list also fails when the same lesson is reported twice.
    EXPECT_EQ(idsOf(found), k.conflicts ? QStringList{QStringLiteral("a")} : QStringList{});
  }
}

TEST_F(ConflictDetectorTest, NamesTheOwnerAndOrdersByStart) {
  c().execute("PRAGMA foreign_keys = OFF");
  // The rows go in as 10:30, 10:00, 10:45 and 10:50, so the expected order can't come from the
  // order of insertion.
  store({QStringLiteral("group"), at(2024, 3, 12, 10, 30), 60, QStringLiteral("scheduled"), std::nullopt,
         QStringLiteral("g")});
  store({QStringLiteral("private"), at(2024, 3, 12, 10), 60});
  store({QStringLiteral("orphan-group"), at(2024, 3, 12, 10, 45), 60, QStringLiteral("scheduled"), std::nullopt,
         QStringLiteral("gone")});
  store({QStringLiteral("nobody"), at(2024, 3, 12, 10, 50), 60, QStringLiteral("scheduled"), std::nullopt});
  // The plan covers 10:15 to 11:15 and overlaps all four lessons.
  const auto found = detector->findSessionConflicts(60min, at(2024, 3, 12, 10, 15));
  // Must stop the test on a wrong size, because the lines below index up to 3.
  ASSERT_EQ(found.size(), 4u);
  // Compares the whole struct, including the end, which is the stored start plus 60 minutes.
  EXPECT_EQ(found[0], (SessionConflict{QStringLiteral("private"), at(2024, 3, 12, 10), at(2024, 3, 12, 11),
                                       QStringLiteral("Ali"), SessionConflictSource::privateSession,
                                       QStringLiteral("Session Overlap")}));
  EXPECT_EQ(found[1].source, SessionConflictSource::groupSession);
  EXPECT_EQ(found[1].counterpartName, QStringLiteral("Group g"));
  // A lesson with a group id stays a group lesson even if the group's row is missing; only the
  // name is left empty.
  EXPECT_EQ(found[2].source, SessionConflictSource::groupSession);
  EXPECT_EQ(found[2].counterpartName, QString());
  // With neither a student nor a group there is nothing to derive a source from.
  EXPECT_EQ(found[3].source, SessionConflictSource::unknown);
}

// Every plan lasts an hour and every slot too, so the weekday, the start text, the valid days and
// the owner decide.
TEST_F(ConflictDetectorTest, WeeklySlotTable) {
  // Tuesday 12 March 2024 is day 2.
  struct SlotCase {
    const char* name;
    Slot slot;
    QDateTime plannedStart;
    bool conflicts;
  };
  // A start that can't be read as hour and minute, such as "10" or "10:3x", gives no conflict
  // rather than an error. The valid days count as whole dates: a slot valid from 18:00 on the 12th
  // already holds the 10:00 lesson of that day, and one that ends at 01:00 on the 12th still does.
  const std::vector<SlotCase> cases{
      {"on the slot", Slot{"r", 2, "10:00"}, at(2024, 3, 12, 10, 30), true},
      {"seconds in the start", Slot{"r", 2, "10:00:00"}, at(2024, 3, 12, 10, 30), true},
      {"touching", Slot{"r", 2, "09:00"}, at(2024, 3, 12, 10), false},
      {"another weekday", Slot{"r", 3, "10:00"}, at(2024, 3, 12, 10), false},
      {"bare hour", Slot{"r", 2, "10"}, at(2024, 3, 12, 10), false},
      {"minutes not a number", Slot{"r", 2, "10:3x"}, at(2024, 3, 12, 10), false},
      {"first valid day", Slot{"r", 2, "10:00", 60, {}, "g", at(2024, 3, 12, 18)}, at(2024, 3, 12, 10), true},
      {"not yet valid", Slot{"r", 2, "10:00", 60, {}, "g", at(2024, 3, 13)}, at(2024, 3, 12, 10), false},
      {"last valid day", Slot{"r", 2, "10:00", 60, {}, "g", at(2024, 1, 1), at(2024, 3, 12, 1)}, at(2024, 3, 12, 10),
       true},
      {"ended", Slot{"r", 2, "10:00", 60, {}, "g", at(2024, 1, 1), at(2024, 3, 11)}, at(2024, 3, 12, 10), false},
      {"deleted student's slot", Slot{"r", 2, "10:00", 60, "s3", std::nullopt}, at(2024, 3, 12, 10), false},
      {"another teacher's slot", Slot{"r", 2, "10:00", 60, {}, "g", at(2024, 1, 1), {}, "t2"}, at(2024, 3, 12, 10),
       false},
  };
  addTeacher(QStringLiteral("t2"));
  for (const SlotCase& k : cases) {
    SCOPED_TRACE(k.name);
    // Removes only the case's own slot; the fixture's schedule "own" stays, but it lies on day 0
    // and can't meet a Tuesday.
    c().execute("DELETE FROM recurring_schedules WHERE id = 'r'");
    addSlot(k.slot);
    const auto found = detector->findRecurringScheduleConflict(60min, {}, k.plannedStart, QStringLiteral("1"));
    EXPECT_EQ(found.has_value(), k.conflicts);
    if (found) {
      EXPECT_EQ(found->overlapKind, QStringLiteral("Recurring Schedule Overlap"));
      // The start is the slot's time on the planned day, not the planned time. Two characters are
      // enough because each conflicting case starts on a full hour written with two digits.
      EXPECT_EQ(found->startsAt, at(2024, 3, 12, k.slot.start.left(2).toInt()));
    }
  }
}

// The slots run 10:00 to 11:00, 10:15 to 11:15 and 10:20 to 11:20, and all overlap the plan from
// 10:30. The call returns a single conflict, so each further step ignores the ids found so far to
// reach the next slot.
TEST_F(ConflictDetectorTest, WeeklySlotOwnersIgnoredIdsAndFirstInOrder) {
  addSlot({QStringLiteral("first"), 2, QStringLiteral("10:00")});
  addSlot({QStringLiteral("private"), 2, QStringLiteral("10:15"), 60, QStringLiteral("s2"), std::nullopt});
  addSlot({QStringLiteral("ownerless"), 2, QStringLiteral("10:20"), 60, std::nullopt, std::nullopt});
  const auto first = detector->findRecurringScheduleConflict(60min, {}, at(2024, 3, 12, 10, 30), QStringLiteral("1"));
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (SessionConflict{QStringLiteral("first"), at(2024, 3, 12, 10), at(2024, 3, 12, 11),
                                     QStringLiteral("Group g"), SessionConflictSource::groupSession,
                                     QStringLiteral("Recurring Schedule Overlap")}));
  const auto next = detector->findRecurringScheduleConflict(60min, {QStringLiteral("first")},
                                                            at(2024, 3, 12, 10, 30), QStringLiteral("1"));
  ASSERT_TRUE(next);
  EXPECT_EQ(next->conflictingId, QStringLiteral("private"));
  EXPECT_EQ(next->source, SessionConflictSource::privateSession);
  EXPECT_EQ(next->counterpartName, QStringLiteral("Badr"));
  const auto last = detector->findRecurringScheduleConflict(
      60min, {QStringLiteral("first"), QStringLiteral("private")}, at(2024, 3, 12, 10, 30), QStringLiteral("1"));
  ASSERT_TRUE(last);
  // A slot without an owner is reported as recurring, whereas a stored lesson without one is
  // unknown.
  EXPECT_EQ(last->source, SessionConflictSource::recurring);
  EXPECT_EQ(last->counterpartName, QString());
}

// The slot starts at 10:00, before "mine" at 10:30, so an answer chosen by start alone would name
// the slot.
TEST_F(ConflictDetectorTest, CheckForConflictPrefersStoredLessonsOfTheAccountTeacher) {
  addTeacher(QStringLiteral("t2"));
  addSlot({QStringLiteral("slot"), 2, QStringLiteral("10:00")});
  store({QStringLiteral("mine"), at(2024, 3, 12, 10, 30)});
  store({QStringLiteral("theirs"), at(2024, 3, 12, 10), 60, QStringLiteral("scheduled"), QStringLiteral("s1"), {},
         false, {}, QStringLiteral("t2")});
  EXPECT_EQ(detector->checkForConflict(60, at(2024, 3, 12, 10))->conflictingId, QStringLiteral("mine"));
  // "theirs" still overlaps the plan, yet the answer moves on to the slot, because the other
  // teacher's lesson doesn't count here.
  c().execute("DELETE FROM sessions WHERE id = 'mine'");
  EXPECT_EQ(detector->checkForConflict(60, at(2024, 3, 12, 10))->conflictingId, QStringLiteral("slot"));

  // The account's teacher comes from the setting: here the other teacher.
  teacherSetting = QStringLiteral("t2");
  EXPECT_EQ(detector->checkForConflict(60, at(2024, 3, 12, 10))->conflictingId, QStringLiteral("theirs"));
  // The slot is still stored but belongs to teacher "1", so nothing is left for "t2".
  c().execute("DELETE FROM sessions");
  EXPECT_FALSE(detector->checkForConflict(60, at(2024, 3, 12, 10)));
}

}  // namespace
}  // namespace quorvi
