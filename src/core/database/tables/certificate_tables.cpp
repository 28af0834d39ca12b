/*
 * Defines the tables for issued certificates, certificate defaults and reason presets, and the
 * builders that fill in the columns a new row cannot do without.
 */
#include "core/database/tables/certificate_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(CertificatesTable, "certificates", QUORVI_CERTIFICATES_COLUMNS)
QUORVI_DEFINE_TABLE(CertificateSettingsTable, "certificate_settings", QUORVI_CERTIFICATE_SETTINGS_COLUMNS)
QUORVI_DEFINE_TABLE(CertificateReasonPresetsTable, "certificate_reason_presets",
                    QUORVI_CERTIFICATE_REASON_PRESETS_COLUMNS)

CertificatesCompanion CertificatesCompanion::insert(QString certificateType, QString templateId, QString titleSnapshot,
                                                    QString studentNameSnapshot, QString reasonSnapshot,
                                                    QDateTime issueDate, QString templateConfigSnapshot) {
  // The optional snapshots, such as score or group name, stay unset unless the caller adds them to
  // the returned companion.
  CertificatesCompanion c;
  c.certificateType = std::move(certificateType);
  c.templateId = std::move(templateId);
  c.titleSnapshot = std::move(titleSnapshot);
  c.studentNameSnapshot = std::move(studentNameSnapshot);
  c.reasonSnapshot = std::move(reasonSnapshot);
  c.issueDate = std::move(issueDate);
  c.templateConfigSnapshot = std::move(templateConfigSnapshot);
  return c;
}

// With id unset the row takes the default key 1, so a second plain insert conflicts with the
// existing row instead of adding another.
CertificateSettingsCompanion CertificateSettingsCompanion::insert() { return {}; }

CertificateReasonPresetsCompanion CertificateReasonPresetsCompanion::insert(QString label, QString templateText) {
  // useCount is left at its default 0, so creating a preset does not count as a use.
  CertificateReasonPresetsCompanion c;
  c.label = std::move(label);
  c.templateText = std::move(templateText);
  return c;
}

}  // namespace quorvi
