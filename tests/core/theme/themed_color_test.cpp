#include "core/theme/themed_color.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

void useThemedColorScheme(bool dark) {
  ThemeApplier::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()),
                      AppTheme::forLocale(QLocale(QLocale::English), dark));
}

// The red a dialog is given is the light error: taken by value it goes with
// that role, given as fixed it stays, given as the role it is the current
// scheme's, whichever scheme it was given in.
TEST(ThemedColorTest, AFixedColourStaysAndARoleFollows) {
  const AppColorScheme l = AppColorScheme::light();
  const AppColorScheme d = AppColorScheme::dark();
  const QColor red = QColor::fromRgb(0xD33A3A);
  ASSERT_EQ(red, l.error);
  for (const bool givenInDark : {false, true}) {
    SCOPED_TRACE(givenInDark ? "given in dark" : "given in light");
    useThemedColorScheme(givenInDark);
    const ThemedColor taken(AppTheme::current().scheme.error);
    const ThemedColor fixed = ThemedColor::fixed(red);
    const ThemedColor role = ThemedColor::role(&AppColorScheme::error);
    for (const bool dark : {false, true, false, true}) {
      useThemedColorScheme(dark);
      const QColor error = dark ? d.error : l.error;
      EXPECT_EQ(taken.now(), error);
      EXPECT_EQ(fixed.now(), red);
      EXPECT_EQ(role.now(), error);
    }
  }
  useThemedColorScheme(false);
}

}  // namespace
}  // namespace quorvi
