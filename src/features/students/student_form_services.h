#pragma once

// Offered for reuse by other features.

#include <memory>

namespace quorvi {

class StudentScheduleSetupCubit;

/// A new schedule set-up state holder in its initial state over the account
/// scope's set-up repository. The caller owns it and closes it.
[[nodiscard]] std::unique_ptr<StudentScheduleSetupCubit> createStudentScheduleSetupCubit();

}  // namespace quorvi
