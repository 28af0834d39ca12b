#pragma once

// Offered for reuse by other features.

#include "features/performance/domain/performance_category.h"

#include <QString>

namespace quorvi {

class AppLocalizations;

class PerformanceCategoryLabel final {
public:
  PerformanceCategoryLabel() = delete;

  /// English with the English localisations, Arabic otherwise.
  [[nodiscard]] static QString label(PerformanceCategory category, const AppLocalizations& localizations);
  /// The label in the app's current language.
  [[nodiscard]] static QString label(PerformanceCategory category);
};

}  // namespace quorvi
