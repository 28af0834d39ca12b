#include "features/students/presentation/navigation/student_destination.h"

#include "features/students/domain/student.h"

namespace quorvi {

QString studentDestination(const Student& student) {
  const QString base = QStringLiteral("/students/") + student.id;
  return hasPrivateEnrollment(student) ? base + QStringLiteral("/private") : base;
}

}  // namespace quorvi
