#pragma once

#include "core/usecases/usecase.h"
#include "features/students/domain/students_repository.h"

#include <QString>

namespace quorvi {

/// Deletes the student with the given id; forwards to the repository.
class DeleteStudent final : public UseCase<Unit, QString> {
public:
  explicit DeleteStudent(StudentsRepository& repository) : repository_(repository) {}
  Result<Unit> call(const QString& studentId) override { return repository_.deleteStudent(studentId); }

private:
  StudentsRepository& repository_;
};

}  // namespace quorvi
