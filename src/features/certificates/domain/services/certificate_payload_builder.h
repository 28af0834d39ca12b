/*
 * Declares the stateless step between certificate data and rendering: drafts go through field
 * resolving and token filling, records through a plain copy of their snapshots. Loading the
 * branding and formatting the date are left to the caller, which passes both in.
 */
#pragma once

#include "features/certificates/domain/entities/certificate_draft.h"
#include "features/certificates/domain/entities/certificate_payload.h"
#include "features/certificates/domain/entities/certificate_record.h"
#include "features/certificates/domain/services/certificate_token_resolver.h"

#include <vector>

namespace quorvi {

/// Turns a draft's recipients, or a stored record, into render payloads.
class CertificatePayloadBuilder final {
public:
  CertificatePayloadBuilder() = delete;

  // Without the last argument, images and signature labels come from a value-initialised branding.
  [[nodiscard]] static CertificateRenderPayload forRecipient(const QString& dateText, const CertificateDraft& draft,
                                                             bool isArabic, const CertificateRecipient& recipient,
                                                             const CertificateBranding& branding = {});
  // Runs forRecipient for each recipient; note that branding comes first here but last there.
  [[nodiscard]] static std::vector<CertificateRenderPayload> fromDraft(const CertificateBranding& branding,
                                                                       const QString& dateText,
                                                                       const CertificateDraft& draft, bool isArabic);
  // The caller supplies the descriptor, whereas the draft path looks it up from the template id in
  // the config.
  [[nodiscard]] static CertificateRenderPayload fromRecord(const CertificateBranding& branding,
                                                           const QString& dateText,
                                                           const CertificateTemplateDescriptor& descriptor,
                                                           bool isArabic, const CertificateRecord& record);
  // The percentage may be derived from the two scores, so it can be set when no percentage was
  // entered.
  [[nodiscard]] static CertificateResolvedMarks marksFor(const CertificateDraft& draft,
                                                         const CertificateRecipient& recipient);
  /// The eleven token values of one recipient's certificate.
  [[nodiscard]] static CertificateTokenValues tokenValues(const QString& dateText, const CertificateDraft& draft,
                                                          const CertificateRecipient& recipient);
};

}  // namespace quorvi
