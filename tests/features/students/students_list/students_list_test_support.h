/*
 * Connects a real StudentsCubit to use cases that answer from the harness's own fields, so a test
 * changes the outcome by setting a field and loading again. services() gives the screen callbacks
 * that write into the same fields, which the test then compares. The callbacks capture the harness
 * by address, so it must neither move nor die before the screen. groups and session are copied by
 * services() and have to be set before it is called.
 */
#pragma once

// The students list over a state holder with an in-memory roster, in a
// chosen language and theme, with recording exports, navigation and share.
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/students_list_screen.h"

#include "finance_reads_stub.h"
#include "groups_screen_test_support.h"
#include "test_support.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

namespace quorvi::testing {

/// A use case answering through the given function.
template <class T, class P>
class StudentsListUseCase final : public UseCase<T, P> {
public:
  explicit StudentsListUseCase(std::function<Result<T>(const P&)> answer) : answer_(std::move(answer)) {}
  Result<T> call(const P& params) override { return answer_(params); }

private:
  std::function<Result<T>(const P&)> answer_;
};

// Code and phone are derived from the id: s1 gets the code C-s1 and the phone 010000000s1. A
// longer id gives its last four characters to the phone, so long ids can share one.
inline Student listStudent(const QString& id, const QString& name, std::optional<QString> grade = std::nullopt) {
  Student s;
  s.id = id;
  s.teacherId = QStringLiteral("1");
  s.name = name;
  s.code = QStringLiteral("C-") + id;
  s.phone = QStringLiteral("0100000") + id.right(4).rightJustified(4, u'0');
  s.grade = std::move(grade);
  s.paymentType = QStringLiteral("monthly");
  s.enrollmentType = QStringLiteral("group");
  s.createdAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0));
  return s;
}

/// A students state holder over `roster`, with what the screen hands out
/// recorded: pushed locations, exported rosters, shared files.
struct StudentsListHarness {
  explicit StudentsListHarness(std::vector<Student> students = {}) : roster(std::move(students)) {
    StudentsCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<StudentsListUseCase<std::vector<Student>, NoParams>>(
        [this](const NoParams&) -> Result<std::vector<Student>> {
          // Counted before anything can fail, so failed reads are included.
          ++loads;
          // The hook is emptied before it runs, so it fires once and a load started from inside it
          // would not call it again.
          if (duringRead) std::exchange(duringRead, nullptr)();
          if (readFailure) return failed<std::vector<Student>>(*readFailure);
          // Hands out a copy of the current roster. Later edits to the field reach the cubit with
          // the next load.
          return roster;
        });
    // Updates and deletes succeed without touching the roster, so a reload still returns the same
    // students.
    deps.updateStudent = std::make_shared<StudentsListUseCase<Unit, StudentParams>>(
        [](const StudentParams&) -> Result<Unit> { return Unit{}; });
    deps.deleteStudent =
        std::make_shared<StudentsListUseCase<Unit, QString>>([](const QString&) -> Result<Unit> { return Unit{}; });
    deps.finance = std::make_shared<FinanceReadsStub>();
    cubit = std::make_shared<StudentsCubit>(std::move(deps));
  }

  [[nodiscard]] StudentsListScreen::Services services() {
    StudentsListScreen::Services s;
    s.students = cubit;
    s.groups = groups;
    s.session = session;
    s.push = [this](const QString& to, std::function<void(const std::any&)> onResult) {
      pushed << to;
      // The scanner answers at once. For other pages the result callback waits in pending, which
      // stands for a page still open, until the test calls it.
      if (to == u"/students/scanner") {
        if (onResult) onResult(scannerAnswer);
      } else if (onResult) {
        pending.push_back(std::move(onResult));
      }
    };
    s.exportExcel = [this](const std::vector<Student>& students, const AppLocalizations&) -> StudentsListScreen::ExportResult {
      // Recorded ahead of the failure check, so a failed export also shows which students it was
      // given.
      exported.push_back(students);
      if (exportFails) return std::unexpected(QStringLiteral("disk full"));
      return QStringLiteral("/tmp/students.xlsx");
    };
    s.exportPdf = [this](const std::vector<Student>& students, const AppLocalizations&,
                         const QHash<QString, QString>& names) -> StudentsListScreen::ExportResult {
      exported.push_back(students);
      pdfGroupNames = names;
      if (exportFails) return std::unexpected(QStringLiteral("no font"));
      return QStringLiteral("/tmp/students.pdf");
    };
    s.share = [this](QWidget*, const QString& path, const QString& text)
        -> std::expected<ShareService::Outcome, QString> {
      shared << path + u'|' + text;
      return ShareService::Outcome::saved;
    };
    return s;
  }

  std::vector<Student> roster;
  std::optional<Failure> readFailure;
  int loads = 0;
  std::function<void()> duringRead;
  std::shared_ptr<StudentsCubit> cubit;
  std::shared_ptr<GroupsCubit> groups;
  // Not owned; the test keeps the session alive. Null stands for a screen without a session.
  const WorkspaceSessionService* session = nullptr;
  std::any scannerAnswer;
  QStringList pushed;
  std::vector<std::function<void(const std::any&)>> pending;
  std::vector<std::vector<Student>> exported;
  QHash<QString, QString> pdfGroupNames;
  bool exportFails = false;
  QStringList shared;
};

// One joined string, such as "s1,s2,s3", lets a single comparison check both the members and their
// order.
inline QString studentsIds(const std::vector<Student>& students) {
  QStringList ids;
  for (const Student& s : students) ids << s.id;
  return ids.join(u',');
}

}  // namespace quorvi::testing
