/*
 * Checks the drawing layer under the card designs: CardCanvas, which collects text, box, image,
 * SVG, portrait and logo nodes in millimetres, and the helpers for colours and SVG art. A test
 * draws on a fresh canvas, then reads the node list by index, so the order in which a call adds
 * its nodes is part of what is tested. SVG art is compared as text, which ties these tests to the
 * exact number format. build comes last and turns the nodes into a scene, mirrored for
 * left-to-right cards.
 */
#include "features/student_id_card/engine/card_canvas.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

CardContent canvasContent(bool photo = false, bool logo = false) {
  CardContent c;
  c.initials = QStringLiteral("س");
  c.hasPhoto = photo;
  c.hasLogo = logo;
  return c;
}

// The space in front of the attribute keeps "r" from matching the end of a longer name. An
// attribute that does not occur gives an empty list, and a loop over it then checks nothing.
QList<double> numbersIn(const QString& text, const QString& attribute) {
  QList<double> out;
  const QRegularExpression re(u' ' + attribute + QStringLiteral("=\"([-0-9.]+)\""));
  for (auto it = re.globalMatch(text); it.hasNext();) out << it.next().captured(1).toDouble();
  return out;
}

TEST(CardCanvasTest, TextSkipsBlanksTrimsAndRaisesSizes) {
  CardCanvas canvas(85.6, 53.98);
  canvas.text(std::nullopt, 0, 0, 10, 4, 8);
  canvas.text(QStringLiteral("   "), 0, 0, 10, 4, 8);
  EXPECT_TRUE(canvas.nodes().empty());
  // Both the wanted size 5 and the minimum 4 lie below 6 and are raised to it, so the options
  // cannot ask for smaller print.
  canvas.text(QStringLiteral("  Sara Ali \n"), 1, 2, 10, 4, 5, {.minPt = 4});
  // ASSERT stops the test here if the node is missing; the index on the next line would otherwise
  // read past the end.
  ASSERT_EQ(canvas.nodes().size(), 1u);
  const auto& t = std::get<CardTextNode>(canvas.nodes()[0]);
  EXPECT_EQ(t.text, QStringLiteral("Sara Ali"));
  EXPECT_EQ(t.sizePt, 6);
  EXPECT_EQ(t.minPt, 6);
  // The shared defaults.
  EXPECT_EQ(t.align, CardAlign::right);
  EXPECT_EQ(t.vAlign, CardVAlign::top);
  EXPECT_EQ(t.color, 0xFF0F172Au);
  EXPECT_EQ(t.maxLines, 1);
  EXPECT_EQ(t.weight, CardWeight::regular);
  EXPECT_FALSE(t.ltr);
  EXPECT_EQ(t.letterSpacing, 0);
  EXPECT_EQ(canvas.background(), 0xFFFFFFFFu);
}

TEST(CardCanvasTest, PortraitAddsRingThenPhotoOrPlaceholder) {
  struct Case {
    bool photo;
    std::optional<quint32> ring;
    double ringWidth;
    std::size_t nodes;
  };
  // A placeholder is two nodes, box and initials, and a photo is one. A ring adds one more, but
  // only with both a colour and a width above zero: the last case has a colour and width 0 and
  // stays at two.
  const Case cases[] = {{false, std::nullopt, 0, 2}, {false, 0xFFFFFFFF, 0.9, 3}, {true, 0xFFFFFFFF, 0.9, 2},
                        {true, std::nullopt, 0, 1}, {false, 0xFFFFFFFF, 0, 2}};
  for (const Case& c : cases) {
    CardCanvas canvas(85.6, 53.98);
    canvas.portrait(canvasContent(c.photo), 0xFF2251C7, 0xFFE9EEF9, 10, 10, 14.6, 14.6,
                    {.circle = true, .ringColor = c.ring, .ringWidth = c.ringWidth});
    ASSERT_EQ(canvas.nodes().size(), c.nodes) << c.photo << " " << c.ringWidth;
    if (c.ring && c.ringWidth > 0) {
      const auto& ring = std::get<CardBoxNode>(canvas.nodes()[0]);
      // The ring lies behind the portrait and grows by its width on each side: 10 - 0.9 = 9.1 and
      // 14.6 + 2 * 0.9 = 16.4.
      EXPECT_EQ(ring.rect, (CardRect{9.1, 9.1, 16.4, 16.4}));
      EXPECT_DOUBLE_EQ(ring.radius, 0.9);
    }
    const CardNode& last = canvas.nodes().back();
    if (c.photo) {
      EXPECT_TRUE(std::holds_alternative<CardImageNode>(last));
      EXPECT_FALSE(std::get<CardImageNode>(last).contain);
    } else {
      const auto& initials = std::get<CardTextNode>(last);
      // The size follows the box: 14.6 mm is about 41.39 pt, and 42 percent of that is 17.38.
      EXPECT_NEAR(initials.sizePt, 17.38, 0.01);
      EXPECT_EQ(initials.weight, CardWeight::bold);
      EXPECT_EQ(initials.align, CardAlign::center);
      EXPECT_EQ(initials.vAlign, CardVAlign::center);
      EXPECT_FALSE(initials.minPt);
    }
  }
}

TEST(CardCanvasTest, LogoIsAPictureTileOrTheMortarboard) {
  CardCanvas drawn(85.6, 53.98);
  drawn.logo(canvasContent(), 0xFFFFFFFF, 0xFF2251C7, 4, 4, 12);
  ASSERT_EQ(drawn.nodes().size(), 2u);
  // The corner radius is 0.24 of the 12 mm tile.
  EXPECT_DOUBLE_EQ(std::get<CardBoxNode>(drawn.nodes()[0]).radius, 2.88);
  const auto& mark = std::get<CardSvgNode>(drawn.nodes()[1]);
  // The mark moves with its tile on a mirrored card, but its drawing is not reversed.
  EXPECT_FALSE(mark.flipWhenMirrored);
  EXPECT_TRUE(mark.svg.contains(QStringLiteral("viewBox=\"0 0 120 120\"")));
  EXPECT_TRUE(mark.svg.contains(QStringLiteral("<path d=\"M21.6 48 L60 28.8 L98.4 48 L60 67.2 Z\" fill=\"#2251C7\"/>")))
      << mark.svg.toStdString();
  EXPECT_TRUE(mark.svg.contains(QStringLiteral(
      "<path d=\"M36 60 V79.2 C36 88.8 84 88.8 84 79.2 V60 L60 72 Z\" fill=\"#2251C7\" fill-opacity=\"0.82\"/>")))
      << mark.svg.toStdString();

  CardCanvas picture(85.6, 53.98);
  picture.logo(canvasContent(false, true), 0xFF2251C7, 0xFFFFFFFF, 4, 4, 12);
  ASSERT_EQ(picture.nodes().size(), 2u);
  // The blue passed as tile colour is not used behind a picture; the tile comes out white.
  EXPECT_EQ(std::get<CardBoxNode>(picture.nodes()[0]).color, 0xFFFFFFFFu);
  const auto& image = std::get<CardImageNode>(picture.nodes()[1]);
  EXPECT_EQ(image.slot, CardImageSlot::brandLogo);
  EXPECT_TRUE(image.contain);
  // The picture is inset by 8 percent of the tile, 0.96 mm: 4 + 0.96 = 4.96 and 12 - 2 * 0.96 =
  // 10.08.
  EXPECT_DOUBLE_EQ(image.rect.x, 4.96);
  EXPECT_DOUBLE_EQ(image.rect.width, 10.08);
}

TEST(CardCanvasTest, ArtIsWrappedInAWholeDocument) {
  CardCanvas canvas(85.6, 53.98);
  canvas.art(QStringLiteral("<g/>"), 0, 0, 85.6, 53.98);
  // Art is drawn at ten units per millimetre, so 85.6 by 53.98 mm becomes a view box of 856 by
  // 539.8.
  EXPECT_EQ(std::get<CardSvgNode>(canvas.nodes()[0]).svg,
            QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 856 539.8\" width=\"856\" "
                           "height=\"539.8\"><g/></svg>"));
  EXPECT_TRUE(std::get<CardSvgNode>(canvas.nodes()[0]).flipWhenMirrored);
}

TEST(CardCanvasTest, ArtNumbersHaveOneDecimalOrNone) {
  // Rounding comes before the decimal is dropped: 24.96 becomes 25.0 and then "25". -0.04 must not
  // come out as "-0".
  const std::pair<double, const char*> cases[] = {{18, "18"}, {-40, "-40"}, {856, "856"}, {539.8, "539.8"},
                                                  {24.96, "25"}, {21.6, "21.6"}, {3.64, "3.6"}, {-0.04, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(cardArtNumber(value), QString::fromLatin1(text)) << value;
}

TEST(CardCanvasTest, ColoursOfTheDefaultAccent) {
  // Each channel moves 90 percent of the way to white: 0x22 is 34, and 34 + 221 * 0.9 = 232.9
  // rounds to 233, or E9.
  EXPECT_EQ(CardColors::hex(CardColors::mix(0xFF2251C7, 0xFFFFFFFF, 0.9)), QStringLiteral("#E9EEF9"));
  // A negative amount scales towards black: 34 * 0.58 = 19.72 rounds to 20, or 14 in hex. A
  // positive amount moves towards white.
  EXPECT_EQ(CardColors::hex(CardColors::shade(0xFF2251C7, -0.42)), QStringLiteral("#142F73"));
  EXPECT_EQ(CardColors::hex(CardColors::shade(0xFF2251C7, 0.1)), QStringLiteral("#3862CD"));
  // The alpha of the inputs is dropped and the result is opaque, even when both colours are equal
  // or the amount is 0.
  EXPECT_EQ(CardColors::mix(0x80336699, 0x80336699, 0.37), 0xFF336699u);
  EXPECT_EQ(CardColors::mix(0x10336699, 0xFFFFFFFF, 0), 0xFF336699u);
  EXPECT_EQ(CardColors::hex(0x00000A0B), QStringLiteral("#000A0B"));
  const CardStyle style(0xFF2251C7);
  EXPECT_EQ(style.dark, 0xFF142F73u);
  EXPECT_EQ(style.tint, 0xFFE9EEF9u);
}

TEST(CardCanvasTest, DottedCubicRunsFromStartToEnd) {
  const QString dots = CardArt::dottedCubic({10, 96, 90, 10, 200, 100, 300, 32}, QStringLiteral("#2251C7"), 14, 2.4);
  // Fourteen steps give fifteen dots, because both ends of the curve get one.
  EXPECT_EQ(dots.count(QStringLiteral("<circle ")), 15);
  EXPECT_TRUE(dots.startsWith(
      QStringLiteral("<circle cx=\"10\" cy=\"96\" r=\"2.4\" fill=\"#2251C7\" fill-opacity=\"1.0\"/>")));
  EXPECT_TRUE(dots.endsWith(
      QStringLiteral("<circle cx=\"300\" cy=\"32\" r=\"2.4\" fill=\"#2251C7\" fill-opacity=\"1.0\"/>")));
}

TEST(CardCanvasTest, DashLineCutsTheLineIntoDashes) {
  const QString line = CardArt::dashLine(QStringLiteral("#6E8F80"), 12, 9, 4, 4, 4, 30, 510);
  // A dash of 12 and a gap of 9 repeat every 21 units. Over a length of 480 the starts run from 0
  // to 22 * 21 = 462, which makes 23 dashes, the last from 492 to 504.
  EXPECT_EQ(line.count(u'M'), 23);
  EXPECT_TRUE(line.startsWith(QStringLiteral("<path d=\"M4 30 L4 42 M4 51 L4 63 ")));
  EXPECT_TRUE(line.contains(QStringLiteral("M4 492 L4 504 \" stroke=\"#6E8F80\" stroke-width=\"4\" fill=\"none\"/>")))
      << line.toStdString();
  EXPECT_EQ(CardArt::dashLine(QStringLiteral("#000000"), 12, 9, 3, 0, 20, 0, 0),
            QStringLiteral("<path d=\"M0 0 L12 0 \" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>"));
  // A line without length gives an empty path; dividing by its length would put NaN into the
  // coordinates.
  EXPECT_EQ(CardArt::dashLine(QStringLiteral("#000000"), 12, 9, 3, 5, 5, 5, 5),
            QStringLiteral("<path d=\"\" stroke=\"#000000\" stroke-width=\"3\" fill=\"none\"/>"));
}

TEST(CardCanvasTest, StarsAreTheSameSkyForTheSameSeed) {
  const QString sky = CardArt::stars(14, 11, 120);
  // The same sky must come back on each call, since whole scenes are compared for equality and the
  // art is part of them.
  EXPECT_EQ(sky, CardArt::stars(14, 11, 120));
  EXPECT_NE(sky, CardArt::stars(14, 12, 120));
  EXPECT_EQ(sky.count(QStringLiteral("<circle ")), 14);
  for (double x : numbersIn(sky, QStringLiteral("cx"))) EXPECT_TRUE(x >= 0 && x <= 856) << x;
  for (double y : numbersIn(sky, QStringLiteral("cy"))) EXPECT_TRUE(y >= 0 && y <= 120) << y;
  for (double r : numbersIn(sky, QStringLiteral("r"))) EXPECT_TRUE(r >= 1 && r <= 4) << r;
  const QRegularExpression opacity(QStringLiteral("fill=\"#FFFFFF\" fill-opacity=\"(0\\.[0-9]{2})\"/>"));
  int matched = 0;
  for (auto it = opacity.globalMatch(sky); it.hasNext(); ++matched) {
    const double o = it.next().captured(1).toDouble();
    EXPECT_TRUE(o >= 0.25 && o <= 0.85) << o;
  }
  // Without this count the loop would also pass when the pattern matched nothing.
  EXPECT_EQ(matched, 14);
}

TEST(CardCanvasTest, BuildMirrorsLeftToRightCards) {
  CardCanvas canvas(85.6, 53.98);
  canvas.box(0, 0, 24, 10);
  const CardScene english = canvas.build(false);
  EXPECT_FALSE(english.rtl);
  // The box keeps its width and swaps sides: 85.6 - 0 - 24 = 61.6. The second build below still
  // finds x at 0, so mirroring works on a copy and leaves the canvas as it was.
  EXPECT_DOUBLE_EQ(std::get<CardBoxNode>(english.nodes[0]).rect.x, 61.6);
  const CardScene arabic = canvas.build(true);
  EXPECT_TRUE(arabic.rtl);
  EXPECT_EQ(std::get<CardBoxNode>(arabic.nodes[0]).rect.x, 0);
  EXPECT_EQ(arabic.cornerRadiusMm, 3.18);
}

}  // namespace
}  // namespace quorvi
