/*
 * Builds four 320 by 240 SVG pictures as text, with placeholders such as {{ink}} where colours
 * belong. Small helpers return fragments that the picture functions append to one string; SVG
 * paints later elements over earlier ones, so the order of appending is the stacking order.
 * resolvedOnboardingArt() fills the placeholders from the light or dark palette and keeps each
 * result in a slot shared by the process and guarded by a mutex. onboardingArtSvg() gives the
 * unresolved text and leaves that cache alone.
 */
#include "features/onboarding/presentation/onboarding_art.h"

#include "core/widgets/illustrations/quorvi_illustration_palette.h"
#include "core/widgets/illustrations/svg_number.h"

#include <QMutex>

#include <algorithm>
#include <array>
#include <optional>

namespace quorvi {

// A namespace of its own, so these short names never meet another file's in a
// combined (unity) translation unit.
namespace {
namespace onboarding_art_kit {

// ---- Drawing kit -------------------------------------------------------------

constexpr auto kRound = R"( stroke-linecap="round" stroke-linejoin="round")";

QString n(double v) { return svgNumber(v); }
// Wraps a palette name in double braces, so "teal" becomes {{teal}}; the palette replaces it when
// the picture is resolved.
QString tok(const char* name) { return QStringLiteral("{{%1}}").arg(QLatin1String(name)); }

QString fill(const QString& d, const char* token) {
  return QStringLiteral(R"svg(<path d="%1" fill="%2"/>)svg").arg(d, tok(token));
}

// The extra attributes are pasted directly behind the rounding ones, so they must bring their own
// leading space.
QString stroke(const QString& d, const char* token, double width, const QString& extra = {}) {
  return QStringLiteral(R"svg(<path d="%1" fill="none" stroke="%2" stroke-width="%3"%4%5/>)svg")
      .arg(d, tok(token), n(width), QLatin1String(kRound), extra);
}

// The element stays open until the last line so that the opacity can be added; at 1 the attribute
// is left out, as that is the SVG default.
QString rect(double x, double y, double w, double h, double r, const char* token, double opacity = 1) {
  QString s = QStringLiteral(R"svg(<rect x="%1" y="%2" width="%3" height="%4" rx="%5" fill="%6")svg")
                  .arg(n(x), n(y), n(w), n(h), n(r), tok(token));
  if (opacity < 1) s += QStringLiteral(R"svg( fill-opacity="%1")svg").arg(n(opacity));
  return s + QStringLiteral("/>");
}

QString circle(double cx, double cy, double r, const char* token) {
  return QStringLiteral(R"svg(<circle cx="%1" cy="%2" r="%3" fill="%4"/>)svg").arg(n(cx), n(cy), n(r), tok(token));
}

// Both values are inserted in a single pass, so the nested markup in the content is not searched
// for place markers again.
QString group(const QString& transform, const QString& content) {
  return QStringLiteral(R"svg(<g transform="%1">%2</g>)svg").arg(transform, content);
}

QString at(double x, double y, const QString& content) {
  return group(QStringLiteral("translate(%1 %2)").arg(n(x), n(y)), content);
}

// Angles are in degrees about (cx, cy). As y grows downwards in SVG, a negative angle leans the
// content to the left.
QString rotated(double angle, double cx, double cy, const QString& content) {
  return group(QStringLiteral("rotate(%1 %2 %3)").arg(n(angle), n(cx), n(cy)), content);
}

// A soft blob with a diagonal two-token gradient and two thin rings.
QString backdrop(const char* from, const char* to, const char* id) {
  // The blob finds its gradient through the id, so each picture passes an id of its own; pictures
  // placed in one document would otherwise pick up each other's gradient. The outer ring just fits
  // the canvas height: 122 - 118 = 4 and 122 + 118 = 240.
  return QStringLiteral(
             R"svg(<defs><linearGradient id="%1" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%2"/><stop offset="1" stop-color="%3"/></linearGradient></defs>)svg")
             .arg(QLatin1String(id), tok(from), tok(to)) +
         QStringLiteral(
             R"svg(<path d="M160 26c58 0 112 26 120 78 8 54-34 104-110 110-70 6-134-16-142-76C20 80 92 26 160 26z" fill="url(#%1)"/>)svg")
             .arg(QLatin1String(id)) +
         QStringLiteral(R"svg(<circle cx="160" cy="122" r="104" fill="none" stroke="%1" stroke-width="1" stroke-opacity="0.5"/>)svg")
             .arg(tok("primarySoft")) +
         QStringLiteral(R"svg(<circle cx="160" cy="122" r="118" fill="none" stroke="%1" stroke-width="1" stroke-opacity="0.3"/>)svg")
             .arg(tok("primarySoft"));
}

QString floorShadow(double cx, double rx) {
  // The floor lies at y 224, and the shadow reaches from 218 to 230. Things that stand on it are
  // placed to end near those values. {{shadeOp}} is a placeholder too, for an opacity instead of a
  // colour.
  return QStringLiteral(R"svg(<ellipse cx="%1" cy="224" rx="%2" ry="6" fill="{{shade}}" fill-opacity="{{shadeOp}}"/>)svg")
      .arg(n(cx), n(rx));
}

// A paper card with its shadow offset by (3, 7).
QString sheet(double x, double y, double w, double h, double r = 14) {
  // The shadow is a plain copy of the card's outline, appended first so that the paper covers all
  // but its lower right edge.
  return QStringLiteral(R"svg(<rect x="%1" y="%2" width="%3" height="%4" rx="%5" fill="{{shade}}" fill-opacity="{{shadeOp}}"/>)svg")
             .arg(n(x + 3), n(y + 7), n(w), n(h), n(r)) +
         rect(x, y, w, h, r, "paper");
}

QString bar(double x, double y, double w, double h = 5, const char* token = "line", double opacity = 1) {
  // Half the height as corner radius gives fully rounded ends, 2.5 for the usual height of 5.
  return rect(x, y, w, h, h / 2, token, opacity);
}

// A teal disc with a white check sized to its radius.
QString check(double x, double y, double r) {
  // All offsets are fractions of r, so the check keeps its shape at any size. With r 10 it starts
  // 4.5 left of the centre, goes 3.2 right and down, then 6 right and 6.4 up, with a stroke 3
  // wide.
  return circle(x, y, r, "teal") +
         stroke(QStringLiteral("M%1 %2l%3 %3l%4 %5").arg(n(x - 0.45 * r), n(y), n(0.32 * r), n(0.6 * r), n(-0.64 * r)),
                "white", 0.3 * r);
}

// A 36-high paper label with a shadow, an icon disc and two bars.
QString chip(double x, double y, double w, const char* iconToken, const QString& icon) {
  // The icon is not moved by this function: the caller must draw it in picture coordinates around
  // (x + 18, y + 18), the centre of the disc. The width has to exceed 48, or the bars get no
  // length; a width of 98 gives bars of 50 and 30.
  return sheet(x, y, w, 36, 12) + circle(x + 18, y + 18, 11, iconToken) + icon + bar(x + 36, y + 11, w - 48, 5, "ink", 0.7) +
         bar(x + 36, y + 21, (w - 48) * 0.6);
}

// An ink frame with a paper screen inset by 5, a notch and a shadow.
QString phone(double x, double y, double w, double h) {
  // Content is placed by the caller in picture coordinates. For a phone at (176, 46) and 96 wide,
  // the screen starts at (181, 51) and the notch covers x 210 to 238 and y 55 to 60, so content
  // has to begin below that.
  return QStringLiteral(R"svg(<rect x="%1" y="%2" width="%3" height="%4" rx="22" fill="{{shade}}" fill-opacity="{{shadeOp}}"/>)svg")
             .arg(n(x + 4), n(y + 8), n(w), n(h)) +
         rect(x, y, w, h, 22, "ink") + rect(x + 5, y + 5, w - 10, h - 10, 17, "paper") +
         rect(x + w / 2 - 14, y + 9, 28, 5, 2.5, "ink");
}

QString eyesAndSmile(double x, double eyeY, double smileY) {
  // Eyes and mouth are laid out evenly around x: the eyes 3.4 to either side, the smile from 2.8
  // left to 2.8 right.
  return circle(x - 3.4, eyeY, 1.2, "ink") + circle(x + 3.4, eyeY, 1.2, "ink") +
         stroke(QStringLiteral("M%1 %2q2.8 2.2 5.6 0").arg(n(x - 2.8), n(smileY)), "ink", 1.2);
}

// A circular portrait of radius r with head and shoulders.
QString avatar(double cx, double cy, double r, const char* body, bool hijab) {
  QString s = circle(cx, cy, r, "paperShade");
  // The figure is measured for a radius of 16 and scaled from there. With r 14 the factor is
  // 0.875, which makes half the shoulder width 10.5 instead of 12.
  const double k = r / 16.0;
  s += QStringLiteral(R"svg(<path d="M%1 %2a%3 %4 0 0 1 %5 0z" fill="%6"/>)svg")
           .arg(n(cx - 12 * k), n(cy + 15 * k), n(12 * k), n(10 * k), n(24 * k), tok(body));
  if (hijab) {
    // The cloth is appended before the face, so the oval on top leaves it visible as a frame. The
    // repeated markers %8 and %9 give the left and right halves the same curve.
    s += QStringLiteral(R"svg(<path d="M%1 %2a%3 %3 0 0 1 %4 0v%5c0 %6-%7 %8-%9 %8s-%9 0-%9-%8z" fill="{{primaryMid}}"/>)svg")
             .arg(n(cx - 9 * k), n(cy - 2 * k), n(9 * k), n(18 * k), n(6 * k), n(3 * k), n(4 * k), n(6 * k), n(9 * k));
    s += QStringLiteral(R"svg(<ellipse cx="%1" cy="%2" rx="%3" ry="%4" fill="{{skin}}"/>)svg")
             .arg(n(cx), n(cy - 2 * k), n(5.6 * k), n(6.4 * k));
  } else {
    // Head first, then the hair over its upper part.
    s += circle(cx, cy - 3 * k, 7 * k, "skin");
    s += QStringLiteral(R"svg(<path d="M%1 %2a%3 %3 0 0 1 %4 0c-2-3-5-4-%5-4s-6 1-%6 4z" fill="{{ink}}"/>)svg")
             .arg(n(cx - 7 * k), n(cy - 4 * k), n(7 * k), n(14 * k), n(7 * k), n(7 * k));
  }
  return s;
}

enum class Pose { stand, point, tablet };

// A standing teacher in its own frame (head at the top, feet on y 120).
QString teacher(Pose pose, double x, double y, bool hijab, bool mirrored, const char* body = "primary") {
  // The figure is drawn in a frame 66 wide around the axis x = 33 and moved into place at the very
  // end. Shoes come first, then clothes, arms and head, each overlapping what was drawn before.
  QString s;
  s += rect(20, 112, 12, 8, 4, "ink") + rect(34, 112, 12, 8, 4, "ink");
  if (hijab) {
    // One long dress replaces trousers and top. It runs down to y 114 and so hides the upper edge
    // of the shoes, which begin at 112.
    s += fill("M16 44c0-9 7-15 17-15s17 6 17 15l5 70H11z", body);
  } else {
    // The trousers reach up to y 76 and the top down to 78, so no gap opens between them; the
    // small paper triangle is the collar.
    s += rect(22, 76, 8, 40, 4, "ink") + rect(36, 76, 8, 40, 4, "ink");
    s += fill("M16 44c0-9 7-15 17-15s17 6 17 15v34H16z", body);
    s += fill("M27 29.5h12l-6 8z", "paper");
  }
  // The near arm hangs; the far one does what the pose says.
  s += stroke(QStringLiteral("M19 38c-5 11-8 23-9 36"), body, 9);
  s += circle(10, 76, 5, "skin");
  switch (pose) {
    case Pose::stand:
      // The mirror image of the near arm about x = 33: the shoulder at 19 becomes 47 and the hand
      // at 10 becomes 56.
      s += stroke(QStringLiteral("M47 38c5 11 8 23 9 36"), body, 9) + circle(56, 76, 5, "skin");
      break;
    case Pose::point:
      s += stroke(QStringLiteral("M47 38c11-1 23-6 33-13"), body, 9) + circle(81, 24, 5, "skin");
      break;
    case Pose::tablet:
      s += stroke(QStringLiteral("M47 38c6 8 8 16 6 24"), body, 9);
      // The tablet goes over the arm and the hand over the tablet, so that the fingers appear to
      // hold it from the front.
      s += rotated(-12, 58, 58, rect(46, 44, 24, 32, 4, "ink") + rect(49, 47, 18, 26, 2, "primarySoft"));
      s += circle(53, 64, 5, "skin");
      break;
  }
  // The head comes after the arms, so that the cloth or the neck lies over the shoulders.
  if (hijab) {
    s += fill("M18 18a15 15 0 0 1 30 0v11c0 5-6 9-15 11-9-2-15-6-15-11z", "accent");
    s += QStringLiteral(R"svg(<ellipse cx="33" cy="17" rx="9" ry="10" fill="{{skin}}"/>)svg");
    s += eyesAndSmile(33, 16.5, 20.5);
  } else {
    s += rect(29, 21, 8, 11, 3, "skinShade");
    s += circle(33, 14, 11.5, "skin");
    s += fill("M21.5 13a11.5 11.5 0 0 1 23 0c-3-4.5-7.5-6.5-12-6-4.5.5-8 2.5-11 6z", "ink");
    s += eyesAndSmile(33, 15, 19);
  }
  // Maps each x to 66 - x, so the figure stays inside the same frame: 10 becomes 56 and the axis
  // at 33 stays put. Moving it to (x, y) comes afterwards and is not mirrored.
  if (mirrored) s = group(QStringLiteral("translate(66 0) scale(-1 1)"), s);
  return at(x, y, s);
}

// A four-pointed spark.
QString spark(const char* token, double x, double y, double scale) {
  // The shape is drawn around the origin with points 8 away. The scale acts before the
  // translation, so it changes the size and not the position: 0.9 gives points at 7.2.
  return QStringLiteral(
             R"svg(<path d="M0-8C1.3-1.3 1.3-1.3 8 0 1.3 1.3 1.3 1.3 0 8-1.3 1.3-1.3 1.3-8 0-1.3-1.3-1.3-1.3 0-8z" transform="translate(%1 %2) scale(%3)" fill="%4"/>)svg")
      .arg(n(x), n(y), n(scale), tok(token));
}

QString plant(double x, double y) {
  // The origin is the middle of the pot's rim. The pot goes 20 down from there, so a plant placed
  // at y 204 stands on the floor line at 224. The pot covers the lower ends of the leaves.
  return at(x, y, fill("M0 0c-3-15-14-22-21-23 2 12 9 20 21 23z", "teal") +
                      fill("M0 0c2-18 12-26 19-28-1 14-7 23-19 28z", "tealSoft") +
                      fill("M0 0c-1-14 0-23 3-31 4 12 2 22-3 31z", "teal") + fill("M-13 0h26l-3 20h-20z", "accent") +
                      rect(-14, -2, 28, 5, 2.5, "accentSoft"));
}

QString dots(std::initializer_list<std::tuple<const char*, double, double, double>> list) {
  QString s;
  // Each entry is read as colour name, x, y and radius.
  for (const auto& [token, x, y, r] : list) s += circle(x, y, r, token);
  return s;
}

QString svgDocument(const QString& body) {
  return QStringLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 320 240" width="320" height="240">%1</svg>)svg")
      .arg(body);
}

// ---- The four pictures ---------------------------------------------------------

QString scheduleArt() {
  // The calendar's header is a rounded bar with a square strip laid over its lower half, so that
  // only the upper corners look round.
  QString s = backdrop("blob", "blob2", "gSchedule");
  s += floorShadow(160, 110);
  // A tilted wall calendar: blue header, a grid of day cells, three highlighted.
  QString cal = sheet(40, 58, 132, 120) + rect(40, 58, 132, 30, 14, "primary") + rect(40, 74, 132, 14, 0, "primary") +
                circle(70, 58, 4, "ink") + circle(142, 58, 4, "ink") + bar(56, 69, 48, 6, "white", 0.9);
  // Cells are 22 apart across and 19 apart down. The last one, row 3 and column 4, starts at (140,
  // 155) and ends at (156, 168), inside the sheet that ends at (172, 178). Of the three lit cells,
  // the one in row 2 is accented.
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      const bool lit = (row == 1 && col == 1) || (row == 2 && col == 3) || (row == 3 && col == 0);
      const bool accent = row == 2 && col == 3;
      cal += rect(52 + col * 22, 98 + row * 19, 16, 13, 4, lit ? (accent ? "accent" : "teal") : "paperShade");
    }
  }
  // The calendar is collected in its own string so that one rotation tilts all its parts together.
  // The pivot is the middle of the sheet: 40 + 66 = 106 and 58 + 60 = 118.
  s += rotated(-6, 106, 118, cal);
  // A phone with a week strip (the middle day highlighted) and three lesson cards.
  s += phone(176, 46, 96, 172);
  // A step of 15.5 puts the fifth day at x 248 to 260, still on the screen, which ends at 267.
  for (int d = 0; d < 5; ++d) {
    s += rect(186 + d * 15.5, 66, 12, 18, 4, d == 2 ? "primary" : "paperShade");
  }
  const char* cards[3] = {"primary", "teal", "accent"};
  // The cards start at y 94, 130 and 166; the last ends at 194, above the screen's lower edge at
  // 213. The narrow coloured strip is laid over the card's left side.
  for (int i = 0; i < 3; ++i) {
    const double y = 94 + i * 36;
    s += rect(186, y, 76, 28, 8, "paperShade") + rect(186, y, 6, 28, 3, cards[i]) + bar(198, y + 8, 44, 5, "ink", 0.7) +
         bar(198, y + 17, 30);
  }
  // A bell label for the reminders.
  const QString bell = fill(QStringLiteral("M%1 %2a6 6 0 0 1 12 0v5l2 3h-16l2-3z").arg(n(58), n(30)), "white") +
                       circle(64, 41.5, 2, "white");
  // The bell was drawn around (64, 38), which is this label's disc centre: 46 + 18 and 20 + 18.
  // Moving the label means moving the bell as well.
  s += chip(46, 20, 98, "accent", bell);
  // A clock.
  s += circle(284, 42, 17, "paper") + circle(284, 42, 14, "primarySoft") + stroke(QStringLiteral("M284 34v8l6 4"), "ink", 2.2);
  s += plant(36, 204);
  s += spark("accent", 26, 112, 0.9) + spark("primaryMid", 292, 196, 0.7) + spark("teal", 168, 22, 0.6);
  s += dots({{"primarySoft", 18, 150, 3}, {"accentSoft", 300, 100, 3.5}, {"tealSoft", 150, 226, 2.5}});
  return svgDocument(s);
}

QString studentsArt() {
  QString s = backdrop("blob", "tealSoft", "gStudents");
  s += floorShadow(160, 112);
  // The student list: three rows marked present, absent, present.
  s += sheet(96, 36, 142, 150);
  s += bar(112, 50, 60, 6, "ink", 0.75);
  const bool hijab[3] = {false, true, false};
  const char* bodies[3] = {"primary", "accent", "teal"};
  // Row centres are at y 80, 116 and 152. The portrait, the bars and the mark all hang on that one
  // value, so a row moves as a whole.
  for (int i = 0; i < 3; ++i) {
    const double y = 80 + i * 36;
    s += avatar(124, y, 14, bodies[i], hijab[i]) + bar(146, y - 7, 50, 5, "ink", 0.65) + bar(146, y + 3, 34);
    if (i == 1) {
      // Two strokes cross in the middle of the disc: at y 116 they run between 112 and 120.
      s += circle(218, y, 9, "red") + stroke(QStringLiteral("M214 %1l8 8M222 %1l-8 8").arg(n(y - 4)), "white", 2.2);
    } else {
      s += check(218, y, 9);
    }
  }
  // A tilted student ID card with photo and code.
  QString card = sheet(214, 120, 84, 56, 10) + rect(214, 120, 84, 14, 7, "primary") + rect(214, 128, 84, 6, 0, "primary") +
                 avatar(234, 156, 11, "teal", false) + bar(252, 146, 36, 4, "ink", 0.6) + bar(252, 154, 26, 4);
  // Strips 3 and 2 wide alternate at steps of 4.5 to suggest a printed code; the last ends at x
  // 282, inside the card's edge at 298.
  for (int i = 0; i < 7; ++i) card += rect(252 + i * 4.5, 161, i % 2 ? 2 : 3, 9, 0.5, "ink");
  // (256, 148) is the middle of the card, so the tilt does not shift it.
  s += rotated(8, 256, 148, card);
  // A mirrored teacher pointing at the list.
  s += teacher(Pose::point, 6, 96, false, true, "primaryMid");
  // A star badge.
  s += circle(248, 34, 16, "accent") +
       fill("M248 24l3 6.4 7 .8-5.2 4.8 1.4 7-6.2-3.5-6.2 3.5 1.4-7-5.2-4.8 7-.8z", "white");
  s += spark("accent", 84, 30, 0.8) + spark("teal", 300, 96, 0.7) + spark("primaryMid", 60, 200, 0.6);
  s += dots({{"primarySoft", 280, 206, 3}, {"accentSoft", 26, 70, 3}, {"tealSoft", 180, 20, 2.5}});
  return svgDocument(s);
}

QString financeArt() {
  QString s = backdrop("blob2", "blob", "gFinance");
  s += floorShadow(170, 110);
  // A tilted receipt with a zig-zag lower edge and a check.
  QString zig = QStringLiteral("M40 50h96v112");
  // Each round moves 12 to the left and returns to the same height. Eight rounds cover the 96 of
  // the upper edge, so the line arrives at x 40, straight below its start, and the closing stroke
  // is vertical. Another width needs another number of rounds.
  for (int i = 0; i < 8; ++i) zig += QStringLiteral("l-6 6l-6 -6");
  zig += QStringLiteral("z");
  // The shadow reuses the zig-zag path, shifted by (3, 7), because sheet() can only draw
  // rectangles.
  QString receipt = QStringLiteral(R"svg(<path d="%1" fill="{{shade}}" fill-opacity="{{shadeOp}}" transform="translate(3 7)"/>)svg").arg(zig) +
                    fill(zig, "paper") + bar(54, 66, 50, 6, "ink", 0.7) + bar(54, 82, 68) + bar(54, 94, 56) +
                    bar(54, 106, 62) + rect(54, 124, 68, 1.5, 0.75, "line") + bar(54, 134, 30, 6, "primary") + check(112, 138, 10);
  s += rotated(-8, 88, 106, receipt);
  // A phone with a balance card, a progress bar, two paid rows, one late row and a button.
  s += phone(150, 34, 104, 184);
  s += rect(160, 54, 84, 44, 10, "primary") + bar(168, 64, 36, 5, "white", 0.8) + bar(168, 76, 54, 8, "white") +
       bar(168, 88, 40, 4, "white", 0.6);
  // The filled part lies over the full track: 58 of 84 is about 69 percent.
  s += bar(160, 106, 84, 6, "paperShade") + bar(160, 106, 58, 6, "teal");
  // Rows start at y 120, 142 and 164; the last ends at 182, which leaves 6 free above the button
  // at 188.
  for (int i = 0; i < 3; ++i) {
    const double y = 120 + i * 22;
    s += rect(160, y, 84, 18, 6, "paperShade") + bar(168, y + 6.5, 36, 5, "ink", 0.6);
    if (i < 2) {
      s += check(234, y + 9, 6);
    } else {
      s += circle(234, y + 9, 6, "red") + stroke(QStringLiteral("M234 %1v3.5l2.5 1.5").arg(n(y + 6)), "white", 1.4);
    }
  }
  s += rect(170, 188, 64, 18, 9, "accent") + bar(186, 194.5, 32, 5, "white");
  // An alert label with a red exclamation mark.
  const QString mark = stroke(QStringLiteral("M%1 %2v7").arg(n(274), n(74)), "white", 2.6) + circle(274, 86, 1.6, "white");
  // The mark is already centred on x 274, which is 256 + 18. At a width of 58 the bars shrink to
  // 10 and 6, and the label ends at 314, just inside the canvas.
  s += chip(256, 62, 58, "red", mark);
  // A stack of coins.
  for (int i = 0; i < 4; ++i) {
    const double y = 206 - i * 8;
    s += QStringLiteral(R"svg(<ellipse cx="286" cy="%1" rx="18" ry="6" fill="{{accent}}"/>)svg").arg(n(y + 3)) +
         QStringLiteral(R"svg(<ellipse cx="286" cy="%1" rx="18" ry="6" fill="{{accentSoft}}"/>)svg").arg(n(y));
  }
  s += spark("accent", 30, 40, 0.8) + spark("teal", 136, 22, 0.6) + spark("primaryMid", 28, 196, 0.7);
  s += dots({{"primarySoft", 300, 40, 3}, {"tealSoft", 130, 214, 3}, {"accentSoft", 12, 120, 2.5}});
  return svgDocument(s);
}

QString reportsArt() {
  QString s = backdrop("blob", "accentSoft", "gReports");
  s += floorShadow(160, 114);
  // A report sheet with five bars, a trend line and a ring chart.
  s += sheet(30, 40, 124, 140);
  s += bar(44, 54, 56, 6, "ink", 0.7);
  const double heights[5] = {26, 40, 32, 52, 62};
  // Bars grow from a common base at y 134, so the top is 134 minus the height: the tallest, 62,
  // starts at 72.
  for (int i = 0; i < 5; ++i) {
    s += rect(46 + i * 14, 134 - heights[i], 9, heights[i], 3, i == 4 ? "primary" : "primarySoft");
  }
  s += stroke(QStringLiteral("M48 112l14-12 14 6 14-18 16-12"), "accent", 2.4);
  // A full pale ring lies below a teal arc. The arc starts at the top and runs clockwise through
  // about 252 degrees, so it shows roughly 70 percent.
  s += QStringLiteral(R"svg(<circle cx="128" cy="158" r="12" fill="none" stroke="{{paperShade}}" stroke-width="6"/>)svg") +
       QStringLiteral(R"svg(<path d="M128 146a12 12 0 1 1-11.4 15.7" fill="none" stroke="{{teal}}" stroke-width="6"/>)svg");
  s += bar(44, 150, 50, 5) + bar(44, 162, 36, 5);
  // A phone with a chat that holds a chart and read ticks.
  s += phone(176, 40, 92, 170);
  s += rect(186, 64, 60, 16, 8, "paperShade") + bar(193, 69.5, 40, 5, "ink", 0.5);
  s += rect(196, 88, 62, 60, 10, "tealSoft");
  // Heights of 10, 18, 26 and 34 rise from the base at y 136, inside the bubble that ends at 148.
  for (int i = 0; i < 4; ++i) {
    const double h = 10 + i * 8;
    s += rect(204 + i * 12, 136 - h, 8, h, 2, "teal");
  }
  s += stroke(QStringLiteral("M236 142l3 3 5-6M241 142l3 3 5-6"), "primary", 1.6);
  s += rect(186, 156, 52, 16, 8, "paperShade") + bar(193, 161.5, 32, 5, "ink", 0.5);
  // A paper plane on a dashed path.
  s += stroke(QStringLiteral("M150 30c20-14 40-16 60-8"), "primaryMid", 1.8, QStringLiteral(R"( stroke-dasharray="4 5")"));
  s += fill(QStringLiteral("M214 10l24 10-24 10 5-10z"), "primary") + fill(QStringLiteral("M219 20l19 0-15 6z"), "primaryMid");
  // A teacher with a hijab holding a tablet.
  s += teacher(Pose::tablet, 244, 100, true, false, "teal");
  // A cloud with an upload arrow.
  s += fill(QStringLiteral("M270 62a12 12 0 0 1 2-24 16 16 0 0 1 30 4 10 10 0 0 1-2 20z"), "paper") +
       stroke(QStringLiteral("M286 56v-12M281 49l5-5 5 5"), "primary", 2.2);
  s += spark("accent", 20, 30, 0.8) + spark("teal", 164, 206, 0.6) + spark("primaryMid", 306, 90, 0.6);
  s += dots({{"primarySoft", 16, 150, 3}, {"tealSoft", 160, 112, 2.5}, {"accentSoft", 300, 20, 3}});
  return svgDocument(s);
}

// Fixed slots, so a reference handed out stays valid.
struct ArtCache {
  // Guards the documents, both while a slot is filled and while the filled ones are counted.
  QMutex mutex;
  std::array<std::optional<QString>, kOnboardingArtCount * 2> documents;
};

ArtCache& artCache() {
  // A local static is created on first use, and the language makes that safe when several threads
  // arrive at once.
  static ArtCache cache;
  return cache;
}

}  // namespace onboarding_art_kit
}  // namespace

QString onboardingArtSvg(OnboardingArt art) {
  using namespace onboarding_art_kit;
  switch (art) {
    case OnboardingArt::schedule: return scheduleArt();
    case OnboardingArt::students: return studentsArt();
    case OnboardingArt::finance: return financeArt();
    case OnboardingArt::reports: return reportsArt();
  }
  // Reached only by a value outside the named ones; it yields a picture instead of empty text.
  return scheduleArt();
}

const QString& resolvedOnboardingArt(OnboardingArt art, bool dark) {
  using namespace onboarding_art_kit;
  ArtCache& cache = artCache();
  // Held while the picture is built, so two threads asking for the same one do not both build it.
  // The returned reference outlives the lock, which works because a filled slot is not written
  // again.
  const QMutexLocker lock(&cache.mutex);
  // Light and dark sit side by side: a value of 2 uses slot 4 for light and 5 for dark. The index
  // is not checked, so the enumerators must run from 0 to below kOnboardingArtCount.
  const int key = static_cast<int>(art) * 2 + (dark ? 1 : 0);
  auto& slot = cache.documents[std::size_t(key)];
  if (!slot) {
    const auto& palette = dark ? QuorviIllustrationPalette::dark() : QuorviIllustrationPalette::light();
    slot = palette.resolve(onboardingArtSvg(art));
  }
  return *slot;
}

int resolvedOnboardingArtCount() {
  using namespace onboarding_art_kit;
  ArtCache& cache = artCache();
  const QMutexLocker lock(&cache.mutex);
  // Counts picture and theme pairs, so one picture resolved in both themes adds two.
  return int(std::count_if(cache.documents.begin(), cache.documents.end(), [](const auto& d) { return d.has_value(); }));
}

}  // namespace quorvi
