/*
 * Stands in for the attendance data source in the log tests. The test sets the two public results,
 * the log getters hand back copies of them, and a change made between two loads therefore shows up
 * in the next one. logRecord builds the rows to put in them.
 */
#pragma once

#include "core/error/failures.h"
#include "features/attendance/domain/attendance_repository.h"

#include <optional>
#include <vector>

namespace quorvi::testing {

/// An attendance repository answering fixed logs (or failures); the scan
/// operations are not used by the log.
class FixedAttendanceLogRepository final : public AttendanceRepository {
public:
  Result<std::vector<AttendanceRecord>> today = std::vector<AttendanceRecord>{};
  Result<std::vector<AttendanceRecord>> all = std::vector<AttendanceRecord>{};
  // Shared by both log getters, so a load that reads the two lists adds 2.
  int reads = 0;

  Result<std::vector<AttendanceRecord>> getTodayAttendanceLog() override {
    ++reads;
    return today;
  }
  Result<std::vector<AttendanceRecord>> getAllAttendanceLog() override {
    ++reads;
    return all;
  }
  Result<std::vector<AttendanceScanSession>> getStudentScanSessions(const Student&) override {
    return std::vector<AttendanceScanSession>{};
  }
  Result<std::vector<Student>> searchStudentByPhone(const QString&) override { return std::vector<Student>{}; }
  Result<std::vector<Student>> searchStudentByName(const QString&) override { return std::vector<Student>{}; }
  Result<std::optional<Student>> getStudentByBarcode(const QString&) override { return std::optional<Student>{}; }
  Result<Unit> recordAttendance(const Student&, const std::optional<QString>&, const std::optional<QString>&,
                                const QString&) override {
    return Unit{};
  }
};

// Student and lesson ids derive from the record id, so rows with different ids count as different
// students until the caller overwrites studentId.
inline AttendanceRecord logRecord(const QString& id, const QDateTime& at, const QString& status,
                                  std::optional<QString> name, std::optional<QString> group = std::nullopt,
                                  std::optional<QString> notes = std::nullopt) {
  AttendanceRecord r;
  r.id = id;
  r.studentId = "s-" + id;
  r.sessionId = "l-" + id;
  // Has to read group before the next line moves it away: "Math" gives "g-Math", and no group
  // gives an empty id with no name.
  r.groupId = group ? "g-" + *group : QString();
  r.groupName = std::move(group);
  r.status = status;
  r.recordedAt = at;
  r.studentName = std::move(name);
  r.notes = std::move(notes);
  return r;
}

}  // namespace quorvi::testing
