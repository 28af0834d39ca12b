#pragma once

#include "features/attendance/domain/attendance_scan_resolution.h"
#include "features/attendance/domain/homework_status.h"
#include "features/finance/domain/entities/student_finance_indicator.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace quorvi {

/// A student marked present from this screen, newest first in the list.
struct AttendanceRecentScan {
  Student student;
  QDateTime scannedAt;
  friend bool operator==(const AttendanceRecentScan&, const AttendanceRecentScan&) = default;
};

using AttendanceRecentScans = std::vector<AttendanceRecentScan>;

/// Waiting for a code or a student; the initial state.
struct AttendanceScanReady {
  AttendanceRecentScans recentScans;
  friend bool operator==(const AttendanceScanReady&, const AttendanceScanReady&) = default;
};

/// A code is being looked up or a student resolved.
struct AttendanceScanSearching {
  AttendanceRecentScans recentScans;
  friend bool operator==(const AttendanceScanSearching&, const AttendanceScanSearching&) = default;
};

struct AttendanceScanStudentNotFound {
  QString code;
  AttendanceRecentScans recentScans;
  friend bool operator==(const AttendanceScanStudentNotFound&, const AttendanceScanStudentNotFound&) = default;
};

/// The student and lessons are known; the user picks or confirms a lesson.
struct AttendanceScanResolved {
  AttendanceScanResolution resolution;
  std::optional<AttendanceScanSession> selectedSession;
  std::optional<StudentFinanceIndicator> financeIndicator;
  std::optional<HomeworkStatus> homeworkStatus;
  AttendanceRecentScans recentScans;

  /// The selected lesson, else the primary one.
  [[nodiscard]] const std::optional<AttendanceScanSession>& currentSession() const {
    return selectedSession ? selectedSession : resolution.primary;
  }
  friend bool operator==(const AttendanceScanResolved&, const AttendanceScanResolved&) = default;
};

/// The mark is being written.
struct AttendanceScanRecording {
  AttendanceScanResolution resolution;
  AttendanceScanSession session;
  std::optional<StudentFinanceIndicator> financeIndicator;
  std::optional<HomeworkStatus> homeworkStatus;
  AttendanceRecentScans recentScans;
  friend bool operator==(const AttendanceScanRecording&, const AttendanceScanRecording&) = default;
};

/// The student was marked present.
struct AttendanceScanSuccess {
  Student student;
  AttendanceScanSession session;
  QDateTime recordedAt;
  /// Reloaded after the mark.
  std::optional<StudentFinanceIndicator> financeIndicator;
  std::optional<HomeworkStatus> homeworkStatus;
  AttendanceRecentScans recentScans;
  friend bool operator==(const AttendanceScanSuccess&, const AttendanceScanSuccess&) = default;
};

/// An operation failed; the text is the failure's message.
struct AttendanceScanError {
  QString message;
  AttendanceRecentScans recentScans;
  friend bool operator==(const AttendanceScanError&, const AttendanceScanError&) = default;
};

using AttendanceScanState =
    std::variant<AttendanceScanReady, AttendanceScanSearching, AttendanceScanStudentNotFound, AttendanceScanResolved,
                 AttendanceScanRecording, AttendanceScanSuccess, AttendanceScanError>;

/// The recent scans every state carries.
[[nodiscard]] inline const AttendanceRecentScans& recentScansOf(const AttendanceScanState& state) {
  return std::visit([](const auto& s) -> const AttendanceRecentScans& { return s.recentScans; }, state);
}

}  // namespace quorvi
