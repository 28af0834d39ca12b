#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// The band of a 0-100 score; stored by its value name.
enum class PerformanceCategory { excellent, veryGood, good, average, needsImprovement };

/// 90, 80, 70 and 60 open the upper bands; anything lower needs improvement.
[[nodiscard]] PerformanceCategory performanceCategoryOf(double score);
[[nodiscard]] std::optional<PerformanceCategory> performanceCategoryOf(const std::optional<double>& score);
[[nodiscard]] QString performanceCategoryName(PerformanceCategory category);
/// Exact, case-sensitive match of a value name; none for anything else.
[[nodiscard]] std::optional<PerformanceCategory> performanceCategoryFromName(const std::optional<QString>& name);

}  // namespace quorvi
