/*
 * Picks the Arabic or English wording by the app's language: whatever is not English counts as
 * Arabic, and a null context reads AppLocalizations::current().
 */
#include "features/settings/presentation/card_settings/card_settings_text.h"

#include "l10n/app_localizations.h"

namespace quorvi {

bool CardSettingsText::isArabic(const QWidget* context) {
  const AppLocalizations& texts = context ? AppLocalizations::of(context) : AppLocalizations::current();
  return !texts.isEnglish();
}

QString CardSettingsText::t(const QWidget* context, QStringView arabic, QStringView english) {
  return (isArabic(context) ? arabic : english).toString();
}

}  // namespace quorvi
