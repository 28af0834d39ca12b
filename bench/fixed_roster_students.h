#pragma once

// The students state holder of a screen benchmark: it answers with a fixed
// roster and accepts every write.
#include "function_use_case.h"

#include "features/students/presentation/bloc/students_cubit.h"

#include <memory>
#include <vector>

namespace quorvi::bench {

inline std::shared_ptr<StudentsCubit> fixedRosterStudentsCubit(std::vector<Student> roster) {
  StudentsCubit::Dependencies deps;
  deps.getAllStudents = std::make_shared<FunctionUseCase<std::vector<Student>, NoParams>>(
      [roster = std::move(roster)](const NoParams&) -> Result<std::vector<Student>> { return roster; });
  deps.updateStudent =
      std::make_shared<FunctionUseCase<Unit, StudentParams>>([](const StudentParams&) -> Result<Unit> { return Unit{}; });
  deps.deleteStudent = std::make_shared<FunctionUseCase<Unit, QString>>([](const QString&) -> Result<Unit> { return Unit{}; });
  return std::make_shared<StudentsCubit>(std::move(deps));
}

}  // namespace quorvi::bench
