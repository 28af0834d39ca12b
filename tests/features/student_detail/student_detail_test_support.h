/*
 * Lets a test open the student page over data held in memory and change that data midway. The
 * cubits and the sessions bloc are real; beneath them, lambdas and a stub repository look at the
 * fixture's roster, lessons and failure fields when they are called, so a change shows after the
 * next load. Calls leave counts or entries behind for the test to compare. SetUp builds the
 * cubits, open() hands them to a new page, and TearDown destroys the window before it closes them.
 */
#pragma once

// The student page over the scope's state holder types with recording
// collaborators, in a themed offscreen window: the students read, the
// groups repository and the sessions reads are all recorded.
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "../students/students_list/students_list_test_support.h"
#include "finance_reads_stub.h"
#include "groups_cubit_test_support.h"
#include "test_support.h"

#include <QLabel>

#include <any>
#include <memory>
#include <vector>

namespace quorvi::testing {

/// One read of a student's lessons, as the repository was asked.
struct StudentLessonRead {
  QString studentId;
  bool individual = false;
  bool group = false;
  std::optional<QDateTime> from;
  std::optional<QDateTime> to;
  // Compares all five fields, so one EXPECT_EQ checks the student, both kinds and the range
  // together.
  friend bool operator==(const StudentLessonRead&, const StudentLessonRead&) = default;
};

/// Answers a student's lessons from a list and records every read.
class StudentLessonsRepository final : public SessionsRepository {
public:
  Result<std::vector<Session>> getSessionsByDate(const QDateTime&) override { return std::vector<Session>{}; }
  ResultStream<std::vector<Session>> watchSessionsByDate(const QDateTime&) override { return {}; }
  Result<std::optional<Session>> getSessionById(const QString&) override { return std::optional<Session>(); }
  // The answer is the whole `lessons` list whatever the arguments, with no filter by student, kind
  // or range. A test must fill in lessons that fit its request.
  Result<std::vector<Session>> getSessionsByStudent(const QString& studentId, bool individual, bool group,
                                                    const std::optional<QDateTime>& from,
                                                    const std::optional<QDateTime>& to) override {
    // Recorded before the failure check, so a failed read counts too.
    reads.push_back({studentId, individual, group, from, to});
    if (failure) return failed<std::vector<Session>>(DatabaseFailure(*failure));
    return lessons;
  }
  Result<std::vector<Session>> getScheduledGroupSessionsWithoutAttendance(const QString&, const QDateTime&,
                                                                          const QDateTime&) override {
    return std::vector<Session>{};
  }
  // The writes report success and store nothing; a read after one still returns `lessons` as the
  // test left it.
  Result<Unit> addSession(const Session&) override { return Unit{}; }
  Result<Unit> updateSession(const Session&) override { return Unit{}; }
  Result<Unit> updateSessionStatus(const QString&, const QString&, const std::optional<int>&,
                                   const std::optional<QString>&, const std::optional<bool>&) override {
    return Unit{};
  }
  Result<std::vector<Session>> getUnrecordedPastSessions() override { return std::vector<Session>{}; }
  ResultStream<std::vector<Session>> watchUnrecordedSessions() override { return {}; }

  std::vector<Session> lessons;
  // Stays in force for each later read until the test resets it.
  std::optional<QString> failure;
  std::vector<StudentLessonRead> reads;
};

/// A page's sessions state holder over `repository`.
inline std::unique_ptr<SessionsBloc> studentLessonsBloc(StudentLessonsRepository& repository) {
  // The use cases work on the caller's repository object, so it has to outlive the bloc.
  SessionsBloc::Dependencies deps;
  deps.getStudentSessions = std::make_shared<GetStudentSessions>(repository);
  deps.getSessionsByDate = std::make_shared<GetSessionsByDate>(repository);
  deps.addSession = std::make_shared<AddSession>(repository);
  deps.updateSessionStatus = std::make_shared<UpdateSessionStatus>(repository);
  deps.updateSession = std::make_shared<UpdateSessionUseCase>(repository);
  return std::make_unique<SessionsBloc>(std::move(deps));
}

// The group id decides the kind: without one the lesson belongs to student s1, with one it has a
// group and no student. It falls today, so it is in the current month whenever the test runs.
inline Session detailLesson(const QString& id, std::optional<QString> groupId = std::nullopt) {
  Session s;
  s.id = id;
  // Tests groupId before the next line moves it away; swapping the two lines would break the
  // choice.
  s.studentId = groupId ? std::nullopt : std::optional<QString>(QStringLiteral("s1"));
  s.groupId = std::move(groupId);
  // 17 * 3600 is 61200 seconds after the day's start, which is 17:00 on a day without a clock
  // change.
  s.scheduledAt = QDate::currentDate().startOfDay().addSecs(17 * 3600);
  s.durationMinutes = 60;
  s.currency = QStringLiteral("EGP");
  return s;
}

/// A tab content that counts its builds and updates; tall enough to scroll.
struct CountingTab {
  int builds = 0;
  int updates = 0;
  // Both lambdas capture this object, so it must stay in place while a page uses the tab. Pages
  // built from the same object add to the same counts.
  StudentDetailBody::TabContent content(const QString& name, int height = 2400, bool scrolls = true) {
    StudentDetailBody::TabContent tab;
    tab.scrolls = scrolls;
    tab.build = [this, name, height](StudentDetailBody&, QWidget* parent) -> QWidget* {
      ++builds;
      auto* w = new QLabel(name, parent);
      w->setObjectName(name);
      w->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
      // At 2400 in a window 900 high the content overflows, which lets a test set a scroll offset
      // such as 300.
      w->setMinimumHeight(height);
      return w;
    };
    tab.update = [this](QWidget*, const StudentDetailData&) {
      ++updates;
      return true;
    };
    return tab;
  }
};

/// One recorded push: where, with what, and how to answer it.
struct DetailPush {
  QString to;
  std::any extra;
  // Kept so that a test can call it later, as if the pushed page had closed with a result.
  std::function<void(const std::any&)> onResult;
};

class StudentDetailFixture : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    StudentGroup physics = sampleGroup(QStringLiteral("g1"), QStringLiteral("Physics 3"));
    StudentGroup chemistry = sampleGroup(QStringLiteral("g2"), QStringLiteral("Chemistry 2"));
    groupsEnv.repository->groups = {physics, chemistry};
    groups = std::make_shared<GroupsCubit>(groupsEnv.dependencies());
    Student member = listStudent(QStringLiteral("s1"), QStringLiteral("Mariam Adel"), QStringLiteral("Grade 3"));
    member.groupIds = {QStringLiteral("g1")};
    member.code = QStringLiteral("100234");
    Student single = listStudent(QStringLiteral("s2"), QStringLiteral("Omar Nabil"));
    single.enrollmentType = QStringLiteral("individual");
    single.paymentType = QStringLiteral("specific_sessions");
    Student bare = listStudent(QStringLiteral("s3"), QStringLiteral("Hany Fouad"));
    bare.phone.reset();
    bare.code.reset();
    bare.parentName.reset();
    bare.parentPhone.reset();
    bare.paymentType = QStringLiteral("per_session");
    // The order matters to tests: roster[0] is the group member s1, which they rename in place.
    roster = {member, single, bare};
    StudentsCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<StudentsListUseCase<std::vector<Student>, NoParams>>(
        [this](const NoParams&) -> Result<std::vector<Student>> {
          // Counted before the failure check, so a failed load raises the count as well.
          ++studentLoads;
          if (studentsFailure) return failed<std::vector<Student>>(DatabaseFailure(*studentsFailure));
          return roster;
        });
    // Succeeds without touching the roster. A test that wants an edit to show must change the
    // roster itself.
    deps.updateStudent = std::make_shared<StudentsListUseCase<Unit, StudentParams>>(
        [](const StudentParams&) -> Result<Unit> { return Unit{}; });
    // An id that is not in the roster is still recorded and still succeeds; it just removes
    // nothing.
    deps.deleteStudent = std::make_shared<StudentsListUseCase<Unit, QString>>([this](const QString& id) -> Result<Unit> {
      deleted << id;
      std::erase_if(roster, [&id](const Student& s) { return s.id == id; });
      return Unit{};
    });
    deps.finance = std::make_shared<FinanceReadsStub>();
    students = std::make_shared<StudentsCubit>(std::move(deps));
  }
  void TearDown() override {
    // The pages in the window hold the cubits, so they go first, while the cubits are still open.
    delete window;
    window = nullptr;
    processEvents();
    // processEvents() alone does not deliver deleteLater() requests made outside an event loop, so
    // they are sent by hand before the cubits close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    groups->close();
    students->close();
    UiKitTest::TearDown();
  }

  /// The page's dependencies over the fixture, every tab a counting one.
  StudentDetailScreen::Dependencies pageDependencies() {
    StudentDetailScreen::Dependencies deps;
    deps.students = students;
    deps.groups = groups;
    // Each call makes a new bloc over the same `lessons` repository, so the reads of several pages
    // in one test add up in one list.
    deps.makeSessions = [this] { return studentLessonsBloc(lessons); };
    deps.push = [this](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
      pushes.push_back({to, std::move(extra), std::move(onResult)});
    };
    deps.back = [this] { ++backs; };
    deps.workspaceContext = [] { return std::optional<WorkspaceContext>(); };
    // One index ties together the tab, its key and its counter, so tabs[3] counts for the finance
    // tab. The report is built with scrolls set to false and sits in its tab without a scroll
    // page.
    for (std::size_t i = 0; i < deps.tabs.size(); ++i) {
      deps.tabs[i] = tabs[i].content(studentDetailTabKey(kStudentDetailPrimaryTabs[i]) + QStringLiteral("-content"),
                                     2400, i != std::size_t(StudentDetailPrimaryTab::report));
    }
    return deps;
  }

  // Events run before the return, so the test gets a page that has already had its first load. It
  // may delete the page itself; otherwise the page goes with the window.
  StudentDetailScreen* open(const QString& id, StudentDetailScreen::Dependencies deps) {
    auto* screen = place(new StudentDetailScreen(id, std::move(deps)));
    window->resize(900, 900);
    processEvents();
    return screen;
  }
  StudentDetailScreen* open(const QString& id) { return open(id, pageDependencies()); }

  GroupsCubitHarness groupsEnv;
  std::shared_ptr<GroupsCubit> groups;
  std::shared_ptr<StudentsCubit> students;
  std::vector<Student> roster;
  // The text of the failure that loads return while it is set; reset it to let the next load
  // succeed.
  std::optional<QString> studentsFailure;
  QStringList deleted;
  int studentLoads = 0;
  StudentLessonsRepository lessons;
  std::array<CountingTab, 5> tabs;
  std::vector<DetailPush> pushes;
  int backs = 0;
};

// "group" with english false and dark true gives student_detail_group_ar_dark.png.
inline QString studentDetailShot(const QString& what, bool english, bool dark) {
  return screenshotPath(QStringLiteral("student_detail_%1_%2_%3.png")
                            .arg(what, english ? QStringLiteral("en") : QStringLiteral("ar"),
                                 dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

}  // namespace quorvi::testing
