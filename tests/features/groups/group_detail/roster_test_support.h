/*
 * Gives roster tests real groups and students cubits whose data sources are fakes. The students
 * fake reads roster, loadFailure and duringLoad from the fixture at each load, so a test sets them
 * before it triggers one. Updates and deletes report success without touching roster.
 */
#pragma once

// The scope's students and groups state holders over fakes whose roster a
// test sets, in a themed offscreen window.
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "../../students/students_list/students_list_test_support.h"
#include "finance_reads_stub.h"
#include "groups_cubit_test_support.h"
#include "test_support.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi::testing {

inline Student rosterStudent(const QString& id, const QString& name, QStringList groupIds) {
  Student s = listStudent(id, name);
  s.groupIds = std::move(groupIds);
  return s;
}

class RosterTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    groupsEnv.repository->groups = {sampleGroup(QStringLiteral("g1"), QStringLiteral("فيزياء تالتة ثانوي"))};
    groups = std::make_shared<GroupsCubit>(groupsEnv.dependencies());
    makeStudents();
  }
  /// A fresh students holder in its initial state; the last one is closed.
  void makeStudents() {
    // Whoever took the old holder keeps a closed one, so widgets have to be built after this call.
    if (students) students->close();
    StudentsCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<StudentsListUseCase<std::vector<Student>, NoParams>>(
        [this](const NoParams&) -> Result<std::vector<Student>> {
          // Runs before the outcome is chosen, so the hook can still change roster or loadFailure
          // for this very load.
          if (duringLoad) duringLoad();
          // A set failure wins over the roster and stays in force until the test resets it.
          if (loadFailure) return failed<std::vector<Student>>(*loadFailure);
          return roster;
        });
    deps.updateStudent =
        std::make_shared<StudentsListUseCase<Unit, StudentParams>>([](const StudentParams&) -> Result<Unit> {
          return Unit{};
        });
    deps.deleteStudent =
        std::make_shared<StudentsListUseCase<Unit, QString>>([](const QString&) -> Result<Unit> { return Unit{}; });
    deps.finance = std::make_shared<FinanceReadsStub>();
    students = std::make_shared<StudentsCubit>(std::move(deps));
  }
  void TearDown() override {
    // The window goes first because its widgets may still use the holders. Pending events are then
    // handled before the holders are closed.
    delete window;
    window = nullptr;
    processEvents();
    groups->close();
    students->close();
    UiKitTest::TearDown();
  }

  // Refers into the repository's list, so it needs a first group and is not to be kept once that
  // list is replaced.
  [[nodiscard]] const StudentGroup& group() const { return groupsEnv.repository->groups[0]; }

  GroupsCubitHarness groupsEnv;
  std::shared_ptr<GroupsCubit> groups;
  std::shared_ptr<StudentsCubit> students;
  std::vector<Student> roster;
  std::optional<Failure> loadFailure;
  std::function<void()> duringLoad;
};

}  // namespace quorvi::testing
