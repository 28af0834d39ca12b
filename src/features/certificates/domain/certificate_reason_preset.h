#pragma once

namespace quorvi {

/// The ready-made reasons of a certificate, in their offered order;
/// `custom` is the teacher's own text.
enum class CertificateReasonPreset {
  academicExcellence,
  performanceDistinction,
  attendanceCommitment,
  homeworkCommitment,
  notableImprovement,
  fullMarks,
  examExcellence,
  testDistinction,
  subjectExcellence,
  outstandingParticipation,
  goodConduct,
  levelCompletion,
  diligence,
  custom,
};

}  // namespace quorvi
