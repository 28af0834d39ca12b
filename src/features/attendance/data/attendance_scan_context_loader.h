#pragma once

#include "features/attendance/domain/attendance_scan_resolution.h"
#include "features/students/domain/student.h"

#include <vector>

namespace quorvi {

class DatabaseConnection;

/// Every lesson of a student, past and future, with what is recorded for
/// the student in it, in a fixed number of queries. Throws on database
/// errors.
class AttendanceScanContextLoader {
public:
  explicit AttendanceScanContextLoader(DatabaseConnection& db) : db_(db) {}
  virtual ~AttendanceScanContextLoader() = default;

  /// Earliest first.
  [[nodiscard]] virtual std::vector<AttendanceScanSession> load(const Student& student);

private:
  DatabaseConnection& db_;
};

}  // namespace quorvi
