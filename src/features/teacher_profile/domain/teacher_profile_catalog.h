#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

/// The stored list texts of the teacher profile (`specialization`,
/// `education_level`): entries joined by "، " (Arabic comma and a space).
class TeacherProfileCatalog final {
public:
  TeacherProfileCatalog() = delete;

  /// Cuts at every "،" and ",", trims each piece, drops empty pieces and
  /// case-insensitive repeats; keeps the order and trimmed spelling.
  [[nodiscard]] static QStringList split(const std::optional<QString>& text);
  /// Trims each entry and drops empty ones; nullopt when none is left,
  /// else the entries joined by "، ". Duplicates stay.
  [[nodiscard]] static std::optional<QString> join(const QStringList& entries);
};

} // namespace quorvi
