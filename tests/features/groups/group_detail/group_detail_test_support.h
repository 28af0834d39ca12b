/*
 * Gives group page tests a sample group, a small roster and two cubits built over fakes. SetUp
 * wires the cubits, and a page that takes recorder() as its way to open another page leaves each
 * call in pushes, along with the callback that answers it. The roster is read when the students
 * load, so a test can replace it before that. TearDown destroys the window first and closes the
 * cubits after it.
 */
#pragma once

// The group page's pieces over the scope's state holders with recording
// fakes, in a themed offscreen window; every push and notice is recorded.
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "../../students/students_list/students_list_test_support.h"
#include "finance_reads_stub.h"
#include "groups_cubit_test_support.h"
#include "test_support.h"

#include <any>
#include <memory>
#include <vector>

namespace quorvi::testing {

inline StudentGroup detailGroup(const QString& paymentType = QStringLiteral("monthly"),
                                std::optional<QString> link = std::nullopt) {
  StudentGroup g = sampleGroup(QStringLiteral("g1"), QStringLiteral("Physics 3"));
  g.grade = QStringLiteral("Grade 3");
  g.paymentType = paymentType;
  g.sessionPrice = 250;
  g.currency = QStringLiteral("EGP");
  g.studentCount = 2;
  // The cycle length goes with the payment type: "specific_sessions" gives 8, while the default
  // "monthly" leaves it unset.
  g.sessionsPerBillingCycle = paymentType == u"specific_sessions" ? std::optional<qint64>(8) : std::nullopt;
  g.whatsappGroupLink = std::move(link);
  g.color = QStringLiteral("ff1e88e5");
  return g;
}

/// One recorded push: where, with what, and how to answer it.
struct RecordedPush {
  QString to;
  std::any extra;
  // Kept so that a test can answer the push later with a result of its choice. It is empty if the
  // caller passed no callback, and calling an empty std::function throws.
  std::function<void(const std::any&)> onResult;
};

class GroupDetailFixture : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    groupsEnv.repository->groups = {detailGroup()};
    groups = std::make_shared<GroupsCubit>(groupsEnv.dependencies());
    Student a = listStudent(QStringLiteral("s1"), QStringLiteral("Mariam Adel"));
    a.groupIds = {QStringLiteral("g1")};
    Student b = listStudent(QStringLiteral("s2"), QStringLiteral("Omar Nabil"));
    b.groupIds = {QStringLiteral("g1"), QStringLiteral("g2")};
    Student other = listStudent(QStringLiteral("s3"), QStringLiteral("Hany Fouad"));
    other.groupIds = {QStringLiteral("g2")};
    // Two of the three belong to g1, which matches studentCount in detailGroup(). Omar is in both
    // groups and Hany in g2 alone, so a missing group filter shows up as a third student.
    roster = {a, b, other};
    StudentsCubit::Dependencies deps;
    // Returns the roster as it stands at the time of the call and counts the loads, so a test can
    // tell a reload from a reused state.
    deps.getAllStudents = std::make_shared<StudentsListUseCase<std::vector<Student>, NoParams>>(
        [this](const NoParams&) -> Result<std::vector<Student>> {
          ++studentLoads;
          return roster;
        });
    deps.updateStudent =
        std::make_shared<StudentsListUseCase<Unit, StudentParams>>([](const StudentParams&) -> Result<Unit> { return Unit{}; });
    deps.deleteStudent =
        std::make_shared<StudentsListUseCase<Unit, QString>>([](const QString&) -> Result<Unit> { return Unit{}; });
    deps.finance = std::make_shared<FinanceReadsStub>();
    students = std::make_shared<StudentsCubit>(std::move(deps));
    // The listener captures this fixture, so TearDown cancels it before the fixture goes away.
    studentsSub = students->listen([this](const StudentsState& s) {
      if (std::holds_alternative<StudentsLoading>(s)) ++studentsLoadingStates;
    });
  }
  void TearDown() override {
    delete window;
    window = nullptr;
    processEvents();
    // processEvents() outside a running event loop leaves deleteLater() objects pending, so they
    // are flushed here, while the cubits they may use are still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    studentsSub.cancel();
    groups->close();
    students->close();
    UiKitTest::TearDown();
  }

  // The returned function writes into this fixture and must not be called after it is gone.
  [[nodiscard]] std::function<void(const QString&, std::any, std::function<void(const std::any&)>)> recorder() {
    return [this](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
      pushes.push_back({to, std::move(extra), std::move(onResult)});
    };
  }
  [[nodiscard]] AppSnackBarNotice* notice() const { return AppSnackBarHost::of(window).current(); }
  [[nodiscard]] QStringList pushedPaths() const {
    QStringList out;
    for (const RecordedPush& p : pushes) out << p.to;
    return out;
  }

  GroupsCubitHarness groupsEnv;
  std::shared_ptr<GroupsCubit> groups;
  std::shared_ptr<StudentsCubit> students;
  std::vector<Student> roster;
  Subscription studentsSub;
  int studentLoads = 0;
  int studentsLoadingStates = 0;
  std::vector<RecordedPush> pushes;
};

// For example, ("roster", true, false) names group_detail_roster_en_light.png.
inline QString groupDetailShot(const QString& what, bool english, bool dark) {
  return screenshotPath(QStringLiteral("group_detail_%1_%2_%3.png")
                            .arg(what, english ? QStringLiteral("en") : QStringLiteral("ar"),
                                 dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

}  // namespace quorvi::testing
