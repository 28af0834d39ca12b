// The group page's attendance log: the scope makes a new one per request,
// so the page makes one for its whole life and closes it when it goes; a
// log lent to it by a longer-lived owner is used and never closed.
#include "features/attendance/presentation/bloc/attendance_log_cubit.h"

#include "../../attendance/attendance_screens/attendance_log_test_support.h"
#include "group_detail_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class GroupDetailScreenTest : public testing::GroupDetailFixture {
protected:
  std::shared_ptr<testing::FixedAttendanceLogRepository> logs =
      std::make_shared<testing::FixedAttendanceLogRepository>();
};

TEST_F(GroupDetailScreenTest, ClosesTheAttendanceLogItMadeAndNeverALentOne) {
  struct Case {
    const char* what;
    bool lend;
    bool closedWithThePage;
  } cases[] = {{"made by the page", false, true}, {"lent to the page", true, false}};
  for (const Case& c : cases) {
    auto lent = std::make_shared<AttendanceLogCubit>(logs);
    std::vector<std::shared_ptr<AttendanceLogCubit>> made;
    GroupDetailScreen::Dependencies deps;
    deps.groups = groups;
    deps.students = students;
    if (c.lend) deps.attendanceLog = lent;
    deps.makeAttendanceLog = [&] {
      made.push_back(std::make_shared<AttendanceLogCubit>(logs));
      return made.back();
    };
    auto screen = std::make_unique<GroupDetailScreen>(testing::detailGroup(), std::move(deps));
    testing::processEvents();
    ASSERT_EQ(made.size(), c.lend ? 0u : 1u) << c.what;
    AttendanceLogCubit* used = screen->attendanceLog();
    ASSERT_EQ(used, c.lend ? lent.get() : made[0].get()) << c.what;
    // Its first load is started by the page.
    ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<AttendanceLogLoaded>(used->state()); })) << c.what;

    // Rebuilds (a groups reload, a silent students reload) make no new log.
    groups->loadGroups();
    students->loadStudents(false);
    testing::processEvents();
    EXPECT_EQ(made.size(), c.lend ? 0u : 1u) << c.what;
    EXPECT_EQ(screen->attendanceLog(), used) << c.what;
    EXPECT_FALSE(used->isClosed()) << c.what;

    screen.reset();
    EXPECT_EQ(used->isClosed(), c.closedWithThePage) << c.what;
    if (!c.closedWithThePage) {
      // The lender can still use it.
      used->loadLogs();
      EXPECT_TRUE(std::holds_alternative<AttendanceLogLoaded>(used->state())) << c.what;
    }
    lent->close();
  }
}

}  // namespace
}  // namespace quorvi
