/*
 * Supplies the Arabic side of each registry entry and the language name that the base class's
 * choices rest on.
 */
#pragma once

#include "l10n/app_localizations.h"

namespace quorvi {

/// The Arabic texts.
class AppLocalizationsAr final : public AppLocalizations {
public:
  AppLocalizationsAr() : AppLocalizations(QStringLiteral("ar")) {}

  [[nodiscard]] PluralCategory pluralCategory(int count) const override;
  // The reference points into `entry` and lasts no longer than it.
  [[nodiscard]] const PluralForms& forms(const PluralTextEntry& entry) const override {
    return entry.ar;
  }
  [[nodiscard]] QStringView textOf(const TextEntry& entry) const override { return entry.ar; }
};

}  // namespace quorvi
