// The notes card over the real account scope: a student moved to another
// group while the card still shows the earlier copy keeps the move when the
// notes are saved, and the notes reach the stored row. No portal upload is
// registered in this build, which the save takes in its stride.
#include "features/student_detail/presentation/widgets/notes/student_notes_tab.h"

#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/sql_value.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "local_app_road.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;

// Writes the group row straight through the connection of the AppDatabase held by the locator, so
// it needs the teacher id that sign-up provides. The start date lies two months back at midnight:
// run on 15 March, the group starts on 15 January.
void seedNotesRoadGroup(const QString& teacherId, const QString& id, const QString& name) {
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(teacherId, name);
  group.id = id;
  group.paymentType = QStringLiteral("monthly");
  group.sessionPrice = 200;
  group.groupStartDate = std::optional<QDateTime>(QDate::currentDate().addMonths(-2).startOfDay());
  sl().get<AppDatabase>().connection().insert(StudentGroupsTable::instance(), group);
}

// Returns -1 when the query yields no value, so a missing answer cannot pass for a count of 0. It
// reads the database itself, past the state holders.
qint64 notesRoadCount(const QString& sql) {
  const std::optional<SqlValue> v = sl().get<AppDatabase>().connection().scalar(sql, {});
  return v ? v->toInt64() : -1;
}

TEST(StudentNotesTabRoadTest, ASaveAfterATransferKeepsTheNewGroupAndStoresTheNotes) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(900, 700));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona Adel"), QStringLiteral("mona.notes@example.com")));
  // Sign-up has to come first, because the rows below carry the teacher id that it leaves in the
  // settings.
  const QString teacher = storedTeacherId(app.settings());
  seedNotesRoadGroup(teacher, QStringLiteral("g-am"), QStringLiteral("Morning"));
  seedNotesRoadGroup(teacher, QStringLiteral("g-pm"), QStringLiteral("Evening"));
  Student s;
  s.id = QStringLiteral("n1");
  s.teacherId = teacher;
  s.name = QStringLiteral("Sara Ali");
  s.status = QStringLiteral("active");
  s.paymentType = QStringLiteral("monthly");
  s.enrollmentType = QStringLiteral("group");
  s.groupIds = {QStringLiteral("g-am")};
  ASSERT_TRUE(sl().get<StudentsRepository>().addStudent(s).has_value());
  StudentsCubit& students = sl().get<StudentsCubit>();
  students.loadStudents();
  // The roster is read on the account's read worker.
  ASSERT_TRUE(waitUntilRoad([&] { return !students.isReadingRoster(); }));
  const StudentsLoaded* loaded = loadedStudentsOf(students.state());
  ASSERT_NE(loaded, nullptr);
  // The student is copied out of the holder's state, so the card's earlier copy does not depend on
  // what the later edit does to that state.
  std::optional<Student> shown;
  for (const Student& x : loaded->students)
    if (x.id == s.id) shown = x;
  ASSERT_TRUE(shown.has_value());
  // The student must start in the morning group; otherwise the final count of 0 for g-am would
  // prove nothing.
  ASSERT_EQ(shown->groupIds, QStringList{QStringLiteral("g-am")});

  QWidget host;
  host.resize(600, 500);
  auto* layout = new QVBoxLayout(&host);
  auto* tab = new StudentNotesTab(StudentNotesTab::Dependencies::fromServiceLocator(), *shown, QColor(0x1565C0));
  layout->addWidget(tab);
  host.show();
  testing::processEvents();

  // Moved to the evening group elsewhere while the card is open.
  Student moved = *shown;
  moved.groupIds = {QStringLiteral("g-pm")};
  // The copied enrollments date from the morning group and would contradict the new groupIds.
  moved.groupEnrollments.clear();
  students.editStudent(moved);
  // A null left_at marks a membership that is still open. Checking it before the save tells a
  // transfer that never landed from one that the save undid.
  ASSERT_EQ(notesRoadCount("SELECT COUNT(*) FROM group_members WHERE student_id = 'n1' AND group_id = 'g-pm' "
                           "AND left_at IS NULL"),
            1);

  tab->field()->setFocus();
  // Selecting everything first makes the insert replace the old text. The two spaces at each end
  // are there to be trimmed, as the stored value below shows.
  tab->field()->selectAll();
  tab->field()->insertPlainText(QStringLiteral("  Strong start in the evening group  "));
  QTest::mouseClick(tab->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] { return !tab->isSaving(); }));

  const std::optional<SqlValue> notes =
      sl().get<AppDatabase>().connection().scalar("SELECT notes FROM students WHERE id = 'n1'", {});
  ASSERT_TRUE(notes.has_value());
  EXPECT_EQ(notes->toText(), QStringLiteral("Strong start in the evening group"));
  // Had the save written back the card's own copy, with groupIds still at g-am, this count and the
  // next would be 0 and 1 instead of 1 and 0.
  EXPECT_EQ(notesRoadCount("SELECT COUNT(*) FROM group_members WHERE student_id = 'n1' AND group_id = 'g-pm' "
                           "AND left_at IS NULL"),
            1)
      << "the transfer stays";
  EXPECT_EQ(notesRoadCount("SELECT COUNT(*) FROM group_members WHERE student_id = 'n1' AND group_id = 'g-am' "
                           "AND left_at IS NULL"),
            0);
  AppSnackBarNotice* notice = AppSnackBarHost::of(&host).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), QStringLiteral("Notes saved successfully"));
  // The card is deleted while host is still alive, which takes it off its parent, so host does not
  // delete it a second time.
  delete tab;
  app.finish();
}

}  // namespace
}  // namespace quorvi
