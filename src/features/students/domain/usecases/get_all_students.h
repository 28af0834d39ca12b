#pragma once

#include "core/usecases/usecase.h"
#include "features/students/domain/students_repository.h"

#include <vector>

namespace quorvi {

/// Every student that is not deleted; forwards to the repository.
class GetAllStudents final : public UseCase<std::vector<Student>, NoParams> {
public:
  explicit GetAllStudents(StudentsRepository& repository) : repository_(repository) {}
  Result<std::vector<Student>> call(const NoParams&) override { return repository_.getAllStudents(); }

private:
  StudentsRepository& repository_;
};

}  // namespace quorvi
