/*
 * Asks ICU for the Arabic category of a count, loading the rules once, at the first call.
 */
#include "l10n/app_localizations_ar.h"

#include "l10n/icu_plural_rules.h"

namespace quorvi {

PluralCategory AppLocalizationsAr::pluralCategory(int count) const {
  static const IcuPluralRules rules("ar");
  return rules.select(count);
}

}  // namespace quorvi
