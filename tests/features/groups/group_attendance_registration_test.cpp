// The account scope's lesson attendance entries: single instances where the
// repository, the use cases and the exams sync are shared, a new state
// holder at every request, and a lesson recorded end to end through them.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/groups/data/repositories/group_attendance_repository_impl.h"
#include "features/groups/data/services/workspace_exams_sync_service_impl.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/bloc/group_sessions_cubit.h"

#include "../../core/di/di_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Adds no members of its own, so the set-up is that of DiFixture; the class exists to give these
// tests their own suite name.
class GroupAttendanceRegistrationTest : public testing::DiFixture {};

TEST_F(GroupAttendanceRegistrationTest, SharesTheRepositoryAndGivesANewStateHolderAtEachRequest) {
  open(u"u1"_s);
  ServiceLocator& locator = sl();
  GroupAttendanceRepository& repository = locator.get<GroupAttendanceRepository>();
  // The entry is asked for by its interface, so the cast is what shows which class was bound to
  // it.
  EXPECT_NE(dynamic_cast<GroupAttendanceRepositoryImpl*>(&repository), nullptr);
  // Comparing addresses shows sharing: a second request must give back the very object that the
  // first one gave.
  EXPECT_EQ(&locator.get<GroupAttendanceRepository>(), &repository);
  EXPECT_EQ(&locator.get<LoadGroupAttendance>(), &locator.get<LoadGroupAttendance>());
  EXPECT_EQ(&locator.get<SaveGroupAttendance>(), &locator.get<SaveGroupAttendance>());
  EXPECT_TRUE(locator.isRegistered<DailyFollowUpDraftLoader>());

  const auto first = locator.create<GroupAttendanceEditorCubit>();
  const auto second = locator.create<GroupAttendanceEditorCubit>();
  // Both holders are still alive here, so two equal addresses could only mean one shared object,
  // not memory used again after a release.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->state().lifecycle, AttendanceEditorLifecycle::loading);
  const auto months = locator.create<GroupSessionsCubit>();
  // The second cubit is a temporary that lives until the comparison ends, while months is held, so
  // the two addresses cannot coincide by chance.
  EXPECT_NE(months.get(), locator.create<GroupSessionsCubit>().get());
  EXPECT_TRUE(std::holds_alternative<GroupSessionsLoading>(months->state()));

  // A cast to a reference throws std::bad_cast when the bound class is another one, so the test
  // stops here instead of going on with a null pointer.
  auto& exams = dynamic_cast<WorkspaceExamsSyncServiceImpl&>(locator.get<WorkspaceExamsSyncService>());
  EXPECT_EQ(&locator.get<WorkspaceExamsSyncService>(), &exams);
  // Outside a workspace a run asks the backend nothing; exams, then scores.
  testing::awaitValue(exams.sync());
  // ASSERT rather than EXPECT, because the next lines index the list and would read past its end
  // if it were shorter.
  ASSERT_EQ(exams.engines().size(), 2u);
  EXPECT_TRUE(exams.engines()[0]->pushesConditionally());
  EXPECT_TRUE(exams.engines()[1]->pushesConditionally());
}

TEST_F(GroupAttendanceRegistrationTest, RecordsAPrivateLessonThroughTheScopesEntries) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  // The start lies one hour before the real time because a lesson that has not started is refused
  // on saving. The status 'scheduled' makes it load as a new draft.
  c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, duration_minutes, status) "
            "VALUES ('p1', '1', 's1', ?, 60, 'scheduled')",
            {QDateTime::currentDateTime().addSecs(-3600)});
  const auto editor = sl().create<GroupAttendanceEditorCubit>();
  // No group id marks the lesson as private, so the lesson is found by its own id.
  editor->load(std::nullopt, u"p1"_s);
  ASSERT_EQ(editor->state().lifecycle, AttendanceEditorLifecycle::newDraft);
  // The draft holds pairs, and second is the entry of the lesson's one student. copyWith changes
  // the status and leaves the student id as loaded, which the save compares with the lesson.
  editor->updateEntry(editor->state().draft.front().second.copyWith({.status = GroupAttendanceStatus::excused}));
  editor->save();
  // The state is read straight after save() returns, with no waiting in between. On a mismatch the
  // failure's message, if there is one, is printed.
  EXPECT_EQ(editor->state().lifecycle, AttendanceEditorLifecycle::saved)
      << (editor->state().failure ? editor->state().failure->message().toStdString() : "");
  // Reading the row itself shows that the save reached the database and did not merely change the
  // cubit's state.
  EXPECT_EQ(c.scalar("SELECT status FROM sessions WHERE id = 'p1'")->toText(), u"excused"_s);
}

}  // namespace
}  // namespace quorvi
