/*
 * These tests pin down the generated cover art, the line art and the time-of-day glyph. A text key
 * is hashed to a seed, and the seed, a colour scheme and a mirror flag make a painter whose
 * pattern, random values and colours are checked as plain values. Pictures are painted into
 * transparent images in memory and compared as a whole, or sampled by counting the inked pixels in
 * a rectangle. Because painters are cheap values, the repaint rule is tested by comparing two of
 * them built apart.
 */
#include "core/theme/app_color_scheme.h"
#include "core/widgets/illustrations/quorvi_cover_art.h"
#include "core/widgets/illustrations/quorvi_line_art_painter.h"
#include "core/widgets/illustrations/time_of_day_glyph.h"

#include "image_difference.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace quorvi {
namespace {

// The transparent fill comes first because a new QImage holds undefined pixels, which would make
// two equal paintings compare unequal.
QImage paintCover(const CoverPainter& cover, QSize size = {240, 78}) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  cover.paint(p, QSizeF(size));
  return image;
}

using testing::maxDifference;

// Takes the same route from key to painter for every cover test: the hash of the key is the seed,
// and dark picks the scheme. The defaults are the light scheme, not mirrored, so a test names just
// the input it varies.
CoverPainter coverFor(const QString& key, bool dark = false, bool mirrored = false) {
  return CoverPainter::forScheme(CoverPainter::hash(key), AppColorScheme::of(dark), mirrored);
}

// The expected hashes are fixed numbers, since a change in hashing would give existing keys a
// different cover. The empty key runs no hashing step and keeps the start value 2166136261. That
// is above 2147483647, so the result needs a type wider than a signed 32-bit integer.
TEST(QuorviCoverArtTest, SeedsAndPatternsOfTheReferenceKeys) {
  EXPECT_EQ(CoverPainter::hash("abc"), 440920331);
  EXPECT_EQ(coverFor("abc").pattern(), CoverPattern::dots);
  EXPECT_EQ(CoverPainter::hash("a"), 1678518572);
  EXPECT_EQ(coverFor("a").pattern(), CoverPattern::hills);
  EXPECT_EQ(CoverPainter::hash(QString()), 2166136261);
  EXPECT_EQ(coverFor(QString()).pattern(), CoverPattern::orbit);
}

// Hashing UTF-8 bytes or whole code points would give other numbers for text outside ASCII, so the
// expected value is rebuilt here from the two surrogates. The last check uses two words that
// differ in their final letter alone and must not be folded together.
TEST(QuorviCoverArtTest, HashRunsOverUtf16CodeUnits) {
  const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
  ASSERT_EQ(face.size(), 2);
  std::uint64_t h = 2166136261u;
  // The 64-bit h holds the whole product before the mask keeps the low 31 bits, so nothing
  // overflows between steps.
  for (const char16_t unit : {char16_t(0xD83D), char16_t(0xDE00)}) h = ((h ^ unit) * 16777619u) & 0x7FFFFFFF;
  EXPECT_EQ(CoverPainter::hash(face), static_cast<std::int64_t>(h));
  EXPECT_NE(CoverPainter::hash(QStringLiteral("مجموعة")), CoverPainter::hash(QStringLiteral("مجموعه")));
}

// Index k + 9 reads the values r(9) to r(16). The bounds are strict: 0.947 is above 0.86 and
// counts as ink, 0.705 is above 0.55 and counts as large, and 0.252 stays small. They are written
// out here, so changing them in the painter alone does not fail this test.
TEST(QuorviCoverArtTest, FirstDotRowOfAbc) {
  const CoverPainter cover = coverFor("abc");
  const double values[] = {0.252, 0.705, 0.947, 0.775, 0.195, 0.24, 0.429, 0.082};
  enum Kind { small, large, ink };
  const Kind kinds[] = {small, large, ink, large, small, small, small, small};
  for (int k = 0; k < 8; ++k) {
    const double b = cover.r(k + 9);
    EXPECT_DOUBLE_EQ(b, values[k]) << k;
    const Kind kind = b > 0.86 ? ink : b > 0.55 ? large : small;
    EXPECT_EQ(kind, kinds[k]) << k;
  }
}

// With r(1) at 0.038 the sum is 0.7 + 0.15 * 0.038 = 0.7057.
TEST(QuorviCoverArtTest, SunOfKeyAIsNearSevenTenths) {
  EXPECT_NEAR(0.7 + 0.15 * coverFor("a").r(1), 0.7057, 1e-12);
}

// The upper bound is 0.999 and not 1, so a value scaled by some width always stays short of the
// full width. The empty key is included because its seed is the unhashed start value.
TEST(QuorviCoverArtTest, RandomValuesStayInRange) {
  for (const QString& key : {QStringLiteral("x"), QStringLiteral("group-42"), QString()}) {
    const CoverPainter cover = coverFor(key);
    for (int i = 0; i < 60; ++i) {
      EXPECT_GE(cover.r(i), 0.0);
      EXPECT_LE(cover.r(i), 0.999);
    }
  }
}

TEST(QuorviCoverArtTest, ColoursComeFromTheScheme) {
  const AppColorScheme& light = AppColorScheme::light();
  const CoverPainter l = coverFor("k", false);
  // Ink comes from a different role in each scheme: the inverse surface in light, the primary
  // colour in dark.
  EXPECT_EQ(l.ink(), light.inverseSurface);
  // primary at 7 % over white.
  EXPECT_NEAR(l.background().redF(), light.primary.redF() * 0.07 + 0.93, 1e-3);
  // White has 1.0 in each channel, so the 93 % share of it adds a plain 0.93.
  EXPECT_NEAR(l.background().blueF(), light.primary.blueF() * 0.07 + 0.93, 1e-3);
  EXPECT_EQ(l.background().alpha(), 255);

  const AppColorScheme& dark = AppColorScheme::dark();
  const CoverPainter d = coverFor("k", true);
  EXPECT_EQ(d.ink(), dark.primary);
  // In dark the tint is doubled to 14 % and laid over the surface container instead of white.
  EXPECT_NEAR(d.background().greenF(),
              dark.primary.greenF() * 0.14 + dark.surfaceContainer.greenF() * 0.86, 1e-3);
}

// Each side builds its own painter, so equality has to come from the inputs and not from a shared
// object. The images are compared exactly, without a tolerance.
TEST(QuorviCoverArtTest, SameInputsPaintTheSamePicture) {
  for (const QString& key : {QStringLiteral("a"), QStringLiteral("abc"), QString(), QStringLiteral("9f1c")}) {
    EXPECT_EQ(paintCover(coverFor(key)), paintCover(coverFor(key))) << key.toStdString();
    EXPECT_FALSE(coverFor(key).shouldRepaint(coverFor(key)));
  }
  // Each of these pairs changes one input: the key, the mirroring, then the scheme. An input left
  // out of shouldRepaint would leave an old cover on screen.
  EXPECT_TRUE(coverFor("a").shouldRepaint(coverFor("b")));
  EXPECT_TRUE(coverFor("a", false, true).shouldRepaint(coverFor("a", false, false)));
  EXPECT_TRUE(coverFor("a", true).shouldRepaint(coverFor("a", false)));
}

TEST(QuorviCoverArtTest, RightToLeftMirrorsThePatternOnly) {
  // One key per pattern.
  for (const QString& key : {QStringLiteral("a"), QString(), QStringLiteral("9f1c"), QStringLiteral("abc")}) {
    const QImage ltr = paintCover(coverFor(key));
    const QImage rtl = paintCover(coverFor(key, false, true));
    // Guards the next check: a symmetrical picture would pass it even if mirroring did nothing.
    EXPECT_NE(ltr, rtl) << key.toStdString();
    // Flipping finished pixels and painting mirrored shapes can round antialiased edges
    // differently, so a channel may be off by up to 8 of 255.
    EXPECT_LE(maxDifference(ltr.mirrored(true, false), rtl), 8) << key.toStdString();
  }
}

TEST(QuorviCoverArtTest, WidgetTakesTheParentsWidthAndItsHeight) {
  QWidget parent;
  parent.resize(320, 200);
  QuorviCoverArt art(QStringLiteral("g"), 78, {16, 16, 0, 0}, &parent);
  EXPECT_EQ(art.height(), 78);
  EXPECT_EQ(art.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_FALSE(art.coverPainter().shouldRepaint(coverFor("g")));
  // The direction is changed after construction, and the painter fetched afterwards must already
  // be mirrored.
  art.setLayoutDirection(Qt::RightToLeft);
  EXPECT_TRUE(art.coverPainter().shouldRepaint(coverFor("g")));
}

QImage paintLineArt(Qt::LayoutDirection direction, bool dots) {
  QImage image(300, 140, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  QuorviLineArtPainter(Qt::black, Qt::red, direction, dots).paint(p, QSizeF(300, 140));
  return image;
}

// Counts pixels with any opacity, so even a faint antialiased edge is ink. QRect::bottom() and
// right() name the last row and column inside the rectangle, hence <=. The area must lie within
// the image.
int inkIn(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y).alpha() > 0;
  return count;
}

TEST(QuorviLineArtPainterTest, RingsTrailAndDotsLead) {
  const QRect topLeft(0, 0, 20, 20), topRight(280, 0, 20, 20);
  // The second rectangle is the first one reflected in the 300 wide image: 300 - 15 - 60 = 225.
  const QRect dotsLtr(15, 99, 60, 28), dotsRtl(225, 99, 60, 28);
  const QImage ltr = paintLineArt(Qt::LeftToRight, true);
  const QImage rtl = paintLineArt(Qt::RightToLeft, true);
  EXPECT_GT(inkIn(ltr, topRight), 0);
  EXPECT_EQ(inkIn(ltr, topLeft), 0);
  EXPECT_GT(inkIn(rtl, topLeft), 0);
  EXPECT_EQ(inkIn(rtl, topRight), 0);
  EXPECT_GT(inkIn(ltr, dotsLtr), 0);
  EXPECT_GT(inkIn(rtl, dotsRtl), 0);
  // Without the dots the same areas must be empty, which shows that the ink counted above came
  // from the dots and not from the rings.
  EXPECT_EQ(inkIn(paintLineArt(Qt::LeftToRight, false), dotsLtr), 0);
  EXPECT_EQ(inkIn(paintLineArt(Qt::RightToLeft, false), dotsRtl), 0);

  const QuorviLineArtPainter base(Qt::black, Qt::red, Qt::LeftToRight, true);
  EXPECT_FALSE(base.shouldRepaint(QuorviLineArtPainter(Qt::black, Qt::red, Qt::LeftToRight, true)));
  EXPECT_TRUE(base.shouldRepaint(QuorviLineArtPainter(Qt::black, Qt::red, Qt::RightToLeft, true)));
  EXPECT_TRUE(base.shouldRepaint(QuorviLineArtPainter(Qt::black, Qt::red, Qt::LeftToRight, false)));
}

TEST(TimeOfDayGlyphTest, HourChoosesTheGlyph) {
  using K = TimeOfDayKind;
  // The hours sit on both sides of each change, at 5, 14 and 18, plus the two ends of the day.
  const std::pair<int, K> cases[] = {{0, K::moon},  {4, K::moon},        {5, K::sun},
                                     {13, K::sun},  {14, K::settingSun}, {17, K::settingSun},
                                     {18, K::moon}, {23, K::moon}};
  for (const auto& [hour, kind] : cases) EXPECT_EQ(TimeOfDayPainter::kindFor(hour), kind) << hour;

  TimeOfDayGlyph glyph(9, 20, Qt::black);
  EXPECT_EQ(glyph.size(), QSize(20, 20));
  EXPECT_EQ(glyph.kind(), K::sun);
  EXPECT_FALSE(TimeOfDayPainter(9, Qt::black).shouldRepaint(TimeOfDayPainter(9, Qt::black)));
  // Hours 9 and 10 both lie in the sun's span, yet a different hour still asks for a repaint.
  EXPECT_TRUE(TimeOfDayPainter(9, Qt::black).shouldRepaint(TimeOfDayPainter(10, Qt::black)));
}

TEST(TimeOfDayGlyphTest, SettingSunStaysAboveItsHorizon) {
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&image);
    TimeOfDayPainter(15, Qt::black).paint(p, QSizeF(100, 100));
  }
  // Below the horizon (66), between the level rays and above the ground line
  // (78, 8 thick), the disc is cut off.
  EXPECT_EQ(inkIn(image, QRect(20, 68, 60, 5)), 0);
  EXPECT_GT(inkIn(image, QRect(30, 50, 40, 14)), 0);  // the half disc
  EXPECT_GT(inkIn(image, QRect(10, 76, 80, 4)), 0);   // the ground line
}

}  // namespace
}  // namespace quorvi
