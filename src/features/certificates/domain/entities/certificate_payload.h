#pragma once

#include "features/certificates/domain/entities/certificate_config.h"
#include "features/certificates/domain/entities/certificate_template_descriptor.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// One line of a certificate's details block.
struct CertificateDetail {
  QString label;
  QString value;
  friend bool operator==(const CertificateDetail&, const CertificateDetail&) = default;
};

/// The images and captions loaded for a draft or a record. Pages of one
/// batch share these buffers, so a document embeds each image once.
struct CertificateBranding {
  std::optional<QByteArray> logo;
  std::optional<QByteArray> signature;
  std::optional<QString> signatureLabel;
  std::optional<QByteArray> secondarySignature;
  std::optional<QString> secondarySignatureLabel;
  std::optional<QString> secondarySignatureName;
  friend bool operator==(const CertificateBranding&, const CertificateBranding&) = default;
};

struct CertificateResolvedMarks {
  std::optional<double> score;
  std::optional<double> maxScore;
  std::optional<double> percentage;
  friend bool operator==(const CertificateResolvedMarks&, const CertificateResolvedMarks&) = default;
};

/// Everything one certificate page needs, as final display texts.
struct CertificateRenderPayload {
  CertificateTemplateDescriptor descriptor;
  CertificateTemplateConfig config;
  QString title;
  QString studentName;
  QString reason;
  QString dateText;
  bool isArabic = true;
  std::optional<QString> teacherName;
  std::optional<QString> centerName;
  std::optional<QString> subject;
  std::optional<QString> groupName;
  std::optional<QString> grade;
  std::optional<QString> examName;
  std::optional<QString> score;
  std::optional<QString> maxScore;
  std::optional<QString> percentage;
  std::optional<QString> rank;
  std::optional<QByteArray> logo;
  std::optional<QByteArray> signature;
  std::optional<QString> signatureLabel;
  std::optional<QByteArray> secondarySignature;
  std::optional<QString> secondarySignatureLabel;
  std::optional<QString> secondarySignatureName;

  /// Visible in the configuration and with content.
  [[nodiscard]] bool shows(CertificateFieldKey key) const;
  [[nodiscard]] bool hasContent(CertificateFieldKey key) const;
  [[nodiscard]] std::optional<QString> scorePhrase() const;
  [[nodiscard]] std::vector<CertificateDetail> details() const;
  /// The same page drawn by another template (its accent variant cleared).
  [[nodiscard]] CertificateRenderPayload copyWithTemplate(const QString& templateId,
                                                          const CertificateTemplateDescriptor& newDescriptor) const;

  friend bool operator==(const CertificateRenderPayload&, const CertificateRenderPayload&) = default;
};

}  // namespace quorvi
