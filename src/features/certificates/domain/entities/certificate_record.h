/*
 * Defines the plain values around issued certificates: the record itself, the lighter history row
 * made from it, the teacher's defaults, and the student, group and exam choices. A record copies
 * the printed texts and marks, so later changes to a student or to the settings do not alter it,
 * but it refers to its images by asset id. CertificateHistoryRow::of takes a record down to the
 * list's needs, and its id leads back to the whole record. A record's equality looks at id and
 * update time, whereas the other types compare all their members.
 */
#pragma once

#include "features/certificates/domain/entities/certificate_config.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

namespace quorvi {

/// One issued certificate, with a copy of every printed value.
struct CertificateRecord {
  QString id;
  // The links to student, group and batch are optional; the name snapshots below keep the printed
  // texts without them.
  std::optional<QString> studentId;
  std::optional<QString> groupId;
  std::optional<QString> batchId;
  CertificateType type = CertificateType::appreciation;
  CertificateTemplateConfig config;
  QString titleSnapshot;
  QString studentNameSnapshot;
  QString reasonSnapshot;
  std::optional<QString> teacherNameSnapshot;
  std::optional<QString> centerNameSnapshot;
  std::optional<QString> subjectSnapshot;
  std::optional<QString> groupNameSnapshot;
  std::optional<QString> gradeSnapshot;
  std::optional<QString> examNameSnapshot;
  // Marks are kept as numbers here, unlike the render payload, which holds them as finished texts.
  // An unset mark differs from a mark of 0.
  std::optional<double> scoreSnapshot;
  std::optional<double> maxScoreSnapshot;
  std::optional<double> percentageSnapshot;
  std::optional<QString> rankSnapshot;
  QDateTime issueDate;
  std::optional<QString> logoAssetId;
  std::optional<QString> signatureAssetId;
  std::optional<QString> secondarySignatureAssetId;
  std::optional<QString> signatureLabelSnapshot;
  std::optional<QString> secondarySignatureLabelSnapshot;
  std::optional<QString> secondarySignatureNameSnapshot;
  QDateTime createdAt;
  QDateTime updatedAt;

  // Two records with the same id and updatedAt are equal whatever their other members hold, so a
  // changed copy must get a new updatedAt to be seen as different.
  friend bool operator==(const CertificateRecord& a, const CertificateRecord& b) {
    return a.id == b.id && a.updatedAt == b.updatedAt;
  }
};

/// What the certificate history shows of one certificate; its detail and
/// every action on it read the whole record by id.
struct CertificateHistoryRow {
  QString id;
  std::optional<QString> studentId;
  CertificateType type = CertificateType::appreciation;
  /// The template its settings name (`config.templateId` of the record).
  QString templateId;
  QString titleSnapshot;
  QString studentNameSnapshot;
  std::optional<QString> groupNameSnapshot;
  QDateTime issueDate;

  [[nodiscard]] static CertificateHistoryRow of(const CertificateRecord& r) {
    // Designated initialisers have to follow the declaration order of the row's members, so
    // reordering those means reordering this list too.
    return {.id = r.id,
            .studentId = r.studentId,
            .type = r.type,
            .templateId = r.config.templateId,
            .titleSnapshot = r.titleSnapshot,
            .studentNameSnapshot = r.studentNameSnapshot,
            .groupNameSnapshot = r.groupNameSnapshot,
            .issueDate = r.issueDate};
  }

  friend bool operator==(const CertificateHistoryRow&, const CertificateHistoryRow&) = default;
};

/// The teacher's certificate defaults (the single settings row).
struct CertificateSettings {
  std::optional<QString> centerName;
  std::optional<QString> teacherDisplayName;
  std::optional<QString> logoAssetId;
  std::optional<QString> signatureAssetId;
  std::optional<QString> signatureLabel;
  std::optional<QString> secondarySignatureAssetId;
  std::optional<QString> secondarySignatureLabel;
  std::optional<QString> secondarySignatureName;
  std::optional<QString> preferredTemplateId;
  // Keys without a flag of their own follow CertificateVisibility::isVisible: shown, except for
  // the second signature.
  CertificateVisibility defaultVisibility;
  std::optional<QDateTime> updatedAt;

  // An id that is set but empty counts as no logo, and hasSignature() treats its id the same way.
  [[nodiscard]] bool hasLogo() const { return logoAssetId && !logoAssetId->isEmpty(); }
  [[nodiscard]] bool hasSignature() const { return signatureAssetId && !signatureAssetId->isEmpty(); }
  [[nodiscard]] QSet<QString> referencedAssetIds() const;
  /// `clearLogo` drops the logo id; `clearSignature` the signature id and label.
  [[nodiscard]] CertificateSettings copyWith(std::optional<QString> newCenterName = std::nullopt,
                                             std::optional<QString> newTeacherDisplayName = std::nullopt,
                                             std::optional<QString> newLogoAssetId = std::nullopt,
                                             bool clearLogo = false,
                                             std::optional<QString> newSignatureAssetId = std::nullopt,
                                             std::optional<QString> newSignatureLabel = std::nullopt,
                                             bool clearSignature = false,
                                             std::optional<QString> newPreferredTemplateId = std::nullopt) const;

  friend bool operator==(const CertificateSettings&, const CertificateSettings&) = default;
};

struct CertificateStudentOption {
  QString id;
  QString name;
  std::optional<QString> groupId;
  std::optional<QString> groupName;
  std::optional<QString> grade;
  std::optional<QString> subjectName;
  friend bool operator==(const CertificateStudentOption&, const CertificateStudentOption&) = default;
};

struct CertificateGroupOption {
  QString id;
  QString name;
  int studentCount = 0;
  std::optional<QString> grade;
  std::optional<QString> subjectName;
  friend bool operator==(const CertificateGroupOption&, const CertificateGroupOption&) = default;
};

// The maximum is a whole number here and 0 until set, while a record stores it as an optional
// double.
struct CertificateExamOption {
  QString id;
  QString name;
  QDateTime date;
  int maxScore = 0;
  QString groupId;
  friend bool operator==(const CertificateExamOption&, const CertificateExamOption&) = default;
};

// Score and rank are optional, so a missing result is distinct from a score of 0. The absence flag
// is separate, and nothing in this type ties it to the score.
struct CertificateExamResult {
  QString studentId;
  bool isAbsent = false;
  std::optional<double> score;
  std::optional<int> rank;
  friend bool operator==(const CertificateExamResult&, const CertificateExamResult&) = default;
};

}  // namespace quorvi
