/*
 * Tests the DAO for weekly lesson slots: who may own a slot, which start times are accepted, when
 * two slots clash, and what each write changes. Slots are built by slot or groupSlot and stored
 * through the DAO, which checks them, or through applyRemoteUpsert, which takes rows the local
 * writes refuse. A settable clock supplies the DAO's current time, so the tests can compare exact
 * stamps. Groups g and h and student s1 serve as owners, with teacher "1" throughout.
 */
#include "core/database/daos/recurring_schedules_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/database_exceptions.h"
#include "core/database/utils/unique_constraint.h"

#include "lesson_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class RecurringSchedulesDaoTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2024, 1, 1));
    addGroup(u"h"_s, at(2024, 1, 1));
    // Without this the DAO would not follow the fixture's clock, and the exact createdAt,
    // updatedAt and deletedAt checks would fail.
    schedules().setClock(clock.fn());
  }

  RecurringSchedulesDao& schedules() { return c().dao<RecurringSchedulesDao>(); }

  // Leaves both owners unset, so the result cannot be inserted until the caller names a student or
  // a group. The slot starts on 1 January 2024 and lasts 60 minutes unless told otherwise.
  static RecurringSchedulesCompanion slot(const QString& id, int day, const QString& start, int minutes = 60) {
    auto s = RecurringSchedulesCompanion::insert(u"1"_s, day, start, at(2024, 1, 1));
    s.id = id;
    s.durationMinutes = minutes;
    return s;
  }
  /// A slot of group g.
  static RecurringSchedulesCompanion groupSlot(const QString& id, int day, const QString& start, int minutes = 60) {
    auto s = slot(id, day, start, minutes);
    s.groupId = std::optional(u"g"_s);
    return s;
  }
  qint64 slotCount() { return c().scalar("SELECT COUNT(*) FROM recurring_schedules")->toInt64(); }
};

// Runs the call and returns the text of its LessonArgumentError, or a marker if nothing was
// thrown. Other exception types pass through and fail the test, so a database error is not
// mistaken for a refused argument.
template <class F>
QString argumentErrorOf(F&& f) {
  try {
    f();
  } catch (const LessonArgumentError& e) {
    return QString::fromUtf8(e.what());
  }
  return u"<no error>"_s;
}

TEST_F(RecurringSchedulesDaoTest, OwnerRuleRefusesBothOrNeitherAndWritesNothing) {
  using Owner = Value<std::optional<QString>>;
  // An owner has three states here: absent ({}), present but null, and present with a text.
  struct Case {
    const char* name;
    Owner student;
    Owner group;
    bool ok;
  };
  // Null and empty text both count as no owner, and the rule then wants exactly one.
  const std::vector<Case> cases{
      {"neither given", {}, {}, false},
      {"both null", std::optional<QString>(), std::optional<QString>(), false},
      {"empty student, no group", std::optional(u""_s), {}, false},
      {"both empty", std::optional(u""_s), std::optional(u""_s), false},
      {"both set", std::optional(u"s1"_s), std::optional(u"g"_s), false},
      {"student only", std::optional(u"s1"_s), {}, true},
      {"group only", {}, std::optional(u"g"_s), true},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The weekday varies with the case number, so stored slots do not fall on the same day and
    // time.
    auto row = slot(u"slot%1"_s.arg(n), n % 7, u"08:00"_s);
    row.studentId = k.student;
    row.groupId = k.group;
    const qint64 before = slotCount();
    if (k.ok) {
      EXPECT_NO_THROW(schedules().insertSchedule(row));
      EXPECT_EQ(slotCount(), before + 1);
      // Sends the row just stored; true means that the update found it.
      EXPECT_NO_THROW(EXPECT_TRUE(schedules().updateSchedule(row)));
    } else {
      const QString expected = u"A recurring schedule must have exactly one owner: studentId XOR groupId"_s;
      EXPECT_EQ(argumentErrorOf([&] { schedules().insertSchedule(row); }), expected);
      // A refused row was never stored, so its id is unknown here. The owner error must therefore
      // come before the lookup, which on its own would return false.
      EXPECT_EQ(argumentErrorOf([&] { (void)schedules().updateSchedule(row); }), expected);
      EXPECT_EQ(slotCount(), before);
    }
    ++n;
  }
}

TEST_F(RecurringSchedulesDaoTest, WritesRefuseAStartTimeThatIsNotHourMinute) {
  schedules().insertSchedule(groupSlot(u"kept"_s, 1, u"07:00"_s));
  // Covers the shape as well as the range: a one-digit hour, hour 24, minute 60, no colon, a
  // letter, empty text, seconds, a leading space and digits outside ASCII.
  for (const QString& bad : {u"9:30"_s, u"24:00"_s, u"10:60"_s, u"1030"_s, u"10:3a"_s, u""_s, u"10:30:00"_s,
                            u" 10:30"_s, u"١٠:٣٠"_s}) {
    SCOPED_TRACE(bad.toStdString());
    const QString expected = u"Invalid start time \""_s + bad + u"\": expected HH:MM"_s;
    EXPECT_EQ(argumentErrorOf([&] { schedules().insertSchedule(groupSlot(u"new"_s, 2, bad)); }), expected);
    // Aims at the stored slot, so a missed check would overwrite 07:00, which the last line of the
    // loop would notice.
    EXPECT_EQ(argumentErrorOf([&] { (void)schedules().updateSchedule(groupSlot(u"kept"_s, 1, bad)); }), expected);
    EXPECT_EQ(slotCount(), 1);
    EXPECT_EQ(schedules().getById(u"kept"_s)->startTime, u"07:00"_s);
  }
  // The two ends of the valid day; each time doubles as the slot's id.
  for (const QString& good : {u"00:00"_s, u"23:59"_s}) EXPECT_NO_THROW(schedules().insertSchedule(groupSlot(good, 3, good)));
}

// One existing slot: group g, Tuesday (2), 10:00 for 60 minutes. The
// teacher-wide check and the owner check agree on it.
TEST_F(RecurringSchedulesDaoTest, SlotOverlapTable) {
  schedules().insertSchedule(groupSlot(u"existing"_s, 2, u"10:00"_s, 60));
  struct Case {
    const char* name;
    int day;
    const char* start;
    int minutes;
    bool clash;
  };
  // Slots cover their start minute but not their end. The stored one runs from minute 600 to 660:
  // 9:59 for 1 minute is 599 to 600 and only touches it, while 2 minutes reach 601 and clash.
  const std::vector<Case> cases{
      {"starts when it ends", 2, "11:00", 30, false},
      {"ends when it starts", 2, "09:00", 60, false},
      {"10:30 for 30 inside it", 2, "10:30", 30, true},
      {"10:30 for 60 over its end", 2, "10:30", 60, true},
      {"09:30 for 60 over its start", 2, "09:30", 60, true},
      {"the same slot", 2, "10:00", 60, true},
      {"enclosing it", 2, "09:00", 180, true},
      {"one minute before, touching", 2, "9:59", 1, false},
      {"one minute into it", 2, "9:59", 2, true},
      {"same times, another day", 3, "10:30", 30, false},
  };
  // The checks accept "9:59" with a one-digit hour, although the writes insist on two digits.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const QString start = QString::fromLatin1(k.start);
    EXPECT_EQ(schedules().hasConflict(k.day, k.minutes, start, u"1"_s), k.clash);
    EXPECT_EQ(schedules().hasDuplicateForOwner(k.day, k.minutes, u"g"_s, start), k.clash);
    // Group h owns no slots, so the owner check stays false even where the teacher-wide one
    // reports a clash.
    EXPECT_FALSE(schedules().hasDuplicateForOwner(k.day, k.minutes, u"h"_s, start));
  }
}

TEST_F(RecurringSchedulesDaoTest, ASecondActiveIdenticalSlotOfOneOwnerIsRefusedByTheDatabase) {
  schedules().insertSchedule(groupSlot(u"first"_s, 2, u"10:00"_s, 60));
  try {
    // insertSchedule does not look for overlaps itself; the refusal arrives as a SqliteException
    // from a unique constraint.
    schedules().insertSchedule(groupSlot(u"second"_s, 2, u"10:00"_s, 60));
    ADD_FAILURE() << "the identical slot was stored";
  } catch (const SqliteException& e) {
    EXPECT_TRUE(isUniqueConstraintViolation(e)) << e.what();
  }
  EXPECT_EQ(slotCount(), 1);
  // Once the first is retired the same slot may be added again.
  ASSERT_EQ(schedules().retire(u"first"_s, at(2024, 3, 1)), 1);
  // Retiring clears the active flag, and the constraint does not count inactive rows, so a used
  // slot can be opened again under a new id.
  EXPECT_NO_THROW(schedules().insertSchedule(groupSlot(u"second"_s, 2, u"10:00"_s, 60)));
}

TEST_F(RecurringSchedulesDaoTest, ConflictCountsEveryOwnerDuplicateOnlyTheOwnersLiveActiveSlots) {
  // Each slot gets its own weekday, 4, 5, 6 and 1, so every check below meets one stored slot and
  // its result can be traced to that slot's state.
  auto ended = groupSlot(u"ended"_s, 4, u"10:00"_s);
  ended.endsOn = std::optional(at(2023, 1, 1));
  schedules().insertSchedule(ended);
  auto inactive = groupSlot(u"inactive"_s, 5, u"10:00"_s);
  inactive.isActive = false;
  schedules().insertSchedule(inactive);
  schedules().insertSchedule(groupSlot(u"deleted"_s, 6, u"10:00"_s));
  ASSERT_EQ(schedules().deleteSchedule(u"deleted"_s), 1);
  auto privateSlot = slot(u"private"_s, 1, u"10:00"_s);
  privateSlot.studentId = std::optional(u"s1"_s);
  schedules().insertSchedule(privateSlot);

  // 10:15 to 10:45 lies inside a slot from 10:00 to 11:00, so any false below comes from a filter
  // and not from the times.
  EXPECT_TRUE(schedules().hasConflict(4, 30, u"10:15"_s, u"1"_s)) << "an end date in the past still counts";
  EXPECT_TRUE(schedules().hasDuplicateForOwner(4, 30, u"g"_s, u"10:15"_s));
  EXPECT_FALSE(schedules().hasConflict(5, 30, u"10:15"_s, u"1"_s));
  EXPECT_FALSE(schedules().hasDuplicateForOwner(5, 30, u"g"_s, u"10:15"_s));
  EXPECT_FALSE(schedules().hasConflict(6, 30, u"10:15"_s, u"1"_s));
  EXPECT_FALSE(schedules().hasDuplicateForOwner(6, 30, u"g"_s, u"10:15"_s));
  EXPECT_TRUE(schedules().hasConflict(1, 30, u"10:15"_s, u"1"_s)) << "another owner's slot of the teacher";
  EXPECT_FALSE(schedules().hasDuplicateForOwner(1, 30, u"g"_s, u"10:15"_s));
  // The student goes last, after the start time, and the group is passed as null.
  EXPECT_TRUE(schedules().hasDuplicateForOwner(1, 30, std::nullopt, u"10:15"_s, u"s1"_s));
  // The conflict check covers one teacher's slots, so the same time is free for another.
  EXPECT_FALSE(schedules().hasConflict(1, 30, u"10:15"_s, u"other teacher"_s));
}

TEST_F(RecurringSchedulesDaoTest, ChecksRefuseBadArgumentsAndBadStoredTimes) {
  const QString ownerError = u"hasDuplicateForOwner requires exactly one of studentId/groupId"_s;
  EXPECT_EQ(argumentErrorOf([&] { (void)schedules().hasDuplicateForOwner(1, 60, u"g"_s, u"10:00"_s, u"s1"_s); }),
            ownerError);
  // Two empty texts count as no owner, as in the writes.
  EXPECT_EQ(argumentErrorOf([&] { (void)schedules().hasDuplicateForOwner(1, 60, u""_s, u"10:00"_s, u""_s); }),
            ownerError);
  EXPECT_EQ(argumentErrorOf([&] { (void)schedules().hasConflict(1, 60, u"1030"_s, u"1"_s); }),
            u"Invalid start time \"1030\": expected HH:MM"_s);
  EXPECT_EQ(argumentErrorOf([&] { (void)schedules().hasConflict(1, 60, u"ab:00"_s, u"1"_s); }),
            u"Invalid start time \"ab:00\": expected HH:MM"_s);
  // A pulled row is stored unchecked; the checks then refuse to guess.
  auto pulled = groupSlot(u"pulled"_s, 1, u"noon"_s);
  EXPECT_NO_THROW((void)schedules().applyRemoteUpsert(pulled));
  // The argument is valid this time; the error names the stored "noon" on the same weekday. A
  // single unreadable slot thus stops the check instead of being skipped.
  EXPECT_EQ(argumentErrorOf([&] { (void)schedules().hasConflict(1, 60, u"10:00"_s, u"1"_s); }),
            u"Invalid start time \"noon\": expected HH:MM"_s);
}

TEST_F(RecurringSchedulesDaoTest, UpdateReplacesTheRowAndResetsAbsentDefaults) {
  // Price, currency, duration and sync flag all differ from their defaults, so that a reset can be
  // told from a kept value.
  auto stored = groupSlot(u"a"_s, 1, u"10:00"_s, 90);
  stored.sessionPrice = 150;
  stored.currency = u"USD"_s;
  stored.workspaceId = std::optional(u"ws"_s);
  stored.isSynced = true;
  stored.createdAt = at(2024, 1, 5);
  schedules().insertSchedule(stored);

  clock.set(at(2024, 3, 10, 12, 30));
  // Leaves out duration, price, currency, sync flag, creation time and workspace, to show what the
  // update does with each.
  auto change = RecurringSchedulesCompanion::insert(u"1"_s, 2, u"11:00"_s, at(2024, 2, 1));
  change.id = u"a"_s;
  change.groupId = std::optional(u"g"_s);
  change.subjectId = std::nullopt;
  ASSERT_TRUE(schedules().updateSchedule(change));
  const auto row = *schedules().getById(u"a"_s);
  EXPECT_EQ(row.dayOfWeek, 2);
  EXPECT_EQ(row.startTime, u"11:00"_s);
  EXPECT_EQ(row.durationMinutes, 60) << "absent with a default: reset";
  EXPECT_EQ(row.sessionPrice, 0);
  EXPECT_EQ(row.currency, u"EGP"_s);
  EXPECT_FALSE(row.isSynced);
  // The creation time counts as a column with a default too: left out, it becomes the clock's time
  // and the stored 5 January is lost. A caller that wants to keep it must pass it.
  EXPECT_EQ(row.createdAt, at(2024, 3, 10, 12, 30));
  EXPECT_EQ(row.updatedAt, at(2024, 3, 10, 12, 30));
  EXPECT_EQ(row.workspaceId, u"ws"_s) << "absent without a default: kept";

  auto unknown = change;
  unknown.id = u"missing"_s;
  // An unknown id gives false; the update does not insert the row.
  EXPECT_FALSE(schedules().updateSchedule(unknown));
  // Names an owner, so it passes the owner rule and is refused for the required columns it lacks,
  // such as day and start time.
  auto incomplete = RecurringSchedulesCompanion{};
  incomplete.id = u"a"_s;
  incomplete.groupId = std::optional(u"g"_s);
  EXPECT_THROW((void)schedules().updateSchedule(incomplete), InvalidDataException);
  EXPECT_EQ(schedules().getById(u"a"_s)->startTime, u"11:00"_s);
}

TEST_F(RecurringSchedulesDaoTest, RetireDeleteAndDeactivateWriteOnlyTheirColumns) {
  auto stored = slot(u"a"_s, 1, u"10:00"_s);
  stored.studentId = std::optional(u"s1"_s);
  stored.isSynced = true;
  stored.updatedAt = at(2024, 1, 2);
  schedules().insertSchedule(stored);
  auto second = slot(u"b"_s, 2, u"10:00"_s);
  second.studentId = std::optional(u"s1"_s);
  schedules().insertSchedule(second);

  clock.set(at(2024, 3, 10, 9, 0));
  EXPECT_EQ(schedules().deleteSchedule(u"a"_s), 1);
  auto row = *schedules().getById(u"a"_s);
  EXPECT_TRUE(row.isDeleted);
  EXPECT_TRUE(row.isActive) << "deleting leaves the active flag";
  EXPECT_EQ(row.deletedAt, at(2024, 3, 10, 9, 0));
  EXPECT_EQ(row.updatedAt, at(2024, 3, 10, 9, 0));
  EXPECT_TRUE(schedules().getActiveSchedules().size() == 1);

  // Moved on by a day so that the stamp from retiring differs from the one left by deleting.
  clock.set(at(2024, 3, 11, 9, 0));
  EXPECT_EQ(schedules().retire(u"a"_s, at(2024, 3, 20, 15, 45)), 1) << "a deleted slot is still retired";
  row = *schedules().getById(u"a"_s);
  EXPECT_EQ(row.endsOn, at(2024, 3, 20, 15, 45)) << "kept to the second, not cut to a day";
  EXPECT_FALSE(row.isActive);
  EXPECT_EQ(row.updatedAt, at(2024, 3, 11, 9, 0));

  // Puts b in a synced, active state with an old time, so that any stamp or sync change made by
  // the deactivation would show.
  c().execute("UPDATE recurring_schedules SET is_synced = 1, is_active = 1, updated_at = ? WHERE id = 'b'",
              {at(2024, 1, 3)});
  const auto before = *schedules().getById(u"b"_s);
  // Returns 2 although slot a is already deleted and inactive: the count is of the student's
  // slots, not of those that changed.
  EXPECT_EQ(schedules().deactivateForStudent(u"s1"_s), 2);
  const auto after = *schedules().getById(u"b"_s);
  EXPECT_FALSE(after.isActive);
  // Unlike retire, this leaves updatedAt, the sync flag and the end date alone.
  EXPECT_EQ(after.updatedAt, before.updatedAt);
  EXPECT_TRUE(after.isSynced);
  EXPECT_EQ(after.endsOn, std::nullopt);
  EXPECT_EQ(schedules().deactivate(u"missing"_s), 0);
}

TEST_F(RecurringSchedulesDaoTest, OverlappingRangeUsesTheStartDayAndTheOwnerFilters) {
  // Ends at 09:00 on the day the range starts at 15:00. It still counts, because end dates are
  // compared with the start of that day; the slot that ended at 23:59 the day before does not.
  auto endedThisMorning = groupSlot(u"morning"_s, 1, u"08:00"_s);
  endedThisMorning.endsOn = std::optional(at(2024, 3, 10, 9, 0));
  schedules().insertSchedule(endedThisMorning);
  auto endedYesterday = groupSlot(u"yesterday"_s, 2, u"08:00"_s);
  endedYesterday.endsOn = std::optional(at(2024, 3, 9, 23, 59));
  schedules().insertSchedule(endedYesterday);
  auto startsAtEnd = groupSlot(u"atEnd"_s, 3, u"08:00"_s);
  // Starts exactly at the range's end and is included; one second later, as in the next slot, is
  // too late.
  startsAtEnd.startsOn = at(2024, 3, 17);
  schedules().insertSchedule(startsAtEnd);
  auto startsAfter = groupSlot(u"after"_s, 4, u"08:00"_s);
  startsAfter.startsOn = at(2024, 3, 17, 0, 0, 1);
  schedules().insertSchedule(startsAfter);
  auto privateSlot = slot(u"private"_s, 5, u"08:00"_s);
  privateSlot.studentId = std::optional(u"s1"_s);
  schedules().insertSchedule(privateSlot);
  auto otherGroup = groupSlot(u"other"_s, 6, u"08:00"_s, 30);
  otherGroup.groupId = std::optional(u"h"_s);
  schedules().insertSchedule(otherGroup);
  // Only a pulled row can name both owners.
  auto both = groupSlot(u"both"_s, 0, u"08:00"_s);
  // With both owners set, this row shows how the two owner filters differ.
  both.studentId = std::optional(u"s1"_s);
  (void)schedules().applyRemoteUpsert(both);

  // Sorts the ids, so the expectations below say nothing about the order of the result.
  const auto ids = [](const std::vector<RecurringScheduleData>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.id;
    out.sort();
    return out;
  };
  const QDateTime from = at(2024, 3, 10, 15, 0);
  const QDateTime to = at(2024, 3, 17);
  EXPECT_EQ(ids(schedules().getActiveSchedulesOverlapping(from, to)),
            (QStringList{u"atEnd"_s, u"both"_s, u"morning"_s, u"other"_s, u"private"_s}));
  // The group filter finds the slot with two owners, but the student filter below leaves it out:
  // that one takes only slots without a group.
  EXPECT_EQ(ids(schedules().getActiveSchedulesOverlapping(from, to, u"g"_s)),
            (QStringList{u"atEnd"_s, u"both"_s, u"morning"_s}));
  EXPECT_EQ(ids(schedules().getActiveSchedulesOverlapping(from, to, std::nullopt, u"s1"_s)),
            QStringList{u"private"_s});
  // Giving both filters returns nothing, even though one stored slot names exactly this group and
  // student.
  EXPECT_TRUE(schedules().getActiveSchedulesOverlapping(from, to, u"g"_s, u"s1"_s).empty());
}

TEST_F(RecurringSchedulesDaoTest, RemoteUpsertInsertsThenOverwritesPresentColumns) {
  auto pulled = groupSlot(u"r"_s, 1, u"10:00"_s);
  pulled.isSynced = true;
  pulled.lastModifiedByUserId = std::optional(u"peer"_s);
  (void)schedules().applyRemoteUpsert(pulled);
  RecurringSchedulesCompanion again = groupSlot(u"r"_s, 1, u"12:00"_s);
  // groupSlot always fills in a duration, so it has to be taken out again to imitate a pulled row
  // without that column.
  again.durationMinutes = Value<qint64>::absent();
  // 45 is neither the 60 pulled first nor the default of 60, so finding it afterwards rules out
  // both a reset and a rewrite.
  c().execute("UPDATE recurring_schedules SET duration_minutes = 45 WHERE id = 'r'");
  (void)schedules().applyRemoteUpsert(again);
  const auto row = *schedules().getById(u"r"_s);
  EXPECT_EQ(row.startTime, u"12:00"_s);
  EXPECT_EQ(row.durationMinutes, 45) << "a column the pulled row lacks keeps its value";
  // The second row does not carry this column either, so the value from the first pull stays.
  EXPECT_EQ(row.lastModifiedByUserId, u"peer"_s);
  EXPECT_EQ(slotCount(), 1);
}

}  // namespace
}  // namespace quorvi::testing
