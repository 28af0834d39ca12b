/*
 * Draws the front and back of five student card designs by placing boxes, text, pictures, barcodes
 * and SVG art on a CardCanvas at fixed millimetre positions. The helpers at the top build SVG
 * fragments as strings, and the design methods hand these to the canvas with a target box. Each
 * side paints its full background first and its content afterwards, so the order of calls is the
 * stacking order. Nothing is stored between calls: a side depends on the content and style passed
 * in and on the constants here.
 */
#include "features/student_id_card/engine/card_designs.h"

#include "features/student_id_card/engine/card_svg.h"

#include <array>

namespace quorvi {

namespace {

namespace svg = card_svg;

constexpr quint32 kMoreWhite = 0xFFFFFFFF;
// The artwork below is drawn at ten units per millimetre: the Academy border takes 22 + 812 + 22 =
// 856 units for a width of 85.6 mm. The positions are plain numbers, so a different card size
// would mean reworking them as well.
constexpr double kMoreLandscapeW = kCardLongMm;
constexpr double kMoreLandscapeH = kCardShortMm;

quint32 moreWhiteMix(quint32 color, double t) { return CardColors::mix(color, kMoreWhite, t); }

// Does nothing without barcode data, so callers can call it unconditionally. A caller that puts a
// plate or caption around the barcode still has to test barcodeData itself.
void moreBarcode(CardCanvas& canvas, const CardContent& content, double x, double y, double w, double h,
                 quint32 color = 0xFF0F172A, double rotationDeg = 0) {
  if (content.barcodeData) canvas.barcode(*content.barcodeData, x, y, w, h, color, rotationDeg);
}

// Lets a back choose a logo when there is no link to encode. It tests only that one of the two
// values is present, not what it holds.
bool hasBackQrPayload(const CardContent& content) { return content.parentPortalUrl || content.contactUrl; }

// ---- Class pass -----------------------------------------------------------------

void classPassPerforation(CardCanvas& c, const CardStyle& style) {
  // The strip is 0.8 mm wide and starts at 23.6, so its middle lies on x = 24, the border between
  // stub and body. Both sides of the pass use that 24 for their bands, so all of them must move
  // together.
  c.art(CardArt::dashLine(CardColors::hex(moreWhiteMix(style.accent, 0.55)), 12, 9, 4, 4, 4, 30, 510), 23.6, 0, 0.8,
        kMoreLandscapeH, false);
  // The notches are 5.2 mm circles centred on the card's edge: 21.4 + 2.6 = 24 across, and 0 or
  // 51.38 + 2.6 = 53.98 down. Half of each falls outside the card, which leaves a half-round bite.
  // They are opaque, so they must be drawn after the bands they cut into.
  c.box(21.4, -2.6, 5.2, 5.2, {.color = 0xFFE2E8F0, .circle = true});
  c.box(21.4, 51.38, 5.2, 5.2, {.color = 0xFFE2E8F0, .circle = true});
}

// Uses an area of 340 by 110 units, matching the 34 by 11 mm box in front(). SVG applies a
// transform list from right to left, so the plane is scaled, turned and then moved to the trail's
// end near (300, 32). In another order the offset would be scaled or turned too.
QString classPassPlane(const CardStyle& style) {
  return CardArt::dottedCubic({10, 96, 90, 10, 200, 100, 300, 32}, CardColors::hex(style.accent), 26, 2.4) +
         svg::group(svg::transform(QStringLiteral("translate(296 6) rotate(10) scale(0.6)")),
                    svg::path(QStringLiteral("M0 30 L70 0 L45 60 L32 40 Z"), svg::fill(0xFFFFC857)) +
                        svg::path(QStringLiteral("M32 40 L70 0 L22 34 Z"), svg::fill(0xFFF2A900)));
}

// One caption and value column at the foot of the pass. Facts are filled by position, so the order
// of the two flags matters: a trailing "false, true" means no accent colour but left-to-right
// text, as the code needs.
struct ClassPassFact {
  QString caption;
  QString value;
  bool group = false;
  bool ltr = false;
};

// ---- Academy --------------------------------------------------------------------

constexpr quint32 kAcademyRed = 0xFF7A1F2B;
constexpr quint32 kAcademyGold = 0xFFE2C37F;
constexpr quint32 kAcademyBronze = 0xFFB88A3B;

// Builds the pattern from ellipses turned about one centre. An ellipse looks the same after half a
// turn, so the angles are spread over 180 degrees: 36 ellipses are 5 degrees apart, from 0 to 175.
// A count of zero skips the loop and gives an empty group. The opacity is text and goes into the
// attribute as written.
QString academyRosette(quint32 color, int count, double cx, double cy, const char* opacity, double rx, double ry) {
  QString inner;
  for (int i = 0; i < count; ++i) {
    // 180.0 keeps the division in floating point: 24 ellipses need steps of 7.5 degrees, which
    // integer division would cut to 7.
    inner += svg::group(svg::transform(QStringLiteral("rotate(") + svg::num(180.0 / count * i) + u')'),
                        svg::ellipse(0, 0, rx, ry,
                                     QStringLiteral(" fill=\"none\" stroke=\"%1\" stroke-width=\"0.8\" stroke-opacity=\"%2\"")
                                         .arg(CardColors::hex(color), QLatin1String(opacity))));
  }
  // The ellipses sit on the origin so that rotate() turns them in place; this outer group then
  // moves the finished figure to (cx, cy).
  return svg::group(svg::transform(QStringLiteral("translate(%1 %2)").arg(svg::num(cx), svg::num(cy))), inner);
}

// The figure is centred on x = 73 in an area 146 units wide, which front() maps to a 14.6 mm box.
// The disc has to come first, since the ring and the cap lie on top of it.
QString academySeal() {
  QString body;
  body += svg::circle(73, 73, 52, svg::fill(kAcademyRed));
  body += svg::circle(73, 73, 45, svg::stroke(kAcademyGold, 1.6));
  body += svg::path(QStringLiteral("M47 75 L73 61 L99 75 L73 89 Z"), svg::fill(kAcademyGold));
  body += svg::path(QStringLiteral("M56 80 V90 C56 95 63 99 73 99 C83 99 90 95 90 90 V80 L73 89 Z"), svg::fill(kAcademyGold));
  // Each pass adds a leaf on both sides, seven pairs in all. The x values mirror about 73 because
  // they add up to 146, and the angles are opposite: i = 0 gives (18, 120) at -40 degrees and
  // (128, 120) at 40, i = 6 gives (39.6, 48) at 8 and (106.4, 48) at -8. Changing one side alone
  // breaks the symmetry.
  for (int i = 0; i <= 6; ++i) {
    const QString leafFill = svg::fill(kAcademyBronze);
    body += svg::ellipse(0, 0, 4.6, 9.5,
                         leafFill + svg::transform(QStringLiteral("translate(%1 %2) rotate(%3)")
                                                       .arg(svg::num(18 + 3.6 * i), svg::num(120 - 12 * i),
                                                            QString::number(8 * i - 40))));
    body += svg::ellipse(0, 0, 4.6, 9.5,
                         leafFill + svg::transform(QStringLiteral("translate(%1 %2) rotate(%3)")
                                                       .arg(svg::num(128 - 3.6 * i), svg::num(120 - 12 * i),
                                                            QString::number(40 - 8 * i))));
  }
  return body;
}

// ---- Journey --------------------------------------------------------------------

constexpr quint32 kJourneyLine = 0xFFC9D8BF;

// Makes six curves, each lower than the last at its left end. They run on to x = 900, past the 856
// unit width, so their right ends stay out of sight. For i = 0 the front gives "M-40 120 C200 40
// 380 200 900 60" and the back "M-40 80 C300 20 500 200 900 100".
QString journeyContours(bool front) {
  QString body;
  for (int i = 0; i <= 5; ++i) {
    const QString data =
        front ? QStringLiteral("M%1 %2 C200 %3 380 %4 900 %5")
                    .arg(QString::number(10 * i - 40), QString::number(55 * i + 120), QString::number(60 * i + 40),
                         QString::number(40 * i + 200), QString::number(70 * i + 60))
              : QStringLiteral("M-40 %1 C300 %2 500 %3 900 %4")
                    .arg(QString::number(70 * i + 80), QString::number(70 * i + 20), QString::number(60 * i + 200),
                         QString::number(70 * i + 100));
    body += svg::path(data, svg::stroke(kJourneyLine, 1.4));
  }
  return body;
}

// The stroke straddles the circle's edge, so with a width of 4 the point reaches 13 units from its
// centre, not 11.
QString journeyWaypoint(double cx, double cy, quint32 fillColor, quint32 ring) {
  return svg::circle(cx, cy, 11,
                     QStringLiteral(" fill=\"%1\" stroke=\"%2\" stroke-width=\"4\"")
                         .arg(CardColors::hex(fillColor), CardColors::hex(ring)));
}

// The order matters here: the waypoints cover the dots of the trail beneath them, and the cap,
// drawn last, hides the trail's end at (205, 98).
QString journeyMap(const CardStyle& style) {
  const QString accent = CardColors::hex(style.accent);
  QString body = journeyContours(true);
  // The two curves share the point (170, 280), so the trail continues without a gap. The waypoints
  // are worked out from the same numbers: halfway along the first curve x = (70 + 3 * 140 + 3 * 60
  // + 170) / 8 = 105 and y = 356.25. When a control point moves, they must be worked out again.
  body += CardArt::dottedCubic({70, 470, 140, 380, 60, 320, 170, 280}, accent, 14, 2.6);
  body += CardArt::dottedCubic({170, 280, 280, 240, 260, 160, 205, 98}, accent, 14, 2.6);
  body += svg::rect(52, 425, 4, 50, svg::fill(0xFF334155));
  body += svg::path(QStringLiteral("M56 427 H90 L82 437 L90 447 H56 Z"), svg::fill(0xFFFF7A59));
  body += journeyWaypoint(105, 356, kMoreWhite, style.accent);
  body += journeyWaypoint(170, 280, kMoreWhite, style.accent);
  // The yellow point marks the middle of the second curve, at about (249.4, 197.25).
  body += journeyWaypoint(249, 197, 0xFFFFC857, style.accent);
  body += svg::group(svg::transform(QStringLiteral("translate(160 32)")),
                     svg::path(QStringLiteral("M0 40 L45 18 L90 40 L45 62 Z"), svg::fill(style.dark)) +
                         svg::path(QStringLiteral("M20 50 V70 C20 78 70 78 70 70 V50 L45 62 Z"), svg::fill(style.dark)) +
                         svg::path(QStringLiteral("M82 44 V68"), svg::stroke(0xFFFFC857, 3)) +
                         svg::circle(82, 70, 4, svg::fill(0xFFFFC857)));
  return body;
}

}  // namespace

// ---- Class pass -----------------------------------------------------------------

void ClassPassDesign::front(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kMoreLandscapeW, kMoreLandscapeH, {.color = kMoreWhite});
  c.box(0, 0, 24, kMoreLandscapeH, {.color = style.tint});
  c.box(24, 0, 61.6, 10.8, {.color = a});
  // Comes after the two bands because the notches reach over both of them, from x = 21.4 to 26.6.
  classPassPerforation(c, style);
  QStringList header{content.labels.attendancePass};
  // A brand name made only of spaces counts as absent, so the header never ends in a lone
  // separator.
  if (!content.brandName.trimmed().isEmpty()) header << content.brandName;
  c.text(header.join(QStringLiteral(" · ")), 27, 3.4, 54.3, 4.4, 7.8,
         {.minPt = 6.2, .weight = CardWeight::bold, .color = kMoreWhite});
  c.portrait(content, a, style.tint, 68.5, 13.8, 12.8, 12.8, {.circle = true});
  c.text(content.name, 27, 13.6, 38.9, 10.6, 13,
         {.minPt = 8, .weight = CardWeight::bold, .vAlign = CardVAlign::center, .maxLines = 2});
  c.art(classPassPlane(style), 27, 25.6, 34, 11);

  // Only the facts that are present are collected, so a missing one leaves no hole and the others
  // get wider columns.
  std::vector<ClassPassFact> facts;
  if (content.groupLabel) facts.push_back({content.labels.group, *content.groupLabel, true});
  if (content.grade) facts.push_back({content.labels.grade, *content.grade});
  if (content.code) facts.push_back({content.labels.code, *content.code, false, true});
  const auto n = double(facts.size());
  // Also keeps the division by n below from running with zero facts.
  if (!facts.empty()) {
    // Shares the 53.9 mm between x = 27.4 and 81.3 among the facts, with gaps of 1.6. Three facts
    // give (53.9 - 3.2) / 3 = 16.9 each, at x = 64.4, 45.9 and 27.4, so the first one stands at
    // the right. A single fact takes the full width.
    const double column = (53.9 - (n - 1) * 1.6) / n;
    for (std::size_t i = 0; i < facts.size(); ++i) {
      const double x = 81.3 - double(i + 1) * column - double(i) * 1.6;
      c.text(facts[i].caption, x, 40.6, column, 3, 6, {.color = 0xFF64748B});
      c.text(facts[i].value, x, 43.6, column, 4.4, 7.6,
             {.minPt = 6, .weight = CardWeight::bold, .color = facts[i].group ? a : 0xFF0F172A, .ltr = facts[i].ltr});
    }
  }
  // Without a barcode the stub would be bare, so the logo fills it: 6 + 12 / 2 = 12 is the middle
  // of its 24 mm.
  if (!content.barcodeData) c.logo(content, a, kMoreWhite, 6, 15.5, 12);
  // The box is given as it lies before the quarter turn, hence the negative x. Its centre is (12,
  // 21.5); turned about that point it covers x 6.4 to 17.6 and y 6 to 37, which stays inside the
  // stub and ends above the code at 39.2.
  moreBarcode(c, content, -3.5, 15.9, 31, 11.2, style.dark, -90);
  if (content.barcodeData) {
    c.text(content.code, 3, 39.2, 18, 4.2, 7,
           {.minPt = 6, .weight = CardWeight::bold, .color = style.dark, .align = CardAlign::center, .ltr = true});
  }
  c.text(content.phone, 3, 44, 18, 3.6, 6, {.color = 0xFF64748B, .align = CardAlign::center, .ltr = true});
}

void ClassPassDesign::back(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kMoreLandscapeW, kMoreLandscapeH, {.color = kMoreWhite});
  c.box(0, 0, 24, kMoreLandscapeH, {.color = a});
  classPassPerforation(c, style);
  // The code is 17.6 mm wide, so x = 3.2 centres it on the stub: 3.2 + 8.8 = 12.
  cardBackQr(c, content, kMoreWhite, style.dark, kMoreWhite, 17.6, 3.2, 8, std::nullopt, 1.2);
  if (!hasBackQrPayload(content)) c.logo(content, kMoreWhite, a, 5, 18, 14);
  // The edges 27.4 and 81.3 are those of the note below, since 27.4 + 53.9 = 81.3.
  cardTeacherBlock(c, content, 0xFF334155, a, 0xFF0F172A, 27.4, 81.3, 6);
  c.text(content.note, 27.4, 41.6, 53.9, 8.6, 6.2, {.color = 0xFF64748B, .maxLines = 3});
}

// ---- Academy --------------------------------------------------------------------

void AcademyDesign::front(CardCanvas& c, const CardContent& content, const CardStyle&) const {
  c.box(0, 0, kMoreLandscapeW, kMoreLandscapeH, {.color = 0xFFFBF6EA});
  // The pattern is centred on (428, 270), the middle of the card, and lies under everything that
  // follows. The inner border ends at 50.6 mm down, so content has to stay above that line.
  c.art(academyRosette(kAcademyRed, 36, 428, 270, "0.16", 120, 44) +
            svg::roundRect(22, 22, 812, 496, 18, svg::stroke(kAcademyRed, 3)) +
            svg::roundRect(34, 34, 788, 472, 12, svg::stroke(kAcademyBronze, 1.2)),
        0, 0, kMoreLandscapeW, kMoreLandscapeH);
  c.text(content.brandName, 10, 4.4, 65.6, 3.4, 6.4, {.minPt = 6, .color = kAcademyRed, .align = CardAlign::center});
  c.text(content.labels.title, 10, 7.8, 65.6, 5, 9,
         {.weight = CardWeight::bold, .color = kAcademyRed, .align = CardAlign::center});
  // Forms the right column: 63.4 + 15.4 = 78.8. The name column stops at 59.9 and the seal at
  // 20.6, which leaves about 3.5 mm on both sides of the name.
  c.portrait(content, kAcademyRed, 0xFFF1E3C8, 63.4, 16.2, 15.4, 18.8,
             {.radius = 2, .ringColor = kAcademyBronze, .ringWidth = 0.5});
  c.art(academySeal(), 6, 16.4, 14.6, 14.6, false);
  c.text(content.name, 24, 16.8, 35.9, 10, 12,
         {.minPt = 7.5, .weight = CardWeight::bold, .color = 0xFF2A1A12, .align = CardAlign::center,
          .vAlign = CardVAlign::center, .maxLines = 2});
  c.text(content.grade, 24, 27.4, 35.9, 3.8, 7, {.minPt = 6, .color = 0xFF5B4636, .align = CardAlign::center});
  c.text(content.groupLabel, 24, 31.2, 35.9, 3.8, 7,
         {.minPt = 6, .weight = CardWeight::semibold, .color = kAcademyRed, .align = CardAlign::center});
  // The lower row is packed tightly: the phone ends at 23, the barcode runs from 24.8 to 60.8 and
  // the code starts at 63. Widening one of them means moving its neighbours.
  moreBarcode(c, content, 24.8, 40.4, 36, 8.2, 0xFF2A1A12);
  c.text(content.code, 63, 43.4, 16, 4.2, 7.6, {.minPt = 6, .weight = CardWeight::bold, .color = kAcademyRed, .ltr = true});
  c.text(content.phone, 6.6, 43.6, 16.4, 3.8, 6.2, {.color = 0xFF5B4636, .align = CardAlign::left, .ltr = true});
}

void AcademyDesign::back(CardCanvas& c, const CardContent& content, const CardStyle&) const {
  c.box(0, 0, kMoreLandscapeW, kMoreLandscapeH, {.color = kAcademyRed});
  c.art(academyRosette(kAcademyGold, 24, 700, 150, "0.3", 90, 30) +
            svg::roundRect(22, 22, 812, 496, 18, svg::stroke(kAcademyGold, 1.5)),
        0, 0, kMoreLandscapeW, kMoreLandscapeH);
  // Text runs from 34.2 to 78.8, to the right of the QR code, which ends at 6.8 + 20.4 = 27.2. The
  // note below ends at the same 78.8.
  cardTeacherBlock(c, content, 0xFFF4E6E0, kAcademyGold, 0xFFFBF6EA, 34.2, 78.8, 6.4);
  cardBackQr(c, content, kAcademyGold, kAcademyRed, 0xFFFBF6EA, 20.4, 6.8, 7.6, std::nullopt, 0.8);
  c.text(content.note, 6.8, 42.2, 72, 7.8, 6.1, {.color = 0xFFE8C9C0, .align = CardAlign::center, .maxLines = 2});
}

// ---- Portrait ID ----------------------------------------------------------------

void PortraitIdDesign::front(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  const double w = kCardShortMm;
  c.box(0, 0, w, kCardLongMm, {.color = kMoreWhite});
  c.box(0, 0, w, 34.2, {.color = a});
  // These shapes are given no fill of their own, so they inherit the faint white of the group they
  // are wrapped in below.
  const QString icons =
      svg::roundRect(40, 70, 60, 78, 6) + svg::roundRect(56, 54, 28, 12, 5) +
      svg::group(svg::transform(QStringLiteral("translate(430 40) rotate(15)")),
                 svg::roundRect(0, 0, 22, 110, 4) + svg::path(QStringLiteral("M0 110 L11 135 L22 110 Z"))) +
      svg::rect(22, 230, 34, 90) + svg::rect(60, 240, 30, 80) + svg::rect(94, 230, 36, 90) + svg::circle(470, 250, 34, {});
  // The cross is kept out of the group because it is stroked, not filled. Its lines span the full
  // width of the circle at (470, 250) with radius 34: 216 to 284 and 436 to 504.
  c.art(svg::group(svg::fill(kMoreWhite, "0.14"), icons) +
            svg::path(QStringLiteral("M470 216 V284 M436 250 H504"), svg::stroke(kMoreWhite, 4, "0.3")),
        0, 0, w, 34.2);
  c.text(content.brandName, 4, 3.8, 45.98, 4.6, 7.4,
         {.minPt = 6, .weight = CardWeight::bold, .color = kMoreWhite, .align = CardAlign::center});
  // The picture straddles the band's lower edge, from 17.8 to 40.4 with the edge at 34.2, so it
  // must follow the band. The white ring sets it off from the accent colour. It is centred, as
  // 15.69 + 11.3 = 26.99 is half the card's width.
  c.portrait(content, a, style.tint, 15.69, 17.8, 22.6, 22.6,
             {.circle = true, .ringColor = kMoreWhite, .ringWidth = 0.9});
  c.text(content.name, 4, 42.6, 45.98, 10.4, 11.8,
         {.minPt = 7.5, .weight = CardWeight::bold, .align = CardAlign::center, .vAlign = CardVAlign::center,
          .maxLines = 2});
  c.text(content.grade, 4, 53.4, 45.98, 3.8, 7, {.minPt = 6, .color = 0xFF334155, .align = CardAlign::center});
  // The check keeps an empty pill off the card. A radius of 2.5 is half the height of 5, which
  // makes the ends fully round; the text is inset by 1 mm on both sides.
  if (content.groupLabel) c.box(8, 57.8, 37.98, 5, {.color = style.tint, .radius = 2.5});
  c.text(content.groupLabel, 9, 57.8, 35.98, 5, 6.9,
         {.minPt = 6, .weight = CardWeight::bold, .color = style.dark, .align = CardAlign::center,
          .vAlign = CardVAlign::center});
  c.text(content.phone, 4, 63.8, 45.98, 3.6, 6.4, {.color = 0xFF475569, .align = CardAlign::center, .ltr = true});
  moreBarcode(c, content, 5, 68.4, 43.98, 9);
  c.text(content.code, 4, 78, 45.98, 4.4, 7.6,
         {.minPt = 6, .weight = CardWeight::bold, .align = CardAlign::center, .ltr = true});
}

void PortraitIdDesign::back(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  // Derived from the accent, so the secondary text follows whatever colour the style brings.
  const quint32 muted = moreWhiteMix(a, 0.82);
  const double w = kCardShortMm;
  c.box(0, 0, w, kCardLongMm, {.color = a});
  // The circles are centred on the top right and bottom left corners, so only a quarter of each
  // shows.
  c.art(svg::circle(540, 0, 230, svg::fill(kMoreWhite, "0.07")) + svg::circle(0, 856, 200, svg::fill(kMoreWhite, "0.06")),
        0, 0, w, kCardLongMm);
  c.text(content.brandName, 4, 5, 45.98, 6, 10.4,
         {.minPt = 7.5, .weight = CardWeight::bold, .color = kMoreWhite, .align = CardAlign::center});
  c.text(content.subject, 4, 11, 45.98, 4, 7, {.minPt = 6, .color = muted, .align = CardAlign::center});
  // The logo and the QR code share one place and never appear together. Both are centred on 26.99:
  // 17.99 + 9 for the logo, 14.79 + 12.2 for the code.
  if (!hasBackQrPayload(content)) {
    c.logo(content, kMoreWhite, a, 17.99, 21, 18);
  } else {
    cardBackQr(c, content, muted, style.dark, kMoreWhite, 24.4, 14.79, 18.4, std::nullopt, 1.6);
  }
  c.text(content.teacherPhone, 4, 49.4, 45.98, 4, 7.4,
         {.weight = CardWeight::semibold, .color = kMoreWhite, .align = CardAlign::center, .ltr = true});
  c.text(content.secondaryPhone, 4, 53.6, 45.98, 4, 7.4,
         {.weight = CardWeight::semibold, .color = kMoreWhite, .align = CardAlign::center, .ltr = true});
  c.text(content.address, 4, 58.2, 45.98, 7.6, 6.8,
         {.minPt = 6, .color = muted, .align = CardAlign::center, .maxLines = 2});
  // Aligned to the bottom, so a short note rests near the card's lower edge, at 68.6 + 13.4 = 82,
  // and longer ones grow upwards.
  c.text(content.note, 4.5, 68.6, 44.98, 13.4, 6.2,
         {.color = moreWhiteMix(a, 0.7), .align = CardAlign::center, .vAlign = CardVAlign::bottom, .maxLines = 4});
}

// ---- Journey --------------------------------------------------------------------

void JourneyDesign::front(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kMoreLandscapeW, kMoreLandscapeH, {.color = 0xFFF2F6EE});
  // The trail and its landmarks keep to the left, up to about 26 mm, which is why the texts start
  // at 30 or further right.
  c.art(journeyMap(style), 0, 0, kMoreLandscapeW, kMoreLandscapeH);
  c.text(content.brandName, 30, 4, 50.5, 3.6, 6.6, {.minPt = 6, .weight = CardWeight::semibold, .color = 0xFF4B6B3E});
  c.portrait(content, a, 0xFFDDEBD3, 66.9, 10.4, 13.6, 13.6, {.circle = true, .ringColor = a, .ringWidth = 0.5});
  c.text(content.name, 32.5, 10.4, 30.8, 10.8, 12.4,
         {.minPt = 7.5, .weight = CardWeight::bold, .vAlign = CardVAlign::center, .maxLines = 2});
  c.text(content.grade, 32.5, 22, 30.8, 3.8, 7, {.minPt = 6, .color = 0xFF475569});
  if (content.groupLabel) {
    c.box(53.5, 27.6, 27, 5, {.color = a, .radius = 2.5});
    c.text(content.groupLabel, 54.5, 27.6, 25, 5, 6.8,
           {.minPt = 6, .weight = CardWeight::bold, .color = kMoreWhite, .align = CardAlign::center,
            .vAlign = CardVAlign::center});
  }
  if (content.code) {
    // x is the right edge of the code's pill. Beside a group pill, which starts at 53.5, it is
    // 51.9 and leaves a 1.6 mm gap; without one the code moves over to the right margin at 80.5.
    // The pill is 20 wide, so it starts at 31.9 or 60.5.
    const double x = content.groupLabel ? 51.9 : 80.5;
    c.box(x - 20, 27.6, 20, 5, {.color = kMoreWhite, .radius = 2.5, .borderColor = kJourneyLine, .borderWidth = 0.25});
    c.text(content.code, x - 19.4, 27.6, 18.8, 5, 6.8,
           {.minPt = 6, .weight = CardWeight::bold, .align = CardAlign::center, .vAlign = CardVAlign::center,
            .ltr = true});
  }
  c.text(content.phone, 32.5, 34, 48, 3.6, 6.6, {.color = 0xFF475569, .ltr = true});
  // A white plate hides the contour lines, which would otherwise run through the bars. It leaves
  // 1.6 mm free at the sides and 1.1 above and below, and needs its own check because moreBarcode
  // skips missing data silently.
  if (content.barcodeData) c.box(37.7, 40.2, 42.8, 10.2, {.color = kMoreWhite, .radius = 1});
  moreBarcode(c, content, 39.3, 41.3, 39.6, 8, 0xFF1E293B);
}

void JourneyDesign::back(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  c.box(0, 0, kMoreLandscapeW, kMoreLandscapeH, {.color = 0xFFF2F6EE});
  c.art(journeyContours(false), 0, 0, kMoreLandscapeW, kMoreLandscapeH);
  // The block's right edge, 79.6, is also the note's: 6 + 73.6.
  cardTeacherBlock(c, content, 0xFF334155, style.accent, 0xFF0F172A, 34.2, 79.6, 6.4);
  cardBackQr(c, content, 0xFF4B6B3E, style.dark, kMoreWhite, 20.4, 6.8, 7.6, kJourneyLine, 1.6);
  c.text(content.note, 6, 42.6, 73.6, 7.8, 6.2, {.color = 0xFF5B6B52, .maxLines = 2});
}

// ---- Pure -----------------------------------------------------------------------

void PureDesign::front(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kMoreLandscapeW, kMoreLandscapeH, {.color = kMoreWhite});
  c.box(83.55, 0, 2.05, kMoreLandscapeH, {.color = a});
  // Ends at 73.6 + 6 = 79.6, the right margin shared by the rules, the picture and the code
  // column. The accent bar begins at 83.55, which leaves nearly 4 mm clear.
  c.logo(content, a, kMoreWhite, 73.6, 4, 6, 1.4);
  c.text(content.brandName, 21, 4, 50.6, 6, 7.4, {.minPt = 6, .weight = CardWeight::bold, .vAlign = CardVAlign::center});
  c.text(content.labels.title, 5.1, 4, 15, 6, 6,
         {.color = 0xFF64748B, .align = CardAlign::left, .vAlign = CardVAlign::center});
  c.box(5.1, 13, 74.5, 0.22, {.color = 0xFFE2E8F0});
  c.portrait(content, a, 0xFFF1F5F9, 66.8, 16.2, 12.8, 12.8, {.radius = 1.4});
  c.text(content.name, 5.1, 15.8, 59.1, 9.4, 13.6, {.minPt = 8, .weight = CardWeight::bold, .maxLines = 2});
  c.text(content.grade, 5.1, 25.4, 59.1, 4, 7.2, {.minPt = 6, .color = 0xFF475569});
  c.text(content.groupLabel, 5.1, 29.4, 59.1, 4, 7.2, {.minPt = 6, .weight = CardWeight::bold, .color = a});
  c.box(5.1, 35.6, 74.5, 0.22, {.color = 0xFFE2E8F0});
  // The caption is a fixed label that exists even without a code, so it needs this check to avoid
  // standing above an empty space. The phone caption is handled alike.
  if (content.code) c.text(content.labels.code, 61.6, 39, 18, 3, 6, {.color = 0xFF64748B});
  c.text(content.code, 61.6, 42, 18, 4.6, 8.6, {.minPt = 6.2, .weight = CardWeight::bold, .ltr = true});
  if (content.phone) c.text(content.labels.phone, 43.6, 39, 18, 3, 6, {.color = 0xFF64748B});
  // The phone keeps its column, 43.6 to 61.6, even when there is no code beside it. The barcode
  // ends at 36.1, so the two do not touch.
  c.text(content.phone, 43.6, 42, 18, 4.6, 7.4, {.minPt = 6, .weight = CardWeight::semibold, .ltr = true});
  moreBarcode(c, content, 5.1, 41.8, 31, 8.4);
}

void PureDesign::back(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kMoreLandscapeW, kMoreLandscapeH, {.color = kMoreWhite});
  // The bar is on the left here and on the right on the front, so it marks the same physical edge
  // when the card is turned over sideways.
  c.box(0, 0, 2.05, kMoreLandscapeH, {.color = a});
  cardTeacherBlock(c, content, 0xFF334155, a, 0xFF0F172A, 31.5, 79.6, 6.4);
  cardBackQr(c, content, 0xFF64748B, 0xFF0F172A, kMoreWhite, 20, 6.8, 7, std::nullopt, 1.6);
  c.box(6.8, 41, 72.8, 0.22, {.color = 0xFFE2E8F0});
  c.text(content.note, 6.8, 42.4, 72.8, 8, 6.2, {.color = 0xFF64748B, .maxLines = 2});
}

}  // namespace quorvi
