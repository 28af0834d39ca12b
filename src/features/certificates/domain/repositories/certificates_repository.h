#pragma once

#include "core/database/daos/certificate_history_filter.h"
#include "core/database/query_stream.h"
#include "core/error/result.h"
#include "features/certificates/domain/entities/certificate_draft.h"
#include "features/certificates/domain/entities/certificate_record.h"

#include <vector>

namespace quorvi {

/// Issued certificates and the reasons the teacher used or saved.
class CertificatesRepository {
public:
  virtual ~CertificatesRepository() = default;
  /// One stored record per recipient, in recipient order.
  [[nodiscard]] virtual Result<std::vector<CertificateRecord>> issue(const QString& dateText,
                                                                     const CertificateDraft& draft, bool isArabic,
                                                                     const CertificateSettings& settings) = 0;
  /// The live certificates matching the filter; storage errors arrive as stream errors.
  [[nodiscard]] virtual QueryStream<std::vector<CertificateRecord>> watchCertificates(
      const CertificateHistoryFilter& filter) = 0;
  [[nodiscard]] virtual Result<CertificateRecord> getCertificateById(const QString& id) = 0;
  [[nodiscard]] virtual Result<Unit> deleteCertificate(const QString& id) = 0;
  [[nodiscard]] virtual Result<std::vector<CertificateSavedReason>> getReasonPresets() = 0;
  /// Saves the reason explicitly.
  [[nodiscard]] virtual Result<Unit> recordReasonUse(const QString& label, const QString& templateText) = 0;
  [[nodiscard]] virtual Result<Unit> deleteReasonPreset(const QString& id) = 0;
};

}  // namespace quorvi
