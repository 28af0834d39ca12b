/*
 * Composes each illustration as an SVG string on a 240 x 180 canvas, with colours left as palette
 * tokens. Small primitives return single elements, larger helpers such as bust() and person() join
 * them into figures, and one function per scene concatenates the lot; sceneSvg() picks the scene
 * and adds the root element. SVG paints in document order, so the order of concatenation is the
 * depth order: what is appended later covers what came before. Coordinates are absolute unless a
 * group moves them, so parts that touch share numbers that must change together.
 */
#include "core/widgets/illustrations/quorvi_illustration_scenes.h"

#include "core/widgets/illustrations/svg_number.h"

#include <optional>

namespace quorvi {

// A namespace of its own, so these short names never meet another file's in a
// combined (unity) translation unit.
namespace {
namespace illustration_scenes_kit {

// ---- Primitives --------------------------------------------------------------

QString n(double v) { return svgNumber(v); }
// Only %1 is replaced and the braces stay, so "teal" becomes "{{teal}}", the form the palette's
// resolve() looks for.
QString tok(const char* name) { return QStringLiteral("{{%1}}").arg(QLatin1String(name)); }

// The leading space matters: the text is spliced in straight after an attribute's closing quote.
const QLatin1String kRound(R"svg( stroke-linecap="round" stroke-linejoin="round")svg");

// A filled path.
QString fill(const QString& d, const char* token) {
  // Both arguments go in with one arg() call, so text inside the path data is never taken for a
  // placeholder.
  return QStringLiteral(R"svg(<path d="%1" fill="%2"/>)svg").arg(d, tok(token));
}

// An unfilled, round-capped stroke.
QString line(const QString& d, const char* token, double width) {
  // fill="none" is needed because SVG fills a path black by default, even an open one.
  return QStringLiteral(R"svg(<path d="%1" fill="none" stroke="%2" stroke-width="%3"%4/>)svg")
      .arg(d, tok(token), n(width), kRound);
}

// Only rx is written; SVG then uses the same radius for ry. A radius of half the height gives pill
// ends, as in bar() with height 5 and radius 2.5.
QString rect(double x, double y, double w, double h, double r, const char* token) {
  return QStringLiteral(R"svg(<rect x="%1" y="%2" width="%3" height="%4" rx="%5" fill="%6"/>)svg")
      .arg(n(x), n(y), n(w), n(h), n(r), tok(token));
}

QString circle(double cx, double cy, double r, const char* token) {
  return QStringLiteral(R"svg(<circle cx="%1" cy="%2" r="%3" fill="%4"/>)svg")
      .arg(n(cx), n(cy), n(r), tok(token));
}

QString group(const QString& transform, const QString& content) {
  return QStringLiteral(R"svg(<g transform="%1">%2</g>)svg").arg(transform, content);
}

// The backdrop, so it has to come first in a scene. The error, certificate and grading scenes pass
// "blob2" for the other tint.
QString blob(const char* token = "blob") {
  return fill("M120 18c40 0 80 20 88 58 8 40-24 78-76 82-48 4-98-12-104-56C22 60 72 18 120 18z", token);
}

// Height and thickness are fixed, so the shadow covers y 155.5 to 166.5 in every scene; only its
// centre and half-width vary. Opacity is a token as well, because the dark palette uses 0.35 where
// the light one uses 0.08.
QString floorShadow(double cx, double rx) {
  return QStringLiteral(R"svg(<ellipse cx="%1" cy="161" rx="%2" ry="5.5" fill="{{shade}}" fill-opacity="{{shadeOp}}"/>)svg")
      .arg(n(cx), n(rx));
}

// The shadow is the same rounded rectangle moved 4 down and written first, so only a thin strip
// shows below the paper. For sheet(84, 38, 112, 110) the paper ends at y 148 and the shadow at
// 152; leave that room when placing things underneath.
QString sheet(double x, double y, double w, double h, double r = 12) {
  return QStringLiteral(R"svg(<rect x="%1" y="%2" width="%3" height="%4" rx="%5" fill="{{shade}}" fill-opacity="{{shadeOp}}"/>)svg")
             .arg(n(x), n(y + 4), n(w), n(h), n(r)) +
         rect(x, y, w, h, r, "paper");
}

QString bar(double x, double y, double w, const char* token = "line") {
  return rect(x, y, w, 5, 2.5, token);
}

QString dot(const char* token, double cx, double cy, double r) { return circle(cx, cy, r, token); }

// The star is drawn around the origin, 14 units across. The transform scales first and translates
// second, so (x, y) stays the exact centre whatever the scale: 1.1 gives a star 15.4 wide at the
// same spot.
QString spark(const char* token, double x, double y, double scale) {
  return QStringLiteral(R"svg(<path d="M0-7C1.2-1.2 1.2-1.2 7 0 1.2 1.2 1.2 1.2 0 7-1.2 1.2-1.2 1.2-7 0-1.2-1.2-1.2-1.2 0-7z" transform="translate(%1 %2) scale(%3)" fill="%4"/>)svg")
      .arg(n(x), n(y), n(scale), tok(token));
}

// All tick measures are shares of r, so the mark keeps its shape at any size. It starts 0.42 r
// left of the centre, drops 0.3 r, then rises 0.6 r while going 0.55 r right, which leaves it
// centred. For r = 14 that is 5.88 left, 4.2 down, 8.4 up and a stroke of 4.48.
QString check(double x, double y, double r) {
  return circle(x, y, r, "teal") +
         QStringLiteral(R"svg(<path d="M%1 %2l%3 %3l%4 %5" fill="none" stroke="{{white}}" stroke-width="%6"%7/>)svg")
             .arg(n(x - 0.42 * r), n(y), n(0.3 * r), n(0.55 * r), n(-0.6 * r), n(0.32 * r), kRound);
}

// (x, y) is where the leaves meet the pot, not a corner: leaves reach 30 above it and the pot 19
// below. The pot comes last to cover the stems. At y = 140 the pot ends at 159, on the floor
// shadow.
QString plant(double x, double y) {
  return group(QStringLiteral("translate(%1 %2)").arg(n(x), n(y)),
               fill("M0 0c-3-14-13-21-20-22 2 11 9 19 20 22z", "teal") +
                   fill("M0 0c2-17 11-25 18-27-1 13-7 22-18 27z", "tealSoft") +
                   fill("M0 0c-1-13 0-22 3-30 4 11 2 21-3 30z", "teal") +
                   fill("M-12 0h24l-3 19h-18z", "accent") + rect(-13, -2, 26, 5, 2.5, "accentSoft"));
}

// The mouth is a quadratic curve 6 wide whose control point lies 2.4 below its ends, so the smile
// dips 1.2, half of that.
QString eyesAndSmile(double x, double eyeY, double smileY) {
  return circle(x - 3.6, eyeY, 1.2, "ink") + circle(x + 3.6, eyeY, 1.2, "ink") +
         QStringLiteral(R"svg(<path d="M%1 %2q3 2.4 6 0" fill="none" stroke="{{ink}}" stroke-width="1.3"%3/>)svg")
             .arg(n(x - 3), n(smileY), kRound);
}

// Head and shoulders standing on y 142, centred on x. Scenes place busts so
// that they stay inside their cards and frames by themselves: the SVG renderer
// draws a clipPath's shapes instead of clipping to them.
QString bust(const char* body, double x, const char* hijab = nullptr) {
  // The chord of 44 is twice the x radius of 22, so the arc is exactly half an ellipse: flat at y
  // 142, highest at 117, reaching 22 to each side of x.
  QString s = QStringLiteral(R"svg(<path d="M%1 142a22 25 0 0 1 44 0z" fill="%2"/>)svg").arg(n(x - 22), tok(body));
  // A null hijab selects bare neck, head and hair; otherwise the token colours the scarf. The face
  // ellipse is narrower than the scarf (19 against 30) and comes after it, so a rim stays visible
  // all round.
  if (hijab) {
    s += QStringLiteral(R"svg(<path d="M%1 99a15 15 0 0 1 30 0v9c0 6-6 11-15 13-9-2-15-7-15-13z" fill="%2"/>)svg")
             .arg(n(x - 15), tok(hijab));
    s += QStringLiteral(R"svg(<ellipse cx="%1" cy="99" rx="9.5" ry="10.5" fill="{{skin}}"/>)svg").arg(n(x));
  } else {
    // The neck goes before the head, which hides its top: the neck starts at y 104 and the head
    // reaches down to 110.
    s += rect(x - 5, 104, 10, 14, 3, "skinShade");
    s += circle(x, 98, 12, "skin");
    // The hair arc uses the head's radius of 12 and its left edge x - 12, so the outlines
    // coincide. Change the head circle and this path together.
    s += QStringLiteral(R"svg(<path d="M%1 97a12 12 0 0 1 24 0c-3-5-8-7-13-6.5-5 .5-8.5 3-11 6.5z" fill="{{ink}}"/>)svg")
             .arg(n(x - 12));
  }
  // The features come last and sit at the same height for both kinds of head.
  return s + eyesAndSmile(x, 99.5, 103.5);
}

// Selects the right-hand arm in the picture: wave lifts it to a hand at (61, 13) with two small
// motion strokes, point stretches it to a hand at (74, 32).
enum class Arm { wave, point };

// A standing figure in its own frame (head at the top, feet on y 110).
QString person(const char* body, Arm arm, double x, double y, const char* book = nullptr,
               const char* hijab = nullptr) {
  // Everything is built in local coordinates and only translated at the end, so figures always
  // have the same size. With y = 48 the feet land on 158, at the floor shadow. The pieces go from
  // legs to body, arms and head, each covering the joints of the one before.
  QString s;
  // The long garment runs from the shoulders to y 105, so no legs are drawn. The shoes (y 103 to
  // 110) come first and their top 2 units disappear under the hem.
  if (hijab) {
    s += rect(17, 103, 12, 7, 3.5, "ink") + rect(31, 103, 12, 7, 3.5, "ink");
    s += fill("M15 42c0-8 6.5-14 15-14s15 6 15 14l5 63H10z", body);
  } else {
    // The legs start at y 68 while the top ends at 72; this overlap of 4 hides the seam, provided
    // the top is drawn after the legs.
    s += rect(21, 68, 7.5, 38, 3.75, "ink") + rect(31.5, 68, 7.5, 38, 3.75, "ink");
    s += rect(15, 103, 14, 7, 3.5, "ink") + rect(31, 103, 14, 7, 3.5, "ink");
    s += fill("M15 42c0-8 6.5-14 15-14s15 6 15 14v30H15z", body);
    s += fill("M24 28.5h12l-6 7.5z", "paper");
  }
  // The sleeve ends at (9, 70), close to the hand at (9, 72). The book goes between the two steps,
  // so that the hand lies on top of it and seems to hold it.
  s += line("M18.5 35c-5 10-8.5 22-9.5 35", body, 9);
  if (book) {
    // The book begins at x -4, left of the figure's own origin: a figure placed at x = 20 reaches
    // out to 16.
    s += rect(-4, 56, 18, 24, 2.5, book);
    s += QStringLiteral(R"svg(<rect x="-1" y="56" width="3" height="24" fill="{{white}}" fill-opacity="0.8"/>)svg");
  }
  s += circle(9, 72, 5, "skin");
  // Each sleeve path ends exactly where its hand is centred: 41.5 + 19.5 = 61 and 35 - 22 = 13 for
  // the wave, 41.5 + 32.5 = 74 and 35 - 3 = 32 for the pointing arm. Move an endpoint and its
  // circle together, or the hand comes off.
  if (arm == Arm::wave) {
    s += line("M41.5 35c8-3 15-11 19.5-22", body, 9);
    s += circle(61, 13, 5, "skin");
    s += line("M67 4.5l4.5-3M69.5 12.5h5", "accent", 2.4);
  } else {
    s += line("M41.5 35c10 0 22-1.5 32.5-3", body, 9);
    s += circle(74, 32, 5, "skin");
  }
  // The head follows the arms and body, so it covers the collar. As in bust(), the scarf replaces
  // neck and hair rather than being added over them.
  if (hijab) {
    s += fill("M16 16a14 14 0 0 1 28 0v10c0 5-5 9-14 11-9-2-14-6-14-11z", hijab);
    s += QStringLiteral(R"svg(<ellipse cx="30" cy="15.5" rx="8.5" ry="9.5" fill="{{skin}}"/>)svg");
    s += eyesAndSmile(30, 15, 19);
  } else {
    s += rect(26, 19, 8, 11, 3, "skinShade");
    s += circle(30, 13, 11, "skin");
    s += fill("M19 12a11 11 0 0 1 22 0c-3-4.5-7.5-6.5-12-6-4.5.5-8 2.5-10 6z", "ink");
    s += eyesAndSmile(30, 14, 18);
  }
  return group(QStringLiteral("translate(%1 %2)").arg(n(x), n(y)), s);
}

// The content keeps its unrotated scene coordinates and turns about (cx, cy), which is usually
// near its centre. Positive angles turn clockwise, because y grows downwards.
QString rotated(double angle, double cx, double cy, const QString& content) {
  return group(QStringLiteral("rotate(%1 %2 %3)").arg(n(angle), n(cx), n(cy)), content);
}

// The table holds unit offsets from the centre, alternating outer tips and inner corners (radius
// about 0.382), starting at the top. They are scaled by r and moved to (cx, cy): for star(212, 98,
// 8) the first point is (212, 90).
QString star(double cx, double cy, double r, const char* token) {
  // A five-pointed star of outer radius r.
  static const double pts[10][2] = {
      {0, -1}, {0.2245, -0.309}, {0.9511, -0.309}, {0.3633, 0.118}, {0.5878, 0.809},
      {0, 0.382}, {-0.5878, 0.809}, {-0.3633, 0.118}, {-0.9511, -0.309}, {-0.2245, -0.309}};
  QString d;
  for (int i = 0; i < 10; ++i) {
    // The first point opens the path with M, the other nine add lines, and the z in the template
    // closes the last edge.
    d += (i == 0 ? QStringLiteral("M") : QStringLiteral("L")) + n(cx + pts[i][0] * r) +
         QLatin1Char(' ') + n(cy + pts[i][1] * r);
  }
  return QStringLiteral(R"svg(<path d="%1z" fill="%2"/>)svg").arg(d, tok(token));
}

// ---- Scenes ------------------------------------------------------------------

QString students() {
  // The header path has rounded corners at the top only. Its left edge, width and radius repeat
  // the sheet's (84, 112 and 14), since any difference would let paper show at the corners. Other
  // scenes with a coloured header follow the same pattern.
  QString s = blob() + floorShadow(124, 92) + sheet(84, 38, 112, 110, 14) +
              fill("M98 38h84a14 14 0 0 1 14 14v10H84V52a14 14 0 0 1 14-14z", "primary") +
              rect(98, 47, 46, 6, 3, "white");
  // Rows lie 21 apart, at y 80, 101 and 122; the first has a tinted title bar.
  for (int i = 0; i < 3; ++i) {
    const double y = 80 + 21 * i;
    s += QStringLiteral(R"svg(<circle cx="106" cy="%1" r="7.5" fill="none" stroke="{{primarySoft}}" stroke-width="2.4" stroke-dasharray="3.2 2.6"/>)svg")
             .arg(n(y));
    s += bar(122, y - 6, 52, i == 0 ? "primarySoft" : "line") + bar(122, y + 2, 34);
  }
  s += circle(192, 140, 14, "accent") + line("M192 133v14M185 140h14", "white", 3.4);
  // Placed at (30, 48), the pointing hand falls on (104, 80), right at the first row's ring.
  // Moving the figure or the rows breaks that contact.
  s += person("primaryMid", Arm::point, 30, 48, nullptr, "teal");
  return s + spark("accent", 206, 28, 1.1) + spark("primaryMid", 40, 34, 0.7) +
         dot("teal", 218, 86, 2.8);
}

QString groups() {
  // The middle bust comes last to stand in front: shoulders span 58 to 102, 138 to 182 and 98 to
  // 142, so it overlaps each neighbour by 4. The sheet ends at y 142, the line all busts stand on.
  const QString busts =
      bust("teal", 80) + bust("accent", 160) + bust("primaryMid", 120, "primary");
  return blob() + floorShadow(120, 96) + sheet(44, 56, 152, 86, 18) +
         busts + rect(94, 48, 52, 16, 8, "primary") +
         rect(105, 53.5, 30, 5, 2.5, "white") + spark("accent", 204, 34, 1) +
         spark("primaryMid", 34, 44, 0.75) + dot("teal", 212, 92, 2.8) + dot("accent", 30, 120, 2.4);
}

QString search() {
  // The tilted page turns about its own centre (116, 96) and lies under the straight sheet. The
  // handle comes before the lens, whose ring then covers the joint; the lens fill is only 45 %
  // opaque, so the text bars remain visible through it.
  return blob() + floorShadow(122, 88) +
         rotated(-7, 116, 96, rect(70, 44, 92, 104, 12, "paperShade")) + sheet(80, 40, 92, 108) +
         bar(94, 58, 52, "primarySoft") + bar(94, 72, 64) + bar(94, 86, 44) + bar(94, 100, 58) +
         bar(94, 114, 36) + line("M170 124l18 18", "primary", 12) + line("M182 136l10 10", "accent", 13) +
         QStringLiteral(R"svg(<circle cx="150" cy="102" r="29" fill="{{white}}" fill-opacity="0.45" stroke="{{primary}}" stroke-width="8"/>)svg") +
         line("M141.5 95a8.5 8.5 0 1 1 12.5 7.5c-2.6 1.4-4 3.2-4 6", "ink", 5) +
         circle(150, 118, 3.2, "ink") + spark("accent", 204, 36, 1.1) + spark("teal", 40, 54, 0.7) +
         dot("primaryMid", 214, 94, 2.6);
}

QString filter() {
  // The drop is drawn around the origin, its tip 10 above and its lowest point 9.5 below, so each
  // translate is a position. The lowest drop ends at y 35.5, just above the funnel's mouth, which
  // starts at 37.5.
  const char* drop = "M0-10c4.5 5.5 7 9 7 12.5a7 7 0 0 1-14 0c0-3.5 2.5-7 7-12.5z";
  QString s = blob() + floorShadow(120, 84);
  s += group(QStringLiteral("translate(98 24)"), fill(drop, "teal"));
  s += group(QStringLiteral("translate(121 14)"), fill(drop, "accent"));
  s += group(QStringLiteral("translate(143 26)"), fill(drop, "primaryMid"));
  s += fill("M76 46h88l-32 38v14l-24 10V84z", "primary");
  // Two nested ellipses form the opening: the inner one repeats the funnel's colour, which leaves
  // the outer one as a rim.
  s += QStringLiteral(R"svg(<ellipse cx="120" cy="46" rx="45" ry="8.5" fill="{{primaryMid}}"/>)svg"
                      R"svg(<ellipse cx="120" cy="46" rx="36" ry="4.8" fill="{{primary}}"/>)svg");
  // Follows the funnel so that it hides the end of the spout, which reaches y 108 while the sheet
  // starts at 106.
  s += sheet(62, 106, 116, 50, 12);
  const char* pills[] = {"tealSoft", "accentSoft", "primarySoft"};
  for (int i = 0; i < 3; ++i) {
    const double y = 114 + 13 * i;
    // The offset of 1.5 centres a bar 5 high on a pill 8 high.
    s += rect(74, y, 24, 8, 4, pills[i]) + bar(106, y + 1.5, i == 1 ? 44 : 58);
  }
  return s + spark("accent", 200, 40, 1) + spark("primaryMid", 42, 70, 0.8) + dot("teal", 206, 96, 2.8) +
         dot("accent", 36, 40, 2.4);
}

QString schedule() {
  QString s = blob() + floorShadow(122, 92) + sheet(62, 42, 116, 104, 14) +
              fill("M76 42h88a14 14 0 0 1 14 14v12H62V56a14 14 0 0 1 14-14z", "primary") +
              rect(84, 32, 9, 20, 4.5, "ink") + rect(147, 32, 9, 20, 4.5, "ink");
  // Three rows of four day cells, 24 apart across and 20 down. The last column ends at x 165,
  // inside the sheet's right edge at 178. Row 1, column 2 is the highlighted cell, at (124, 98).
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      s += rect(76 + 24 * j, 78 + 20 * i, 17, 13, 3.5, i == 1 && j == 2 ? "accent" : "paperShade");
    }
  }
  // This is the centre of the first cell in the last row: 76 + 17 / 2 = 84.5 and 118 + 13 / 2 =
  // 124.5. It has to follow the grid if that moves.
  s += check(84.5, 124.5, 7);
  // The clock overlaps the sheet's corner, so a filled disc goes under the ring to keep the page
  // from showing through.
  s += circle(186, 128, 23, "paper") +
       QStringLiteral(R"svg(<circle cx="186" cy="128" r="23" fill="none" stroke="{{primaryMid}}" stroke-width="5"/>)svg") +
       line("M186 116v12l8 6", "ink", 3.2);
  s += plant(40, 140);
  return s + spark("accent", 200, 36, 1) + dot("teal", 214, 70, 2.8);
}

QString payments() {
  QString s = blob() + floorShadow(124, 92);
  // The receipt comes before the wallet, which starts at y 76 and hides its lower part, so it
  // appears to stick out.
  s += rotated(-6, 126, 70, sheet(92, 40, 70, 62, 8) + bar(104, 52, 34, "primarySoft") + bar(104, 64, 46));
  s += rect(72, 76, 108, 74, 16, "primary") +
       fill("M88 76h76a16 16 0 0 1 16 16v4H72v-4a16 16 0 0 1 16-16z", "primaryMid") +
       rect(150, 104, 38, 26, 13, "primaryMid") + circle(164, 117, 5.5, "accent");
  // Coins are stacked from the bottom up, at y 152, 144.5, 137 and 129.5. A step of 7.5 is less
  // than a coin's height of 13, so each one covers part of the coin below.
  for (int k = 0; k < 4; ++k) {
    const double y = 152 - 7.5 * k;
    s += QStringLiteral(R"svg(<ellipse cx="202" cy="%1" rx="17" ry="6.5" fill="{{accent}}" stroke="{{accentSoft}}" stroke-width="1.6"/>)svg")
             .arg(n(y));
  }
  // The inlay belongs to the top coin and repeats its y of 129.5; another number of coins or
  // another step means a new value here.
  s += QStringLiteral(R"svg(<ellipse cx="202" cy="129.5" rx="9" ry="3" fill="{{accentSoft}}"/>)svg");
  s += check(50, 100, 14);
  return s + spark("accent", 206, 34, 1.1) + spark("primaryMid", 48, 46, 0.75) + dot("teal", 36, 132, 2.6);
}

QString success() {
  QString s = blob() + floorShadow(120, 70);
  // The two ribbon tails mirror each other about x 120. They start at y 118, and the disc, which
  // reaches 128, is drawn afterwards to cover their upper ends.
  s += fill("M102 118l-11 38 14-6 10 12 8-36z", "accent") + fill("M138 118l11 38-14-6-10 12-8-36z", "accent");
  s += circle(120, 82, 46, "teal") +
       QStringLiteral(R"svg(<circle cx="120" cy="82" r="36" fill="none" stroke="{{white}}" stroke-opacity="0.3" stroke-width="3"/>)svg") +
       line("M100 84l14 14 27-29", "white", 11);
  // Each confetti strip has its own pivot close to its centre, so the angle tilts it almost in
  // place. A distant pivot would swing it across the picture.
  s += rotated(-30, 58, 42, rect(52, 40, 13, 5, 2.5, "accent")) +
       rotated(25, 186, 48, rect(180, 46, 13, 5, 2.5, "primaryMid")) +
       rotated(40, 56, 122, rect(50, 120, 13, 5, 2.5, "red")) +
       rotated(-20, 190, 118, rect(184, 116, 13, 5, 2.5, "teal"));
  return s + spark("accent", 200, 80, 1) + spark("primaryMid", 36, 80, 0.8) + dot("teal", 80, 28, 2.6);
}

QString error() {
  // The folded corner repeats the sheet's right edge (168), top (30) and radius (12), so it stays
  // flush with the paper.
  QString s = blob("blob2") + floorShadow(122, 92) + sheet(72, 30, 96, 118, 12) +
              fill("M150 30h6a12 12 0 0 1 12 12v6h-12a6 6 0 0 1-6-6z", "paperShade") + bar(88, 48, 44) +
              bar(88, 60, 58);
  // The triangle is symmetric about x 120, and so are the bar (116 plus half of 8) and the dot of
  // the exclamation mark.
  s += fill("M111.3 71a10 10 0 0 1 17.4 0l29.6 51.5a10 10 0 0 1-8.7 15H90.4a10 10 0 0 1-8.7-15z", "red") +
       rect(116, 88, 8, 28, 4, "white") + circle(120, 126.5, 4.5, "white");
  // The prongs share the plug's group so that they turn with it. The rotation of -42 degrees
  // brings the plug's back towards the cable's end at (54, 138).
  s += line("M20 154c14 0 24-6 34-16", "ink", 4) +
       rotated(-42, 62, 130, rect(54, 122, 20, 15, 4, "accent") + line("M77 126h5M77 133h5", "ink", 2.6));
  s += rect(178, 124, 36, 30, 9, "paperShade") + rect(189, 133, 3.4, 10, 1.7, "ink") +
       rect(200, 133, 3.4, 10, 1.7, "ink");
  return s + spark("accent", 200, 36, 1.1) + spark("red", 42, 52, 0.7) + dot("primaryMid", 212, 96, 2.6);
}

QString sessionsDone() {
  // The frame is stroked along its centre line: inset by 2 with a width of 4, its outer edge meets
  // the sheet's edges at x 94 and 206.
  QString s = blob() + floorShadow(124, 96) + line("M118 136l-10 22M182 136l10 22", "line", 5) +
              sheet(94, 36, 112, 96, 10) +
              QStringLiteral(R"svg(<rect x="96" y="38" width="108" height="92" rx="9" fill="none" stroke="{{line}}" stroke-width="4"/>)svg");
  for (int i = 0; i < 3; ++i) {
    const double y = 60 + 22 * i;
    s += check(114, y, 7) + bar(128, y - 6, 54, i == 0 ? "primarySoft" : "line") + bar(128, y + 2, 32);
  }
  // The ledge spans y 132 to 138 and is drawn after the easel legs, so it hides their upper ends
  // at 136.
  s += rect(112, 132, 76, 6, 3, "line") + rect(152, 128, 22, 5, 2.5, "accent");
  s += person("primary", Arm::point, 24, 48, nullptr, "accent");
  s += line("M204 128c-3-4 3-6 0-10M212 128c-3-4 3-6 0-10", "primarySoft", 2.6) +
       rect(196, 134, 24, 24, 6, "teal") + line("M220 140h1.5a5.5 5.5 0 0 1 0 11H220", "teal", 3.6);
  return s + spark("accent", 214, 30, 1) + spark("primaryMid", 30, 36, 0.7) + dot("teal", 80, 24, 2.6);
}

QString notifications() {
  // Left and right sound arcs mirror each other about x 120: 64 pairs with 176, and 52 with 188.
  // The clapper precedes the bell's rim, which covers its upper part from y 118 to 123.
  QString s = blob() + floorShadow(120, 84) +
              line("M64 66a38 38 0 0 0 0 38M52 58a52 52 0 0 0 0 54", "primarySoft", 5) +
              line("M176 66a38 38 0 0 1 0 38M188 58a52 52 0 0 1 0 54", "primarySoft", 5) +
              circle(120, 128, 10, "accent") + circle(120, 37, 6, "primary") +
              fill("M120 40c-21 0-36 17-36 39v33h72V79c0-22-15-39-36-39z", "primary") +
              rect(72, 110, 96, 13, 6.5, "primaryMid") + circle(150, 50, 13, "red") +
              circle(150, 50, 5, "white");
  // The flap is inside the rotated group, so it tilts with the envelope about the envelope's
  // centre (186, 136).
  s += rotated(-12, 186, 136,
               sheet(162, 120, 48, 32, 6) + fill("M164 122h44l-22 15z", "primaryMid"));
  return s + spark("accent", 204, 32, 1.1) + spark("primaryMid", 34, 40, 0.75) + dot("teal", 40, 130, 2.6);
}

QString reports() {
  QString s = blob() + floorShadow(124, 94) + sheet(86, 34, 120, 118, 14) + rect(100, 48, 56, 7, 3.5, "primarySoft") +
              bar(100, 60, 34);
  // The two arrays are read with one index and need the same number of entries as the loop has
  // passes.
  const char* colours[] = {"primarySoft", "primaryMid", "primary", "teal"};
  const double heights[] = {28, 44, 58, 70};
  for (int i = 0; i < 4; ++i) {
    // Bars grow upwards from a baseline at y 136, so the top is the baseline minus the height: 28
    // gives y 108 and 70 gives y 66.
    s += rect(106 + 22 * i, 136 - heights[i], 14, heights[i], 4, colours[i]);
  }
  // The trend line's points lie above the bars' centres, x 113, 135, 157 and 179, and the dot
  // marks its end at (179, 60). A different bar spacing needs a new path.
  s += rect(100, 136, 94, 3, 1.5, "line") + line("M113 100l22-16 22-10 22-14", "accent", 4) +
       circle(179, 60, 5, "accent");
  s += person("teal", Arm::point, 24, 48);
  return s + spark("accent", 214, 30, 1) + spark("primaryMid", 36, 36, 0.7) + dot("teal", 218, 120, 2.6);
}

QString exams() {
  QString s = blob() + floorShadow(124, 84) + sheet(68, 28, 112, 126, 14) + rect(82, 42, 60, 8, 4, "primarySoft");
  // y is the middle of a row (72, 98, 124): the box extends 8 above and below it, and the tick
  // starts on it.
  for (int i = 0; i < 3; ++i) {
    const double y = 72 + 26 * i;
    s += rect(82, y - 8, 16, 16, 4, "tealSoft") +
         QStringLiteral(R"svg(<path d="M85.5 %1l3.5 3.5 6-7" fill="none" stroke="{{teal}}" stroke-width="3"%2/>)svg")
             .arg(n(y), kRound) +
         bar(106, y - 6, 52) + bar(106, y + 2, 34);
  }
  // The letter A and the plus are strokes, not text, so the picture depends on no installed font.
  s += QStringLiteral(R"svg(<circle cx="176" cy="52" r="21" fill="{{paper}}" stroke="{{red}}" stroke-width="3.5"/>)svg") +
       line("M164 62l7-20 7 20M166.5 55h9M185 48v10M180 53h10", "red", 3.4);
  // The pencil is drawn upright around x 200 and then turned by 38 degrees, which swings its tip
  // from (200, 147) to about (178, 140), on the sheet's right edge.
  s += rotated(38, 200, 112,
               rect(194, 78, 12, 56, 3, "accent") + rect(194, 74, 12, 8, 3, "redSoft") +
                   fill("M194 134h12l-6 13z", "skin") + fill("M198.4 143.5h3.2l-1.6 3.5z", "ink"));
  return s + spark("accent", 40, 40, 1) + spark("primaryMid", 214, 96, 0.7) + dot("teal", 44, 120, 2.8);
}

QString notes() {
  // The cover lies under the sheet and shows 6 at the top and 10 at the right; both end at y 152.
  QString s = blob() + floorShadow(124, 86) + rect(80, 30, 100, 122, 12, "primary") + sheet(70, 36, 100, 116, 10);
  // Seven binder rings, 15 apart from y 50 to 140. They run from x 63 to 77 and so straddle the
  // sheet's left edge at 70.
  for (int i = 0; i < 7; ++i) s += line(QStringLiteral("M63 %1h14").arg(n(50 + 15 * i)), "ink", 4);
  s += bar(88, 52, 58, "primarySoft") + bar(88, 67, 66) + bar(88, 82, 50) + bar(88, 97, 62) +
       bar(88, 112, 44) + bar(88, 127, 56);
  s += rotated(8, 178, 62,
               rect(154, 40, 48, 46, 6, "accentSoft") +
                   QStringLiteral(R"svg(<rect x="166" y="34" width="24" height="10" rx="2" fill="{{white}}" fill-opacity="0.75"/>)svg"));
  s += rotated(-6, 184, 124, rect(160, 102, 48, 44, 6, "tealSoft") + line("M172 124l7 7 14-15", "teal", 4.5));
  return s + spark("accent", 46, 40, 1) + spark("primaryMid", 216, 96, 0.7) + dot("teal", 42, 128, 2.8);
}

QString welcome() {
  QString s = blob() + floorShadow(124, 96) + plant(52, 138);
  // The books stack without gaps, each 14 high, at y 144, 130 and 116. Each white strip belongs to
  // the book before it in the sequence.
  s += rect(160, 144, 56, 14, 3.5, "primary") + rect(168, 147.5, 34, 3, 1.5, "white") +
       rect(166, 130, 46, 14, 3.5, "teal") + rect(172, 133.5, 28, 3, 1.5, "white") +
       rect(162, 116, 50, 14, 3.5, "accent") + rect(168, 119.5, 30, 3, 1.5, "white");
  s += person("primary", Arm::wave, 92, 48, "teal", "accent");
  return s + spark("accent", 196, 40, 1.2) + spark("primaryMid", 40, 44, 0.8) + dot("teal", 214, 86, 2.8) +
         dot("accent", 68, 96, 2.4);
}

QString cloud() {
  QString s = blob() + floorShadow(122, 80) +
              fill("M80 92h28l9 10h45a10 10 0 0 1 10 10v8H70v-18a10 10 0 0 1 10-10z", "accentSoft") +
              rect(70, 110, 102, 46, 10, "accent");
  // Three circles and a pill merge into one cloud only because they share a token and have no
  // outline; a different colour on one would expose the seams.
  s += circle(98, 66, 22, "primary") + circle(128, 52, 30, "primary") + circle(154, 68, 22, "primary") +
       rect(76, 66, 100, 26, 13, "primary") +
       QStringLiteral(R"svg(<path d="M106 48a26 26 0 0 1 19-22" fill="none" stroke="{{white}}" stroke-opacity="0.35" stroke-width="5"%1/>)svg")
           .arg(kRound) +
       circle(126, 72, 15, "white") + line("M126 80v-16M119 70l7-7 7 7", "primary", 4);
  return s + spark("accent", 200, 36, 1.1) + spark("primaryMid", 40, 52, 0.7) + dot("teal", 206, 120, 2.8) +
         dot("accent", 44, 120, 2.4);
}

QString support() {
  QString s = blob() + floorShadow(122, 92) + person("teal", Arm::wave, 34, 48, nullptr, "primary");
  // The headset over the hijab: band, ear cups and microphone.
  s += line("M50 62a14 14 0 0 1 28 0", "ink", 3.4) + rect(45.5, 58, 7, 13, 3.5, "accent") +
       rect(75.5, 58, 7, 13, 3.5, "accent") + line("M49 70c0 7 5 11 11 11", "ink", 2.2) +
       circle(61, 81, 2.2, "ink");
  s += rect(110, 30, 88, 48, 16, "primary") + fill("M126 76l-6 15 19-15z", "primary") +
       rect(126, 44, 54, 6, 3, "white") +
       QStringLiteral(R"svg(<rect x="126" y="57" width="34" height="6" rx="3" fill="{{white}}" fill-opacity="0.8"/>)svg");
  // A radius of 18 on a height of 36 makes the bubble a full pill. The tail uses the paper token
  // to blend into it, and follows the sheet so that it covers the shadow there.
  s += sheet(138, 94, 72, 36, 18) + fill("M192 128l10 11-19-8z", "paper") + circle(159, 112, 5, "accent") +
       circle(174, 112, 5, "teal") + circle(189, 112, 5, "primarySoft");
  return s + spark("accent", 214, 28, 1) + spark("primaryMid", 98, 20, 0.7) + dot("teal", 218, 150, 2.6);
}

QString profile() {
  QString s = blob() + floorShadow(122, 96);
  // The books come before the card and stay left of it: the widest ends at x 56, the card starts
  // at 60.
  s += rect(14, 140, 42, 13, 3.5, "primary") + rect(20, 143.5, 26, 3, 1.5, "white") +
       rect(19, 127, 36, 13, 3.5, "teal") + rect(25, 130.5, 20, 3, 1.5, "white") +
       rect(16, 114, 40, 13, 3.5, "accent") + rect(22, 117.5, 24, 3, 1.5, "white");
  s += sheet(60, 30, 144, 122, 16) +
       fill("M76 30h112a16 16 0 0 1 16 16v16H60V46a16 16 0 0 1 16-16z", "primary") +
       rect(76, 40, 40, 6, 3, "white");
  s += circle(108, 112, 36, "primarySoft");
  s += bust("teal", 108);
  // The cap is centred on the bust's x of 108 and added after it, so that it lies over the hair.
  // Board, band and tassel have fixed coordinates and do not follow bust() if its x changes.
  s += fill("M108 77l23 8.5-23 8.5-23-8.5z", "ink") + fill("M96.5 89v5c0 3 5 5.5 11.5 5.5s11.5-2.5 11.5-5.5v-5l-11.5 4.2z", "ink") +
       line("M129 86v11", "accent", 2.4) + circle(129, 99.5, 3, "accent");
  s += bar(156, 84, 36, "primarySoft") + bar(156, 98, 30) + bar(156, 112, 34) + bar(156, 126, 24);
  s += check(198, 146, 12);
  return s + spark("accent", 28, 40, 1.1) + spark("primaryMid", 220, 22, 0.7) + dot("teal", 32, 92, 2.6);
}

QString guardian() {
  // Transforms apply from right to left: move (150, 142) to the origin, shrink, move back. That
  // point stays fixed, so the smaller bust still stands on y 142, while its head top drops from 86
  // to about 98.
  const QString child = group(QStringLiteral("translate(150 142) scale(0.78) translate(-150 -142)"),
                              bust("accent", 150));
  QString s = blob() + floorShadow(122, 90) + sheet(52, 52, 140, 90, 18) +
              bust("primaryMid", 100, "primary") + child;
  // Bubble, then tail, then dots: the tail must cover the sheet's shadow to look attached.
  s += sheet(148, 16, 66, 32, 16) + fill("M160 46l-6 10 14-8z", "paper") + circle(166, 32, 4.5, "primary") +
       circle(181, 32, 4.5, "primaryMid") + circle(196, 32, 4.5, "accent");
  s += fill("M46 52c-10-6.5-15-11.5-15-17.5a7.5 7.5 0 0 1 15-2.5 7.5 7.5 0 0 1 15 2.5c0 6-5 11-15 17.5z", "red");
  return s + spark("accent", 214, 82, 1) + spark("primaryMid", 30, 100, 0.7) + dot("teal", 120, 28, 2.6);
}

QString portal() {
  // The shadow is offset 5 right and 7 down from the phone's body. The header repeats the screen's
  // left edge, width and radius (94, 60 and 9) to fit its corners.
  QString s = blob() + floorShadow(124, 72) +
              QStringLiteral(R"svg(<rect x="93" y="31" width="72" height="128" rx="14" fill="{{shade}}" fill-opacity="{{shadeOp}}"/>)svg") +
              rect(88, 24, 72, 130, 14, "ink") + rect(94, 34, 60, 112, 9, "paper") +
              fill("M103 34h42a9 9 0 0 1 9 9v19H94V43a9 9 0 0 1 9-9z", "primary") +
              QStringLiteral(R"svg(<circle cx="124" cy="62" r="11" fill="{{primarySoft}}" stroke="{{paper}}" stroke-width="3"/>)svg") +
              bar(104, 80, 40) + bar(111, 90, 26);
  const char* colours[] = {"teal", "primary", "accent", "primaryMid"};
  const double heights[] = {16, 28, 20, 34};
  // Same baseline rule as in reports(), with bars 8 wide every 11, leaving gaps of 3.
  for (int i = 0; i < 4; ++i) s += rect(104 + 11 * i, 136 - heights[i], 8, heights[i], 2.5, colours[i]);
  // Two outlined links overlap between x 52 and 64 and turn together about the middle of the pair,
  // (58, 104).
  s += rotated(-40, 58, 104,
               QStringLiteral(R"svg(<rect x="32" y="94" width="32" height="20" rx="10" fill="none" stroke="{{primary}}" stroke-width="6"/>)svg"
                              R"svg(<rect x="52" y="94" width="32" height="20" rx="10" fill="none" stroke="{{accent}}" stroke-width="6"/>)svg"));
  s += check(184, 44, 14);
  return s + spark("accent", 206, 100, 1) + spark("primaryMid", 44, 44, 0.8) + dot("teal", 200, 140, 2.6);
}

QString certificate() {
  // The inner border is inset by 10 on all sides of the sheet: 148 - 20 = 128 wide and 110 - 20 =
  // 90 high.
  QString s = blob("blob2") + floorShadow(120, 90) + sheet(46, 36, 148, 110, 10) +
              QStringLiteral(R"svg(<rect x="56" y="46" width="128" height="90" rx="6" fill="none" stroke="{{accentSoft}}" stroke-width="3"/>)svg") +
              rect(90, 60, 60, 8, 4, "primary") + rect(80, 78, 80, 7, 3.5, "primarySoft") + bar(74, 94, 92) +
              bar(86, 106, 68) + line("M74 126c6-8 10 2 15-3s7 3 12-1", "ink", 2) + rect(72, 130, 44, 2, 1, "line");
  // The ribbon ends precede the seal, whose disc reaches y 140 and covers their tops at 128.
  s += fill("M166 128l-8 28 10-5 7 9 5-28z", "primary") + fill("M184 128l8 28-10-5-7 9-5-28z", "primaryMid") +
       circle(175, 122, 18, "accent") + circle(175, 122, 9, "accentSoft");
  return s + spark("accent", 206, 30, 1.1) + spark("primaryMid", 32, 40, 0.7) + dot("teal", 28, 110, 2.6);
}

QString grading() {
  QString s = blob("blob2") + floorShadow(122, 96) +
              rotated(7, 140, 94, rect(90, 36, 100, 116, 12, "paperShade")) + sheet(84, 32, 100, 118, 12) +
              rect(98, 46, 50, 8, 4, "primary");
  for (int i = 0; i < 3; ++i) {
    const double y = 76 + 24 * i;
    // The first two rows get a tick and the last one a cross, both on a disc centred at the row's
    // y.
    if (i < 2) {
      s += circle(106, y, 8, "tealSoft") +
           QStringLiteral(R"svg(<path d="M102 %1l3 3 5-6" fill="none" stroke="{{teal}}" stroke-width="2.8"%2/>)svg")
               .arg(n(y), kRound);
    } else {
      // The cross is 7 high, so it starts 3.5 above the row's middle: for y = 124 it runs from
      // 120.5 to 127.5. %1 occurs twice and both strokes receive the same start.
      s += circle(106, y, 8, "redSoft") +
           QStringLiteral(R"svg(<path d="M102.5 %1l7 7M109.5 %1l-7 7" fill="none" stroke="{{red}}" stroke-width="2.8"%2/>)svg")
               .arg(n(y - 3.5), kRound);
    }
    s += bar(120, y - 6, 50) + bar(120, y + 2, 30);
  }
  s += QStringLiteral(R"svg(<circle cx="198" cy="44" r="18" fill="{{paper}}" stroke="{{red}}" stroke-width="3.5"/>)svg") +
       line("M188 53l6-17 6 17M190.2 47h7.6M205 41v9M200.5 45.5h9", "red", 3) +
       line("M182 70c10-3 22-3 32 0", "red", 3);
  s += star(212, 98, 8, "accent");
  s += rotated(-32, 200, 132,
               rect(194, 104, 11, 46, 3, "red") + fill("M194 150h11l-5.5 11z", "skin") +
                   fill("M198.4 157.5h2.2l-1.1 2.5z", "ink"));
  // Added after the page so that the pointing hand, at (94, 78), lies over its left edge beside
  // the first row.
  s += person("primaryMid", Arm::point, 20, 46, "teal", "accent");
  return s + spark("accent", 40, 30, 1) + spark("primaryMid", 160, 20, 0.7) + dot("teal", 226, 130, 2.4);
}

QString podium() {
  QString s = blob() + floorShadow(120, 100);
  s += rotated(-25, 54, 40, rect(48, 38, 12, 5, 2.5, "teal")) + rotated(30, 190, 36, rect(184, 34, 12, 5, 2.5, "red")) +
       rotated(60, 196, 84, rect(190, 82, 12, 5, 2.5, "teal")) + rotated(-50, 44, 84, rect(38, 82, 12, 5, 2.5, "accent")) +
       rotated(15, 160, 24, rect(154, 22, 12, 5, 2.5, "accent")) + rotated(-15, 82, 26, rect(76, 24, 12, 5, 2.5, "red"));
  // The steps start at different heights but all end at y 158: 116 + 42, 126 + 32 and 96 + 62.
  // Change a step's y and height by opposite amounts to keep the floor level.
  s += rect(40, 116, 52, 42, 6, "primaryMid") + rect(148, 126, 52, 32, 6, "primarySoft") +
       rect(92, 96, 56, 62, 6, "primary") + fill("M98 96h44a6 6 0 0 1 6 6v6H92v-6a6 6 0 0 1 6-6z", "primaryMid");
  s += circle(120, 130, 12, "accent") + line("M116.5 126l4.5-3.5v15", "white", 3);
  s += circle(66, 138, 9, "paper") + circle(174, 143, 8, "accentSoft");
  // The handles start inside the cup's outline (x 105 and 135 against 104 and 136), so the cup
  // drawn after them hides the stroke ends.
  s += line("M105 52h-7a6 6 0 0 0 0 12h8M135 52h7a6 6 0 0 1 0 12h-8", "accent", 4) +
       fill("M104 44h32v16a16 16 0 0 1-32 0z", "accent") +
       QStringLiteral(R"svg(<path d="M111 49v11" fill="none" stroke="{{white}}" stroke-opacity="0.6" stroke-width="3"%1/>)svg")
           .arg(kRound) +
       rect(116, 75, 8, 10, 2, "accent") + rect(106, 84, 28, 9, 3, "ink");
  return s + spark("accent", 204, 60, 1.1) + spark("primaryMid", 34, 60, 0.8) + dot("teal", 120, 24, 2.6);
}

}  // namespace illustration_scenes_kit
}  // namespace

QString sceneSvg(QuorviScene scene) {
  using namespace illustration_scenes_kit;
  // The switch has no default, which lets compilers warn about an enumerator without a case. A
  // value that matches none leaves the body empty and yields a valid but blank document.
  QString body;
  switch (scene) {
    case QuorviScene::students: body = students(); break;
    case QuorviScene::groups: body = groups(); break;
    case QuorviScene::search: body = search(); break;
    case QuorviScene::filter: body = filter(); break;
    case QuorviScene::schedule: body = schedule(); break;
    case QuorviScene::payments: body = payments(); break;
    case QuorviScene::success: body = success(); break;
    case QuorviScene::error: body = error(); break;
    case QuorviScene::sessionsDone: body = sessionsDone(); break;
    case QuorviScene::notifications: body = notifications(); break;
    case QuorviScene::reports: body = reports(); break;
    case QuorviScene::exams: body = exams(); break;
    case QuorviScene::notes: body = notes(); break;
    case QuorviScene::welcome: body = welcome(); break;
    case QuorviScene::cloud: body = cloud(); break;
    case QuorviScene::support: body = support(); break;
    case QuorviScene::profile: body = profile(); break;
    case QuorviScene::guardian: body = guardian(); break;
    case QuorviScene::portal: body = portal(); break;
    case QuorviScene::certificate: body = certificate(); break;
    case QuorviScene::grading: body = grading(); break;
    case QuorviScene::podium: body = podium(); break;
  }
  // The 240 x 180 view box sets the 4:3 shape that the widget's height factor of 0.75 relies on.
  // The colours are still tokens here, so the text must pass through a palette's resolve() before
  // rendering.
  return QStringLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 240 180">)svg") + body +
         QStringLiteral("</svg>");
}

}  // namespace quorvi
