/*
 * Gives each performance category its display text in Arabic or English. The one-argument form
 * looks up the current localisations on each call and passes them on, so a language change shows
 * at the next call.
 */
#include "features/performance/presentation/performance_category_label.h"

#include "l10n/app_localizations.h"

namespace quorvi {

QString PerformanceCategoryLabel::label(PerformanceCategory category, const AppLocalizations& localizations) {
  switch (category) {
    // pick takes the Arabic text first and the English second; swapped arguments would still
    // compile.
    case PerformanceCategory::excellent: return localizations.pick(u"ممتاز", u"Excellent");
    case PerformanceCategory::veryGood: return localizations.pick(u"جيد جدًا", u"Very good");
    case PerformanceCategory::good: return localizations.pick(u"جيد", u"Good");
    case PerformanceCategory::average: return localizations.pick(u"متوسط", u"Average");
    case PerformanceCategory::needsImprovement: return localizations.pick(u"يحتاج تحسين", u"Needs improvement");
  }
  // A value outside the enum gets an empty label.
  return {};
}

QString PerformanceCategoryLabel::label(PerformanceCategory category) {
  return label(category, AppLocalizations::current());
}

}  // namespace quorvi
