/*
 * Gives the exam tests a shared base: state holders wired to the open account, rows written
 * straight into its tables, and readers that turn stored rows and shown notices into text. Rows
 * written here bypass the state holder, so a test loads, or loads again, after adding them.
 * English is set once the account fixture is up, and Arabic is put back before that fixture is
 * torn down.
 */
#pragma once

// The exam screens over a real account file: the attendance fixture's group
// "g" (Ali, Badr, Camil) and lesson L1, a real exams state holder, and the
// students state holder over a roster given in memory.
#include "core/database/daos/exams_dao.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/groups/data/services/exams_write_service.h"
#include "features/groups/presentation/bloc/exams_cubit.h"

#include "../group_attendance_test_support.h"
#include "../../students/students_list/students_list_test_support.h"

#include <QCoreApplication>

#include <memory>

namespace quorvi::testing {

class ExamsScreensFixture : public AttendanceAccountFixture {
public:
  void SetUp() override {
    AttendanceAccountFixture::SetUp();
    useGroupsLanguage("en");
  }
  // Pending deletions are carried out first, while the account fixture that the widgets and
  // holders point into is still up.
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    useGroupsLanguage("ar");
    AttendanceAccountFixture::TearDown();
  }

  // Each call makes a separate holder with nothing loaded. It keeps raw pointers to the fixture's
  // connection, outbox, sync and session, so it must not be used once the fixture is torn down.
  std::shared_ptr<ExamsCubit> newExams() {
    auto writes = std::make_shared<ExamsWriteService>(ExamsWriteService::Dependencies{
        .db = &c(), .outbox = &db->workspaceOutboxDao(), .sync = &examSync, .session = &session, .clock = clock.fn()});
    return std::make_shared<ExamsCubit>(ExamsCubit::Dependencies{.exams = &c().dao<ExamsDao>(), .writes = writes});
  }

  /// Ali, Badr and Camil of group "g", and Zed of another group.
  static std::vector<Student> roster() {
    std::vector<Student> out;
    for (auto [id, name] : {std::pair{"s1", "Ali"}, {"s2", "Badr"}, {"s3", "Camil"}, {"s9", "Zed"}}) {
      Student s = listStudent(QString::fromLatin1(id), QString::fromLatin1(name));
      // Only s9 is put in another group, so a page for "g" given the whole roster has someone to
      // leave out.
      s.groupIds = {QString::fromLatin1(id) == u"s9" ? QStringLiteral("other") : QStringLiteral("g")};
      s.phone = std::nullopt;
      out.push_back(std::move(s));
    }
    return out;
  }

  // The harness is stored in the fixture so that it outlives this call; calling again replaces it
  // and destroys the one before.
  std::shared_ptr<StudentsCubit> loadedStudents(std::vector<Student> students) {
    studentsHarness = std::make_unique<StudentsListHarness>(std::move(students));
    studentsHarness->cubit->loadStudents();
    return studentsHarness->cubit;
  }

  static StudentGroup group() { return sampleGroup(QStringLiteral("g"), QStringLiteral("Group g")); }

  // The group is fixed to "g". The exam is read back through the DAO, so the caller gets it as
  // stored, including columns this insert does not set.
  ExamData addExam(const QString& id, const QString& name, const QDateTime& date, qint64 max,
                   std::optional<QString> sessionId = std::nullopt) {
    c().execute("INSERT INTO exams (id, group_id, session_id, name, date, max_score) VALUES (?, 'g', ?, ?, ?, ?)",
                {id, sessionId, name, date, max});
    return *c().dao<ExamsDao>().getExamById(id);
  }
  // The row id is derived from the exam and student together, so one pair always maps to the same
  // id. An empty score stands for a student not graded.
  void addScore(const QString& examId, const QString& studentId, std::optional<double> score, bool absent = false,
                std::optional<QString> notes = std::nullopt) {
    c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent, notes) VALUES (?, ?, ?, ?, ?, ?)",
                {ExamChildIdentity::examScoreId(examId, studentId), examId, studentId, score, absent, notes});
  }
  // Deleted rows are left out. A NULL score or note reads as "-", which keeps it apart from an
  // empty text.
  QStringList scoreRows(const QString& examId) {
    return rowsOf(c(), QStringLiteral("SELECT student_id, ifnull(score, '-'), is_absent, ifnull(notes, '-') FROM "
                                      "exam_scores WHERE exam_id = '%1' AND is_deleted = 0 ORDER BY student_id")
                           .arg(examId));
  }

  /// The notice showing over `w`'s window; empty when none.
  static QString notice(QWidget& w) {
    AppSnackBarNotice* n = AppSnackBarHost::of(&w).current();
    return n ? n->message() : QString();
  }

  std::unique_ptr<StudentsListHarness> studentsHarness;
};

}  // namespace quorvi::testing
