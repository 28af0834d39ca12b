// The report image's colours and measures, and its small shared elements.
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_style.h"

#include "core/theme/app_fonts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace report_image_style_test {

using T = ParentReportTemplate;

// Both helpers read the HSL components. Qt's plain saturationF() is the HSV one and would give
// other figures for the same colour.
double sat(const QColor& c) { return c.hslSaturationF(); }
double light(const QColor& c) { return c.lightnessF(); }

// No colour gives the default blue. A given colour keeps its red, green and blue but loses its
// transparency: 0x0012A150 has an alpha of 0 and comes back with 255.
TEST(ParentReportImageStyleTest, AccentIsTheDefaultOrTheGivenColourMadeOpaque) {
  EXPECT_EQ(ParentReportImageStyle::of(std::nullopt, T::cleanModern).accent(), QColor::fromRgba(0xFF2251C7));
  const ParentReportImageStyle seeThrough = ParentReportImageStyle::of(0x0012A150, T::cleanModern);
  EXPECT_EQ(seeThrough.accent().alpha(), 255);
  EXPECT_EQ(seeThrough.accent().rgb(), QColor::fromRgb(0x12, 0xA1, 0x50).rgb());
  // A value given as a signed 64-bit number with its top byte set.
  EXPECT_EQ(ParentReportImageStyle::of(qint64(0xFF123456), T::minimal).accent(), QColor::fromRgb(0x12, 0x34, 0x56));
}

TEST(ParentReportImageStyleTest, ShadesKeepTheHueAndClampTheSaturation) {
  // A grey has no hue (Qt says -1): read as 0, and its saturation is raised,
  // so the tones are coloured.
  const ParentReportImageStyle grey = ParentReportImageStyle::of(qint64(0xFF808080), T::cleanModern);
  EXPECT_EQ(grey.hue(), 0.0);
  EXPECT_NEAR(sat(grey.tone()), 0.45, 0.01);
  EXPECT_NEAR(grey.tone().hslHueF(), 0.0, 0.01);
  // A tone that was still grey would have equal channels. With hue 0, saturation 0.45 and the
  // lightness of 0.45 checked for blue below, red is about 166 and blue about 63.
  EXPECT_NE(grey.tone().red(), grey.tone().blue());
  // Fully saturated red is calmed to 0.85.
  const ParentReportImageStyle red = ParentReportImageStyle::of(qint64(0xFFFF0000), T::cleanModern);
  EXPECT_NEAR(sat(red.tone()), 0.85, 0.01);
  EXPECT_NEAR(sat(red.accentDeep()), 0.85, 0.01);
  // The mist takes half of the limited saturation: 0.85 / 2 = 0.425.
  EXPECT_NEAR(sat(red.accentMist()), 0.425, 0.02);
  // Between the limits the accent's own saturation stays.
  const ParentReportImageStyle blue = ParentReportImageStyle::of(std::nullopt, T::cleanModern);
  // The default blue has a saturation of about 0.71, inside 0.45 to 0.85, so the clamp returns it
  // unchanged.
  EXPECT_NEAR(sat(blue.tone()), std::clamp(blue.saturation(), 0.45, 0.85), 0.01);
  // hslHueF() runs from 0 to 1 while hue() is in degrees, hence the factor of 360; for this blue
  // both come to about 223.
  EXPECT_NEAR(blue.tone().hslHueF() * 360, blue.hue(), 1.0);
  EXPECT_NEAR(light(blue.tone()), 0.45, 0.01);
  EXPECT_NEAR(light(blue.accentDeep()), 0.30, 0.01);
  EXPECT_NEAR(light(blue.accentMist()), 0.977, 0.005);
  for (const QColor& c : {blue.tone(), blue.accentDeep(), blue.accentMist()}) EXPECT_EQ(c.alpha(), 255);
}

TEST(ParentReportImageStyleTest, DesignsGiveTheirRadiiBordersAndTopBars) {
  struct Case {
    T design;
    qreal radius;
    qreal border;
    qreal topBar;
    qreal badge;
  };
  // A top bar of 0 means that the design has none. The formal design stands apart in every column,
  // and its badge radius is half that of the others.
  const Case cases[] = {{T::cleanModern, 14, 1, 5, 6.6},
                        {T::professional, 10, 1, 0, 6.6},
                        {T::compact, 10, 1, 5, 6.6},
                        {T::formalAcademic, 4, 1.2, 7, 3.3},
                        {T::minimal, 12, 1, 0, 6.6}};
  for (const Case& c : cases) {
    const ParentReportImageStyle s = ParentReportImageStyle::of(std::nullopt, c.design);
    SCOPED_TRACE(int(c.design));
    EXPECT_EQ(s.cardRadius(), c.radius);
    EXPECT_DOUBLE_EQ(s.cardBorderWidth(), c.border);
    EXPECT_EQ(s.topBarHeight(), c.topBar);
    EXPECT_NEAR(s.iconBadgeRadius(), c.badge, 1e-9);
    const ParentReportCardDecoration d = s.cardDecoration();
    EXPECT_EQ(d.fill, QColor(Qt::white));
    EXPECT_EQ(d.radius, c.radius);
    // The formal border is the deep accent made partly transparent, so its colour and its alpha
    // are compared separately. The other designs share one fixed grey border that does not follow
    // the accent.
    if (c.design == T::formalAcademic) {
      EXPECT_EQ(s.topBarColor(), s.accentDeep());
      EXPECT_EQ(d.borderColor.rgb(), s.accentDeep().rgb());
      EXPECT_NEAR(d.borderColor.alphaF(), 0.45, 0.01);
    } else {
      EXPECT_EQ(s.topBarColor(), s.accent());
      EXPECT_EQ(d.borderColor, QColor::fromRgba(0xFFE6EAF0));
    }
  }
  // White is only the default fill; a colour passed in replaces it.
  EXPECT_EQ(ParentReportImageStyle::of(std::nullopt, T::minimal).cardDecoration(Qt::red).fill, QColor(Qt::red));
}

TEST(ParentReportImageStyleTest, TextStyleDefaultsAndWeightLimit) {
  const AppTextStyle plain = ParentReportImageStyle::text(11);
  EXPECT_EQ(plain.families.value(0), u"Cairo"_s);
  EXPECT_EQ(plain.color, QColor::fromRgba(0xFF101828));
  EXPECT_DOUBLE_EQ(plain.height, 1.35);
  EXPECT_EQ(plain.weight, 500);
  // A weight above the limit is lowered, here from 900 to 700, and not refused.
  EXPECT_EQ(ParentReportImageStyle::text(11, Qt::red, 1.6, 900).weight, 700);
}

// A text counts as numeric when it holds digits, Latin or Arabic-Indic, with signs such as %, /, :
// or a dash. Blanks around it do not matter, but a single word rules it out, and so does having no
// digits at all. In a right-to-left line "17.5 - 20" would otherwise show its two numbers swapped.
TEST(ParentReportImageStyleTest, NumericTextsReadLeftToRight) {
  const std::pair<QString, bool> cases[] = {
      {u"85%"_s, true},   {u"٨٥٪"_s, true},          {u"9/10"_s, true},         {u"12:30"_s, true},
      {u" 18/20 "_s, true}, {u"17.5 - 20"_s, true},    {u"3 of 4 done"_s, false}, {u"تم ٣ من ٤"_s, false},
      {u"ممتاز"_s, false},   {u""_s, false},             {u"  "_s, false},          {u"500 EGP"_s, false}};
  for (const auto& [text, ltr] : cases) {
    SCOPED_TRACE(text.toStdString());
    const std::optional<Qt::LayoutDirection> d = parentReportNumericDirection(text);
    // Other texts get no direction at all, not right-to-left, so the choice stays with the caller.
    EXPECT_EQ(d.has_value(), ltr);
    if (d) EXPECT_EQ(*d, Qt::LeftToRight);
  }
}

// The value is a share of the width, held between 0 and 1: 0.25 of 100 fills 25, while 1.7 stops
// at 100 and -0.5 at 0.
TEST(ParentReportImageStyleTest, GradientBarFillsFromTheStartWithinItsWidth) {
  const std::pair<double, double> cases[] = {{-0.5, 0}, {0, 0}, {0.25, 25}, {1, 100}, {1.7, 100}};
  for (const auto& [value, filled] : cases) {
    ParentReportGradientBar bar(value, Qt::green);
    bar.resize(100, 6);
    EXPECT_DOUBLE_EQ(bar.fillRect().width(), filled) << value;
    bar.setLayoutDirection(Qt::RightToLeft);
    // In right-to-left the fill starts at the right edge, so a quarter covers 75 to 100. An empty
    // fill has no edge worth checking and is skipped.
    if (filled > 0) EXPECT_DOUBLE_EQ(bar.fillRect().right(), 100) << value;
    bar.setLayoutDirection(Qt::LeftToRight);
    if (filled > 0) EXPECT_DOUBLE_EQ(bar.fillRect().left(), 0) << value;
  }
}

}  // namespace report_image_style_test
}  // namespace quorvi
