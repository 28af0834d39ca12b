/*
 * Moves the theme and language between their notifiers and the settings store. loadAppPreferences
 * copies stored values into the notifiers; the updates set the notifier first and write the store
 * second, so directly connected listeners have run before the write is tried. Each write's outcome
 * goes through finish, which logs a failure and turns it into the returned error.
 */
#include "core/preferences/app_preferences.h"

#include "core/platform/settings_store.h"
#include "core/utils/log.h"

#include <QSettings>

namespace quorvi {

namespace {

QString languageCodeOf(const QLocale& locale) {
  return QLocale::languageToCode(locale.language());
}

PreferenceWrite finish(bool written, const char* key) {
  if (written) return {};
  logEvent(u"AppPreferences", {{u"event", QStringLiteral("store_write_failed")},
                               {u"key", QString::fromLatin1(key)}});
  return std::unexpected(QStringLiteral("The settings store could not be written."));
}

}  // namespace

void ThemeNotifier::setValue(ThemeMode mode) {
  // Ends a repeated choice without a signal; updateTheme still writes the store afterwards.
  if (value_ == mode) return;
  value_ = mode;
  Q_EMIT changed(mode);
}

ThemeNotifier& themeNotifier() {
  static ThemeNotifier notifier;
  return notifier;
}

QString storedThemeMode(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::dark: return QStringLiteral("dark");
    case ThemeMode::system: break;
  }
  return {};
}

ThemeMode themeModeFromStored(const QString& stored) {
  if (stored == u"light") return ThemeMode::light;
  if (stored == u"dark") return ThemeMode::dark;
  return ThemeMode::system;
}

void loadAppPreferences(QSettings& store) {
  themeNotifier().setValue(themeModeFromStored(store.value(QLatin1String(kThemeModeKey)).toString()));
  // Held as a QVariant so that a missing key can be told from a stored one; when it is missing,
  // the notifier keeps its current language.
  const QVariant language = store.value(QLatin1String(kAppLocaleKey));
  // Only the settings screen writes this key, always "ar" or "en".
  if (language.isValid()) localeNotifier().setValue(QLocale(language.toString()));
}

PreferenceWrite updateLocale(const QLocale& locale) { return updateLocale(locale, settingsStore()); }

PreferenceWrite updateTheme(ThemeMode mode) { return updateTheme(mode, settingsStore()); }

PreferenceWrite updateLocale(const QLocale& locale, QSettings& store) {
  localeNotifier().setValue(locale);
  // Territory and script are dropped: an ar_EG locale is stored as "ar".
  const QString code = languageCodeOf(locale);
  return finish(writeSettings(store, [&](QSettings& writer) { writer.setValue(QLatin1String(kAppLocaleKey), code); }),
                kAppLocaleKey);
}

PreferenceWrite updateTheme(ThemeMode mode, QSettings& store) {
  themeNotifier().setValue(mode);
  const bool written = writeSettings(store, [mode](QSettings& writer) {
    if (mode == ThemeMode::system) {
      // With the key gone, the next load reads an empty text, which themeModeFromStored turns back
      // into system.
      writer.remove(QLatin1String(kThemeModeKey));
    } else {
      writer.setValue(QLatin1String(kThemeModeKey), storedThemeMode(mode));
    }
  });
  return finish(written, kThemeModeKey);
}

}  // namespace quorvi
