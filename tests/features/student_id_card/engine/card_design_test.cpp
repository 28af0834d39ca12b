/*
 * Checks the ten card designs from key to finished scene: which design a stored key selects, where
 * texts, portraits, barcodes and QR codes land, and what changes when content is missing. A test
 * takes the full content, clears or changes some fields on a copy, calls front or back with a
 * style, and searches the scene by text, node type, colour or index. Positions in the tables are
 * in millimetres for the right-to-left card, which is the layout as drawn; left-to-right cards are
 * its mirror image. The shared QR and teacher blocks are also tested alone on a bare canvas.
 */
#include "features/student_id_card/engine/card_design.h"

#include "card_test_content.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvi {
namespace {

using testing::cardNodesOf;
using testing::cardTextNode;
using testing::fullCardContent;

const CardStyle kDesignTestStyle(0xFF2251C7);

// Positions come from sums and differences of decimals such as 85.6, which binary doubles cannot
// hold exactly, so equality is tested to a billionth of a millimetre.
bool nearRect(const CardRect& a, const CardRect& b) {
  return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9 && std::abs(a.width - b.width) < 1e-9 &&
         std::abs(a.height - b.height) < 1e-9;
}

TEST(CardDesignTest, FromKeyResolvesTodaysAndEarlierKeys) {
  // Missing, empty and unknown keys end at horizon without an error. Outer spaces are ignored but
  // case is not: "ClassPass" counts as unknown. Earlier keys such as "emeraldModern" must go on
  // resolving, or cards saved with them would change their look.
  const std::pair<std::optional<QString>, CardDesign> cases[] = {
      {std::nullopt, CardDesign::horizon},
      {QString(), CardDesign::horizon},
      {QStringLiteral("classic"), CardDesign::horizon},
      {QStringLiteral(" academy "), CardDesign::academy},
      {QStringLiteral("graphitePro"), CardDesign::pure},
      {QStringLiteral("portraitModern"), CardDesign::portraitId},
      {QStringLiteral("landscapeClassic"), CardDesign::horizon},
      {QStringLiteral("quorviProMinimal"), CardDesign::horizon},
      {QStringLiteral("emeraldModern"), CardDesign::journey},
      {QStringLiteral("burgundyAcademic"), CardDesign::academy},
      {QStringLiteral("classPass"), CardDesign::classPass},
      {QStringLiteral("ClassPass"), CardDesign::horizon},
  };
  for (const auto& [key, design] : cases) EXPECT_EQ(CardDesign::fromKey(key), design) << key.value_or("none").toStdString();
  // Each key must lead back to its own design; a new design whose key fromKey does not know would
  // come back as horizon and fail here.
  for (const CardDesign design : CardDesign::values()) EXPECT_EQ(CardDesign::fromKey(design.key()), design);
  EXPECT_EQ(CardDesign::values().size(), 10u);
  // An earlier key must bring the right card shape too: "portraitModern" leads to an upright
  // canvas, 53.98 mm wide.
  EXPECT_EQ(CardDesign::fromKey(QStringLiteral("portraitModern")).builder().newCanvas(CardDesign::portraitId).widthMm(),
            53.98);
}

TEST(CardDesignTest, EverySideHasTheDesignsSizeAndDirection) {
  for (const CardDesign design : CardDesign::values()) {
    for (const bool back : {false, true}) {
      const CardContent arabic = fullCardContent(true);
      // Only the direction is switched and the Arabic labels stay. English labels would make the
      // texts differ, and the comparison with the mirrored scene below could not hold.
      CardContent english = arabic;
      english.rtl = false;
      const CardScene ar = back ? design.back(arabic, kDesignTestStyle) : design.front(arabic, kDesignTestStyle);
      const CardScene en = back ? design.back(english, kDesignTestStyle) : design.front(english, kDesignTestStyle);
      const std::string what = design.key().toStdString() + (back ? " back" : " front");
      EXPECT_EQ(ar.widthMm, design.portrait() ? 53.98 : 85.6) << what;
      EXPECT_EQ(ar.heightMm, design.portrait() ? 85.6 : 53.98) << what;
      EXPECT_TRUE(ar.rtl) << what;
      EXPECT_FALSE(en.rtl) << what;
      EXPECT_GT(ar.nodes.size(), 4u) << what;
      // Whole scenes are compared, so a design that places a node by language itself, instead of
      // leaving that to the mirroring, fails here.
      EXPECT_EQ(en, ar.mirrored()) << what << ": an English card is the Arabic one mirrored";
    }
  }
}

// One expected text: the side it is on, the string it is looked up by, its box and its type size.
// The lookup goes by the shown string, so a change of wording in the content moves with it while a
// change of layout does not.
struct KeyNode {
  CardDesign design;
  bool back;
  QString text;  // a text node showing this, or empty for the kind below
  CardRect rect;
  double sizePt = 0;
};

TEST(CardDesignTest, KeyTextsSitWhereTheLayoutsSay) {
  const CardContent c = fullCardContent(true);
  // The optional fields are dereferenced while the table is built, so the full content must hold
  // grade or group, code, phones and subject. On the upright card a width of 45.98 is 53.98 less a
  // margin of 4 on both sides.
  const KeyNode cases[] = {
      {CardDesign::horizon, false, c.name, {4.4, 26.4, 54.8, 8.2}, 13},
      {CardDesign::horizon, false, *c.gradeAndGroup(), {4.4, 34.8, 54.8, 3.8}, 7.2},
      {CardDesign::horizon, false, *c.code, {57.2, 42.4, 24, 4.6}, 8.6},
      {CardDesign::horizon, true, c.brandName, {30, 4.8, 38.1, 6.4}, 11},
      {CardDesign::chalkboard, false, c.name, {6.8, 11.6, 52.2, 8.8}, 13.5},
      {CardDesign::chalkboard, true, c.brandName, {31.5, 6.8, 47.1, 6.4}, 11},
      {CardDesign::notebook, false, c.name, {25.7, 11.4, 46.2, 9.4}, 13},
      {CardDesign::notebook, true, *c.subject, {37.6, 12, 42.9, 4}, 7.5},
      {CardDesign::geometry, false, c.name, {35.4, 9.6, 28.5, 14.6}, 12.5},
      {CardDesign::geometry, false, *c.phone, {35.1, 36, 21.6, 3.9}, 7.2},
      {CardDesign::orbit, false, c.name, {34.2, 10.4, 46.3, 9.6}, 12.6},
      {CardDesign::orbit, true, c.note, {6, 42.4, 73.6, 8}, 6.1},
      {CardDesign::classPass, false, c.labels.attendancePass + QStringLiteral(" · ") + c.brandName, {27, 3.4, 54.3, 4.4}, 7.8},
      {CardDesign::classPass, false, *c.phone, {3, 44, 18, 3.6}, 6},
      {CardDesign::academy, false, c.labels.title, {10, 7.8, 65.6, 5}, 9},
      {CardDesign::academy, false, *c.phone, {6.6, 43.6, 16.4, 3.8}, 6.2},
      {CardDesign::portraitId, false, c.name, {4, 42.6, 45.98, 10.4}, 11.8},
      {CardDesign::portraitId, true, *c.secondaryPhone, {4, 53.6, 45.98, 4}, 7.4},
      {CardDesign::journey, false, *c.code, {32.5, 27.6, 18.8, 5}, 6.8},
      {CardDesign::journey, false, *c.groupLabel, {54.5, 27.6, 25, 5}, 6.8},
      {CardDesign::pure, false, c.labels.title, {5.1, 4, 15, 6}, 6},
      {CardDesign::pure, true, c.note, {6.8, 42.4, 72.8, 8}, 6.2},
  };
  for (const KeyNode& k : cases) {
    const CardScene scene = k.back ? k.design.back(c, kDesignTestStyle) : k.design.front(c, kDesignTestStyle);
    const auto node = cardTextNode(scene, k.text);
    // ASSERT guards the dereferences that follow and names the design and the text that was not
    // found.
    ASSERT_TRUE(node) << k.design.key().toStdString() << " lacks " << k.text.toStdString();
    EXPECT_TRUE(nearRect(node->rect, k.rect)) << k.design.key().toStdString() << " " << k.text.toStdString() << " at "
                                              << node->rect.toString().toStdString();
    // The size is the one the design asks for, compared exactly because it is passed through and
    // not computed from positions.
    EXPECT_EQ(node->sizePt, k.sizePt) << k.design.key().toStdString() << " " << k.text.toStdString();
  }
}

TEST(CardDesignTest, PortraitBarcodeAndQrOfEveryDesign) {
  struct Case {
    CardDesign design;
    CardRect photo;  // the portrait's placeholder box
    CardRect barcode;
    // The barcode box is given before turning, which is why class pass can have a negative x. Its
    // box of 31 by 11.2 at (-3.5, 15.9) has its centre at (12, 21.5); a quarter turn about that
    // point covers x 6.4 to 17.6 and y 6 to 37, inside the card.
    double barcodeRotation;
    CardRect qr;  // the back's code
  };
  // A QR code sits in its tile with a margin of 7 percent on each side. For horizon, a 20 mm tile
  // at (5, 6) has a margin of 1.4 and holds a 17.2 mm code at (6.4, 7.4). The table can therefore
  // list the tile as the design states it.
  const auto inset = [](double x, double y, double size) {
    const double m = 0.07 * size;
    return CardRect{x + m, y + m, size - 2 * m, size - 2 * m};
  };
  const Case cases[] = {
      {CardDesign::horizon, {62.8, 14.6, 18.4, 18.4}, {4.4, 41.6, 40, 9.2}, 0, inset(5, 6, 20)},
      {CardDesign::chalkboard, {62.6, 11.4, 16.2, 16.2}, {9.8, 37.4, 33.6, 9}, -2, inset(7.4, 7.4, 19.6)},
      {CardDesign::notebook, {6.05, 11.75, 14.5, 14.5}, {42.3, 41.4, 29.6, 8.6}, 0, inset(14.6, 7.2, 19.6)},
      {CardDesign::geometry, {66.3, 9.6, 14.6, 14.6}, {36.7, 42.4, 44.2, 8.2}, 0, inset(6, 5.4, 21)},
      {CardDesign::orbit, {7.7, 16.2, 18.8, 18.8}, {39.5, 41.5, 39.2, 8}, 0, inset(6.8, 6, 20.6)},
      {CardDesign::classPass, {68.5, 13.8, 12.8, 12.8}, {-3.5, 15.9, 31, 11.2}, -90, inset(3.2, 8, 17.6)},
      {CardDesign::academy, {63.4, 16.2, 15.4, 18.8}, {24.8, 40.4, 36, 8.2}, 0, inset(6.8, 7.6, 20.4)},
      {CardDesign::portraitId, {15.69, 17.8, 22.6, 22.6}, {5, 68.4, 43.98, 9}, 0, inset(14.79, 18.4, 24.4)},
      {CardDesign::journey, {66.9, 10.4, 13.6, 13.6}, {39.3, 41.3, 39.6, 8}, 0, inset(6.8, 7.6, 20.4)},
      {CardDesign::pure, {66.8, 16.2, 12.8, 12.8}, {5.1, 41.8, 31, 8.4}, 0, inset(6.8, 7, 20)},
  };
  const CardContent c = fullCardContent(true);
  for (const Case& k : cases) {
    const std::string what = k.design.key().toStdString();
    const CardScene front = k.design.front(c, kDesignTestStyle);
    // The full content has no photo, so the initials are drawn, and their text box is the same as
    // the placeholder's.
    const auto initials = cardTextNode(front, c.initials);
    ASSERT_TRUE(initials) << what;
    EXPECT_TRUE(nearRect(initials->rect, k.photo)) << what << " " << initials->rect.toString().toStdString();
    const auto bars = cardNodesOf<CardBarcodeNode>(front);
    ASSERT_EQ(bars.size(), 1u) << what;
    EXPECT_TRUE(nearRect(bars[0].rect, k.barcode)) << what;
    EXPECT_EQ(bars[0].rotationDeg, k.barcodeRotation) << what;
    EXPECT_EQ(bars[0].data, *c.barcodeData) << what;
    const auto codes = cardNodesOf<CardQrNode>(k.design.back(c, kDesignTestStyle));
    ASSERT_EQ(codes.size(), 1u) << what;
    EXPECT_TRUE(nearRect(codes[0].rect, k.qr)) << what << " " << codes[0].rect.toString().toStdString();
    // The content holds a portal link and a contact link; the single code on the back carries the
    // portal one.
    EXPECT_EQ(codes[0].data, *c.parentPortalUrl) << what;
    // With a photo the picture must take exactly the place of the placeholder. One image in the
    // scene also means that the logo is drawn as the mortarboard here and not as a picture.
    CardContent photo = c;
    photo.hasPhoto = true;
    const auto images = cardNodesOf<CardImageNode>(k.design.front(photo, kDesignTestStyle));
    ASSERT_EQ(images.size(), 1u) << what;
    EXPECT_EQ(images[0].slot, CardImageSlot::studentPhoto);
    EXPECT_TRUE(nearRect(images[0].rect, k.photo)) << what;
  }
}

TEST(CardDesignTest, BackQrBlockPrefersThePortalAndCaptionsIt) {
  CardContent c = fullCardContent(false);
  CardCanvas canvas(85.6, 53.98);
  // The last three numbers are the tile size and its left and top edge. The nodes come as tile,
  // code, caption, and the checks below read them by that index.
  cardBackQr(canvas, c, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 20, 6.8, 7.6);
  ASSERT_EQ(canvas.nodes().size(), 3u);
  const auto& qr = std::get<CardQrNode>(canvas.nodes()[1]);
  EXPECT_TRUE(nearRect(qr.rect, {8.2, 9.0, 17.2, 17.2}));
  EXPECT_EQ(qr.data, *c.parentPortalUrl);
  const auto& caption = std::get<CardTextNode>(canvas.nodes()[2]);
  // The caption is centred under the tile and 2 mm wider on each side: 6.8 - 2 = 4.8 and 20 + 4 =
  // 24. It starts 0.8 mm below it, at 7.6 + 20 + 0.8 = 28.4.
  EXPECT_TRUE(nearRect(caption.rect, {4.8, 28.4, 24, 3.4}));
  EXPECT_EQ(caption.text, QStringLiteral("Parent portal"));
  EXPECT_FALSE(std::get<CardBoxNode>(canvas.nodes()[0]).borderColor);

  // The links are removed one after the other from the same content: first the contact link takes
  // over with its own caption, then nothing is left to encode and not even the tile is drawn. Each
  // step needs a new canvas, because nodes add up on the old one.
  c.parentPortalUrl.reset();
  CardCanvas contact(85.6, 53.98);
  cardBackQr(contact, c, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 20, 6.8, 7.6, 0xFFC9D8BF);
  EXPECT_EQ(std::get<CardQrNode>(contact.nodes()[1]).data, *c.contactUrl);
  EXPECT_EQ(std::get<CardTextNode>(contact.nodes()[2]).text, QStringLiteral("Scan to contact"));
  EXPECT_EQ(std::get<CardBoxNode>(contact.nodes()[0]).borderWidth, 0.3);

  c.contactUrl.reset();
  CardCanvas none(85.6, 53.98);
  cardBackQr(none, c, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 20, 6.8, 7.6);
  EXPECT_TRUE(none.nodes().empty());
}

TEST(CardDesignTest, TeacherBlockMovesTheAddressUpWithoutPhones) {
  CardContent c = fullCardContent(true);
  CardCanvas with(85.6, 53.98);
  // 30, 68.1 and 4.8 agree with the brand line on the Horizon back, which starts at x 30 and y 4.8
  // and is 68.1 - 30 = 38.1 wide.
  cardTeacherBlock(with, c, 1, 2, 3, 30, 68.1, 4.8);
  EXPECT_DOUBLE_EQ(cardTextNode(with.build(true), *c.address)->rect.y, 4.8 + 17);
  EXPECT_EQ(cardTextNode(with.build(true), *c.teacherPhones())->ltr, true);
  // Both numbers have to go, since the phone line is still there with either one. The address then
  // rises from 21.8 to 17.2 and fills the gap.
  c.teacherPhone.reset();
  c.secondaryPhone.reset();
  CardCanvas without(85.6, 53.98);
  cardTeacherBlock(without, c, 1, 2, 3, 30, 68.1, 4.8);
  EXPECT_DOUBLE_EQ(cardTextNode(without.build(true), *c.address)->rect.y, 4.8 + 12.4);
  EXPECT_EQ(cardTextNode(without.build(true), *c.address)->maxLines, 2);
}

TEST(CardDesignTest, AnAccentChangesOnlyTheEditableDesigns) {
  const CardContent c = fullCardContent(true);
  for (const CardDesign design : CardDesign::values()) {
    // Both sides must be equal to count as unchanged, so an editable design may show the accent on
    // just one of them. The comparison needs front and back to give the same scene for the same
    // input, star fields included.
    const bool same = design.front(c, CardStyle(0xFFD32F2F)) == design.front(c, CardStyle(0xFF2251C7)) &&
                      design.back(c, CardStyle(0xFFD32F2F)) == design.back(c, CardStyle(0xFF2251C7));
    EXPECT_EQ(same, !design.accentEditable()) << design.key().toStdString();
  }
  EXPECT_FALSE(CardDesign(CardDesign::chalkboard).accentEditable());
  EXPECT_FALSE(CardDesign(CardDesign::orbit).accentEditable());
  EXPECT_FALSE(CardDesign(CardDesign::academy).accentEditable());
}

TEST(CardDesignTest, FirstFiveDesignsEdgeCases) {
  CardContent c = fullCardContent(true);
  // Horizon: grade and group line, code caption, phone.
  CardContent noGrade = c;
  noGrade.grade.reset();
  // With the grade gone the line shows the bare group name, without a leading separator; otherwise
  // the lookup by that exact text would fail.
  EXPECT_TRUE(cardTextNode(CardDesign(CardDesign::horizon).front(noGrade, kDesignTestStyle), *c.groupLabel));
  noGrade.groupLabel.reset();
  const CardScene bare = CardDesign(CardDesign::horizon).front(noGrade, kDesignTestStyle);
  // 34.8 is the top of the grade and group line, so no text may start there once both values are
  // missing.
  for (const auto& t : cardNodesOf<CardTextNode>(bare)) EXPECT_NE(t.rect.y, 34.8) << t.text.toStdString();
  CardContent noCode = c;
  noCode.code.reset();
  const CardScene uncoded = CardDesign(CardDesign::horizon).front(noCode, kDesignTestStyle);
  EXPECT_FALSE(cardTextNode(uncoded, c.labels.code));
  EXPECT_EQ(cardTextNode(uncoded, *c.phone)->rect.y, 46.8);

  // Chalkboard: the paper label and tape only with a barcode.
  CardContent noBars = c;
  noBars.barcodeData.reset();
  // Label and tape are the only boxes on this front that are turned, so counting turned boxes
  // finds them without knowing their place.
  const auto rotatedBoxes = [](const CardScene& s) {
    int n = 0;
    for (const auto& b : cardNodesOf<CardBoxNode>(s)) n += b.rotationDeg != 0;
    return n;
  };
  EXPECT_EQ(rotatedBoxes(CardDesign(CardDesign::chalkboard).front(c, kDesignTestStyle)), 2);
  EXPECT_EQ(rotatedBoxes(CardDesign(CardDesign::chalkboard).front(noBars, kDesignTestStyle)), 0);
  EXPECT_TRUE(cardNodesOf<CardBarcodeNode>(CardDesign(CardDesign::chalkboard).front(noBars, kDesignTestStyle)).empty());

  // Notebook: the instant photo turns 3 degrees, the other way in English.
  const auto photoTurn = [](const CardScene& s) {
    for (const auto& b : cardNodesOf<CardBoxNode>(s)) {
      if (b.color == 0xFFFFE7B3u) return b.rotationDeg;
    }
    return 0.0;
  };
  CardContent english = c;
  english.rtl = false;
  EXPECT_EQ(photoTurn(CardDesign(CardDesign::notebook).front(c, kDesignTestStyle)), 3);
  EXPECT_EQ(photoTurn(CardDesign(CardDesign::notebook).front(english, kDesignTestStyle)), -3);

  // Geometry: the facts fill the grid in order.
  CardContent two = c;
  two.grade.reset();
  two.groupLabel.reset();
  // Facts take the cells from right to left, then down. With just two left, the code gets the
  // right cell at x 59.3 and the phone the left one at 35.1 in the first row; on the full card the
  // phone is in the second row, at y 36. A caption stands 3 mm above its value: 25.6 + 3 = 28.6.
  const CardScene grid = CardDesign(CardDesign::geometry).front(two, kDesignTestStyle);
  EXPECT_TRUE(nearRect(cardTextNode(grid, *c.code)->rect, {59.3, 28.6, 21.6, 3.9}));
  EXPECT_TRUE(nearRect(cardTextNode(grid, *c.phone)->rect, {35.1, 28.6, 21.6, 3.9}));
  EXPECT_TRUE(nearRect(cardTextNode(grid, c.labels.phone)->rect, {35.1, 25.6, 21.6, 3}));

  // Orbit: no code caption; no plate without barcode data.
  EXPECT_FALSE(cardTextNode(CardDesign(CardDesign::orbit).front(c, kDesignTestStyle), c.labels.code));
  const auto plates = [](const CardScene& s) {
    int n = 0;
    for (const auto& b : cardNodesOf<CardBoxNode>(s)) n += b.color == 0xFFFFFFFFu;
    return n;
  };
  // Other boxes on this front may be white as well, so the check takes the difference: dropping
  // the barcode data removes exactly one white box.
  EXPECT_EQ(plates(CardDesign(CardDesign::orbit).front(c, kDesignTestStyle)) -
                plates(CardDesign(CardDesign::orbit).front(noBars, kDesignTestStyle)),
            1);

  // Backs without any payload have no QR tile and no caption.
  CardContent noLinks = c;
  // The code needs just one of the two links, so both are cleared.
  noLinks.parentPortalUrl.reset();
  noLinks.contactUrl.reset();
  for (const CardDesign design : CardDesign::values()) {
    const CardScene back = design.back(noLinks, kDesignTestStyle);
    EXPECT_TRUE(cardNodesOf<CardQrNode>(back).empty()) << design.key().toStdString();
    EXPECT_FALSE(cardTextNode(back, c.labels.parentPortal)) << design.key().toStdString();
    EXPECT_FALSE(cardTextNode(back, c.labels.scanToContact)) << design.key().toStdString();
  }

  // An English Horizon card has its logo tile on the left and its sky flipped.
  const CardScene en = CardDesign(CardDesign::horizon).front(english, kDesignTestStyle);
  const auto tiles = cardNodesOf<CardBoxNode>(en);
  // On the right-to-left card the tile starts at 85.6 - 4.4 - 7.6 = 73.6; mirroring brings it to
  // 4.4.
  EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(), [](const CardBoxNode& b) {
    return std::abs(b.rect.x - 4.4) < 1e-9 && b.rect.width == 7.6;
  }));
  // The sky is the first SVG node. Its art is turned over as well as moved, unlike the logo mark.
  EXPECT_TRUE(cardNodesOf<CardSvgNode>(en)[0].svg.contains(QStringLiteral("scale(-1 1)")));
}

TEST(CardDesignTest, LastFiveDesignsEdgeCases) {
  const CardContent c = fullCardContent(true);
  // Class pass fact row: three columns of 16.9 mm, one of 53.9, or none.
  const CardScene pass = CardDesign(CardDesign::classPass).front(c, kDesignTestStyle);
  const auto group = cardTextNode(pass, *c.groupLabel);
  const auto grade = cardTextNode(pass, *c.grade);
  // Three columns of 16.9 with gaps of 1.6 fill 53.9 mm: 3 * 16.9 + 2 * 1.6. The group is
  // rightmost at 64.4, and the grade one step of 18.5 to its left at 45.9. A single fact gets the
  // whole row from 27.4 to the same right edge, 81.3.
  EXPECT_NEAR(group->rect.x, 64.4, 1e-9);
  EXPECT_NEAR(group->rect.width, 16.9, 1e-9);
  EXPECT_NEAR(grade->rect.x, 45.9, 1e-9);
  CardContent onlyCode = c;
  onlyCode.grade.reset();
  onlyCode.groupLabel.reset();
  const CardScene coded = CardDesign(CardDesign::classPass).front(onlyCode, kDesignTestStyle);
  const auto caption = cardTextNode(coded, c.labels.code);
  EXPECT_NEAR(caption->rect.x, 27.4, 1e-9);
  EXPECT_NEAR(caption->rect.width, 53.9, 1e-9);
  CardContent noFacts = onlyCode;
  // Without facts the captions must go too, so the search is for the label and not for a value.
  noFacts.code.reset();
  EXPECT_FALSE(cardTextNode(CardDesign(CardDesign::classPass).front(noFacts, kDesignTestStyle), c.labels.code));

  // Without barcode data the stub shows the logo, and the code only in the row.
  CardContent noBars = c;
  noBars.barcodeData.reset();
  const CardScene stub = CardDesign(CardDesign::classPass).front(noBars, kDesignTestStyle);
  EXPECT_EQ(cardNodesOf<CardSvgNode>(stub).size(), 3u) << "perforation, plane and the logo's mark";
  int codes = 0;
  // Only texts equal to the code are counted, so a code joined with other words would not be
  // found.
  for (const auto& t : cardNodesOf<CardTextNode>(stub)) codes += t.text == *c.code;
  EXPECT_EQ(codes, 1);

  // Class pass back: the logo stands in the stub only without any link.
  CardContent noLinks = c;
  noLinks.parentPortalUrl.reset();
  noLinks.contactUrl.reset();
  // The logo without a picture is an SVG mark, so the number of SVG nodes tells whether it was
  // drawn: one more without links.
  const auto marks = [](const CardScene& s) { return cardNodesOf<CardSvgNode>(s).size(); };
  EXPECT_EQ(marks(CardDesign(CardDesign::classPass).back(c, kDesignTestStyle)), 1u);
  EXPECT_EQ(marks(CardDesign(CardDesign::classPass).back(noLinks, kDesignTestStyle)), 2u);

  // The seal and the perforation only move on an English card.
  CardContent english = c;
  english.rtl = false;
  // The seal is the second SVG node on this front and the perforation the first on the class pass;
  // adding art before them shifts these indexes.
  const auto seal = cardNodesOf<CardSvgNode>(CardDesign(CardDesign::academy).front(english, kDesignTestStyle))[1];
  EXPECT_NEAR(seal.rect.x, 65, 1e-9);
  EXPECT_FALSE(seal.svg.contains(QStringLiteral("scale(-1 1)")));
  const auto perforation = cardNodesOf<CardSvgNode>(CardDesign(CardDesign::classPass).front(english, kDesignTestStyle))[0];
  EXPECT_NEAR(perforation.rect.x, 61.2, 1e-9);
  EXPECT_FALSE(perforation.svg.contains(QStringLiteral("scale(-1 1)")));

  // Portrait ID back: a logo tile in the QR's place; one phone line alone.
  CardContent second = noLinks;
  second.teacherPhone.reset();
  const CardScene portraitBack = CardDesign(CardDesign::portraitId).back(second, kDesignTestStyle);
  const auto tiles = cardNodesOf<CardBoxNode>(portraitBack);
  EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(),
                          [](const CardBoxNode& b) { return nearRect(b.rect, {17.99, 21, 18, 18}); }));
  // The second number keeps the height it has on the full card, 53.6.
  EXPECT_EQ(cardTextNode(portraitBack, *c.secondaryPhone)->rect.y, 53.6);
  EXPECT_EQ(CardDesign(CardDesign::portraitId).front(english, kDesignTestStyle).widthMm, 53.98);
  // Mirroring has to use the upright card's own width. 53.98 - 4 - 45.98 gives 4 again, so the
  // centred name does not move; 85.6 would push it off its place.
  EXPECT_NEAR(cardTextNode(CardDesign(CardDesign::portraitId).front(english, kDesignTestStyle), english.name)->rect.x,
              53.98 - 4 - 45.98, 1e-9);

  // Journey pills: the code pill takes the group pill's place.
  CardContent noGroup = c;
  noGroup.groupLabel.reset();
  const auto pillAt = [](const CardScene& s, double x) {
    const auto boxes = cardNodesOf<CardBoxNode>(s);
    return std::any_of(boxes.begin(), boxes.end(), [x](const CardBoxNode& b) {
      return std::abs(b.rect.x - x) < 1e-9 && b.rect.y == 27.6;
    });
  };
  // Without a group the code pill moves from 31.9 to 60.5 on the right, so no hole is left where
  // the group stood.
  EXPECT_TRUE(pillAt(CardDesign(CardDesign::journey).front(noGroup, kDesignTestStyle), 60.5));
  EXPECT_TRUE(pillAt(CardDesign(CardDesign::journey).front(c, kDesignTestStyle), 53.5));
  EXPECT_TRUE(pillAt(CardDesign(CardDesign::journey).front(c, kDesignTestStyle), 31.9));

  // Pure: the brand in the default colour, the title caption by language.
  const CardScene pure = CardDesign(CardDesign::pure).front(c, kDesignTestStyle);
  // This is the canvas's default text colour, so the brand does not take on the accent here.
  EXPECT_EQ(cardTextNode(pure, c.brandName)->color, 0xFF0F172Au);
  EXPECT_TRUE(cardTextNode(pure, QStringLiteral("بطاقة طالب")));
  // The title comes from the labels, so English content is needed; switching the direction alone,
  // as above, would keep the Arabic title.
  CardContent en = fullCardContent(false);
  EXPECT_TRUE(cardTextNode(CardDesign(CardDesign::pure).front(en, kDesignTestStyle), QStringLiteral("Student card")));
}

TEST(CardDesignTest, ArtTextsAreExact) {
  const CardContent c = fullCardContent(true);
  // The art is compared as text, so a changed coordinate, rounding or attribute order shows up
  // here. The sky is 856 by 248 units, which is 85.6 by 24.8 mm.
  const QString sky = cardNodesOf<CardSvgNode>(CardDesign(CardDesign::horizon).front(c, kDesignTestStyle))[0].svg;
  EXPECT_TRUE(sky.startsWith(QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 856 248\" width=\"856\" height=\"248\">"
      "<circle cx=\"150\" cy=\"190\" r=\"100\" fill=\"#FFC857\" fill-opacity=\"0.16\"/>")))
      << sky.toStdString();
  EXPECT_TRUE(sky.contains(QStringLiteral("<path d=\"M0 205 Q140 158 300 198 T600 188 T856 178 V248 H0 Z\" fill=\"") +
                           CardColors::hex(CardColors::shade(0xFF2251C7, 0.18)) + QStringLiteral("\" fill-opacity=\"0.6\"/>")));
  // The stars are made again with the same count, seed and height, so they must match exactly, and
  // they come last, on top of the hills.
  EXPECT_TRUE(sky.endsWith(CardArt::stars(14, 11, 120) + QStringLiteral("</svg>")));
  const QString contours = cardNodesOf<CardSvgNode>(CardDesign(CardDesign::journey).back(c, kDesignTestStyle))[0].svg;
  EXPECT_TRUE(contours.contains(QStringLiteral("<path d=\"M-40 80 C300 20 500 200 900 100\"")));
  const QString map = cardNodesOf<CardSvgNode>(CardDesign(CardDesign::journey).front(c, kDesignTestStyle))[0].svg;
  EXPECT_TRUE(map.contains(QStringLiteral("<path d=\"M-40 120 C200 40 380 200 900 60\"")));
  // The map has several contour lines; looking for a late one as well as an early one shows that
  // the series runs on.
  EXPECT_TRUE(map.contains(QStringLiteral("<path d=\"M10 395 C200 340 380 400 900 410\""))) << "the sixth contour";
  const QString ruled = cardNodesOf<CardSvgNode>(CardDesign(CardDesign::notebook).back(c, kDesignTestStyle))[0].svg;
  EXPECT_TRUE(ruled.contains(QStringLiteral("<path d=\"M0 494 H856\"")));
  const QString seal = cardNodesOf<CardSvgNode>(CardDesign(CardDesign::academy).front(c, kDesignTestStyle))[1].svg;
  // The seal's parts are placed by a transform, so its numbers are relative to the seal's own
  // drawing and do not change when the card is mirrored.
  EXPECT_TRUE(seal.contains(QStringLiteral("transform=\"translate(39.6 48) rotate(8)\"")));
}

}  // namespace
}  // namespace quorvi
