#pragma once

#include "features/certificates/domain/entities/certificate_record.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace quorvi {

class AppDatabase;
class DatabaseConnection;

/// What the certificate composer offers and fills in from the account:
/// groups, students, a group's exams and results, the teacher's name.
/// Reads only; database errors reach the caller.
class CertificateAutofillService {
public:
  explicit CertificateAutofillService(AppDatabase& database);

  /// The live groups by name, each with its current members.
  [[nodiscard]] std::vector<CertificateGroupOption> loadGroups() const;
  /// The live students by name; with a group, its current members (a
  /// student in two groups is listed for each).
  [[nodiscard]] std::vector<CertificateStudentOption> loadStudents(
      const std::optional<QString>& groupId = std::nullopt) const;
  [[nodiscard]] std::vector<CertificateExamOption> loadExams(const QString& groupId) const;
  /// By student id; equal scores share a rank.
  [[nodiscard]] std::map<QString, CertificateExamResult> loadExamResults(const QString& examId) const;
  [[nodiscard]] std::optional<QString> loadTeacherName() const;
  /// The profile's centre name, trimmed; none when blank or without a teacher row.
  [[nodiscard]] std::optional<QString> loadCenterName() const;

private:
  AppDatabase& database_;
};

}  // namespace quorvi
