/*
 * Sorts scores into bands and turns bands into stored names and back. Reading a name goes through
 * performanceCategoryName, so both directions share one spelling; a new band needs its case there
 * and its place in the list of candidates.
 */
#include "features/performance/domain/performance_category.h"

#include "core/utils/stored_enum_name.h"

namespace quorvi {

PerformanceCategory performanceCategoryOf(double score) {
  // The first bound met from the top decides, so the order matters: 89.9 fails 90 and is veryGood,
  // as is exactly 80. NaN fails every comparison and ends as needsImprovement.
  if (score >= 90) return PerformanceCategory::excellent;
  if (score >= 80) return PerformanceCategory::veryGood;
  if (score >= 70) return PerformanceCategory::good;
  if (score >= 60) return PerformanceCategory::average;
  return PerformanceCategory::needsImprovement;
}

std::optional<PerformanceCategory> performanceCategoryOf(const std::optional<double>& score) {
  if (!score) return std::nullopt;
  // The dereferenced value is a plain double, so this picks the other overload and does not
  // recurse.
  return performanceCategoryOf(*score);
}

QString performanceCategoryName(PerformanceCategory category) {
  switch (category) {
    case PerformanceCategory::excellent: return QStringLiteral("excellent");
    case PerformanceCategory::veryGood: return QStringLiteral("veryGood");
    case PerformanceCategory::good: return QStringLiteral("good");
    case PerformanceCategory::average: return QStringLiteral("average");
    case PerformanceCategory::needsImprovement: return QStringLiteral("needsImprovement");
  }
  return QStringLiteral("needsImprovement");
}

std::optional<PerformanceCategory> performanceCategoryFromName(const std::optional<QString>& name) {
  return valueFromStoredName(name,
                             {PerformanceCategory::excellent, PerformanceCategory::veryGood, PerformanceCategory::good,
                              PerformanceCategory::average, PerformanceCategory::needsImprovement},
                             performanceCategoryName);
}

}  // namespace quorvi
