/*
 * Builds the path from the student's id, put through routeSegment, and appends "/private" when
 * hasPrivateEnrollment holds for the student.
 */
#include "features/students/presentation/navigation/student_destination.h"

#include "features/students/domain/student.h"
#include "core/router/route_segment.h"

namespace quorvi {

QString studentDestination(const Student& student) {
  const QString base = QStringLiteral("/students/") + routeSegment(student.id);
  return hasPrivateEnrollment(student) ? base + QStringLiteral("/private") : base;
}

}  // namespace quorvi
