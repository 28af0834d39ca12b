/*
 * Builds AppTheme values for a locale and a brightness and compares their fields with literals,
 * with roles of the same scheme, or with a second theme. No test here applies a theme to the
 * application, so each one builds what it needs and hands nothing on to the next. A colour that
 * should reuse a scheme role is compared with that role directly, while one spelled out as a
 * number goes through the two helpers below. Most of the table-driven checks add a trace, so a
 * failure names the row, and where it matters the look, that broke.
 */
#include "core/theme/app_theme.h"

#include "core/theme/app_fonts.h"
#include "core/theme/quorvi_surfaces.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Comparing text instead of QColor values drops differences below 8 bits per channel, which a
// translucent colour can pick up from rounding its opacity. It also makes failures readable:
// 0xF5F7FB opaque becomes #FFF5F7FB, alpha first.
QString themeHex(const QColor& c) { return c.name(QColor::HexArgb).toUpper(); }
// QColor::fromRgb ignores the alpha byte, so a plain 0xRRGGBB literal starts opaque and the
// opacity comes from the second argument alone. The expected colour takes whatever rounding
// withOpacity does, so these checks pin the base colour and the opacity, not that helper.
QColor alpha(QRgb rgb, double opacity) {
  return AppColorScheme::withOpacity(QColor::fromRgb(rgb), opacity);
}

// The match is exact and case-sensitive: an empty code, an upper-case one or another language
// falls to the Latin pair. The fallback is the other family of the two in each row, so text in the
// second script still has a named font.
TEST(AppThemeTest, FamilyForLanguageCode) {
  const struct {
    const char* code;
    const char* family;
    const char* fallback;
  } cases[] = {
      {"ar", "ThmanyahSans", "Inter"}, {"en", "Inter", "ThmanyahSans"},
      {"fr", "Inter", "ThmanyahSans"}, {"", "Inter", "ThmanyahSans"},
      {"AR", "Inter", "ThmanyahSans"},  // only exactly "ar"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(AppTheme::familyFor(QString::fromLatin1(c.code)), QString::fromLatin1(c.family));
    EXPECT_EQ(AppTheme::fallbackFamilyFor(QString::fromLatin1(c.code)), QString::fromLatin1(c.fallback));
  }
}

// The territory must not matter: plain Arabic, Egypt and Saudi Arabia give one result. This goes
// through QLocale, where the test above passes bare codes.
TEST(AppThemeTest, LocaleChoosesFamilyWithTheOtherAsFallback) {
  const struct {
    QLocale locale;
    const char* family;
    const char* fallback;
  } cases[] = {
      {QLocale(QLocale::Arabic), "ThmanyahSans", "Inter"},
      {QLocale(QLocale::Arabic, QLocale::Egypt), "ThmanyahSans", "Inter"},
      {QLocale(QLocale::Arabic, QLocale::SaudiArabia), "ThmanyahSans", "Inter"},
      {QLocale(QLocale::English), "Inter", "ThmanyahSans"},
      {QLocale(QLocale::French, QLocale::France), "Inter", "ThmanyahSans"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // The themes are temporaries, but the braced list keeps them alive for the whole loop, so the
    // reference stays valid.
    for (const AppTheme& theme : {AppTheme::lightFor(c.locale), AppTheme::darkFor(c.locale)}) {
      EXPECT_EQ(theme.family, QString::fromLatin1(c.family));
      EXPECT_EQ(theme.fallbackFamily, QString::fromLatin1(c.fallback));
      const QStringList families{QString::fromLatin1(c.family), QString::fromLatin1(c.fallback)};
      // The QFont is expected to hold the names AppFonts resolves, while the text styles below
      // keep the plain family names. Comparing the font with the plain list would tie this test to
      // how the fonts were loaded.
      EXPECT_EQ(theme.font().families(), AppFonts::resolvedFamilies(families));
      for (const QString& role : AppTextTheme::roleNames()) {
        SCOPED_TRACE(role.toStdString());
        EXPECT_EQ(theme.textTheme.byName(role)->families, families);
      }
      // The button label is a style beside the text theme, so the loop over the roles does not
      // reach it.
      EXPECT_EQ(theme.buttonLabel.families, families);
    }
  }
}

// Sizes and line heights are in the same unit, so titleLarge sets 22 on a line of 30. Only
// bodySmall and labelSmall take the quieter colour, and only labelSmall is spaced out.
TEST(AppThemeTest, TypeScale) {
  const struct {
    const char* role;
    double size;
    int weight;
    double lineHeight;
    bool variantColour;  // onSurfaceVariant instead of onSurface
    double letterSpacing;
  } cases[] = {
      {"displayLarge", 32, 700, 44, false, 0},   {"displayMedium", 26, 700, 36, false, 0},
      {"displaySmall", 36, 400, 44, false, 0},   {"headlineLarge", 32, 400, 40, false, 0},
      {"headlineMedium", 28, 400, 36, false, 0}, {"headlineSmall", 24, 700, 32, false, 0},
      {"titleLarge", 22, 700, 30, false, 0},     {"titleMedium", 18, 700, 26, false, 0},
      {"titleSmall", 15, 700, 22, false, 0},     {"bodyLarge", 16, 400, 24, false, 0},
      {"bodyMedium", 14, 400, 21, false, 0},     {"bodySmall", 12.5, 400, 18, true, 0},
      {"labelLarge", 14, 700, 20, false, 0},     {"labelMedium", 12.5, 500, 18, false, 0},
      {"labelSmall", 12, 500, 16, true, 0.02},
  };
  for (bool dark : {false, true}) {
    const AppTheme theme = AppTheme::forLocale(QLocale(QLocale::Arabic), dark);
    // Ties the table to the role list: a role added to the theme fails here until it has a row,
    // instead of going unchecked.
    ASSERT_EQ(AppTextTheme::roleNames().size(), 15);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.role) + (dark ? " dark" : " light"));
      const AppTextStyle* style = theme.textTheme.byName(QString::fromLatin1(c.role));
      // An assertion rather than an expectation, because the lines below dereference the pointer.
      ASSERT_NE(style, nullptr);
      EXPECT_DOUBLE_EQ(style->size, c.size);
      EXPECT_EQ(style->weight, c.weight);
      // lineHeight() is computed, so it gets a small tolerance where the stored size is compared
      // as an exact double.
      EXPECT_NEAR(style->lineHeight(), c.lineHeight, 0.01);
      EXPECT_DOUBLE_EQ(style->letterSpacing, c.letterSpacing);
      EXPECT_EQ(style->color, c.variantColour ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface);
    }
  }
  // An unknown role gives null rather than some default style, so callers with a name from
  // elsewhere have to check the result.
  EXPECT_EQ(AppTextTheme().byName(u"noSuchRole"), nullptr);
}

// Switching the look may change colours only. If a size, a radius or an elevation differed between
// the two, the layout would shift on a switch.
TEST(AppThemeTest, LightAndDarkShareFamilyScaleAndShapes) {
  for (const QLocale& locale : {QLocale(QLocale::Arabic), QLocale(QLocale::English)}) {
    const AppTheme light = AppTheme::lightFor(locale);
    const AppTheme dark = AppTheme::darkFor(locale);
    EXPECT_EQ(light.family, dark.family);
    EXPECT_EQ(light.shapes, dark.shapes);
    EXPECT_EQ(light.elevations, dark.elevations);
    for (const QString& role : AppTextTheme::roleNames()) {
      const AppTextStyle a = *light.textTheme.byName(role);
      const AppTextStyle b = *dark.textTheme.byName(role);
      // Both copies get the same invalid colour, which takes colour out of the comparison and
      // leaves every other field that the equality covers.
      EXPECT_EQ(a.withColor(QColor()), b.withColor(QColor())) << role.toStdString();
    }
    EXPECT_FALSE(light.isDark());
    EXPECT_TRUE(dark.isDark());
    EXPECT_NE(light.scheme.surface, dark.scheme.surface);
  }
}

TEST(AppThemeTest, ButtonsAndShapes) {
  const AppTheme t = AppTheme::lightFor(QLocale(QLocale::English));
  EXPECT_DOUBLE_EQ(t.buttonLabel.size, 15);
  EXPECT_EQ(t.buttonLabel.weight, 700);
  // The three text buttons share one geometry and one label style, so they line up side by side.
  // The icon and floating buttons have measures of their own, checked further down.
  for (const AppButtonStyle* b : {&t.buttons.elevated, &t.buttons.filled, &t.buttons.outlined}) {
    EXPECT_DOUBLE_EQ(b->radius, 12);
    EXPECT_EQ(b->minimumSize, QSizeF(64, 48));
    EXPECT_EQ(b->padding, QMarginsF(20, 12, 20, 12));
    EXPECT_EQ(b->label, t.buttonLabel);
  }
  EXPECT_EQ(t.buttons.filled.background, t.scheme.primary);
  EXPECT_EQ(t.buttons.filled.foreground, t.scheme.onPrimary);
  EXPECT_EQ(themeHex(t.buttons.elevated.disabledBackground), themeHex(alpha(0x0E1730, 0.08)));
  EXPECT_EQ(themeHex(t.buttons.elevated.disabledForeground), themeHex(alpha(0x0E1730, 0.38)));
  EXPECT_EQ(t.buttons.outlined.foreground, t.scheme.primary);
  // The extra parentheses are needed: without them the preprocessor would split the braced value
  // at its comma and see three macro arguments.
  EXPECT_EQ(t.buttons.outlined.border, (AppBorderSide{t.scheme.outlineVariant, 1.2}));
  EXPECT_EQ(t.buttons.icon.minimumSize, QSizeF(44, 44));
  EXPECT_DOUBLE_EQ(t.buttons.floatingAction.radius, 18);
  EXPECT_DOUBLE_EQ(t.elevations.floatingActionButton, 2);
  EXPECT_DOUBLE_EQ(t.elevations.floatingActionButtonHover, 3);
  EXPECT_DOUBLE_EQ(t.elevations.popupMenu, 4);
  EXPECT_DOUBLE_EQ(t.elevations.dialog, 12);
  EXPECT_DOUBLE_EQ(t.elevations.card, 0);
  EXPECT_DOUBLE_EQ(t.shapes.card, 16);
  EXPECT_DOUBLE_EQ(t.shapes.dialog, 28);
  EXPECT_DOUBLE_EQ(t.shapes.bottomSheetTop, 24);
  EXPECT_DOUBLE_EQ(t.shapes.checkBox, 5);
  EXPECT_DOUBLE_EQ(t.shapes.tooltip, 8);
  EXPECT_TRUE(t.shapes.chipStadium);
}

TEST(AppThemeTest, SurfacesOfFieldsCardsAndPages) {
  const AppTheme light = AppTheme::lightFor(QLocale(QLocale::Arabic));
  const AppTheme dark = AppTheme::darkFor(QLocale(QLocale::Arabic));
  // Light: a white card and a white themed field on a #F5F7FB page, while
  // hand-drawn field surfaces are #EFF2F8.
  EXPECT_EQ(themeHex(light.scaffoldBackground), themeHex(QColor::fromRgb(0xF5F7FB)));
  EXPECT_EQ(themeHex(light.card.background), themeHex(QColor::fromRgb(0xFFFFFF)));
  EXPECT_EQ(themeHex(light.input.fill), themeHex(QColor::fromRgb(0xFFFFFF)));
  // The themed input and the hand-drawn field surface are two separate colours in the light theme;
  // using one for the other would change how fields look.
  EXPECT_NE(light.input.fill, QuorviSurfaces::field(light.scheme));
  // Dark: cards #141D31, fields #1A253C on #0B1120.
  EXPECT_EQ(themeHex(dark.scaffoldBackground), themeHex(QColor::fromRgb(0x0B1120)));
  EXPECT_EQ(themeHex(dark.card.background), themeHex(QColor::fromRgb(0x141D31)));
  EXPECT_EQ(themeHex(dark.input.fill), themeHex(QColor::fromRgb(0x1A253C)));
  EXPECT_EQ(light.dividerColor, light.scheme.outlineVariant);
  EXPECT_EQ(light.card.border, (AppBorderSide{light.scheme.outlineVariant, 1}));
}

// Focus shows as width, from 1 to 1.6, and an error as colour. A focused field in error takes
// both, so neither state hides the other.
TEST(AppThemeTest, InputFieldStates) {
  const AppTheme t = AppTheme::lightFor(QLocale(QLocale::English));
  // QMarginsF runs left, top, right, bottom: 16 at the sides, 14 above and below.
  EXPECT_EQ(t.input.contentPadding, QMarginsF(16, 14, 16, 14));
  EXPECT_EQ(t.input.border, (AppBorderSide{t.scheme.outlineVariant, 1}));
  EXPECT_EQ(themeHex(t.input.disabledBorder.color), themeHex(alpha(0xDCE2EC, 0.5)));
  EXPECT_EQ(t.input.focusedBorder, (AppBorderSide{t.scheme.primary, 1.6}));
  EXPECT_EQ(t.input.errorBorder, (AppBorderSide{t.scheme.error, 1}));
  EXPECT_EQ(t.input.focusedErrorBorder, (AppBorderSide{t.scheme.error, 1.6}));
  EXPECT_EQ(themeHex(t.input.hint), themeHex(alpha(0x4A556B, 0.75)));
  EXPECT_EQ(t.input.floatingLabel, t.scheme.primary);
}

// The barrier keeps its base colour and only gains opacity in dark, 0.42 to 0.62. The shadow
// changes both base and opacity, 0.22 to 0.60, while the border goes the other way and fades from
// 0.80 to 0.50.
TEST(AppThemeTest, DialogIsDarkerAndStrongerInTheDarkTheme) {
  const AppTheme light = AppTheme::lightFor(QLocale(QLocale::English));
  const AppTheme dark = AppTheme::darkFor(QLocale(QLocale::English));
  EXPECT_EQ(themeHex(dark.dialog.barrier), themeHex(alpha(0x01112F, 0.62)));
  EXPECT_EQ(themeHex(light.dialog.barrier), themeHex(alpha(0x01112F, 0.42)));
  EXPECT_EQ(themeHex(dark.dialog.shadow), themeHex(alpha(0x000000, 0.60)));
  EXPECT_EQ(themeHex(light.dialog.shadow), themeHex(alpha(0x14254F, 0.22)));
  EXPECT_EQ(themeHex(dark.dialog.border.color), themeHex(alpha(0x263149, 0.50)));
  EXPECT_EQ(themeHex(light.dialog.border.color), themeHex(alpha(0xDCE2EC, 0.80)));
  EXPECT_EQ(themeHex(dark.dialog.background), themeHex(QColor::fromRgb(0x1A253C)));
  EXPECT_EQ(themeHex(light.dialog.background), themeHex(QColor::fromRgb(0xFFFFFF)));
  EXPECT_EQ(light.dialog.title.weight, 800);
  EXPECT_DOUBLE_EQ(light.dialog.title.height, 1.3);
  EXPECT_EQ(light.dialog.content.color, light.scheme.onSurfaceVariant);
  EXPECT_DOUBLE_EQ(light.dialog.content.height, 1.6);
  EXPECT_EQ(light.dialog.actionsPadding, QMarginsF(20, 4, 20, 20));
  EXPECT_DOUBLE_EQ(light.dialog.minWidth, 280);
  EXPECT_DOUBLE_EQ(light.dialog.maxWidth, 480);
}

TEST(AppThemeTest, PerBrightnessComponentColours) {
  const struct {
    const char* name;
    // A plain function pointer lets one table reach into differently typed component styles. The
    // lambdas convert to it only because they capture nothing.
    QColor (*pick)(const AppTheme&);
    QRgb light;
    QRgb dark;
  } cases[] = {
      {"chip", [](const AppTheme& t) { return t.chip.background; }, 0xFFFFFF, 0x1A253C},
      {"popupMenu", [](const AppTheme& t) { return t.popupMenu.background; }, 0xFFFFFF, 0x1A253C},
      {"bottomSheet", [](const AppTheme& t) { return t.bottomSheet.background; }, 0xFFFFFF, 0x141D31},
      {"datePicker", [](const AppTheme& t) { return t.datePicker.background; }, 0xFFFFFF, 0x1A253C},
      {"navigationBar", [](const AppTheme& t) { return t.navigationBar.background; }, 0xFFFFFF, 0x141D31},
      {"navigationRail", [](const AppTheme& t) { return t.navigationRail.background; }, 0xFFFFFF, 0x0F1728},
      {"drawer", [](const AppTheme& t) { return t.drawer.background; }, 0xFFFFFF, 0x0F1728},
      {"snackBar", [](const AppTheme& t) { return t.snackBar.background; }, 0x16213A, 0xE6EBF5},
      {"tooltip", [](const AppTheme& t) { return t.tooltip.background; }, 0x16213A, 0xE6EBF5},
      {"tabIndicator", [](const AppTheme& t) { return t.tabBar.indicator; }, 0x2251C7, 0x94B4FF},
      {"badge", [](const AppTheme& t) { return t.badge.background; }, 0xD33A3A, 0xFF8F87},
  };
  const AppTheme light = AppTheme::lightFor(QLocale(QLocale::English));
  const AppTheme dark = AppTheme::darkFor(QLocale(QLocale::English));
  // The snack bar and the tooltip are inverted against the page, with a dark fill in the light
  // theme and a pale one in the dark theme. In dark the surfaces also part into levels: the rail
  // and the drawer are 0x0F1728, the bottom bar and the sheet 0x141D31, the menu and the chip
  // 0x1A253C.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(themeHex(c.pick(light)), themeHex(QColor::fromRgb(c.light)));
    EXPECT_EQ(themeHex(c.pick(dark)), themeHex(QColor::fromRgb(c.dark)));
  }
  // Selection is marked by weight as well: 500 to 700 on tabs, 600 to 700 on chips.
  EXPECT_EQ(light.tabBar.selectedLabel.weight, 700);
  EXPECT_EQ(light.tabBar.unselectedLabel.weight, 500);
  EXPECT_EQ(light.chip.selectedLabel.weight, 700);
  EXPECT_EQ(light.chip.label.weight, 600);
  EXPECT_EQ(light.listTile.title.weight, 600);
  EXPECT_DOUBLE_EQ(light.scrollbar.thickness, 6);
  EXPECT_EQ(themeHex(light.scrollbar.thumb), themeHex(alpha(0x4A556B, 0.35)));
  EXPECT_EQ(themeHex(light.textSelection.selection), themeHex(alpha(0x2251C7, 0.22)));
  EXPECT_EQ(themeHex(light.progress.track), themeHex(alpha(0x2251C7, 0.12)));
}

TEST(AppThemeTest, PaletteCarriesTheRoles) {
  const AppTheme t = AppTheme::darkFor(QLocale(QLocale::English));
  // Widgets that take their colours from the palette rather than from a style sheet depend on this
  // mapping. Asking without a group reads the palette's current one, which is Active for a new
  // palette.
  const QPalette p = t.palette();
  EXPECT_EQ(p.color(QPalette::Window), t.scheme.surface);
  EXPECT_EQ(p.color(QPalette::WindowText), t.scheme.onSurface);
  // Base is the fill of input fields, not the page surface, so an entry field drawn from the
  // palette matches a themed one.
  EXPECT_EQ(p.color(QPalette::Base), t.input.fill);
  EXPECT_EQ(p.color(QPalette::Text), t.scheme.onSurface);
  EXPECT_EQ(p.color(QPalette::PlaceholderText), t.input.hint);
  EXPECT_EQ(p.color(QPalette::ToolTipBase), t.scheme.inverseSurface);
  EXPECT_EQ(p.color(QPalette::Link), t.scheme.primary);
  // The disabled group has to be named, or the normal text colour would come back. Disabled text
  // is 0xE6EBF5 at 38 percent.
  EXPECT_EQ(themeHex(p.color(QPalette::Disabled, QPalette::Text)), themeHex(alpha(0xE6EBF5, 0.38)));
}

// Equality is by value, so two separate builds from the same inputs must match. That lets a caller
// compare themes to find out whether anything changed.
TEST(AppThemeTest, BuildingIsPureAndRepeatable) {
  EXPECT_EQ(AppTheme::lightFor(QLocale(QLocale::Arabic)), AppTheme::lightFor(QLocale(QLocale::Arabic)));
  EXPECT_FALSE(AppTheme::lightFor(QLocale(QLocale::Arabic)) == AppTheme::darkFor(QLocale(QLocale::Arabic)));
  // Both themes are light, so what differs here comes from the locale, such as the swapped font
  // families.
  EXPECT_FALSE(AppTheme::lightFor(QLocale(QLocale::Arabic)) == AppTheme::lightFor(QLocale(QLocale::English)));
}

}  // namespace
}  // namespace quorvi
