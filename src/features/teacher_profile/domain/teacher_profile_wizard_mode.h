#pragma once

namespace quorvi {

/// Where the teacher profile wizard runs: the first-run set-up (writes the
/// default session values and marks the profile as set up) or editing from
/// the settings.
enum class TeacherProfileWizardMode { setup, edit };

}  // namespace quorvi
