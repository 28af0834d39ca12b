/*
 * Checks card scenes as plain data, with nothing painted. A CardCanvas collects nodes and build
 * turns them into a CardScene; mirrored then gives the arrangement for the other reading
 * direction, which most of the tests compare with the original node by node. The rest covers the
 * parts this relies on or that stand alone: the SVG flip, the estimated text size and the
 * rectangle's equality and text form.
 */
#include "features/student_id_card/engine/card_canvas.h"
#include "features/student_id_card/engine/card_scene.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The tests pick nodes by position: 0 box, 1 and 2 texts, 3 image, 4 QR code, 5 bar code, 6 and 7
// drawings. Keep this order when adding nodes, since std::get throws when the kind at a position
// is another one.
CardScene sampleCardScene() {
  CardCanvas canvas(85.6, 53.98);
  canvas.box(0, 0, 24, 10, {.gradient = CardGradient{{0xFF112233, 0xFF445566}, 0.4, -1, -0.4, 1}, .rotationDeg = -90});
  canvas.text(QStringLiteral("0123"), 10, 5, 20, 4, 8, {.align = CardAlign::right, .ltr = true, .rotationDeg = 7});
  canvas.text(QStringLiteral("name"), 1.1, 5, 20, 4, 8, {.align = CardAlign::left});
  canvas.image(CardImageSlot::studentPhoto, 0xFFFFFFFF, 60, 10, 14.6, 14.6, 1, {.circle = true});
  canvas.qr(QStringLiteral("https://example.org/p/x"), 0xFF000000, 5, 30, 17.2);
  canvas.barcode(QStringLiteral("S-1"), 30.3, 40, 40, 9.2, 0xFF0F172A, -2);
  canvas.art(QStringLiteral("<circle cx=\"1\" cy=\"2\" r=\"3\"/>"), 0, 0, 85.6, 53.98);
  // The last argument keeps the drawing itself unflipped; mirroring only moves its box.
  canvas.art(QStringLiteral("<path d=\"M0 0 H10\"/>"), 6, 16.4, 14.6, 14.6, false);
  return canvas.build(true);
}

// Mirroring puts a node at card width minus x minus its own width, turns its rotation the other
// way and swaps left and right alignment. What carries meaning, such as the encoded data or an ltr
// flag, stays as it was.
TEST(CardSceneTest, EachKindMirrorsItsRectangleRotationAndOwnFields) {
  const CardScene scene = sampleCardScene();
  const CardScene m = scene.mirrored();
  ASSERT_EQ(m.nodes.size(), scene.nodes.size());
  EXPECT_FALSE(m.rtl);
  EXPECT_EQ(m.widthMm, 85.6);
  EXPECT_EQ(m.cornerRadiusMm, 3.18);

  const auto& box = std::get<CardBoxNode>(m.nodes[0]);
  // 85.6 - 0 - 24.
  EXPECT_DOUBLE_EQ(box.rect.x, 61.6);
  EXPECT_EQ(box.rotationDeg, 90);
  // Only the horizontal ends change sign; the vertical ends and the order of the colours stay.
  EXPECT_EQ(box.gradient->beginX, -0.4);
  EXPECT_EQ(box.gradient->beginY, -1);
  EXPECT_EQ(box.gradient->endX, 0.4);
  EXPECT_EQ(box.gradient->endY, 1);
  EXPECT_EQ(box.gradient->colors, (std::vector<quint32>{0xFF112233, 0xFF445566}));

  const auto& code = std::get<CardTextNode>(m.nodes[1]);
  EXPECT_EQ(code.align, CardAlign::left);
  EXPECT_TRUE(code.ltr) << "an ltr text stays left to right";
  EXPECT_EQ(code.rotationDeg, -7);
  EXPECT_EQ(std::get<CardTextNode>(m.nodes[2]).align, CardAlign::right);

  const auto& image = std::get<CardImageNode>(m.nodes[3]);
  EXPECT_DOUBLE_EQ(image.rect.x, 85.6 - 60 - 14.6);
  EXPECT_TRUE(image.circle);
  EXPECT_EQ(std::get<CardQrNode>(m.nodes[4]).data, QStringLiteral("https://example.org/p/x"));
  EXPECT_EQ(std::get<CardBarcodeNode>(m.nodes[5]).rotationDeg, 2);

  const auto& decoration = std::get<CardSvgNode>(m.nodes[6]);
  // The drawing has ten units to the millimetre, so the card's 85.6 mm appear as 856 in the flip.
  EXPECT_TRUE(decoration.svg.contains(QStringLiteral("<g transform=\"translate(856 0) scale(-1 1)\">")));
  const auto& seal = std::get<CardSvgNode>(m.nodes[7]);
  EXPECT_EQ(seal.svg, std::get<CardSvgNode>(scene.nodes[7]).svg) << "a seal only moves";
  // 85.6 - 6 - 14.6.
  EXPECT_DOUBLE_EQ(seal.rect.x, 65);
}

TEST(CardSceneTest, FullWidthBoxAndZeroRotationStayPut) {
  CardCanvas canvas(85.6, 53.98);
  canvas.box(0, 0, 85.6, 53.98);
  const CardScene m = canvas.build(false);
  EXPECT_EQ(std::get<CardBoxNode>(m.nodes[0]).rect.x, 0);
  // Turning the sign of 0 can give -0.0, which still compares equal to 0.
  EXPECT_EQ(std::get<CardBoxNode>(m.nodes[0]).rotationDeg, 0);
}

TEST(CardSceneTest, MirroringTwiceGivesTheFirstArrangementBack) {
  const CardScene scene = sampleCardScene();
  const CardScene twice = scene.mirrored().mirrored();
  EXPECT_EQ(twice.rtl, scene.rtl);
  ASSERT_EQ(twice.nodes.size(), scene.nodes.size());
  for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
    const CardRect& a = cardNodeRect(scene.nodes[i]);
    const CardRect& b = cardNodeRect(twice.nodes[i]);
    // x goes through several subtractions of values such as 85.6 that have no exact binary form,
    // so it may return a tiny bit off. y is never changed and a sign turned twice is exact, so
    // those are compared directly.
    EXPECT_NEAR(a.x, b.x, 1e-9) << i;
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(cardNodeRotation(scene.nodes[i]), cardNodeRotation(twice.nodes[i]));
  }
  EXPECT_EQ(std::get<CardBoxNode>(twice.nodes[0]).gradient, std::get<CardBoxNode>(scene.nodes[0]).gradient);
  EXPECT_EQ(std::get<CardTextNode>(twice.nodes[1]).align, CardAlign::right);
  const QString svg = std::get<CardSvgNode>(twice.nodes[6]).svg;
  // Each flip wraps the drawing once more instead of undoing the last wrapper, so the text grows
  // although the picture is the first one again.
  EXPECT_EQ(svg.count(QStringLiteral("scale(-1 1)")), 2) << "two flips draw the unflipped drawing";
}

// The wrapper maps x to 146 - x: scale turns 30 into -30 and translate moves it to 116. The width
// comes from the viewBox, and the opening tag stays outside the group.
TEST(CardSceneTest, FlipHorizontallyWrapsTheBodyExactly) {
  const QString open = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 146 146\" width=\"146\" height=\"146\">");
  const QString body = QStringLiteral("<circle cx=\"73\" cy=\"73\" r=\"52\"/>");
  EXPECT_EQ(CardSvgNode::flipHorizontally(open + body + QStringLiteral("</svg>")),
            open + QStringLiteral("<g transform=\"translate(146 0) scale(-1 1)\">") + body + QStringLiteral("</g></svg>"));
  // What follows the last closing tag is dropped.
  EXPECT_EQ(CardSvgNode::flipHorizontally(open + body + QStringLiteral("</svg>  ")),
            open + QStringLiteral("<g transform=\"translate(146 0) scale(-1 1)\">") + body + QStringLiteral("</g></svg>"));

  // Left alone: a drawing without a viewBox, one whose viewBox doesn't start at 0, and one whose
  // opening tag never ends.
  const QString unchanged[] = {
      QStringLiteral("<svg width=\"10\">x</svg>"),
      QStringLiteral("<svg viewBox=\"5 0 146 146\">x</svg>"),
      QStringLiteral("<svg viewBox=\"0 0 146 146\" x"),
  };
  for (const QString& svg : unchanged) EXPECT_EQ(CardSvgNode::flipHorizontally(svg), svg) << svg.toStdString();
}

// The size shrinks with the number of characters but never goes below minPt. In a box of 52.2 mm
// with two lines, 20 characters bring 13 pt down to 11.75, and 60 would need less than 8 and stop
// there.
TEST(CardSceneTest, EffectiveSizeFollowsTheEstimate) {
  struct Case {
    int characters;
    std::optional<double> minPt;
    double sizePt;
    double expected;
  };
  const Case cases[] = {
      {10, 8, 13, 13}, {20, 8, 13, 11.75}, {30, 8, 13, 8.25}, {60, 8, 13, 8},
      {200, std::nullopt, 13, 13},  // never shrunk without a minimum
      {10, 13, 13, 13}, {10, 14, 13, 14},  // a minimum not below the size wins
  };
  for (const Case& c : cases) {
    CardTextNode node;
    node.rect = {0, 0, 52.2, 8.8};
    node.maxLines = 2;
    node.sizePt = c.sizePt;
    node.minPt = c.minPt;
    node.text = QString(c.characters, u'x');
    EXPECT_DOUBLE_EQ(node.effectiveSizePt(), c.expected) << c.characters << " characters";
  }
  // Code points, not UTF-16 units: 20 characters outside the basic plane
  // count as 20.
  CardTextNode wide;
  wide.rect = {0, 0, 52.2, 8.8};
  wide.maxLines = 2;
  wide.sizePt = 13;
  wide.minPt = 8;
  // Each of these characters takes two UTF-16 units, so the string's size is 40. Counted that way
  // the result would be smaller, as 30 characters already give 8.25.
  for (int i = 0; i < 20; ++i) wide.text += QStringLiteral("\U0001F600");
  EXPECT_DOUBLE_EQ(wide.effectiveSizePt(), 11.75);
}

TEST(CardSceneTest, RectEqualityAndTextForm) {
  EXPECT_EQ((CardRect{1, 2, 3, 4}), (CardRect{1, 2, 3, 4}));
  // Each of these differs in one field only, so a comparison that forgot a field would fail here.
  for (const CardRect& other : {CardRect{0, 2, 3, 4}, CardRect{1, 0, 3, 4}, CardRect{1, 2, 0, 4}, CardRect{1, 2, 3, 0}}) {
    EXPECT_NE((CardRect{1, 2, 3, 4}), other);
  }
  EXPECT_EQ((CardRect{0, 0, 85.6, 53.98}).toString(), QStringLiteral("CardRect(0.0, 0.0, 85.6, 53.98)"));
  // Numbers use the shortest form that reads back as the same double: 0.1 + 0.2 shows its rounding
  // error, whole numbers keep a ".0" and very large ones take an exponent.
  EXPECT_EQ((CardRect{0.1 + 0.2, -1, 1e21, 24.96}).toString(),
            QStringLiteral("CardRect(0.30000000000000004, -1.0, 1e+21, 24.96)"));
}

}  // namespace
}  // namespace quorvi
