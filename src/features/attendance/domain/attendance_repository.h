#pragma once

#include "core/error/result.h"
#include "features/attendance/domain/attendance_record.h"
#include "features/attendance/domain/attendance_scan_resolution.h"
#include "features/students/domain/student.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The data door of quick attendance and the attendance log. Every
/// operation answers a result; no exception leaves it.
class AttendanceRepository {
public:
  virtual ~AttendanceRepository() = default;

  /// Group attendance rows and private lessons marked today, newest first.
  [[nodiscard]] virtual Result<std::vector<AttendanceRecord>> getTodayAttendanceLog() = 0;
  /// The same over all time.
  [[nodiscard]] virtual Result<std::vector<AttendanceRecord>> getAllAttendanceLog() = 0;
  /// Every usable lesson of the student with what is recorded, earliest first.
  [[nodiscard]] virtual Result<std::vector<AttendanceScanSession>> getStudentScanSessions(const Student& student) = 0;
  /// Live students whose phone or parent's phone contains the text (taken
  /// literally: `%`, `_` and `\` match only themselves).
  [[nodiscard]] virtual Result<std::vector<Student>> searchStudentByPhone(const QString& text) = 0;
  /// Live students whose name contains the text, taken literally.
  [[nodiscard]] virtual Result<std::vector<Student>> searchStudentByName(const QString& text) = 0;
  /// The live student whose code or id is the text; none when nobody has it.
  /// A code held by two students is refused ("More than one student has
  /// this code.").
  [[nodiscard]] virtual Result<std::optional<Student>> getStudentByBarcode(const QString& text) = 0;
  /// Marks the student in the lesson (or, without a lesson id, in the
  /// latest started lesson of the group or of the student).
  [[nodiscard]] virtual Result<Unit> recordAttendance(const Student& student, const std::optional<QString>& sessionId,
                                                      const std::optional<QString>& groupId,
                                                      const QString& status) = 0;
};

}  // namespace quorvi
