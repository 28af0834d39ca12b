// The account scope's exams state holder: a new one at every request, and a
// lesson exam it creates is the one the attendance editor shows and saves.
#include "core/database/app_database.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/di/service_locator.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"

#include "../../../core/di/di_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class ExamsCubitRegistrationTest : public testing::DiFixture {};

TEST_F(ExamsCubitRegistrationTest, ANewStateHolderPerRequestSharingTheLessonExamWithTheEditor) {
  open(u"u1"_s);
  const auto exams = sl().create<ExamsCubit>();
  // The first state holder is still alive while the second is made, so the two cannot share an
  // address by chance and the comparison is meaningful.
  EXPECT_NE(exams.get(), sl().create<ExamsCubit>().get());
  EXPECT_EQ(exams->state(), ExamsState(ExamsInitial{}));

  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  // The lesson began an hour ago and lasts 60 minutes, counted from the real current time. The
  // group and Ali's membership start 30 days earlier, so he belongs to the lesson.
  const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES ('g', '1', 'G', ?, ?)",
            {start.addDays(-30), start.addDays(-30)});
  c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g', 's1', ?)", {start.addDays(-30)});
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status) "
            "VALUES ('L1', '1', 'g', ?, 60, 'scheduled')",
            {start});
  exams->createExam(start, u"g"_s, 20, u"Quiz"_s, u"L1"_s);
  ASSERT_TRUE(std::holds_alternative<ExamsLoaded>(exams->state()));

  const auto editor = sl().create<GroupAttendanceEditorCubit>();
  editor->load(u"g"_s, u"L1"_s);
  ASSERT_TRUE(editor->state().sessionExam.has_value());
  // The editor was given just the group and the lesson. The exam's id is derived from the lesson
  // id, which ties the two together.
  EXPECT_EQ(*editor->state().sessionExam, (SessionExam{ExamChildIdentity::examId(u"L1"_s), u"Quiz"_s, 20}));
  editor->save();
  EXPECT_EQ(editor->state().lifecycle, AttendanceEditorLifecycle::saved)
      << (editor->state().failure ? editor->state().failure->message().toStdString() : "");
  // Saving in the editor kept the exam already there instead of adding a second one.
  EXPECT_EQ(c.scalar("SELECT count(*) FROM exams")->toText(), u"1"_s);
  // No attendance was marked for Ali, so his score row still says absent after the save.
  EXPECT_EQ(c.scalar("SELECT is_absent FROM exam_scores WHERE student_id = 's1'")->toText(), u"1"_s);
}

}  // namespace
}  // namespace quorvi
