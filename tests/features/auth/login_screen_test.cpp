/*
 * Builds the login screen with different dependencies, window sizes and themes and checks what is
 * really visible. The first test asks when the Google button is offered; the second grabs the
 * screen as an image and counts logo-coloured pixels, with and without the asset bundle. Theme and
 * reduced motion are set for the whole process, so the second test sets them back at its end.
 */
#include "features/auth/presentation/login_screen.h"

#include "core/config/app_environment.h"
#include "core/widgets/rive/quorvi_rive_button.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/rive/asset_bundle.h"
#include "features/auth/presentation/auth_provider_button.h"
#include "features/auth/presentation/login_actions_section.h"
#include "features/auth/presentation/login_hero_section.h"
#include "logo_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QFuture>
#include <QLabel>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(LoginScreenTest, ContinueWithGoogleIsOfferedOnlyWhenItCanWork) {
  struct Case {
    const char* name;
    bool withSignIn;
    bool settingsMissing;
    bool offered;
  };
  const Case cases[] = {
      {"no Google sign-in at all", false, false, false},
      {"a build without the Google settings", true, true, false},
      {"a build with them", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginScreen::Dependencies d;
    // Only the presence of the callback matters; nothing clicks the button, so the future is never
    // used.
    if (c.withSignIn) d.signInWithGoogle = [] { return QFuture<IdentityUser>(); };
    // The check passes by returning quietly. The second row offers a sign-in callback but fails
    // this check, so the button must stay hidden.
    d.checkGoogleSettings = [missing = c.settingsMissing] {
      if (missing) AppEnvironment::assertNotEmpty(QStringLiteral("GOOGLE_DESKTOP_CLIENT_ID"), QString());
    };
    LoginScreen screen(d);
    screen.resize(1280, 800);
    // isVisible is false for the children of a window that was never shown.
    screen.show();
    EXPECT_EQ(screen.googleOffered(), c.offered);
    EXPECT_EQ(screen.actions()->googleButton()->isVisible(), c.offered);
    EXPECT_TRUE(screen.actions()->emailButton()->isVisible()) << "e-mail is always there";
  }
}

TEST(LoginScreenTest, TheBrandLogoIs88WideOr72CompactInTheThemesInk) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  struct Case {
    const char* name;
    QSize size;
    int width;
  };
  // The last two sizes share a width of 900, so it is the height, 600 against 700, that makes the
  // logo compact.
  const Case cases[] = {{"two halves", {1280, 800}, 88}, {"one column", {900, 700}, 88}, {"compact", {900, 600}, 72}};
  for (const bool dark : {false, true}) {
    ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QLocale::English), dark));
    // logo_light.png (light ink) in dark mode, logo_dark.png in light mode.
    const QColor ink = dark ? QColor(0xE8EEFF) : QColor(0x2251C7);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dark ? ", dark" : ", light"));
      // Builds a new screen per shot and reports the logo's place in screen coordinates, or an
      // empty box if it is hidden.
      const auto shoot = [&c](QRect* logoBox) {
        LoginScreen screen(LoginScreen::Dependencies{});
        screen.resize(c.size);
        screen.show();
        testing::processEvents();
        QLabel* logo = screen.hero()->logo();
        *logoBox = logo->isVisible() ? QRect(logo->mapTo(&screen, QPoint()), logo->size()) : QRect();
        return screen.grab().toImage();
      };
      QRect box;
      const QImage with = shoot(&box);
      ASSERT_FALSE(box.isEmpty()) << "the logo is shown";
      EXPECT_EQ(box.width(), c.width);
      EXPECT_EQ(box.height(), c.width) << "the square mark keeps its shape";
      // At 88 by 88 more than 1548 pixels must have the ink, at 72 by 72 more than 1036.
      EXPECT_GT(testing::inkPixels(with, box, ink), box.width() * box.height() / 5) << "the mark in the theme's ink";

      // Created after the first shot, which needs the logo file, and gone at the end of the round,
      // before the next case needs it again.
      testing::WithoutAssetBundle missing;
      QRect none;
      const QImage without = shoot(&none);
      EXPECT_TRUE(none.isEmpty()) << "no logo without its file";
      // Both counts use the box of the first shot, because the second has no logo to measure.
      // Fewer than half the ink pixels may remain there.
      EXPECT_LT(testing::inkPixels(without, box, ink), testing::inkPixels(with, box, ink) / 2) << "the logo's place changed";
    }
  }
  ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QLocale::Arabic), false));
  ReduceMotion::setEnabled(false);
}

}  // namespace
}  // namespace quorvi
