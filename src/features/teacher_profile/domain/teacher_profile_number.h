#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// The trimmed text of a number field of the teacher profile read as a whole
/// number; Arabic-Indic (U+0660..U+0669) and Extended Arabic-Indic
/// (U+06F0..U+06F9) digits count as their ASCII digits. None when the text
/// is not a whole number.
[[nodiscard]] std::optional<qint64> parseTeacherProfileNumber(const QString& text);

}  // namespace quorvi
