#pragma once

#include "features/performance/domain/performance_category.h"
#include "features/students/domain/student.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace quorvi {

/// A student's attendance of the window; `attended` takes "late" in too.
/// Equal over the student's id and the three counts (the rate follows them).
struct StudentAttendanceStat {
  Student student;
  int attended = 0;
  int absent = 0;
  double attendanceRate = 0;
  int total = 0;
  friend bool operator==(const StudentAttendanceStat& a, const StudentAttendanceStat& b) {
    return a.student.id == b.student.id && a.attended == b.attended && a.absent == b.absent && a.total == b.total;
  }
};

/// One of the window's top performers. Equal over the student's id and the
/// other six fields.
struct StudentPerformanceStat {
  Student student;
  /// 1 to 5.
  double averageRating = 1;
  int evaluatedSessionsCount = 0;
  std::optional<double> overallScore;
  /// 0 to 1.
  double dataCompleteness = 0;
  bool hasEnoughData = false;
  std::optional<PerformanceCategory> category;
  friend bool operator==(const StudentPerformanceStat& a, const StudentPerformanceStat& b) {
    return a.student.id == b.student.id && a.averageRating == b.averageRating &&
           a.evaluatedSessionsCount == b.evaluatedSessionsCount && a.overallScore == b.overallScore &&
           a.dataCompleteness == b.dataCompleteness && a.hasEnoughData == b.hasEnoughData &&
           a.category == b.category;
  }
};

/// The account's live students by status, subject, education type and
/// grade, with the best and weakest attendance of the window and its top
/// performers.
struct StudentReportData {
  int totalStudents = 0;
  int activeStudents = 0;
  int pausedStudents = 0;
  int stoppedStudents = 0;
  std::map<QString, int> studentsBySubject;
  std::map<QString, int> studentsByEducationType;
  std::map<QString, int> studentsByGrade;
  std::vector<StudentAttendanceStat> topAttendance;
  std::vector<StudentAttendanceStat> mostAbsent;
  std::vector<StudentPerformanceStat> topPerformers;
  friend bool operator==(const StudentReportData&, const StudentReportData&) = default;
};

}  // namespace quorvi
