#pragma once

#include "features/students/domain/student.h"

namespace quorvi {

/// The parameter of the add and update use cases.
struct StudentParams {
  Student student;
  friend bool operator==(const StudentParams&, const StudentParams&) = default;
};

/// The outcome of a bulk add.
struct BulkStudentAddResult {
  /// Students inserted.
  int added = 0;
  /// Students not attempted; the repository attempts every student, so it
  /// gives 0 and a caller that drops rows first adds their number itself.
  int skipped = 0;
  /// Students whose insert failed.
  int failed = 0;
  friend bool operator==(const BulkStudentAddResult&, const BulkStudentAddResult&) = default;
};

}  // namespace quorvi
