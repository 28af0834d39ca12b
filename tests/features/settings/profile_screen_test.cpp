// The settings hub: its two switches over the app-wide preferences (stored
// in a temporary settings file), its rows and their pages.
#include "features/settings/presentation/profile_screen.h"

#include "core/widgets/icons/huge_icon.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "features/settings/presentation/settings_components/settings_tile.h"
#include "hub_test_support.h"

#include <QCheckBox>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class ProfileScreenTest : public hubtest::HubTest {
protected:
  void TearDown() override {
    themeNotifier().setValue(ThemeMode::system);
    HubTest::TearDown();
  }

  ProfileScreen* open() {
    ProfileScreen::Dependencies deps;
    deps.push = [this](const QString& to) { pushed << to; };
    deps.onBack = [this] { ++backs; };
    deps.updateTheme = [this](ThemeMode mode) { ASSERT_TRUE(updateTheme(mode, settings).has_value()); };
    deps.updateLocale = [this](const QLocale& locale) { ASSERT_TRUE(updateLocale(locale, settings).has_value()); };
    deps.account.currentUser = [this] { return scripted.currentUser(); };
    deps.account.makeEmailAuth = emailAuthOver(scripted);
    deps.account.go = [this](const QString& to) { went << to; };
    screen = place(new ProfileScreen(std::move(deps)));
    return screen;
  }

  // A click where a user would click: on the row, away from its switch.
  static void clickRow(SettingsTile* tile) { QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 10)); }

  QSettings settings{dir.filePath(u"prefs.ini"_s), QSettings::IniFormat};
  ProfileScreen* screen = nullptr;
  QStringList pushed;
  QStringList went;
  int backs = 0;
};

TEST_F(ProfileScreenTest, SystemModeOnADarkSchemeShowsDarkUntilTheRowStoresLight) {
  uikit::useTheme(true, true);
  themeNotifier().setValue(ThemeMode::system);
  open();
  EXPECT_EQ(screen->darkModeTile()->title(), u"Dark Mode"_s);
  EXPECT_TRUE(screen->darkModeSwitch()->isChecked());
  EXPECT_EQ(&screen->darkModeTile()->icon(), &HugeIcons::moon02);

  clickRow(screen->darkModeTile());
  EXPECT_EQ(settings.value(u"themeMode"_s).toString(), u"light"_s);
  EXPECT_EQ(themeNotifier().value(), ThemeMode::light);
  EXPECT_FALSE(screen->darkModeSwitch()->isChecked());
  EXPECT_EQ(&screen->darkModeTile()->icon(), &HugeIcons::sun03);

  // The switch sets what it shows; neither ever goes back to the system.
  screen->darkModeSwitch()->click();
  EXPECT_EQ(settings.value(u"themeMode"_s).toString(), u"dark"_s);
  EXPECT_TRUE(screen->darkModeSwitch()->isChecked());
  clickRow(screen->darkModeTile());
  EXPECT_EQ(settings.value(u"themeMode"_s).toString(), u"light"_s);

  // Another page changing the mode shows here too.
  themeNotifier().setValue(ThemeMode::dark);
  EXPECT_TRUE(screen->darkModeSwitch()->isChecked());
}

// The row names the other language and its switch, off in both languages,
// says what turning it on does: switch to the language named.
TEST_F(ProfileScreenTest, LanguageRowNamesTheOtherLanguage) {
  uikit::useTheme(true, false);
  open();
  EXPECT_EQ(screen->languageTile()->title(), u"Arabic Language"_s);
  EXPECT_FALSE(screen->languageSwitch()->isChecked());
  EXPECT_EQ(screen->layoutDirection(), Qt::LeftToRight);
  testing::renderToPng(*screen, testing::screenshotPath(u"profile_language_switch_en.png"_s));

  screen->languageSwitch()->click();
  EXPECT_EQ(settings.value(u"appLocale"_s).toString(), u"ar"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->languageTile()->title() == u"اللغة الإنجليزية"_s; }));
  EXPECT_FALSE(screen->languageSwitch()->isChecked());
  EXPECT_EQ(screen->appBar()->title(), u"الإعدادات"_s);
  EXPECT_EQ(screen->layoutDirection(), Qt::RightToLeft);
  testing::renderToPng(*screen, testing::screenshotPath(u"profile_language_switch_ar.png"_s));

  // The switch turned on in Arabic goes to English.
  screen->languageSwitch()->click();
  EXPECT_EQ(settings.value(u"appLocale"_s).toString(), u"en"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->languageTile()->title() == u"Arabic Language"_s; }));
  EXPECT_FALSE(screen->languageSwitch()->isChecked());
  EXPECT_EQ(screen->layoutDirection(), Qt::LeftToRight);

  // The row switches to the other language too.
  clickRow(screen->languageTile());
  EXPECT_EQ(settings.value(u"appLocale"_s).toString(), u"ar"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->languageTile()->title() == u"اللغة الإنجليزية"_s; }));
  EXPECT_FALSE(screen->languageSwitch()->isChecked());
  clickRow(screen->languageTile());
  EXPECT_EQ(settings.value(u"appLocale"_s).toString(), u"en"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->languageTile()->title() == u"Arabic Language"_s; }));
  EXPECT_FALSE(screen->languageSwitch()->isChecked());
}

TEST_F(ProfileScreenTest, RowsPushTheirPagesOnTopOfTheHub) {
  uikit::useTheme(true, false);
  open();
  const std::pair<SettingsTile*, QString> rows[] = {
      {screen->editProfileTile(), u"/edit-profile"_s},
      {screen->notificationsTile(), u"/notification-settings"_s},
      {screen->cardSettingsTile(), u"/card-settings"_s},
      {screen->teamTile(), u"/workspace/coming-soon"_s},
      {screen->backupTile(), u"/data-backup"_s},
  };
  QStringList expected;
  for (const auto& [tile, route] : rows) {
    clickRow(tile);
    expected << route;
  }
  EXPECT_EQ(pushed, expected);
  EXPECT_EQ(screen->backupTile()->title(), u"Cloud & Local Backup"_s);

  // The team row: the parents glyph and the pill instead of a chevron.
  SettingsTile* team = screen->teamTile();
  EXPECT_EQ(team->leadingGlyph(), QuorviGlyph::parents);
  EXPECT_EQ(team->chevron(), nullptr);
  EXPECT_EQ(team->trailing(), screen->comingSoonBadge());
  EXPECT_EQ(screen->comingSoonBadge()->label(), u"Coming soon"_s);
  EXPECT_EQ(team->subtitle(), u"Add a secretary or assistant and set what they can do"_s);

  QTest::keyClick(screen, Qt::Key_Escape);
  EXPECT_EQ(backs, 1);
}

TEST_F(ProfileScreenTest, ScreenshotsInBothLanguagesAndThemes) {
  scripted.user = hubtest::googleUser();
  for (const hubtest::HubLook& look : hubtest::kHubLooks) {
    uikit::useTheme(look.english, look.dark);
    themeNotifier().setValue(ThemeMode::system);
    open();
    shot(u"hub_"_s + look.tag());
    delete screen;
  }
}

}  // namespace
}  // namespace quorvi
