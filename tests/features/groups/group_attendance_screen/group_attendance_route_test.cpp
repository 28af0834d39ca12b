// "/groups/:id/attendance" in an opened account opens the real attendance
// page of the query's lesson, with the group loaded by its id.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"

#include "../../../core/router/routed_app_window.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Pushes the attendance path in a routed window over an opened account, then checks which page
// comes up and what going back does. The group, its members and the lesson are inserted before the
// push, because the page loads them from that database. Both the arrival and the departure of the
// page take time, so each is awaited before anything is read.
TEST(GroupAttendanceScreenRouteTest, TheRouteOpensTheLessonsAttendancePage) {
  uikit::useTheme(true, false);
  testing::OpenedAccountScope scope(u"attendance-route"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  // Follows the real clock, as the test passes no clock of its own. The lesson began 1800 seconds
  // ago and lasts 60 minutes, so it is half over on whatever day the test runs.
  const QDateTime started = QDateTime::currentDateTime().addSecs(-1800);
  // Thirty days before the lesson, so both students are already members when it starts.
  const QDateTime joined = started.addDays(-30);
  c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES ('g1', '1', "
            "'Group one', ?, ?)",
            {joined, joined});
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Badr')");
  c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g1', 's1', ?), ('g1', 's2', ?)",
            {joined, joined});
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status, created_at, "
            "updated_at) VALUES ('L1', '1', 'g1', ?, 60, 'scheduled', ?, ?)",
            {started, joined, joined});

  testing::RoutedAppWindow app(u"/groups"_s, QSize(1000, 900));
  AppRouter& router = app.router;
  QWidget& window = app.window;
  router.push(u"/groups/g1/attendance?sessionId=L1&studentId=s2"_s);

  GroupAttendanceScreen* page = nullptr;
  // The page can exist before its content does, so both are awaited. The lambda also leaves the
  // pointer set for the checks below.
  ASSERT_TRUE(uikit::waitUntil([&] {
    page = window.findChild<GroupAttendanceScreen*>();
    return page && page->content();
  })) << router.location().toStdString();
  EXPECT_EQ(page->headerTitle(), u"Group one"_s);
  EXPECT_EQ(page->editor().state().session->id, u"L1"_s);
  const std::vector<GroupAttendanceStudentCard*> shown = page->content()->visibleCards();
  // The group has two members, so a single card shows that the studentId of the query reached the
  // page.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->student().id, u"s2"_s);
  EXPECT_TRUE(page->canWrite());

  page->requestBack();
  // After this wait page may point to a deleted widget, so only the window and the router are used
  // from here on.
  ASSERT_TRUE(uikit::waitUntil([&] { return window.findChild<GroupAttendanceScreen*>() == nullptr; }));
  EXPECT_EQ(router.location(), u"/groups"_s);
}

}  // namespace
}  // namespace quorvi
