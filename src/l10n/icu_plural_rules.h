#pragma once

#include "l10n/app_localizations.h"

#include <unicode/uversion.h>

#include <memory>

U_NAMESPACE_BEGIN
class PluralRules;
U_NAMESPACE_END

namespace quorvi {

/// The CLDR plural rules of one language, through ICU. `select` is safe to
/// call from any thread.
class IcuPluralRules final {
public:
  explicit IcuPluralRules(const char* languageCode);
  ~IcuPluralRules();
  IcuPluralRules(const IcuPluralRules&) = delete;
  IcuPluralRules& operator=(const IcuPluralRules&) = delete;

  /// `other` when the rules could not be loaded (logged once at load).
  [[nodiscard]] PluralCategory select(int count) const;

private:
  std::unique_ptr<icu::PluralRules> rules_;
};

}  // namespace quorvi
