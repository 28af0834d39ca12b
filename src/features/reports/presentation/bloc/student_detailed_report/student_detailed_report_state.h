#pragma once

#include "core/database/daos/exams_dao.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/reports/domain/attendance_report_data.h"
#include "features/reports/domain/sessions_report_data.h"
#include "features/students/domain/student.h"

#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

struct StudentDetailedReportInitial {
  friend bool operator==(const StudentDetailedReportInitial&, const StudentDetailedReportInitial&) = default;
};

struct StudentDetailedReportLoading {
  friend bool operator==(const StudentDetailedReportLoading&, const StudentDetailedReportLoading&) = default;
};

/// Everything one student's report shows for one period.
struct StudentDetailedReportLoaded {
  Student student;
  AttendanceReportData attendanceReport;
  SessionsReportData sessionsReport;
  /// The student's payments of the period, newest first.
  std::vector<Payment> periodPayments;
  /// Every exam result of the student, whatever its date.
  std::vector<StudentExamResult> examResults;
  /// The student's own and group lessons of the period, oldest first.
  std::vector<SessionData> periodSessions;
  friend bool operator==(const StudentDetailedReportLoaded&, const StudentDetailedReportLoaded&) = default;
};

struct StudentDetailedReportError {
  QString message;
  friend bool operator==(const StudentDetailedReportError&, const StudentDetailedReportError&) = default;
};

using StudentDetailedReportState = std::variant<StudentDetailedReportInitial, StudentDetailedReportLoading,
                                                StudentDetailedReportLoaded, StudentDetailedReportError>;

}  // namespace quorvi
