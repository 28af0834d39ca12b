#pragma once

#include "core/database/daos/certificates_dao.h"
#include "core/database/tables/certificate_tables.h"
#include "features/certificates/domain/entities/certificate_record.h"

#include <QDateTime>

#include <vector>

namespace quorvi {

/// A certificate record and its `certificates` row.
class CertificateRecordMapper final {
public:
  CertificateRecordMapper() = delete;
  [[nodiscard]] static CertificateRecord toEntity(const CertificateRecordData& row);
  /// The rows in order; a template settings text several rows share is
  /// decoded once.
  [[nodiscard]] static std::vector<CertificateRecord> toEntities(std::vector<CertificateRecordData> rows);
  /// The history's rows in order; a settings text several rows share is
  /// decoded once.
  [[nodiscard]] static std::vector<CertificateHistoryRow> toHistoryRows(std::vector<CertificateHistoryRowData> rows);
  /// Every column but the deletion flags, which keep their defaults.
  [[nodiscard]] static CertificatesCompanion toCompanion(const CertificateRecord& record);

private:
  [[nodiscard]] static CertificateRecord toEntity(CertificateRecordData row, CertificateTemplateConfig config);
};

/// The certificate settings and the single `certificate_settings` row.
class CertificateSettingsMapper final {
public:
  CertificateSettingsMapper() = delete;
  [[nodiscard]] static CertificateSettings toEntity(const std::optional<CertificateSettingsData>& row);
  /// Every column, nulls included; id 1, updated now.
  [[nodiscard]] static CertificateSettingsCompanion toCompanion(const CertificateSettings& settings,
                                                                const QDateTime& now);
};

}  // namespace quorvi
