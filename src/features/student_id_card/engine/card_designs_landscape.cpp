/*
 * Draws both sides of the horizon, chalkboard, notebook, geometry and orbit designs on the 85.6 ×
 * 53.98 mm canvas. Each method appends from back to front: ground, SVG art, then photo, texts and
 * codes, so moving a call changes what covers what. Boxes are placed in millimetres and art in
 * tenths of a millimetre, which is why full-card art runs to 856 by 540. Optional facts go
 * straight to text(), which skips missing ones; captions and backing tiles need a check of their
 * own. The backs share cardTeacherBlock and cardBackQr and differ in colours and positions.
 */
#include "features/student_id_card/engine/card_designs.h"

#include "features/student_id_card/engine/card_svg.h"

#include <array>

namespace quorvi {

namespace {

namespace svg = card_svg;

constexpr quint32 kLandscapeWhite = 0xFFFFFFFF;
constexpr double kLandscapeW = kCardLongMm;
constexpr double kLandscapeH = kCardShortMm;

// Higher t is paler, which gives text tones that suit an accent ground: 0xFF2251C7 at 0.9 becomes
// 0xFFE9EEF9.
quint32 whiteMix(quint32 color, double t) { return CardColors::mix(color, kLandscapeWhite, t); }

// Draws nothing without barcode data. A design that puts a tile behind the bars has to test the
// same field, or the tile would remain empty.
void landscapeBarcode(CardCanvas& canvas, const CardContent& content, double x, double y, double w, double h,
                      quint32 color = 0xFF0F172A, double rotationDeg = 0) {
  if (content.barcodeData) canvas.barcode(*content.barcodeData, x, y, w, h, color, rotationDeg);
}

// Shared by the front band and the whole back, so the two sides of a card match.
CardGradient horizonGradient(const CardStyle& style) {
  return CardGradient{{CardColors::shade(style.accent, 0.1), style.dark}, 0.4, -1, -0.4, 1};
}

// ---- Horizon ----------------------------------------------------------------

QString horizonSky(const CardStyle& style) {
  QString body;
  // The faint larger disc goes under the solid one and shows as a halo 32 units wide.
  body += svg::circle(150, 190, 100, svg::fill(0xFFFFC857, "0.16"));
  body += svg::circle(150, 190, 68, svg::fill(0xFFFFC857));
  // Both hills close along y = 248, the bottom of the 24.8 mm band; a change of the band height in
  // HorizonDesign::front has to be carried over here.
  body += svg::path(QStringLiteral("M0 205 Q140 158 300 198 T600 188 T856 178 V248 H0 Z"),
                    svg::fill(CardColors::shade(style.accent, 0.18), "0.6"));
  body += svg::path(QStringLiteral("M0 228 Q200 190 420 222 T856 208 V248 H0 Z"),
                    svg::fill(CardColors::shade(style.accent, 0.32), "0.6"));
  // The fill sits on the group, so wall and roof share it. The house comes after the hills, which
  // would otherwise cover its foot.
  body += svg::group(svg::fill(0xFFFFFFFF, "0.22"),
                     svg::rect(380, 158, 120, 70) + svg::path(QStringLiteral("M370 160 L440 118 L510 160 Z")));
  // Door and windows are centred on the roof tip at x = 440: the door spans 430 to 450, and the
  // window centres, 403 and 477, are each 37 away.
  body += svg::rect(430, 188, 20, 40, svg::fill(style.dark));
  body += svg::rect(395, 173, 16, 14, svg::fill(style.dark));
  body += svg::rect(469, 173, 16, 14, svg::fill(style.dark));
  body += svg::path(QStringLiteral("M560 170 L600 150 L640 170 L600 190 Z"), svg::fill(0xFFFFFFFF, "0.18"));
  // Height 120 keeps the stars in the upper half of the 248-unit band, and the fixed seed repeats
  // the same sky on every card.
  body += CardArt::stars(14, 11, 120);
  return body;
}

// ---- Chalkboard ---------------------------------------------------------------

constexpr quint32 kChalkGreen = 0xFF24463C;
constexpr quint32 kChalkPale = 0xFFD8E8DE;

// Has to be drawn first, because it covers the whole side.
void chalkboardBoard(CardCanvas& canvas) {
  canvas.box(0, 0, kLandscapeW, kLandscapeH, {.color = 0xFF7A5230});
  // The grain lines run 0.8 mm from the edges, inside the 2.2 mm strip that the green panel leaves
  // uncovered.
  canvas.art(svg::path(QStringLiteral("M0 8 H856 M0 532 H856"), svg::stroke(0xFF5E3E22, 3, "0.6")) +
                 svg::path(QStringLiteral("M8 0 V540 M848 0 V540"), svg::stroke(0xFF956A43, 2, "0.5")),
             0, 0, kLandscapeW, kLandscapeH);
  // Inset by 2.2 mm on all sides: 2.2 + 81.2 + 2.2 = 85.6 and 2.2 + 49.58 + 2.2 = 53.98.
  canvas.box(2.2, 2.2, 81.2, 49.58, {.color = kChalkGreen, .radius = 1});
}

// Attributes only, so that circles can use the same chalk line as the paths made by chalkDoodle.
QString chalkStroke() { return svg::stroke(0xFFF4F1E8, 3, "0.2") + svg::roundCaps(); }

QString chalkDoodle(const QString& data) { return svg::path(data, chalkStroke()); }

// ---- Notebook -----------------------------------------------------------------

QString notebookRuledLines() {
  QString body;
  // Nine rules, 4.8 mm apart, from y = 11.0 to 49.4 mm. The text rows of NotebookDesign::front are
  // placed to sit on them, so spacing and rows have to change together.
  for (int i = 0; i <= 8; ++i) {
    body += svg::path(QStringLiteral("M0 ") + svg::num(110 + 48 * i) + QStringLiteral(" H856"), svg::stroke(0xFFBFD3F2, 2));
  }
  return body;
}

QString notebookHoles(double cx) {
  QString body;
  // Seven holes from y = 55 to 487. Only the column varies: 805 on the front and 51 on the back,
  // equally far from their edges.
  for (int i = 0; i <= 6; ++i) body += svg::circle(cx, 55 + 72 * i, 14, svg::fill(0xFFE6E9F0));
  return body;
}

// Built lying flat from x = -26 to 250 around a local origin, then placed as a whole.
QString notebookPencil() {
  const QString body = svg::roundRect(0, 0, 190, 26, 3, svg::fill(0xFFFFC23D)) + svg::rect(0, 0, 190, 9, svg::fill(0xFFF2A900)) +
                       svg::rect(190, 0, 22, 26, svg::fill(0xFFE7C9A5)) +
                       svg::path(QStringLiteral("M212 0 L250 13 L212 26 Z"), svg::fill(0xFFF2D3A8)) +
                       svg::path(QStringLiteral("M238 9 L250 13 L238 17 Z"), svg::fill(0xFF333333)) +
                       svg::roundRect(-26, 0, 26, 26, 4, svg::fill(0xFFF28B9B)) +
                       svg::rect(-6, 0, 8, 26, svg::fill(0xFFC9CED8));
  // The rotation applies first, around the local origin, and the shift second; the reverse order
  // would swing the pencil around the card corner. The tip (250, 13) lands near (317, 381), left
  // of the front's barcode at 42.3 mm.
  return svg::group(svg::transform(QStringLiteral("translate(70 420) rotate(-12)")), body);
}

// ---- Geometry -----------------------------------------------------------------

QString geometryPanel(const CardStyle& style) {
  // Drawn for a 33 mm wide strip, so x stays within 0 to 330. Later shapes lie over the dark
  // ground and the accent quarter disc.
  QString body;
  body += svg::rect(0, 0, 330, 540, svg::fill(style.dark));
  body += svg::path(QStringLiteral("M0 0 H330 A330 330 0 0 1 0 330 Z"), svg::fill(style.accent));
  body += svg::circle(235, 392, 70, svg::fill(0xFFFFC857));
  body += svg::path(QStringLiteral("M0 540 L0 380 L150 540 Z"), svg::fill(0xFFFF7A59));
  body += svg::path(QStringLiteral("M330 540 A120 120 0 0 1 210 540 Z"), svg::fill(0xFFFFFFFF, "0.9"));
  body += svg::circle(80, 95, 26, svg::fill(0xFFFFFFFF, "0.9"));
  for (int i = 0; i <= 15; ++i) {
    // The remainder gives the column and integer division the row of a 4 × 4 grid: i = 6 is column
    // 2, row 1, at (238, 204).
    body += svg::circle(190 + 24 * (i % 4), 180 + 24 * (i / 4), 4, svg::fill(0xFFFFFFFF, "0.35"));
  }
  return body;
}

// One caption and value pair of the geometry front. It is filled by position, so the member order
// matters; `group` marks the value printed in the accent colour.
struct LandscapeFact {
  QString caption;
  QString value;
  bool group = false;
  bool ltr = false;
  CardWeight weight = CardWeight::semibold;
};

}  // namespace

// ---- Horizon ----------------------------------------------------------------

void HorizonDesign::front(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  // No ground box is needed, since a new canvas is already white below the band.
  c.box(0, 0, 85.6, 24.8, {.gradient = horizonGradient(style)});
  c.art(horizonSky(style), 0, 0, 85.6, 24.8);
  c.logo(content, kLandscapeWhite, a, 73.6, 3.2, 7.6);
  // Ends at 71, leaving 2.6 mm before the logo.
  c.text(content.brandName, 16, 3.3, 55, 4.6, 8.6, {.minPt = 7, .weight = CardWeight::bold, .color = kLandscapeWhite});
  c.text(content.subject, 16, 7.8, 55, 3.6, 6.4, {.color = whiteMix(a, 0.82)});
  // Straddles the lower edge of the band, from 14.6 to 33.0 across 24.8, so it has to follow the
  // band and sky; the white ring separates photo and gradient.
  c.portrait(content, a, style.tint, 62.8, 14.6, 18.4, 18.4,
             {.circle = true, .ringColor = kLandscapeWhite, .ringWidth = 0.9});
  // Ends at 59.2, short of the photo at 62.8, because the second line of a long name runs beside
  // it.
  c.text(content.name, 4.4, 26.4, 54.8, 8.2, 13, {.minPt = 8, .weight = CardWeight::bold, .maxLines = 2});
  c.text(content.gradeAndGroup(), 4.4, 34.8, 54.8, 3.8, 7.2, {.minPt = 6.2, .weight = CardWeight::semibold, .color = a});
  // The label text exists on every card, so without this check a card with no code would show a
  // bare caption.
  if (content.code) c.text(content.labels.code, 57.2, 39.6, 24, 3, 6, {.color = 0xFF64748B});
  c.text(content.code, 57.2, 42.4, 24, 4.6, 8.6, {.minPt = 6.5, .weight = CardWeight::bold, .ltr = true});
  c.text(content.phone, 57.2, 46.8, 24, 3.4, 6.4, {.color = 0xFF475569, .ltr = true});
  landscapeBarcode(c, content, 4.4, 41.6, 40, 9.2);
}

void HorizonDesign::back(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kLandscapeW, kLandscapeH, {.gradient = horizonGradient(style)});
  c.art(svg::path(QStringLiteral("M0 430 Q200 380 430 420 T856 400 V540 H0 Z"), svg::fill(0xFFFFFFFF, "0.08")) +
            svg::circle(740, 110, 160, svg::fill(0xFFFFFFFF, "0.05")),
        0, 0, kLandscapeW, kLandscapeH);
  // Spans 70.6 to 80.6; the teacher block below stops at 68.1 to stay clear of it.
  c.logo(content, kLandscapeWhite, a, 70.6, 4.8, 10);
  cardTeacherBlock(c, content, whiteMix(a, 0.9), whiteMix(a, 0.78), kLandscapeWhite, 30, 68.1, 4.8);
  // With its caption this block reaches y = 30.2, and the teacher block at most 29.4, so the note
  // at 42.4 meets neither.
  cardBackQr(c, content, kLandscapeWhite, style.dark, kLandscapeWhite, 20, 5, 6, std::nullopt, 1.6);
  c.text(content.note, 5, 42.4, 75.6, 8.6, 6.2, {.color = whiteMix(a, 0.75), .maxLines = 3});
}

// ---- Chalkboard ---------------------------------------------------------------

void ChalkboardDesign::front(CardCanvas& c, const CardContent& content, const CardStyle&) const {
  chalkboardBoard(c);
  // The circle's inner line is its radius: from (515, 318) to (541, 303) is 26 across and 15 up,
  // about 30 long. Moving the circle means moving that path too.
  c.art(chalkDoodle(QStringLiteral("M70 120 L120 45 L170 120 Z")) + chalkDoodle(QStringLiteral("M120 45 V120")) +
            svg::circle(515, 318, 30, chalkStroke()) + chalkDoodle(QStringLiteral("M515 318 L541 303")) +
            chalkDoodle(QStringLiteral("M300 318 Q320 288 340 318 T380 318 T420 318 T460 318")) +
            chalkDoodle(QStringLiteral("M690 505 H770 M755 493 L770 505 L755 517")) +
            chalkDoodle(QStringLiteral("M220 60 l20 20 M240 60 l-20 20 M300 70 h24 M312 58 v24")) +
            chalkDoodle(QStringLiteral("M600 300 q25 -40 50 0 q25 40 50 0")),
        0, 0, kLandscapeW, kLandscapeH);
  c.text(content.brandName, 6.8, 4.6, 72, 3.8, 6.8, {.minPt = 6, .color = kChalkPale});
  // The right edge, 78.8, is also where the brand line and the code column end.
  c.portrait(content, kChalkGreen, 0xFFCFE3D6, 62.6, 11.4, 16.2, 16.2,
             {.radius = 1.2, .ringColor = 0xFFF4F1E8, .ringWidth = 0.7});
  c.text(content.name, 6.8, 11.6, 52.2, 8.8, 13.5,
         {.minPt = 8, .weight = CardWeight::bold, .color = kLandscapeWhite, .maxLines = 2});
  c.text(content.grade, 6.8, 20.8, 52.2, 3.8, 7.2, {.minPt = 6.2, .color = kChalkPale});
  c.text(content.groupLabel, 6.8, 24.6, 52.2, 4, 7.6, {.minPt = 6.2, .weight = CardWeight::bold, .color = 0xFFFFD66B});
  if (content.code) c.text(content.labels.code, 54.8, 34.6, 24, 3, 6, {.color = kChalkPale});
  c.text(content.code, 54.8, 37.4, 24, 4.8, 9, {.minPt = 6.5, .weight = CardWeight::bold, .color = 0xFFF4F1E8, .ltr = true});
  c.text(content.phone, 54.8, 42.6, 24, 3.6, 6.6, {.color = kChalkPale, .ltr = true});
  // The paper and its strip of tape exist only to carry the barcode, so they are left out together
  // with it.
  if (content.barcodeData) {
    c.box(7.8, 35.6, 37.6, 12.6, {.color = 0xFFFFFDF5, .rotationDeg = -2});
    c.box(22.4, 34.2, 8.6, 2.6, {.color = 0xFFF7E39A, .rotationDeg = -6});
  }
  // The bars share the paper's centre (26.6, 41.9) and its -2 degree tilt; changing one without
  // the other would set them askew on it.
  landscapeBarcode(c, content, 9.8, 37.4, 33.6, 9, 0xFF1E293B, -2);
}

void ChalkboardDesign::back(CardCanvas& c, const CardContent& content, const CardStyle&) const {
  chalkboardBoard(c);
  c.art(chalkDoodle(QStringLiteral("M120 395 L160 345 L200 395 Z")) + svg::circle(790, 365, 18, chalkStroke()) +
            chalkDoodle(QStringLiteral("M380 360 Q400 330 420 360 T460 360")),
        0, 0, kLandscapeW, kLandscapeH);
  cardTeacherBlock(c, content, kChalkPale, 0xFFFFD66B, kLandscapeWhite, 31.5, 78.6, 6.8);
  cardBackQr(c, content, kChalkPale, 0xFF1E293B, 0xFFFFFDF5, 19.6, 7.4, 7.4, std::nullopt, 0.6);
  // The coordinates go in as x1, x2, y1, y2, not as point pairs. The line is 720 units long for
  // the 72 mm box, and at y = 3 with width 3 it stays inside the 6 units of height.
  c.art(CardArt::dashLine(CardColors::hex(0xFF6E8F80), 10, 8, 3, 0, 720, 3, 3), 6.8, 40.6, 72, 0.6);
  c.text(content.note, 6.8, 42.2, 72, 7.6, 6.2, {.color = 0xFFBFD5C8, .maxLines = 2});
}

// ---- Notebook -----------------------------------------------------------------

void NotebookDesign::front(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kLandscapeW, kLandscapeH, {.color = 0xFFFFFDF4});
  // The margin lines at 74.2 and 75.0 mm bound the writing area, so the texts and the barcode end
  // at 71.9.
  c.art(notebookRuledLines() + svg::path(QStringLiteral("M742 0 V540"), svg::stroke(0xFFE86A6A, 2.5)) +
            svg::path(QStringLiteral("M750 0 V540"), svg::stroke(0xFFE86A6A, 1.2)) + notebookHoles(805) +
            notebookPencil(),
        0, 0, kLandscapeW, kLandscapeH);
  c.text(content.brandName, 6, 3.4, 65.9, 3.8, 6.8, {.minPt = 6, .color = 0xFF64748B});
  // Shadow, print, photo and tape are stacked in this order. The shadow is the print's size, moved
  // 0.4 right and 0.6 down, and the first three share a 3 degree tilt.
  c.box(5.5, 11.4, 16.4, 18.8, {.color = 0xFFE8E4D8, .rotationDeg = 3});
  c.box(5.1, 10.8, 16.4, 18.8, {.color = kLandscapeWhite, .rotationDeg = 3});
  // Leaves 0.95 mm of white at the top and sides of the print and 3.35 mm below, like an instant
  // photo.
  c.portrait(content, a, 0xFFFFE7B3, 6.05, 11.75, 14.5, 14.5, {.rotationDeg = 3});
  c.box(9.4, 9.8, 7.8, 2.4, {.color = 0xFFCFEAF7, .rotationDeg = -4});
  c.text(content.name, 25.7, 11.4, 46.2, 9.4, 13, {.minPt = 8, .weight = CardWeight::bold, .color = a, .maxLines = 2});
  // This row and the next three end just above a rule: 25.2, 29.9, 34.7 and 39.5 over rules at
  // 25.4, 30.2, 35.0 and 39.8.
  c.text(content.grade, 25.7, 21.2, 46.2, 4, 7.6, {.minPt = 6.2, .color = 0xFF334155});
  c.text(content.groupLabel, 25.7, 25.9, 46.2, 4, 7.6, {.minPt = 6.2, .weight = CardWeight::bold, .color = 0xFFE05A5A});
  // Caption and value share one row: the caption takes the right end, where Arabic reading starts,
  // and the value box stops 1 mm before it.
  if (content.code) c.text(content.labels.code, 60.9, 30.7, 11, 4, 7, {.color = 0xFF334155});
  c.text(content.code, 25.7, 30.7, 34.2, 4, 7.6, {.weight = CardWeight::bold, .color = 0xFF334155, .ltr = true});
  c.text(content.phone, 25.7, 35.5, 46.2, 4, 7, {.color = 0xFF334155, .ltr = true});
  landscapeBarcode(c, content, 42.3, 41.4, 29.6, 8.6, a);
}

void NotebookDesign::back(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kLandscapeW, kLandscapeH, {.color = 0xFFFFFDF4});
  // The margin line at 114 and holes at 51 mirror the front's 742 and 805 across the 856 width, as
  // if the sheet had been turned over.
  c.art(notebookRuledLines() + svg::path(QStringLiteral("M114 0 V540"), svg::stroke(0xFFE86A6A, 2.5)) +
            notebookHoles(51),
        0, 0, kLandscapeW, kLandscapeH);
  cardTeacherBlock(c, content, 0xFF334155, 0xFFE05A5A, a, 37.6, 80.5, 5.8);
  // The border colour gives the white tile a 0.3 mm outline, which keeps it visible on the
  // near-white paper.
  cardBackQr(c, content, 0xFF334155, a, kLandscapeWhite, 19.6, 14.6, 7.2, 0xFFBFD3F2, 0.4);
  c.text(content.note, 14.6, 41.6, 65.9, 8, 6.3, {.color = 0xFF64748B, .maxLines = 2});
}

// ---- Geometry -----------------------------------------------------------------

void GeometryDesign::front(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kLandscapeW, kLandscapeH, {.color = kLandscapeWhite});
  // Width 33 gives the art 330 units, matching the panel; the texts start to its right, from 35.1.
  c.art(geometryPanel(style), 0, 0, 33, kLandscapeH);
  c.text(content.brandName, 36, 3.8, 44.9, 3.8, 6.8, {.minPt = 6, .weight = CardWeight::semibold, .color = a});
  c.portrait(content, a, style.tint, 66.3, 9.6, 14.6, 14.6, {.circle = true});
  // Has the same top and height as the photo and is centred vertically, so one or two lines both
  // sit level with it.
  c.text(content.name, 35.4, 9.6, 28.5, 14.6, 12.5,
         {.minPt = 7.5, .weight = CardWeight::bold, .vAlign = CardVAlign::center, .maxLines = 2});

  // Collects only the facts that are present, so a missing one leaves no hole: without a grade,
  // the group moves into the first cell.
  std::vector<LandscapeFact> facts;
  if (content.grade) facts.push_back({content.labels.grade, *content.grade});
  if (content.groupLabel) facts.push_back({content.labels.group, *content.groupLabel, true});
  if (content.code) facts.push_back({content.labels.code, *content.code, false, true, CardWeight::bold});
  if (content.phone) facts.push_back({content.labels.phone, *content.phone, false, true, CardWeight::bold});
  for (std::size_t k = 0; k < facts.size(); ++k) {
    const LandscapeFact& fact = facts[k];
    // Cells fill from the right, two to a row: index 0 is at (59.3, 25.6), 1 at (35.1, 25.6), 2 at
    // (59.3, 33) and 3 at (35.1, 33). There is room for four; an index of 4 would land on top of
    // index 2.
    const double x = k % 2 == 0 ? 59.3 : 35.1;
    const double y = k < 2 ? 25.6 : 33;
    c.text(fact.caption, x, y, 21.6, 3, 6, {.color = 0xFF64748B});
    c.text(fact.value, x, y + 3, 21.6, 3.9, 7.2,
           {.minPt = 6, .weight = fact.weight, .color = fact.group ? a : 0xFF0F172A, .ltr = fact.ltr});
  }
  landscapeBarcode(c, content, 36.7, 42.4, 44.2, 8.2, style.dark);
}

void GeometryDesign::back(CardCanvas& c, const CardContent& content, const CardStyle& style) const {
  const quint32 a = style.accent;
  c.box(0, 0, kLandscapeW, kLandscapeH, {.color = style.dark});
  c.art(svg::path(QStringLiteral("M856 0 V300 A300 300 0 0 1 556 0 Z"), svg::fill(a)) +
            svg::circle(110, 480, 100, svg::fill(0xFFFFC857, "0.9")) +
            svg::path(QStringLiteral("M856 540 L700 540 L856 400 Z"), svg::fill(0xFFFF7A59)),
        0, 0, kLandscapeW, kLandscapeH);
  cardTeacherBlock(c, content, whiteMix(a, 0.88), whiteMix(a, 0.72), kLandscapeWhite, 34.2, 78.8, 6.2);
  cardBackQr(c, content, kLandscapeWhite, style.dark, kLandscapeWhite, 21, 6, 5.4, std::nullopt, 1.6);
  // Narrower than the teacher block: it ends at 72.8, clear of the corner triangle, whose slanted
  // edge is at about 74.2 where the note box ends.
  c.text(content.note, 34.2, 41.8, 38.6, 8.4, 6.1, {.color = whiteMix(a, 0.7), .maxLines = 3});
}

// ---- Orbit ----------------------------------------------------------------------

void OrbitDesign::front(CardCanvas& c, const CardContent& content, const CardStyle&) const {
  constexpr quint32 gold = 0xFFE7C36A;
  c.box(0, 0, kLandscapeW, kLandscapeH, {.color = 0xFF0A1536});
  // The rings are drawn around (0, 0) and moved into place, so each tilts about the centre (170,
  // 260) that it shares with the two discs.
  c.art(svg::circle(170, 260, 330, svg::fill(0xFF1A2C66, "0.55")) + svg::circle(170, 260, 200, svg::fill(0xFF1A2C66, "0.6")) +
            svg::group(svg::transform(QStringLiteral("translate(170 260) rotate(-18)")),
                       svg::ellipse(0, 0, 150, 58, svg::stroke(gold, 1.6, "0.6"))) +
            svg::group(svg::transform(QStringLiteral("translate(170 260) rotate(14)")),
                       svg::ellipse(0, 0, 190, 80, svg::stroke(gold, 1, "0.35"))) +
            svg::circle(34, 300, 12, svg::fill(gold)) + svg::circle(318, 196, 8, svg::fill(0xFF7FA2FF)) +
            svg::circle(300, 330, 5, svg::fill(0xFFFF9E7A)) + CardArt::stars(42, 21, 540),
        0, 0, kLandscapeW, kLandscapeH);
  // Centred at 17.1 by 25.6 mm, close to the centre of the rings, so that they appear to circle
  // the photo.
  c.portrait(content, gold, 0xFF24366E, 7.7, 16.2, 18.8, 18.8, {.circle = true, .ringColor = gold, .ringWidth = 0.5});
  c.text(content.brandName, 36, 4, 44.5, 3.6, 6.4, {.minPt = 6, .weight = CardWeight::semibold, .color = gold});
  c.text(content.name, 34.2, 10.4, 46.3, 9.6, 12.6,
         {.minPt = 8, .weight = CardWeight::bold, .color = kLandscapeWhite, .maxLines = 2});
  // These rows have fixed positions, so a missing fact leaves its row blank and the others stay
  // put.
  c.text(content.grade, 34.2, 21.2, 46.3, 3.8, 7, {.minPt = 6, .color = 0xFFB9C6EE});
  c.text(content.groupLabel, 34.2, 25, 46.3, 3.8, 7, {.minPt = 6, .weight = CardWeight::semibold, .color = gold});
  c.text(content.code, 34.2, 29, 46.3, 4, 7.6, {.weight = CardWeight::bold, .color = kLandscapeWhite, .ltr = true});
  c.text(content.phone, 34.2, 33.2, 46.3, 3.6, 6.6, {.color = 0xFFB9C6EE, .ltr = true});
  // The bars have the same navy as the ground and would vanish without this tile. It extends 1.8
  // mm beyond them at the sides and 1.1 mm above and below.
  if (content.barcodeData) c.box(37.7, 40.4, 42.8, 10.2, {.color = kLandscapeWhite, .radius = 1.2});
  landscapeBarcode(c, content, 39.5, 41.5, 39.2, 8, 0xFF0A1536);
}

void OrbitDesign::back(CardCanvas& c, const CardContent& content, const CardStyle&) const {
  constexpr quint32 gold = 0xFFE7C36A;
  c.box(0, 0, kLandscapeW, kLandscapeH, {.color = 0xFF0A1536});
  // A different star count and seed than on the front give this side its own sky.
  c.art(svg::circle(690, 250, 320, svg::fill(0xFF1A2C66, "0.55")) +
            svg::group(svg::transform(QStringLiteral("translate(690 250) rotate(-10)")),
                       svg::ellipse(0, 0, 210, 70, svg::stroke(gold, 1.2, "0.4"))) +
            CardArt::stars(26, 5, 540),
        0, 0, kLandscapeW, kLandscapeH);
  cardTeacherBlock(c, content, 0xFFD5DEFA, gold, kLandscapeWhite, 34.2, 79.6, 6.4);
  // The QR modules match the card's ground colour, so the white tile provides their contrast.
  cardBackQr(c, content, 0xFFB9C6EE, 0xFF0A1536, kLandscapeWhite, 20.6, 6.8, 6, std::nullopt, 1.6);
  c.text(content.note, 6, 42.4, 73.6, 8, 6.1, {.color = 0xFF93A3D6, .maxLines = 2});
}

}  // namespace quorvi
