#pragma once

#include "features/certificates/domain/certificate_reason_preset.h"
#include "features/certificates/domain/entities/certificate_config.h"
#include "features/certificates/domain/entities/certificate_fields.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

struct CertificateReasonSpec {
  CertificateReasonPreset preset = CertificateReasonPreset::custom;
  /// The template as the teacher edits it, tokens included.
  QString text;
  std::optional<QString> savedReasonId;

  [[nodiscard]] bool isEmpty() const { return text.trimmed().isEmpty(); }
  /// The inputs whose tokens the text holds, in the enumeration's order.
  [[nodiscard]] std::vector<CertificateReasonInput> requiredInputs() const;
  [[nodiscard]] CertificateReasonSpec copyWith(QString newText) const { return {preset, std::move(newText), savedReasonId}; }

  friend bool operator==(const CertificateReasonSpec&, const CertificateReasonSpec&) = default;
};

/// One row of the saved reasons.
struct CertificateSavedReason {
  QString id;
  QString label;
  QString templateText;
  bool isSaved = false;
  qint64 useCount = 0;

  friend bool operator==(const CertificateSavedReason&, const CertificateSavedReason&) = default;
};

/// The composer's editable certificate.
struct CertificateDraft {
  CertificateType type = CertificateType::appreciation;
  std::optional<QString> customTitle;
  CertificateReasonSpec reason;
  CertificateTemplateConfig config;
  CertificateFieldSet sharedFields;
  std::vector<CertificateRecipient> recipients;
  CertificateSignatureMode signatureMode = CertificateSignatureMode::saved;
  std::optional<QString> freshSignatureAssetId;
  QDateTime issueDate;
  /// The group or scope of a batch, for batch file names.
  std::optional<QString> batchScopeName;
  /// The group the recipients came from; a recipient without a group takes it.
  std::optional<QString> sourceGroupId;

  [[nodiscard]] bool hasRecipients() const { return !recipients.empty(); }
  [[nodiscard]] int recipientCount() const { return static_cast<int>(recipients.size()); }
  [[nodiscard]] bool isBatch() const { return recipients.size() > 1; }
  [[nodiscard]] bool isIssuable() const { return hasRecipients() && !reason.isEmpty(); }
  [[nodiscard]] QString title(bool isArabic) const;
  /// Fields left out keep their values; `clearFreshSignature` drops the
  /// drawn signature whatever else is given.
  struct Changes {
    std::optional<CertificateType> type;
    std::optional<std::optional<QString>> customTitle;
    std::optional<CertificateReasonSpec> reason;
    std::optional<CertificateTemplateConfig> config;
    std::optional<CertificateFieldSet> sharedFields;
    std::optional<std::vector<CertificateRecipient>> recipients;
    std::optional<CertificateSignatureMode> signatureMode;
    std::optional<QString> freshSignatureAssetId;
    bool clearFreshSignature = false;
    std::optional<QDateTime> issueDate;
    std::optional<std::optional<QString>> batchScopeName;
    std::optional<std::optional<QString>> sourceGroupId;
  };
  [[nodiscard]] CertificateDraft copyWith(const Changes& changes) const;
  [[nodiscard]] CertificateDraft updateRecipient(
      const QString& studentId, const std::function<CertificateFieldSet(const CertificateFieldSet&)>& change) const;

  friend bool operator==(const CertificateDraft&, const CertificateDraft&) = default;
};

}  // namespace quorvi
