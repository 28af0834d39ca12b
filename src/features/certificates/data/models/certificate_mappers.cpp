/*
 * Converts certificates and their settings between database rows and entities. Full records are
 * read by decoding the template settings text first and then filling the fields in one private
 * overload, while history rows take a shorter path that keeps only the template id. The batch
 * reads take their rows by value, move the texts out and decode each distinct settings text once
 * per call. Writes go through companions, with the settings encoded back to text.
 */
#include "features/certificates/data/models/certificate_mappers.h"

#include <QHash>

namespace quorvi {

CertificateRecord CertificateRecordMapper::toEntity(const CertificateRecordData& row) {
  // The private overload takes its row by value, so this call copies it and leaves the caller's
  // row untouched.
  return toEntity(row, CertificateTemplateConfig::decode(row.templateConfigSnapshot, row.templateId));
}

std::vector<CertificateRecord> CertificateRecordMapper::toEntities(std::vector<CertificateRecordData> rows) {
  // A batch issues many certificates with one template's settings.
  QHash<std::pair<QString, QString>, CertificateTemplateConfig> decoded;
  std::vector<CertificateRecord> out;
  out.reserve(rows.size());
  for (CertificateRecordData& row : rows) {
    // Decoding depends on the template id as well as the text, so both form the key: one text
    // under two ids is decoded twice. The key holds its own copies, which stay valid after the row
    // is moved from below.
    const std::pair<QString, QString> key{row.templateId, row.templateConfigSnapshot};
    auto it = decoded.find(key);
    if (it == decoded.end())
      it = decoded.insert(key, CertificateTemplateConfig::decode(row.templateConfigSnapshot, row.templateId));
    // The config is copied out of the cache, not moved, because later rows may need it: thirty
    // rows of one batch mean one decode and thirty copies. The row is moved, as this is its last
    // use.
    out.push_back(toEntity(std::move(row), *it));
  }
  return out;
}

std::vector<CertificateHistoryRow> CertificateRecordMapper::toHistoryRows(std::vector<CertificateHistoryRowData> rows) {
  // A history row needs nothing of the config but its template id, so only that is cached.
  QHash<std::pair<QString, QString>, QString> templates;
  std::vector<CertificateHistoryRow> out;
  out.reserve(rows.size());
  for (CertificateHistoryRowData& row : rows) {
    const std::pair<QString, QString> key{row.templateId, row.templateConfigSnapshot};
    auto it = templates.find(key);
    if (it == templates.end())
      it = templates.insert(key, CertificateTemplateConfig::decode(row.templateConfigSnapshot, row.templateId).templateId);
    // The template id is the one decoding settled on, not the row's own column, so the history
    // names the same template as the full record does.
    out.push_back({.id = std::move(row.id),
                   .studentId = std::move(row.studentId),
                   .type = certificateTypeFromName(row.certificateType),
                   .templateId = *it,
                   .titleSnapshot = std::move(row.titleSnapshot),
                   .studentNameSnapshot = std::move(row.studentNameSnapshot),
                   .groupNameSnapshot = std::move(row.groupNameSnapshot),
                   .issueDate = std::move(row.issueDate)});
  }
  return out;
}

// Both arguments belong to this call, which is why their members can be moved out. A field added
// to the record needs a line here and one in toCompanion, or it is lost between saving and
// reading.
CertificateRecord CertificateRecordMapper::toEntity(CertificateRecordData row, CertificateTemplateConfig config) {
  CertificateRecord r;
  r.id = std::move(row.id);
  r.studentId = std::move(row.studentId);
  r.groupId = std::move(row.groupId);
  r.batchId = std::move(row.batchId);
  r.type = certificateTypeFromName(row.certificateType);
  r.config = std::move(config);
  r.titleSnapshot = std::move(row.titleSnapshot);
  r.studentNameSnapshot = std::move(row.studentNameSnapshot);
  r.reasonSnapshot = std::move(row.reasonSnapshot);
  r.teacherNameSnapshot = std::move(row.teacherNameSnapshot);
  r.centerNameSnapshot = std::move(row.centerNameSnapshot);
  r.subjectSnapshot = std::move(row.subjectSnapshot);
  r.groupNameSnapshot = std::move(row.groupNameSnapshot);
  r.gradeSnapshot = std::move(row.gradeSnapshot);
  r.examNameSnapshot = std::move(row.examNameSnapshot);
  r.scoreSnapshot = std::move(row.scoreSnapshot);
  r.maxScoreSnapshot = std::move(row.maxScoreSnapshot);
  r.percentageSnapshot = std::move(row.percentageSnapshot);
  r.rankSnapshot = std::move(row.rankSnapshot);
  r.issueDate = std::move(row.issueDate);
  r.logoAssetId = std::move(row.logoAssetId);
  r.signatureAssetId = std::move(row.signatureAssetId);
  r.secondarySignatureAssetId = std::move(row.secondarySignatureAssetId);
  r.signatureLabelSnapshot = std::move(row.signatureLabelSnapshot);
  r.secondarySignatureLabelSnapshot = std::move(row.secondarySignatureLabelSnapshot);
  r.secondarySignatureNameSnapshot = std::move(row.secondarySignatureNameSnapshot);
  r.createdAt = std::move(row.createdAt);
  r.updatedAt = std::move(row.updatedAt);
  return r;
}

CertificatesCompanion CertificateRecordMapper::toCompanion(const CertificateRecord& r) {
  // The template id and accent columns are filled from the same config that is encoded into the
  // settings text. Reading rebuilds the config from that text and the template id and does not
  // look at the accent column, so editing that column alone leaves a record's config unchanged.
  CertificatesCompanion c =
      CertificatesCompanion::insert(certificateTypeName(r.type), r.config.templateId, r.titleSnapshot,
                                    r.studentNameSnapshot, r.reasonSnapshot, r.issueDate, r.config.encode());
  c.id = r.id;
  c.studentId = r.studentId;
  c.groupId = r.groupId;
  c.batchId = r.batchId;
  c.accentVariant = r.config.accentVariant;
  c.teacherNameSnapshot = r.teacherNameSnapshot;
  c.centerNameSnapshot = r.centerNameSnapshot;
  c.subjectSnapshot = r.subjectSnapshot;
  c.groupNameSnapshot = r.groupNameSnapshot;
  c.gradeSnapshot = r.gradeSnapshot;
  c.examNameSnapshot = r.examNameSnapshot;
  c.scoreSnapshot = r.scoreSnapshot;
  c.maxScoreSnapshot = r.maxScoreSnapshot;
  c.percentageSnapshot = r.percentageSnapshot;
  c.rankSnapshot = r.rankSnapshot;
  c.logoAssetId = r.logoAssetId;
  c.signatureAssetId = r.signatureAssetId;
  c.secondarySignatureAssetId = r.secondarySignatureAssetId;
  c.signatureLabelSnapshot = r.signatureLabelSnapshot;
  c.secondarySignatureLabelSnapshot = r.secondarySignatureLabelSnapshot;
  c.secondarySignatureNameSnapshot = r.secondarySignatureNameSnapshot;
  // Both times are taken from the record as they are; no clock is read here, so the caller must
  // have set them.
  c.createdAt = r.createdAt;
  c.updatedAt = r.updatedAt;
  return c;
}

CertificateSettings CertificateSettingsMapper::toEntity(const std::optional<CertificateSettingsData>& row) {
  // Before anything is saved there is no row, and the default settings are returned instead of an
  // error.
  if (!row) return {};
  CertificateSettings s;
  s.centerName = row->centerName;
  s.teacherDisplayName = row->teacherDisplayName;
  s.logoAssetId = row->defaultLogoAssetId;
  s.signatureAssetId = row->defaultSignatureAssetId;
  s.signatureLabel = row->defaultSignatureLabel;
  s.secondarySignatureAssetId = row->secondarySignatureAssetId;
  s.secondarySignatureLabel = row->secondarySignatureLabel;
  s.secondarySignatureName = row->secondarySignatureName;
  s.preferredTemplateId = row->preferredTemplateId;
  s.defaultVisibility = CertificateVisibility::decode(row->defaultVisibilityJson);
  s.updatedAt = row->updatedAt;
  return s;
}

CertificateSettingsCompanion CertificateSettingsMapper::toCompanion(const CertificateSettings& s, const QDateTime& now) {
  CertificateSettingsCompanion c;
  // The id is fixed, not taken from the settings, so each save addresses the same single row.
  c.id = qint64(1);
  c.centerName = s.centerName;
  c.teacherDisplayName = s.teacherDisplayName;
  c.defaultLogoAssetId = s.logoAssetId;
  c.defaultSignatureAssetId = s.signatureAssetId;
  c.defaultSignatureLabel = s.signatureLabel;
  c.secondarySignatureAssetId = s.secondarySignatureAssetId;
  c.secondarySignatureLabel = s.secondarySignatureLabel;
  c.secondarySignatureName = s.secondarySignatureName;
  c.preferredTemplateId = s.preferredTemplateId;
  // Wrapped as a present value, so the encoded visibility is stored as text and not as null.
  c.defaultVisibilityJson = std::optional<QString>(s.defaultVisibility.encode());
  // The entity's own updatedAt is ignored on writing; the time passed in replaces it.
  c.updatedAt = now;
  return c;
}

}  // namespace quorvi
