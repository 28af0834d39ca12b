#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvi {

/// The kinds of certificate, in their offered order.
enum class CertificateType {
  appreciation,
  excellence,
  distinction,
  commitment,
  improvement,
  attendance,
  participation,
  completion,
  studentOfMonth,
  custom,
};

[[nodiscard]] const std::array<CertificateType, 10>& certificateTypes();
[[nodiscard]] QString certificateTypeName(CertificateType type);
/// The type with that stored name; an unknown or missing name is appreciation.
[[nodiscard]] CertificateType certificateTypeFromName(const std::optional<QString>& name);
[[nodiscard]] QString certificateTypeTitle(CertificateType type, bool isArabic);

/// The seventeen printable elements of a certificate, in this order.
enum class CertificateFieldKey {
  certificateTitle,
  studentName,
  reason,
  teacherName,
  centerName,
  subject,
  groupName,
  grade,
  examName,
  score,
  maxScore,
  percentage,
  rank,
  issueDate,
  logo,
  signature,
  secondarySignature,
};

inline constexpr int kCertificateFieldKeyCount = 17;
[[nodiscard]] const std::array<CertificateFieldKey, kCertificateFieldKeyCount>& certificateFieldKeys();
[[nodiscard]] QString certificateFieldKeyName(CertificateFieldKey key);
/// The key whose name equals `name` exactly.
[[nodiscard]] std::optional<CertificateFieldKey> certificateFieldKeyFromName(const QString& name);

enum class CertificateLogoPosition { topCenter, topStart, bottomCenter };
[[nodiscard]] QString certificateLogoPositionName(CertificateLogoPosition position);
[[nodiscard]] std::optional<CertificateLogoPosition> certificateLogoPositionFromName(const QString& name);

enum class CertificateLogoSize { small, medium, large };
[[nodiscard]] QString certificateLogoSizeName(CertificateLogoSize size);
/// The size with that name; an unknown or missing name is medium.
[[nodiscard]] CertificateLogoSize certificateLogoSizeFromName(const std::optional<QString>& name);
/// The logo's height in millimetres when a template does not fix it.
[[nodiscard]] double certificateLogoHeightMm(CertificateLogoSize size);

/// Where a draft's main signature comes from.
enum class CertificateSignatureMode { saved, fresh, none };

/// The data a reason text asks for.
enum class CertificateReasonInput { examName, score, maxScore, rank, subject };

}  // namespace quorvi
