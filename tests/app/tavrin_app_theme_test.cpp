#include "app/tavrin_app.h"

#include "core/platform/settings_store.h"
#include "core/theme/app_fonts.h"
#include "core/widgets/motion/reduce_motion.h"
#include "fake_startup_initializer.h"
#include "manual_splash_time.h"
#include "test_support.h"

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The root must give the application its palette and style sheet even when
// the theme it wants is the one already marked current.
TEST(TavrinAppThemeTest, TheFirstThemeIsAppliedEvenWhenItIsAlreadyCurrent) {
  AppFonts::registerBundledFonts();
  testing::TempDir settingsDir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  settingsStore().clear();
  ReduceMotion::setEnabled(true);
  qApp->setStyleSheet(QString());

  auto log = std::make_shared<testing::FakeStartupInitializer::Log>();
  testing::ManualSplashTime clock;
  {
    TavrinApp app(std::make_unique<testing::FakeStartupInitializer>(log), clock.time());
    app.setAttribute(Qt::WA_DontShowOnScreen);
    app.show();
    testing::processEvents();
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
  }
  ReduceMotion::setEnabled(false);
  settingsStore().clear();
  settingsStore().sync();
}

}  // namespace
}  // namespace quorvi
