/*
 * Asks ICU for the English category of a count, loading the rules once, at the first call.
 */
#include "l10n/app_localizations_en.h"

#include "l10n/icu_plural_rules.h"

namespace quorvi {

PluralCategory AppLocalizationsEn::pluralCategory(int count) const {
  static const IcuPluralRules rules("en");
  return rules.select(count);
}

}  // namespace quorvi
