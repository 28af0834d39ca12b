#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// One roster student's result in an exam.
struct ExamStudentScore {
  QString studentId;
  QString studentName;
  bool isAbsent = false;
  /// None when absent or not entered.
  std::optional<double> score;

  friend bool operator==(const ExamStudentScore&, const ExamStudentScore&) = default;
};

/// One entry of the top scorers; equal scores share a rank (1, 1, 3).
struct RankedExamStudent {
  int rank = 1;
  ExamStudentScore student;
  /// Of the exam's maximum; 0 when the maximum is below 1.
  double percent = 0;

  friend bool operator==(const RankedExamStudent&, const RankedExamStudent&) = default;
};

/// One percent band: [minPercent, maxPercent), open above for the top band.
struct ExamScoreDistributionBucket {
  double minPercent = 0;
  std::optional<double> maxPercent;
  int count = 0;

  friend bool operator==(const ExamScoreDistributionBucket&, const ExamScoreDistributionBucket&) = default;
};

/// The figures of one exam.
struct ExamStatistics {
  int totalStudents = 0;
  /// Present with or without a score.
  int presentCount = 0;
  int absentCount = 0;
  /// Present and scored.
  int gradedCount = 0;
  int ungradedCount = 0;
  /// Unrounded; none while nothing is graded.
  std::optional<double> average;
  std::optional<double> highest;
  std::optional<double> lowest;
  int passCount = 0;
  int failCount = 0;
  /// Percent, unrounded; none while nothing is graded or the maximum is below 1.
  std::optional<double> passRate;
  /// Everyone placed first, second or third.
  std::vector<RankedExamStudent> topStudents;
  /// At most three, lowest first.
  std::vector<ExamStudentScore> lowestStudents;
  /// In input order.
  std::vector<ExamStudentScore> absentStudents;
  /// Always four bands, the top one first.
  std::vector<ExamScoreDistributionBucket> distribution;

  friend bool operator==(const ExamStatistics&, const ExamStatistics&) = default;
};

}  // namespace quorvi
