#pragma once

#include <QString>

#include <array>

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

/// The thirteen presets offered as ready-made reasons (every one but custom).
[[nodiscard]] const std::array<CertificateReasonPreset, 13>& certificateReadyReasons();
/// The stored name ("academicExcellence", ...).
[[nodiscard]] QString certificateReasonPresetName(CertificateReasonPreset preset);
/// The preset's label in Arabic or English; empty for custom.
[[nodiscard]] QString certificateReasonPresetLabel(CertificateReasonPreset preset, bool isArabic);
/// The preset's reason text (with tokens) in Arabic or English; empty for custom.
[[nodiscard]] QString certificateReasonPresetText(CertificateReasonPreset preset, bool isArabic);

}  // namespace quorvi
