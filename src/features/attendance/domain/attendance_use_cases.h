#pragma once

// The use cases of quick attendance, each over AttendanceRepository (or the
// homework writer).
#include "features/attendance/domain/attendance_repository.h"
#include "features/attendance/domain/attendance_scan_resolution.h"
#include "features/attendance/domain/homework_status.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class SessionHomeworkWriter;

/// The student whose code or id is the scanned text.
class ScanBarcodeUseCase {
public:
  explicit ScanBarcodeUseCase(AttendanceRepository& repository) : repository_(repository) {}
  [[nodiscard]] Result<std::optional<Student>> call(const QString& text) {
    return repository_.getStudentByBarcode(text);
  }

private:
  AttendanceRepository& repository_;
};

class SearchStudentByNameUseCase {
public:
  explicit SearchStudentByNameUseCase(AttendanceRepository& repository) : repository_(repository) {}
  [[nodiscard]] Result<std::vector<Student>> call(const QString& text) { return repository_.searchStudentByName(text); }

private:
  AttendanceRepository& repository_;
};

class SearchStudentByPhoneUseCase {
public:
  explicit SearchStudentByPhoneUseCase(AttendanceRepository& repository) : repository_(repository) {}
  [[nodiscard]] Result<std::vector<Student>> call(const QString& text) {
    return repository_.searchStudentByPhone(text);
  }

private:
  AttendanceRepository& repository_;
};

struct RecordAttendanceParams {
  Student student;
  std::optional<QString> sessionId;
  std::optional<QString> groupId;
  /// One of "attended", "late", "absent", "excused".
  QString status;
};

class RecordAttendanceUseCase {
public:
  explicit RecordAttendanceUseCase(AttendanceRepository& repository) : repository_(repository) {}
  [[nodiscard]] Result<Unit> call(const RecordAttendanceParams& params) {
    return repository_.recordAttendance(params.student, params.sessionId, params.groupId, params.status);
  }

private:
  AttendanceRepository& repository_;
};

/// Classifies the moment of a scan against the student's lessons of today.
class ResolveAttendanceScanUseCase {
public:
  explicit ResolveAttendanceScanUseCase(
      AttendanceRepository& repository, std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); })
      : repository_(repository), clock_(std::move(clock)) {}

  /// A student who is not "active" is disabled without reading anything;
  /// otherwise the lessons are loaded and then the clock read once.
  [[nodiscard]] Result<AttendanceScanResolution> call(const Student& student);

  /// The pure classification of `sessions` at `now` (local time).
  [[nodiscard]] static AttendanceScanResolution resolve(const Student& student,
                                                        const std::vector<AttendanceScanSession>& sessions,
                                                        const QDateTime& now);

private:
  AttendanceRepository& repository_;
  std::function<QDateTime()> clock_;
};

/// Saves a lesson's homework status for one student.
class RecordSessionHomeworkUseCase {
public:
  explicit RecordSessionHomeworkUseCase(SessionHomeworkWriter& writer) : writer_(writer) {}
  /// Any error becomes DatabaseFailure "Failed to save homework status: ...".
  [[nodiscard]] Result<Unit> call(const QString& sessionId, const QString& studentId, HomeworkStatus status);

private:
  SessionHomeworkWriter& writer_;
};

}  // namespace quorvi
