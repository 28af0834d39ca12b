/*
 * Exercises the list of a group's weekly schedules without a database, through functions that
 * stand in for reading, removing and confirming. A fixture holds the rows, the failures to raise
 * and the user's answer, and logs the calls the widget makes. Reading finishes once events are
 * processed, so the tests pump events after building or reloading a list and then look at its
 * phase.
 */
#include "features/groups/presentation/widgets/group_schedules_list.h"

#include "groups_screen_test_support.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

RecurringScheduleData scheduleRow(const QString& id, int day, const QString& start, int minutes) {
  RecurringScheduleData row{};
  row.id = id;
  row.teacherId = QStringLiteral("1");
  row.groupId = QStringLiteral("g1");
  row.dayOfWeek = day;
  row.startTime = start;
  row.durationMinutes = minutes;
  return row;
}

// The functions from deps() capture this fixture by pointer, so it has to outlive the lists built
// from it; the tests declare it first. They look at the fields when called, so a flag changed
// later affects a widget that already exists.
struct ScheduleListFixture {
  std::vector<RecurringScheduleData> rows;
  bool readThrows = false;
  bool removeThrows = false;
  // Left empty, the confirmation is logged but never replied to.
  std::optional<bool> answer;
  QStringList calls;

  GroupSchedulesList::Dependencies deps() {
    GroupSchedulesList::Dependencies d;
    d.read = [this](const QString& groupId) {
      // Logged before the possible throw, so a failed attempt shows in calls as well.
      calls << QStringLiteral("read(%1)").arg(groupId);
      if (readThrows) throw std::runtime_error("disk I/O error");
      return rows;
    };
    d.remove = [this](const QString& id) {
      calls << QStringLiteral("remove(%1)").arg(id);
      if (removeThrows) throw std::runtime_error("Workspace permission refused");
    };
    d.confirm = [this](QWidget*, std::function<void(bool)> reply) {
      calls << QStringLiteral("confirm");
      if (answer) reply(*answer);
    };
    return d;
  }
};

TEST(GroupSchedulesListTest, StartTimesInTheLocaleFormatOrAsStored) {
  // Stored seconds make no difference to the label.
  EXPECT_EQ(GroupSchedulesList::startTimeLabel(u"en", QStringLiteral("17:30:00")),
            GroupSchedulesList::startTimeLabel(u"en", QStringLiteral("17:30")));
  const QString english = GroupSchedulesList::startTimeLabel(u"en", QStringLiteral("17:30:00"));
  EXPECT_TRUE(english.contains(QStringLiteral("5:30")) && english.contains(QStringLiteral("PM"))) << english.toStdString();
  // Text that is not a valid time comes back unchanged: no minutes in 17, letters for the hour in
  // aa:30, an hour out of range in 25:00.
  for (const char* stored : {"abc", "17", "aa:30", "25:00"}) {
    EXPECT_EQ(GroupSchedulesList::startTimeLabel(u"en", QString::fromLatin1(stored)), QString::fromLatin1(stored));
  }
}

TEST(GroupSchedulesListTest, RowsEmptyAndAFailedReadWithItsRetry) {
  testing::useGroupsLanguage("en");
  ScheduleListFixture f;
  f.rows = {scheduleRow("s1", 0, "17:30:00", 60), scheduleRow("s2", 6, "abc", 45)};
  GroupSchedulesList list(QStringLiteral("g1"), {}, f.deps());
  // The constructor does not finish the read itself; the phase moves on when events run.
  EXPECT_EQ(list.phase(), GroupSchedulesList::Phase::loading);
  testing::processEvents();
  ASSERT_EQ(list.phase(), GroupSchedulesList::Phase::listed);
  QStringList times;
  for (auto* label : list.findChildren<QLabel*>(QStringLiteral("GroupScheduleTime"))) times << label->text();
  ASSERT_EQ(times.size(), 2);
  // An unreadable start time still gets its row, showing the stored text, and does not fail the
  // whole list.
  EXPECT_EQ(times.at(1), QStringLiteral("abc"));
  EXPECT_TRUE(list.findChild<QWidget*>(QStringLiteral("GroupScheduleRow-s1"))
                  ->findChildren<QLabel*>()
                  .at(1)
                  ->text()
                  .contains(QStringLiteral("Session Duration: 60 Min")));

  f.rows.clear();
  GroupSchedulesList none(QStringLiteral("g1"), {}, f.deps());
  testing::processEvents();
  EXPECT_EQ(none.phase(), GroupSchedulesList::Phase::empty);

  f.readThrows = true;
  GroupSchedulesList failing(QStringLiteral("g1"), {}, f.deps());
  testing::processEvents();
  EXPECT_EQ(failing.phase(), GroupSchedulesList::Phase::failed);
  f.readThrows = false;
  f.rows = {scheduleRow("s3", 1, "09:05", 30)};
  // The same widget recovers from the failed phase; no new one has to be built.
  failing.reload();
  testing::processEvents();
  EXPECT_EQ(failing.phase(), GroupSchedulesList::Phase::listed);
}

TEST(GroupSchedulesListTest, DeleteAsksAndCancelChangesNothing) {
  testing::useGroupsLanguage("ar");
  ScheduleListFixture f;
  f.rows = {scheduleRow("s1", 0, "17:00", 60)};
  int deleted = 0;
  GroupSchedulesList list(QStringLiteral("g1"), [&] { ++deleted; }, f.deps());
  testing::processEvents();
  auto* button = list.findChild<QAbstractButton*>(QStringLiteral("GroupScheduleDelete"));
  ASSERT_NE(button, nullptr);
  f.answer = false;
  button->click();
  // Comparing the whole log proves two things: the list was read once, and a refused confirmation
  // never reached remove.
  EXPECT_EQ(f.calls, (QStringList{"read(g1)", "confirm"}));
  EXPECT_EQ(deleted, 0);
  f.answer = true;
  // No events are pumped between the clicks, so the button found above is used for all three of
  // them.
  button->click();
  EXPECT_EQ(f.calls.last(), QStringLiteral("remove(s1)"));
  EXPECT_EQ(deleted, 1);
  f.removeThrows = true;
  button->click();
  EXPECT_EQ(deleted, 1);  // a failure tells the user and does not report a deletion
}

}  // namespace
}  // namespace quorvi
