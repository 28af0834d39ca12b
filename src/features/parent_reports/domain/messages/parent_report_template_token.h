#pragma once

#include <QString>

#include <span>

namespace quorvi {

class AppLocalizations;

/// The 27 tokens a message template can name, in the order the editor lists
/// them: a storage key (written between double braces) and a label per
/// language.
enum class ParentReportTemplateToken {
  teacherName,
  centerName,
  subjectName,
  studentName,
  groupName,
  reportDate,
  date,
  periodStart,
  periodEnd,
  attendance,
  homework,
  recitation,
  recitationScore,
  recitationMaxScore,
  performance,
  exams,
  customFields,
  notes,
  nextSession,
  attendanceRate,
  sessionsCount,
  teacherNote,
  parentNote,
  signature,
  appName,
  monthlyDue,
  arrears,
};

/// Every token, in declaration order.
[[nodiscard]] std::span<const ParentReportTemplateToken> parentReportTemplateTokens();
[[nodiscard]] QString parentReportTemplateTokenKey(ParentReportTemplateToken token);
[[nodiscard]] QString parentReportTemplateTokenLabel(ParentReportTemplateToken token,
                                                     const AppLocalizations& localizations);

/// The stored template as the teacher edits it: «label» for a value,
/// ‹#label› and ‹/label› for a block (an unknown block name stays a name).
[[nodiscard]] QString templateForEditing(const QString& stored, const AppLocalizations& localizations);
/// The edited template in its stored form; a label of another language is
/// left as typed.
[[nodiscard]] QString templateForStorage(const QString& edited, const AppLocalizations& localizations);

}  // namespace quorvi
