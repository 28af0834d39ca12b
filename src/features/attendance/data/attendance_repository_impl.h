#pragma once

#include "features/attendance/domain/attendance_repository.h"

namespace quorvi {

class AttendanceScanContextLoader;
class AttendanceSessionRecorder;
class DatabaseConnection;

/// Student lookups over `students`, the attendance log over group
/// attendance rows and private lessons, the scan context and the recorder.
class AttendanceRepositoryImpl final : public AttendanceRepository {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    AttendanceScanContextLoader* loader = nullptr;
    AttendanceSessionRecorder* recorder = nullptr;
  };

  explicit AttendanceRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<std::vector<AttendanceRecord>> getTodayAttendanceLog() override;
  [[nodiscard]] Result<std::vector<AttendanceRecord>> getAllAttendanceLog() override;
  /// The newest `limit` records of the full log (fewer when lessons before
  /// their group's start fall among them), newest first: a first view that
  /// reads as much as a screen shows, whatever the account's size.
  [[nodiscard]] Result<std::vector<AttendanceRecord>> getLatestAttendanceLog(int limit);
  [[nodiscard]] Result<std::vector<AttendanceScanSession>> getStudentScanSessions(const Student& student) override;
  [[nodiscard]] Result<std::vector<Student>> searchStudentByPhone(const QString& text) override;
  [[nodiscard]] Result<std::vector<Student>> searchStudentByName(const QString& text) override;
  [[nodiscard]] Result<std::optional<Student>> getStudentByBarcode(const QString& text) override;
  [[nodiscard]] Result<Unit> recordAttendance(const Student& student, const std::optional<QString>& sessionId,
                                              const std::optional<QString>& groupId, const QString& status) override;

private:
  enum class LogSpan { today, all, latest };
  [[nodiscard]] std::vector<AttendanceRecord> mergeLog(LogSpan span, int limit = -1);

  Dependencies deps_;
};

}  // namespace quorvi
