#pragma once

// Offered for reuse by other features.

#include <QString>

namespace quorvi {

struct Student;

/// The route of the student's own page: the private page for a student with
/// private lessons, else the plain student page.
[[nodiscard]] QString studentDestination(const Student& student);

}  // namespace quorvi
