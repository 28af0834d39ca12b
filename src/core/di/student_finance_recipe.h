#pragma once

#include <memory>

namespace quorvi {

class StudentFinanceCubit;

/// A new student finance state holder over the account scope's finance
/// read, cycle history, dues materializer and change feed.
[[nodiscard]] std::unique_ptr<StudentFinanceCubit> makeStudentFinanceCubit();

}  // namespace quorvi
