#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <expected>
#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;
struct Student;

/// Builds the students report: A4 portrait, 28 pt margins, the report
/// header and the table's header row on every page, one row per student.
class StudentsPdfDocumentBuilder final {
public:
  /// The time printed as the report date.
  std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

  /// The PDF bytes, or why they could not be made (a font missing).
  [[nodiscard]] std::expected<QByteArray, QString> build(const std::vector<Student>& students,
                                                         const AppLocalizations& l10n,
                                                         const QHash<QString, QString>& groupNames) const;

  /// The one trimmed group name all students share; none for an empty list
  /// or when a student has none or a different one.
  [[nodiscard]] static std::optional<QString> sharedGroupName(const std::vector<Student>& students,
                                                              const QHash<QString, QString>& groupNames);

  static constexpr qreal kMargin = 28;
};

}  // namespace quorvi
