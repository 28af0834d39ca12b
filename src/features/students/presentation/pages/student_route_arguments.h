#pragma once

#include "core/router/route_state.h"
#include "features/students/domain/student.h"

#include <QString>

#include <optional>

namespace quorvi {

/// `/students/add`: the student to edit (the extra; none for a new one) and
/// the group to preselect (query `groupId`).
struct StudentFormArguments {
  std::optional<Student> student;
  std::optional<QString> groupId;
};
[[nodiscard]] StudentFormArguments studentFormArguments(const RouteState& state);

/// Whether a navigation's extra hands over a student (the add form then
/// edits it).
[[nodiscard]] bool extraIsStudent(const std::any& extra);

}  // namespace quorvi
