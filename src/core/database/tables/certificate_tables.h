#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// certificates: every issued certificate, one row per recipient, a frozen
// copy of what was printed. The only soft-deleted support table.
// clang-format off
#define QUORVI_CERTIFICATES_COLUMNS(X)                                                                             \
  X(QString,                  id,                              column().primaryKey().uuidV4Default())            \
  X(std::optional<QString>,   studentId,                       column().references("students", "id", OnDelete::setNull))       \
  X(std::optional<QString>,   groupId,                         column().references("student_groups", "id", OnDelete::setNull)) \
  X(std::optional<QString>,   batchId,                         column())                                         \
  X(QString,                  certificateType,                 column())                                         \
  X(QString,                  templateId,                      column())                                         \
  X(std::optional<QString>,   accentVariant,                   column())                                         \
  X(QString,                  titleSnapshot,                   column())                                         \
  X(QString,                  studentNameSnapshot,             column())                                         \
  X(QString,                  reasonSnapshot,                  column())                                         \
  X(std::optional<QString>,   teacherNameSnapshot,             column())                                         \
  X(std::optional<QString>,   centerNameSnapshot,              column())                                         \
  X(std::optional<QString>,   subjectSnapshot,                 column())                                         \
  X(std::optional<QString>,   groupNameSnapshot,               column())                                         \
  X(std::optional<QString>,   gradeSnapshot,                   column())                                         \
  X(std::optional<QString>,   examNameSnapshot,                column())                                         \
  X(std::optional<double>,    scoreSnapshot,                   column())                                         \
  X(std::optional<double>,    maxScoreSnapshot,                column())                                         \
  X(std::optional<double>,    percentageSnapshot,              column())                                         \
  X(std::optional<QString>,   rankSnapshot,                    column())                                         \
  X(QDateTime,                issueDate,                       column())                                         \
  X(std::optional<QString>,   logoAssetId,                     column())                                         \
  X(std::optional<QString>,   signatureAssetId,                column())                                         \
  X(std::optional<QString>,   signatureLabelSnapshot,          column())                                         \
  X(std::optional<QString>,   secondarySignatureAssetId,       column())                                         \
  X(std::optional<QString>,   secondarySignatureLabelSnapshot, column())                                         \
  X(std::optional<QString>,   secondarySignatureNameSnapshot,  column())                                         \
  X(QString,                  templateConfigSnapshot,          column())                                         \
  X(QDateTime,                createdAt,                       column().defaultNow())                            \
  X(QDateTime,                updatedAt,                       column().defaultNow())                            \
  X(bool,                     isDeleted,                       column().defaultValue(false))                     \
  X(std::optional<QDateTime>, deletedAt,                       column())                                         \
  X(bool,                     isSynced,                        column().defaultValue(false))
// clang-format on

QUORVI_DECLARE_TABLE(CertificatesTable, CertificateRecordData, CertificatesCompanion, QUORVI_CERTIFICATES_COLUMNS,
                     [[nodiscard]] static CertificatesCompanion insert(QString certificateType, QString templateId,
                                                                       QString titleSnapshot,
                                                                       QString studentNameSnapshot,
                                                                       QString reasonSnapshot, QDateTime issueDate,
                                                                       QString templateConfigSnapshot);)

// certificate_settings: the teacher's certificate defaults, in the single row
// with id 1 (the integer key is the rowid, never auto-numbered).
// clang-format off
#define QUORVI_CERTIFICATE_SETTINGS_COLUMNS(X)                                                            \
  X(qint64,                 id,                        column().primaryKey().defaultValue(1))           \
  X(std::optional<QString>, centerName,                column())                                        \
  X(std::optional<QString>, teacherDisplayName,        column())                                        \
  X(std::optional<QString>, defaultLogoAssetId,        column())                                        \
  X(std::optional<QString>, defaultSignatureAssetId,   column())                                        \
  X(std::optional<QString>, defaultSignatureLabel,     column())                                        \
  X(std::optional<QString>, secondarySignatureAssetId, column())                                        \
  X(std::optional<QString>, secondarySignatureLabel,   column())                                        \
  X(std::optional<QString>, secondarySignatureName,    column())                                        \
  X(std::optional<QString>, preferredTemplateId,       column())                                        \
  X(std::optional<QString>, defaultVisibilityJson,     column())                                        \
  X(QDateTime,              updatedAt,                 column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(CertificateSettingsTable, CertificateSettingsData, CertificateSettingsCompanion,
                     QUORVI_CERTIFICATE_SETTINGS_COLUMNS,
                     /// No column is required: the same as the plain constructor.
                     [[nodiscard]] static CertificateSettingsCompanion insert();)

// certificate_reason_presets: one row per distinct reason text (the
// template, kept exactly as written), with its use count and last use.
// The field is templateText because `template` is a C++ keyword; the column
// keeps its name.
// clang-format off
#define QUORVI_CERTIFICATE_REASON_PRESETS_COLUMNS(X)                                                      \
  X(QString,   id,           column().primaryKey().uuidV4Default())                                     \
  X(QString,   label,        column())                                                                  \
  X(QString,   templateText, column().named("template"))                                                \
  X(bool,      isSaved,      column().defaultValue(false))                                              \
  X(qint64,    useCount,     column().defaultValue(0))                                                  \
  X(QDateTime, lastUsedAt,   column().defaultNow())                                                     \
  X(QDateTime, createdAt,    column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(CertificateReasonPresetsTable, CertificateReasonPresetData, CertificateReasonPresetsCompanion,
                     QUORVI_CERTIFICATE_REASON_PRESETS_COLUMNS,
                     [[nodiscard]] static CertificateReasonPresetsCompanion insert(QString label,
                                                                                   QString templateText);)

}  // namespace quorvi
