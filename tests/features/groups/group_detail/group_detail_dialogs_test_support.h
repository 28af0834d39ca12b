/*
 * Gives dialog tests a ready scene: three groups in a fake repository, one student, and state
 * holders wired to use cases that run on the fixture's own fields. A test changes those fields to
 * steer the next load or save, then reads the recorded calls. Setup loads the students but not the
 * groups. Teardown removes the window before it closes the holders.
 */
#pragma once

// The scope's groups and students state holders over recording fakes, a
// themed offscreen window, and the notice the window shows.
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "groups_cubit_test_support.h"
#include "../../students/students_list/students_list_test_support.h"
#include "finance_reads_stub.h"

#include <memory>
#include <optional>
#include <vector>

namespace quorvi::testing {

// Starts from the sample group and replaces only the payment type and currency, the fields set
// here for the dialogs.
inline StudentGroup dialogGroup(const QString& id, const QString& name, const QString& paymentType,
                                const QString& currency = QStringLiteral("EGP")) {
  StudentGroup g = sampleGroup(id, name);
  g.paymentType = paymentType;
  g.currency = currency;
  return g;
}

class GroupDetailDialogTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    // Two monthly groups and one paid per session, so that both kinds of payment are at hand.
    groupsEnv.repository->groups = {dialogGroup(QStringLiteral("g1"), QStringLiteral("Physics A"), QStringLiteral("monthly")),
                                     dialogGroup(QStringLiteral("g2"), QStringLiteral("Physics B"), QStringLiteral("monthly")),
                                     dialogGroup(QStringLiteral("g3"), QStringLiteral("Revision"), QStringLiteral("per_session"))};
    groups = std::make_shared<GroupsCubit>(groupsEnv.dependencies());

    student = listStudent(QStringLiteral("s1"), QStringLiteral("Mariam Adel"));
    // "g2x" equals none of the three group ids although it begins with "g2", so the student is in
    // g1 alone and ids must be compared whole.
    student.groupIds = {QStringLiteral("g1"), QStringLiteral("g2x")};
    student.groupEnrollments.insert(QStringLiteral("g1"), GroupEnrollment{.groupId = QStringLiteral("g1"),
                                                              .enrollmentDate = QDateTime(QDate(2026, 2, 10), QTime(0, 0))});
    StudentsCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<StudentsListUseCase<std::vector<Student>, NoParams>>(
        [this](const NoParams&) -> Result<std::vector<Student>> {
          ++studentLoads;
          // Reads the field at the time of the load, so a test can change the student and load
          // again.
          return std::vector<Student>{student};
        });
    deps.updateStudent = std::make_shared<StudentsListUseCase<Unit, StudentParams>>(
        [this](const StudentParams& p) -> Result<Unit> {
          // Recorded before the failure is looked at, so a rejected save is in the list too. The
          // student field is not updated by a save.
          saved.push_back(p.student);
          if (saveFailure) return failed<Unit>(*saveFailure);
          return Unit{};
        });
    deps.deleteStudent =
        std::make_shared<StudentsListUseCase<Unit, QString>>([](const QString&) -> Result<Unit> { return Unit{}; });
    deps.finance = std::make_shared<FinanceReadsStub>();
    students = std::make_shared<StudentsCubit>(std::move(deps));
    students->loadStudents();
  }
  void TearDown() override {
    // Dialogs still open go with the window first; the holders stay open
    // until then, as the scope's do.
    delete window;
    // Cleared so that the base teardown doesn't meet a deleted window.
    window = nullptr;
    testing::processEvents();
    groups->close();
    students->close();
    UiKitTest::TearDown();
  }

  [[nodiscard]] AppSnackBarNotice* notice() const { return AppSnackBarHost::of(window).current(); }
  // Null both when no overlay is open and when the topmost one holds another type of dialog.
  template <class D>
  [[nodiscard]] D* shownDialog() const {
    auto* overlay = AppDialogOverlay::topmost(window);
    return overlay == nullptr ? nullptr : qobject_cast<D*>(overlay->content());
  }

  GroupsCubitHarness groupsEnv;
  std::shared_ptr<GroupsCubit> groups;
  std::shared_ptr<StudentsCubit> students;
  Student student;
  std::vector<Student> saved;
  // While set, each student update fails with it; empty means that updates succeed.
  std::optional<Failure> saveFailure;
  int studentLoads = 0;
};

}  // namespace quorvi::testing
