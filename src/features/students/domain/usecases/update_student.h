/*
 * Unwraps the student from its parameters for the repository's update and returns that result
 * unchanged.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/domain/students_repository.h"

namespace quorvi {

/// Stores a changed student; forwards to the repository.
class UpdateStudent final : public UseCase<Unit, StudentParams> {
public:
  explicit UpdateStudent(StudentsRepository& repository) : repository_(repository) {}
  Result<Unit> call(const StudentParams& params) override { return repository_.updateStudent(params.student); }

private:
  // Held by reference, so the repository must outlive this object.
  StudentsRepository& repository_;
};

}  // namespace quorvi
