/*
 * Unpacks a navigation's extra and query for the student form; an extra of another type leaves the
 * student empty, meaning a new one.
 */
#include "features/students/presentation/pages/student_route_arguments.h"

namespace quorvi {

StudentFormArguments studentFormArguments(const RouteState& state) {
  StudentFormArguments args;
  if (const Student* student = state.extraAs<Student>()) args.student = *student;
  args.groupId = state.queryParameter(QStringLiteral("groupId"));
  return args;
}

bool extraIsStudent(const std::any& extra) { return extra.type() == typeid(Student); }

}  // namespace quorvi
