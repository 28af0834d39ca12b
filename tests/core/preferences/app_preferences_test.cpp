/*
 * Exercises the round trip of theme and language between an ini file and two notifiers. An update
 * writes the store and sets the notifier, and a load reads the store back into the notifiers. The
 * tests share the notifiers but not the settings files, so the fixture has to reset the first and
 * can simply drop the second.
 */
#include "core/preferences/app_preferences.h"

#include "test_support.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// A settings file of its own per test; the notifiers back at their start.
class AppPreferencesTest : public ::testing::Test {
protected:
  // The refused write test ends with dark and English in the notifiers; without this reset the
  // next test in the process would start from them.
  void TearDown() override {
    themeNotifier().setValue(ThemeMode::system);
    localeNotifier().setValue(QLocale(QLocale::Arabic));
  }
  [[nodiscard]] QString file() const { return dir.filePath(QStringLiteral("settings.ini")); }

  testing::TempDir dir;
};

using LoadAppPreferencesTest = AppPreferencesTest;
using UpdateThemeTest = AppPreferencesTest;
using UpdateLocaleTest = AppPreferencesTest;

TEST_F(LoadAppPreferencesTest, ReadsTheStoredThemeModeAndLanguage) {
  struct Case {
    const char* name;
    QVariant themeMode;  // invalid: absent
    QVariant appLocale;
    ThemeMode theme;
    const char* language;
  };
  // Text is matched by exact case, so Dark counts as unknown, and an absent language loads as
  // Arabic.
  const Case cases[] = {
      {"nothing stored", {}, {}, ThemeMode::system, "ar"},
      {"light", QStringLiteral("light"), {}, ThemeMode::light, "ar"},
      {"dark and English", QStringLiteral("dark"), QStringLiteral("en"), ThemeMode::dark, "en"},
      {"unknown text is system", QStringLiteral("Dark"), {}, ThemeMode::system, "ar"},
      {"system text is system", QStringLiteral("system"), QStringLiteral("ar"), ThemeMode::system, "ar"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A previous value that loading must replace.
    themeNotifier().setValue(ThemeMode::dark);
    localeNotifier().setValue(QLocale(QLocale::Arabic));
    // One file per case: in a shared file the en of the third case would still be there for the
    // fourth, which expects ar.
    QSettings store(dir.filePath(QStringLiteral("case%1.ini").arg(index++)), QSettings::IniFormat);
    if (c.themeMode.isValid()) store.setValue(QLatin1String(kThemeModeKey), c.themeMode);
    if (c.appLocale.isValid()) store.setValue(QLatin1String(kAppLocaleKey), c.appLocale);
    loadAppPreferences(store);
    EXPECT_EQ(themeNotifier().value(), c.theme);
    EXPECT_EQ(QLocale::languageToCode(localeNotifier().value().language()), QString::fromLatin1(c.language));
  }
}

// Choosing system stores no text: it removes the key, and loading treats an absent key as system.
TEST_F(UpdateThemeTest, StoresLightAndDarkAndRemovesTheKeyForSystem) {
  QSettings store(file(), QSettings::IniFormat);
  ASSERT_TRUE(updateTheme(ThemeMode::light, store).has_value());
  ASSERT_TRUE(updateTheme(ThemeMode::dark, store).has_value());
  EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value(QLatin1String(kThemeModeKey)).toString(), QStringLiteral("dark"));

  // Round trip through a fresh start.
  themeNotifier().setValue(ThemeMode::system);
  QSettings reopened(file(), QSettings::IniFormat);
  loadAppPreferences(reopened);
  EXPECT_EQ(themeNotifier().value(), ThemeMode::dark);

  ASSERT_TRUE(updateTheme(ThemeMode::system, store).has_value());
  EXPECT_FALSE(QSettings(file(), QSettings::IniFormat).contains(QLatin1String(kThemeModeKey)));
  EXPECT_EQ(themeNotifier().value(), ThemeMode::system);
}

TEST_F(UpdateLocaleTest, StoresTheLanguageCodeAndTellsListeners) {
  QSettings store(file(), QSettings::IniFormat);
  QStringList heard;
  const auto connection = QObject::connect(&localeNotifier(), &LocaleNotifier::changed, [&](const QLocale& l) {
    heard << QLocale::languageToCode(l.language());
  });
  // Only the language is stored, so the United Kingdom is dropped and the store holds en.
  ASSERT_TRUE(updateLocale(QLocale(QLocale::English, QLocale::UnitedKingdom), store).has_value());
  // The listener holds heard by reference, and TearDown sets the notifier after heard is gone, so
  // it has to be disconnected by then.
  QObject::disconnect(connection);
  EXPECT_EQ(heard, QStringList{QStringLiteral("en")});
  EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value(QLatin1String(kAppLocaleKey)).toString(), QStringLiteral("en"));

  localeNotifier().setValue(QLocale(QLocale::Arabic));
  QSettings reopened(file(), QSettings::IniFormat);
  loadAppPreferences(reopened);
  EXPECT_EQ(localeNotifier().value().language(), QLocale::English);
}

TEST_F(UpdateLocaleTest, RefusedWriteKeepsTheNewValueAndReportsTheError) {
  // A folder where a file already stands: the store cannot be written there.
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QSettings store(dir.filePath(QStringLiteral("blocker/settings.ini")), QSettings::IniFormat);

  // A failed update still moves the notifier: an error means that the choice was not stored, not
  // that it was undone.
  const auto locale = updateLocale(QLocale(QLocale::English), store);
  EXPECT_FALSE(locale.has_value());
  EXPECT_EQ(localeNotifier().value().language(), QLocale::English);

  const auto theme = updateTheme(ThemeMode::dark, store);
  EXPECT_FALSE(theme.has_value());
  EXPECT_EQ(themeNotifier().value(), ThemeMode::dark);
}

}  // namespace
}  // namespace quorvi
