/*
 * Compares the light and dark colour schemes with a table of expected values, then checks
 * brightness, opacity and the card and field surfaces. The table holds a member pointer for each
 * role, so one loop reads the same role from both schemes. Colours are compared as text, which
 * makes a mismatch readable in the test output.
 */
#include "core/theme/app_color_scheme.h"
#include "core/theme/quorvi_surfaces.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The values are written as 0xRRGGBB without an alpha byte; hex() makes them opaque before
// comparing.
struct RoleCase {
  const char* role;
  QColor AppColorScheme::*member;
  QRgb light;
  QRgb dark;
};

// Takes the role's name once and uses it both as text and as member pointer, so the label in a
// failure can't differ from the member tested.
#define ROLE(name, light, dark) RoleCase{#name, &AppColorScheme::name, light, dark}

// A role added to the scheme is not checked until it gets a row here.
const RoleCase kRoles[] = {
    ROLE(primary, 0x2251C7, 0x94B4FF),
    ROLE(onPrimary, 0xFFFFFF, 0x06225F),
    ROLE(primaryContainer, 0xE3EBFF, 0x1C3C8F),
    ROLE(onPrimaryContainer, 0x0B1F55, 0xDCE6FF),
    ROLE(secondary, 0x0F7F70, 0x6FD8C4),
    ROLE(onSecondary, 0xFFFFFF, 0x00382F),
    ROLE(secondaryContainer, 0xD3F2EC, 0x0D5246),
    ROLE(onSecondaryContainer, 0x00201B, 0xC9F3EA),
    ROLE(tertiary, 0xB45F0C, 0xFFB877),
    ROLE(onTertiary, 0xFFFFFF, 0x4A2500),
    ROLE(tertiaryContainer, 0xFFE6CC, 0x6B3A08),
    ROLE(onTertiaryContainer, 0x3A1D00, 0xFFE6CC),
    ROLE(error, 0xD33A3A, 0xFF8F87),
    ROLE(onError, 0xFFFFFF, 0x5F0B0B),
    ROLE(errorContainer, 0xFDE3E1, 0x7A1B1B),
    ROLE(onErrorContainer, 0x7A0F12, 0xFFDAD6),
    ROLE(surface, 0xF5F7FB, 0x0B1120),
    ROLE(onSurface, 0x0E1730, 0xE6EBF5),
    ROLE(surfaceDim, 0xD5DBE6, 0x080D1A),
    ROLE(surfaceBright, 0xFFFFFF, 0x26324D),
    ROLE(surfaceContainerLowest, 0xFFFFFF, 0x080D1A),
    ROLE(surfaceContainerLow, 0xEFF2F8, 0x0F1728),
    ROLE(surfaceContainer, 0xE9EDF5, 0x141D31),
    ROLE(surfaceContainerHigh, 0xE2E7F0, 0x1A253C),
    ROLE(surfaceContainerHighest, 0xDAE0EB, 0x222E48),
    ROLE(onSurfaceVariant, 0x4A556B, 0xA7B1C6),
    ROLE(outline, 0x7D889D, 0x6B7791),
    ROLE(outlineVariant, 0xDCE2EC, 0x263149),
    ROLE(shadow, 0x14254F, 0x000000),
    ROLE(scrim, 0x000000, 0x000000),
    ROLE(inverseSurface, 0x16213A, 0xE6EBF5),
    ROLE(onInverseSurface, 0xEFF2F8, 0x141D31),
    ROLE(inversePrimary, 0x94B4FF, 0x2251C7),
};

#undef ROLE

QString hex(const QColor& c) { return c.name(QColor::HexArgb).toUpper(); }
// fromRgb() ignores the alpha bits and gives an opaque colour, so 0x2251C7 becomes #FF2251C7.
// Plain number literals such as 0xFFFFFF also pick this overload.
QString hex(QRgb rgb) { return QColor::fromRgb(rgb).name(QColor::HexArgb).toUpper(); }

TEST(AppColorSchemeTest, EveryRoleHasItsLightAndDarkColour) {
  const AppColorScheme& light = AppColorScheme::light();
  const AppColorScheme& dark = AppColorScheme::dark();
  for (const RoleCase& role : kRoles) {
    // Names the role in each failure, since the line number is the same for the whole table.
    SCOPED_TRACE(role.role);
    EXPECT_EQ(hex(light.*role.member), hex(role.light));
    EXPECT_EQ(hex(dark.*role.member), hex(role.dark));
    EXPECT_EQ((light.*role.member).alpha(), 255);
    EXPECT_EQ((dark.*role.member).alpha(), 255);
  }
}

TEST(AppColorSchemeTest, BrightnessAndTransparentSurfaceTint) {
  EXPECT_EQ(AppColorScheme::light().brightness, AppBrightness::light);
  EXPECT_EQ(AppColorScheme::dark().brightness, AppBrightness::dark);
  EXPECT_FALSE(AppColorScheme::of(false).isDark());
  EXPECT_TRUE(AppColorScheme::of(true).isDark());
  EXPECT_TRUE(AppColorScheme::forBrightness(AppBrightness::dark).isDark());
  // The tint is the exception to the opaque roles above, so it has no row in the table.
  EXPECT_EQ(AppColorScheme::light().surfaceTint.alpha(), 0);
  EXPECT_EQ(AppColorScheme::dark().surfaceTint.alpha(), 0);
}

TEST(AppColorSchemeTest, WithOpacityKeepsTheColour) {
  const QColor c = AppColorScheme::withOpacity(QColor::fromRgb(0x2251C7), 0.22);
  // QColor::rgb() reports the alpha byte as FF whatever the opacity, so it is masked off and alpha
  // is checked separately.
  EXPECT_EQ(c.rgb() & 0xFFFFFF, 0x2251C7u);
  // 0.22 * 255 is 56.1, which rounds to 56.
  EXPECT_EQ(c.alpha(), qRound(0.22 * 255));
}

// The expected values also occur in the table: the dark card equals surfaceContainer and the dark
// field surfaceContainerHigh, while the light field equals surfaceContainerLow.
TEST(QuorviSurfacesTest, CardAndFieldPerBrightness) {
  const AppColorScheme& light = AppColorScheme::light();
  const AppColorScheme& dark = AppColorScheme::dark();
  EXPECT_EQ(hex(QuorviSurfaces::card(light)), hex(0xFFFFFF));
  EXPECT_EQ(hex(QuorviSurfaces::field(light)), hex(0xEFF2F8));
  EXPECT_EQ(hex(QuorviSurfaces::card(dark)), hex(0x141D31));
  EXPECT_EQ(hex(QuorviSurfaces::field(dark)), hex(0x1A253C));
  // A light card is white on a #F5F7FB page; a dark one #141D31 on #0B1120.
  EXPECT_NE(QuorviSurfaces::card(light), light.surface);
  EXPECT_NE(QuorviSurfaces::card(dark), dark.surface);
}

}  // namespace
}  // namespace quorvi
