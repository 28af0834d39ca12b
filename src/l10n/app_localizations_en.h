/*
 * Supplies the English side of each registry entry to the shared lookup code in the base class.
 */
#pragma once

#include "l10n/app_localizations.h"

namespace quorvi {

/// The English texts.
class AppLocalizationsEn final : public AppLocalizations {
public:
  // isEnglish compares with exactly this name, which also decides the layout direction.
  AppLocalizationsEn() : AppLocalizations(QStringLiteral("en")) {}

  [[nodiscard]] PluralCategory pluralCategory(int count) const override;
  [[nodiscard]] const PluralForms& forms(const PluralTextEntry& entry) const override {
    return entry.en;
  }
  [[nodiscard]] QStringView textOf(const TextEntry& entry) const override { return entry.en; }
};

}  // namespace quorvi
