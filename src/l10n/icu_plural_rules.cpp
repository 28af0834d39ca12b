/*
 * Loads one language's plural rules from ICU and translates the keyword ICU returns for a number
 * into a PluralCategory.
 */
#include "l10n/icu_plural_rules.h"

#include "core/utils/log.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace quorvi {

IcuPluralRules::IcuPluralRules(const char* languageCode) {
  UErrorCode status = U_ZERO_ERROR;
  rules_.reset(icu::PluralRules::forLocale(icu::Locale(languageCode), status));
  if (U_FAILURE(status)) {
    // A null pointer is the mark of failure that `select` tests.
    rules_.reset();
    logEvent(u"AppLocalizations", {{u"event", QStringLiteral("plural_rules_unavailable")},
                                   {u"language", QString::fromLatin1(languageCode)},
                                   {u"error", QString::fromLatin1(u_errorName(status))}});
  }
}

// Defined here, where icu::PluralRules is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
IcuPluralRules::~IcuPluralRules() = default;

PluralCategory IcuPluralRules::select(int count) const {
  // Without rules, chooseForm still handles 0, 1 and 2 itself, while Arabic 5 gets `other` instead
  // of `few`.
  if (!rules_) return PluralCategory::other;
  const icu::UnicodeString keyword = rules_->select(static_cast<int32_t>(count));
  if (keyword == u"zero") return PluralCategory::zero;
  if (keyword == u"one") return PluralCategory::one;
  if (keyword == u"two") return PluralCategory::two;
  if (keyword == u"few") return PluralCategory::few;
  if (keyword == u"many") return PluralCategory::many;
  return PluralCategory::other;
}

}  // namespace quorvi
