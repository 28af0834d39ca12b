/*
 * Builds the SVG markup of each brand glyph on a 48 by 48 grid, without the outer svg element and
 * with colours left as tokens in double braces, to be filled in per tone and brightness later.
 * Small helpers produce the recurring parts (strokes, badges, people, calendars), and one large
 * switch joins them with literal shapes. The first call of fragment runs that switch for all
 * glyphs and keeps the results in a table; later calls just index it. Within a fragment, text
 * order is paint order: whatever comes later covers what came before.
 */
#include "core/widgets/illustrations/quorvi_icon_glyphs.h"

#include "core/widgets/illustrations/svg_number.h"

#include <array>

namespace quorvi::glyphs {

namespace {

// Short name for the formatter that all fractional coordinates computed here pass through on their
// way into markup.
QString n(double v) { return svgNumber(v); }

// Round caps and joins on every stroke.
const QLatin1String kRound(R"svg( stroke-linecap="round" stroke-linejoin="round")svg");

QString stroke(const char* d, const char* token, double width) {
  // Without fill="none" SVG would fill the path in black. The fourth argument follows a closing
  // quote directly, so kRound has to keep its leading space. All four arguments go in at one pass;
  // the braces around %2 stay and turn a name such as "main" into a token.
  return QStringLiteral(R"svg(<path d="%1" fill="none" stroke="{{%2}}" stroke-width="%3"%4/>)svg")
      .arg(QLatin1String(d), QLatin1String(token), n(width), kRound);
}

// The round badge that several glyphs carry at their lower right.
QString badge(double cx, double cy, double r) {
  // Draws just the disc. The caller adds the mark afterwards, in absolute grid coordinates, so
  // moving a badge means moving its mark too. Coins places its badge at the upper right instead.
  return QStringLiteral(R"svg(<circle cx="%1" cy="%2" r="%3" fill="{{accent}}"/>)svg")
      .arg(n(cx), n(cy), n(r));
}

QString checklistRow(double y) {
  // Recognises the unticked row by its position: it gets a paper box and a fainter bar. The
  // comparison is exact because checklistGlyph passes the literal 34; moving that row means
  // changing this number as well.
  const bool last = y == 34;
  // Box and bar are both centred on y by subtracting half their heights, 3.5 and 1.5. For y = 14
  // the box runs from 10.5 to 17.5 and the bar from 12.5 to 15.5.
  return QStringLiteral(R"svg(<rect x="12" y="%1" width="7" height="7" rx="2" fill="{{%2}}"/>)svg"
                        R"svg(<rect x="23" y="%3" width="13" height="3" rx="1.5" fill="{{main}}" fill-opacity="%4"/>)svg")
      .arg(n(y - 3.5), last ? QStringLiteral("paper") : QStringLiteral("main"), n(y - 1.5),
           last ? QStringLiteral("0.4") : QStringLiteral("0.8"));
}

QString settingsGlyph() {
  // The group stays open across the loop so that the teeth, which name no fill themselves, inherit
  // the main colour. It is closed after the body circle below.
  QString s = QStringLiteral(R"svg(<g fill="{{main}}">)svg");
  // Eight teeth, from 0 to 315 degrees, are one upright bar turned about the centre. The bar spans
  // y 3.5 to 13.5 and the body of radius 14 starts at y 10, so each tooth stands out 6.5 units and
  // is rooted 3.5 units deep.
  for (int a = 0; a < 360; a += 45) {
    s += QStringLiteral(R"svg(<rect x="21" y="3.5" width="6" height="10" rx="2" transform="rotate(%1 24 24)"/>)svg")
             .arg(a);
  }
  // The body comes after the teeth and shares their fill, which hides the joints. The soft ring
  // and the accent hub follow outside the group, each with its own fill.
  s += QStringLiteral(R"svg(<circle cx="24" cy="24" r="14"/></g>)svg"
                      R"svg(<circle cx="24" cy="24" r="7.5" fill="{{soft}}"/>)svg"
                      R"svg(<circle cx="24" cy="24" r="3" fill="{{accent}}"/>)svg");
  return s;
}

QString calculatorGlyph() {
  QString s = QStringLiteral(R"svg(<rect x="9" y="4" width="30" height="40" rx="7" fill="{{main}}"/>)svg"
                             R"svg(<rect x="13.5" y="9" width="21" height="9" rx="2.5" fill="{{soft}}"/>)svg");
  // Nine keys, 7 units apart across and 6.5 down. The columns 17, 24 and 31 are centred on 24, as
  // is the case, which spans x 9 to 39.
  for (const double y : {25.0, 31.5, 38.0}) {
    for (const double x : {17.0, 24.0, 31.0}) {
      // Picks the bottom right key. Comparing doubles for equality works here because both loops
      // run over these very literals, with no arithmetic in between.
      const bool accent = x == 31 && y == 38;
      s += QStringLiteral(R"svg(<circle cx="%1" cy="%2" r="2.4" fill="{{%3}}"/>)svg")
               .arg(n(x), n(y), accent ? QStringLiteral("accent") : QStringLiteral("paper"));
    }
  }
  return s;
}

QString checklistGlyph() {
  // The ticks follow the rows because they are drawn in paper on the main-coloured boxes. There
  // are two of them, for the rows at 14 and 24; the first runs from (13.5, 14) over (15.1, 15.6)
  // to (17.9, 12.6), inside a box that spans x 12 to 19.
  return QStringLiteral(R"svg(<rect x="6" y="5" width="36" height="38" rx="8" fill="{{soft}}"/>)svg") +
         checklistRow(14) + checklistRow(24) + checklistRow(34) +
         stroke("M13.5 14l1.6 1.6 2.8-3M13.5 24l1.6 1.6 2.8-3", "paper", 1.8) +
         QStringLiteral(R"svg(<circle cx="38" cy="38" r="6" fill="{{accent}}"/>)svg");
}

// A person with a badge at (36, 34): plus, check mark or cross.
QString personWithBadge(const char* mark) {
  // The mark must be centred on (36, 34) by its own coordinates, as nothing here shifts it. The
  // plus of addStudent, for instance, runs from 31.5 to 40.5 across and from 29.5 to 38.5 down,
  // which leaves an even margin in the disc of radius 9.
  return person(QStringLiteral("main"), QStringLiteral("soft"), 20, 13, 7.5) + badge(36, 34, 9) +
         stroke(mark, "paper", 2.6);
}

// Returns the markup of one glyph, tokens unresolved. Helpers cover the shared shapes; the rest is
// literal markup whose element order decides what lies on top.
QString build(QuorviGlyph glyph) {
  using G = QuorviGlyph;
  // With no default label, a compiler that checks enum switches can point out a glyph that has no
  // case. The order of the cases has no effect on the table, which is filled by enum value.
  switch (glyph) {
    case G::phone:
      // The two signal arcs are quarter circles around the same point, (33.5, 17.5), with radii
      // 5.5 and 12. Changing one end point without its radius would break that.
      return QStringLiteral(
                 R"svg(<rect x="9" y="5" width="21" height="38" rx="5.5" fill="{{main}}"/>)svg"
                 R"svg(<rect x="12.5" y="10" width="14" height="23" rx="2.5" fill="{{soft}}"/>)svg"
                 R"svg(<rect x="16" y="36.5" width="7" height="2.6" rx="1.3" fill="{{paper}}"/>)svg") +
             stroke("M33.5 12a5.5 5.5 0 0 1 5.5 5.5", "accent", 2.8) +
             stroke("M33.5 5.5a12 12 0 0 1 12 12", "accent", 2.8);
    case G::link:
      // The chain is laid out flat and then turned 45 degrees anticlockwise about the centre. The
      // links span x 8.5 to 26.5 and 21.5 to 39.5, so they overlap by 5 units and stay symmetric
      // about 24. Both are outlines without a fill, which lets the overlap show.
      return QStringLiteral(R"svg(<circle cx="24" cy="24" r="20" fill="{{soft}}"/>)svg"
                            R"svg(<g transform="rotate(-45 24 24)">)svg"
                            R"svg(<rect x="8.5" y="18.5" width="18" height="11" rx="5.5" fill="none" stroke="{{main}}" stroke-width="3.4"/>)svg"
                            R"svg(<rect x="21.5" y="18.5" width="18" height="11" rx="5.5" fill="none" stroke="{{accent}}" stroke-width="3.4"/>)svg"
                            R"svg(</g>)svg");
    case G::cancelled:
      // The badge sits at y 35 here, one unit lower than in personWithBadge, so the cross is
      // centred on (36, 35) and cannot be swapped with the one used by absent.
      return calendar() +
             QStringLiteral(R"svg(<rect x="12" y="25" width="16" height="3.4" rx="1.7" fill="{{main}}" fill-opacity="0.55"/>)svg"
                            R"svg(<rect x="12" y="31.5" width="10" height="3.4" rx="1.7" fill="{{main}}" fill-opacity="0.55"/>)svg") +
             badge(36, 35, 9) + stroke("M32.8 31.8l6.4 6.4M39.2 31.8l-6.4 6.4", "paper", 2.6);
    case G::attendance:
      return QStringLiteral(R"svg(<rect x="9" y="7" width="30" height="36" rx="6" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="13" y="12" width="22" height="27" rx="3.5" fill="{{paper}}"/>)svg"
                            R"svg(<rect x="17" y="4" width="14" height="7" rx="3" fill="{{main}}"/>)svg") +
             stroke("M18 26.5l4 4 8.5-9", "main", 3.4);
    case G::qr:
      // Three corners hold large squares 11 units wide; the fourth holds a block of four small
      // ones that fills the same space: 4.5 + 2 + 4.5 = 11, from 27 to 38.
      return QStringLiteral(
          R"svg(<rect x="5" y="5" width="38" height="38" rx="8" fill="{{soft}}"/>)svg"
          R"svg(<rect x="10" y="10" width="11" height="11" rx="3" fill="{{main}}"/>)svg"
          R"svg(<rect x="13" y="13" width="5" height="5" rx="1.5" fill="{{paper}}"/>)svg"
          R"svg(<rect x="27" y="10" width="11" height="11" rx="3" fill="{{main}}"/>)svg"
          R"svg(<rect x="30" y="13" width="5" height="5" rx="1.5" fill="{{paper}}"/>)svg"
          R"svg(<rect x="10" y="27" width="11" height="11" rx="3" fill="{{main}}"/>)svg"
          R"svg(<rect x="13" y="30" width="5" height="5" rx="1.5" fill="{{paper}}"/>)svg"
          R"svg(<rect x="27" y="27" width="4.5" height="4.5" rx="1.2" fill="{{accent}}"/>)svg"
          R"svg(<rect x="33.5" y="27" width="4.5" height="4.5" rx="1.2" fill="{{main}}"/>)svg"
          R"svg(<rect x="27" y="33.5" width="4.5" height="4.5" rx="1.2" fill="{{main}}"/>)svg"
          R"svg(<rect x="33.5" y="33.5" width="4.5" height="4.5" rx="1.2" fill="{{accent}}"/>)svg");
    case G::scanner:
      // The two literals join without a space into "h-4M16 42", which is valid because a command
      // letter ends the number before it. Together they form one path of four separate corner
      // brackets.
      return stroke("M6 16v-4a6 6 0 0 1 6-6h4M32 6h4a6 6 0 0 1 6 6v4M42 32v4a6 6 0 0 1-6 6h-4"
                    "M16 42h-4a6 6 0 0 1-6-6v-4",
                    "main", 3.4) +
             QStringLiteral(R"svg(<rect x="13" y="13" width="22" height="22" rx="5" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="8" y="22.5" width="32" height="3" rx="1.5" fill="{{accent}}"/>)svg");
    case G::addStudent:
      return personWithBadge("M36 29.5v9M31.5 34h9");
    case G::student:
      return person(QStringLiteral("main"), QStringLiteral("soft"), 24, 12, 8.5);
    case G::students:
      // The paler person comes first so that the front one covers it. The bodies overlap: with
      // half widths of 1.75 times the radius they span x 21.5 to 42.5 and about 5.9 to 32.1.
      return person(QStringLiteral("soft"), QStringLiteral("soft"), 32, 12, 6) +
             person(QStringLiteral("main"), QStringLiteral("main"), 19, 15, 7.5) +
             QStringLiteral(R"svg(<circle cx="19" cy="36" r="2.2" fill="{{accent}}"/>)svg");
    case G::groups:
      // The outer two stand 12.5 units to either side of the centre line at 24 and are drawn
      // first, so the larger middle person covers their inner shoulders.
      return person(QStringLiteral("soft"), QStringLiteral("soft"), 11.5, 16, 5.5) +
             person(QStringLiteral("soft"), QStringLiteral("soft"), 36.5, 16, 5.5) +
             person(QStringLiteral("main"), QStringLiteral("main"), 24, 13, 7) +
             QStringLiteral(R"svg(<circle cx="24" cy="34.5" r="2.2" fill="{{accent}}"/>)svg");
    case G::parents:
      return QStringLiteral(R"svg(<rect x="28" y="4" width="16" height="11" rx="5.5" fill="{{soft}}"/>)svg"
                            R"svg(<path d="M31.5 13.5l-1.5 5.5 6-4.5z" fill="{{soft}}"/>)svg") +
             person(QStringLiteral("main"), QStringLiteral("main"), 17, 12, 7) +
             person(QStringLiteral("accent"), QStringLiteral("accent"), 34, 25, 4.5);
    case G::newSession:
      // Five day cells, not six: the place at the lower right lies under the badge, which covers x
      // 27 to 45 and y 26 to 44. The cells take their fill from the group around them.
      return calendar() +
             QStringLiteral(R"svg(<g fill="{{paper}}">)svg"
                            R"svg(<rect x="11.5" y="24.5" width="6" height="5" rx="1.6"/>)svg"
                            R"svg(<rect x="21" y="24.5" width="6" height="5" rx="1.6"/>)svg"
                            R"svg(<rect x="30.5" y="24.5" width="6" height="5" rx="1.6"/>)svg"
                            R"svg(<rect x="11.5" y="32.5" width="6" height="5" rx="1.6"/>)svg"
                            R"svg(<rect x="21" y="32.5" width="6" height="5" rx="1.6"/></g>)svg") +
             badge(36, 35, 9) + stroke("M36 30.5v9M31.5 35h9", "paper", 2.6);
    case G::schedule:
      return calendar() +
             QStringLiteral(R"svg(<rect x="12" y="25" width="7" height="6" rx="2" fill="{{paper}}"/>)svg"
                            R"svg(<rect x="20.5" y="25" width="7" height="6" rx="2" fill="{{paper}}"/>)svg"
                            R"svg(<rect x="29" y="25" width="7" height="6" rx="2" fill="{{paper}}"/>)svg"
                            R"svg(<rect x="12" y="33" width="7" height="6" rx="2" fill="{{paper}}"/>)svg"
                            R"svg(<rect x="20.5" y="33" width="7" height="6" rx="2" fill="{{accent}}"/>)svg");
    case G::todaySessions:
      // Uses the same calendar, bars and badge position as cancelled; two clock hands from (36,
      // 30.5) to (36, 35.5) and on to (39.2, 37.5) tell them apart.
      return calendar() +
             QStringLiteral(R"svg(<rect x="12" y="25" width="16" height="3.4" rx="1.7" fill="{{main}}" fill-opacity="0.55"/>)svg"
                            R"svg(<rect x="12" y="31.5" width="10" height="3.4" rx="1.7" fill="{{main}}" fill-opacity="0.55"/>)svg") +
             badge(36, 35, 9) + stroke("M36 30.5v5l3.2 2", "paper", 2.4);
    case G::timeLog:
      return QStringLiteral(R"svg(<circle cx="24" cy="24" r="20" fill="{{soft}}"/>)svg"
                            R"svg(<circle cx="24" cy="24" r="14.5" fill="{{main}}"/>)svg") +
             stroke("M24 15.5v8.5l6 3.5", "paper", 3) +
             QStringLiteral(R"svg(<circle cx="24" cy="24" r="2.3" fill="{{accent}}"/>)svg");
    case G::reports:
      // The three bars differ in height but end on one base line: 27 + 10, 21 + 16 and 16 + 21 all
      // give 37. The trend line's relative steps lead to (36, 10), where the dot is placed, so
      // editing a step means moving the dot.
      return QStringLiteral(R"svg(<rect x="5" y="5" width="38" height="38" rx="9" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="12" y="27" width="6" height="10" rx="2" fill="{{main}}"/>)svg"
                            R"svg(<rect x="21" y="21" width="6" height="16" rx="2" fill="{{main}}"/>)svg"
                            R"svg(<rect x="30" y="16" width="6" height="21" rx="2" fill="{{main}}"/>)svg") +
             stroke("M11 20l8-6 7 3 10-7", "accent", 3) +
             QStringLiteral(R"svg(<circle cx="36" cy="10" r="2.6" fill="{{accent}}"/>)svg");
    case G::wallet:
      return QStringLiteral(R"svg(<rect x="9" y="6" width="25" height="12" rx="3" fill="{{soft}}" transform="rotate(-10 21 12)"/>)svg"
                            R"svg(<rect x="5" y="12" width="38" height="29" rx="7" fill="{{main}}"/>)svg"
                            R"svg(<rect x="29" y="21" width="14" height="11" rx="5.5" fill="{{accent}}"/>)svg"
                            R"svg(<circle cx="34.5" cy="26.5" r="2.2" fill="{{paper}}"/>)svg");
    case G::notes:
      // The accent tip repeats three corners of the pencil, (26, 31), (29.5, 34.5) and (24.7,
      // 35.8), so that it covers the point exactly.
      return QStringLiteral(R"svg(<rect x="7" y="5" width="28" height="38" rx="6" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="12" y="12" width="17" height="3" rx="1.5" fill="{{main}}"/>)svg"
                            R"svg(<rect x="12" y="19" width="18" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.7"/>)svg"
                            R"svg(<rect x="12" y="26" width="11" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.7"/>)svg"
                            R"svg(<path d="M39.5 17.5l3.5 3.5-13.5 13.5-4.8 1.3 1.3-4.8z" fill="{{main}}"/>)svg"
                            R"svg(<path d="M26 31l3.5 3.5-4.8 1.3z" fill="{{accent}}"/>)svg");
    case G::certificate:
      // The two ribbon tails mirror each other about x = 35.5, the centre of the seal. They are
      // drawn before it so that the seal hides their upper ends.
      return QStringLiteral(R"svg(<rect x="6" y="4" width="30" height="38" rx="6" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="11" y="11" width="20" height="3.4" rx="1.7" fill="{{main}}"/>)svg"
                            R"svg(<rect x="11" y="18" width="15" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.6"/>)svg"
                            R"svg(<rect x="11" y="24" width="10" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.6"/>)svg"
                            R"svg(<path d="M30.5 35l-2.5 9 4.3-1.8 2.7 3.3 1.5-9z" fill="{{main}}"/>)svg"
                            R"svg(<path d="M40.5 35l2.5 9-4.3-1.8-2.7 3.3-1.5-9z" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="35.5" cy="31.5" r="7.5" fill="{{accent}}"/>)svg"
                            R"svg(<circle cx="35.5" cy="31.5" r="3.4" fill="{{paper}}"/>)svg");
    case G::exams:
      // The letter in the badge is made of strokes, not of a text element, so the picture does not
      // depend on an installed font.
      return QStringLiteral(R"svg(<rect x="6" y="5" width="30" height="38" rx="6" fill="{{soft}}"/>)svg") +
             stroke("M11 14.5l2.3 2.3 4.2-4.6M11 24.5l2.3 2.3 4.2-4.6", "main", 2.6) +
             QStringLiteral(R"svg(<rect x="21" y="13.5" width="10" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.6"/>)svg"
                            R"svg(<rect x="21" y="23.5" width="8" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.6"/>)svg"
                            R"svg(<rect x="11" y="33.5" width="12" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.6"/>)svg") +
             badge(36, 35, 9) + stroke("M32.6 39.2l3.4-8.4 3.4 8.4M33.9 36.2h4.2", "paper", 2.2);
    case G::idCard:
      // The shoulders are a half circle of radius 4.5 standing on y 32.5, the lower edge of the
      // photo panel (15.5 + 17), so head and panel should be moved together.
      return QStringLiteral(R"svg(<rect x="4" y="10" width="40" height="28" rx="6" fill="{{main}}"/>)svg"
                            R"svg(<rect x="9" y="15.5" width="12" height="17" rx="3" fill="{{soft}}"/>)svg"
                            R"svg(<circle cx="15" cy="21.5" r="3.2" fill="{{main}}"/>)svg"
                            R"svg(<path d="M10.5 32.5a4.5 4.5 0 0 1 9 0z" fill="{{main}}"/>)svg"
                            R"svg(<rect x="25" y="17" width="14" height="3" rx="1.5" fill="{{paper}}"/>)svg"
                            R"svg(<rect x="25" y="23" width="10" height="3" rx="1.5" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="25" y="29" width="12" height="3" rx="1.5" fill="{{soft}}"/>)svg");
    case G::settings:
      return settingsGlyph();
    case G::help:
      // Path numbers are packed tightly: in "-1.3.6" the second point starts a new number, giving
      // -1.3 and 0.6. The stem of the question mark ends at (24, 24), and its dot is a separate
      // circle below.
      return QStringLiteral(R"svg(<rect x="5" y="6" width="38" height="30" rx="10" fill="{{main}}"/>)svg"
                            R"svg(<path d="M13 33v10l10-8z" fill="{{main}}"/>)svg") +
             stroke("M19.5 16.5a4.5 4.5 0 1 1 6.4 4.1c-1.3.6-1.9 1.5-1.9 2.9v.5", "paper", 3.2) +
             QStringLiteral(R"svg(<circle cx="24" cy="29.6" r="1.9" fill="{{paper}}"/>)svg");
    case G::shield:
      // The second path traces the right half of the same outline and closes straight along x =
      // 24. Drawn at low opacity, it shades one half; a change to the outline has to be made in
      // both paths.
      return QStringLiteral(R"svg(<path d="M24 4l16 6v12c0 10-7 18-16 22-9-4-16-12-16-22V10z" fill="{{main}}"/>)svg"
                            R"svg(<path d="M24 4l16 6v12c0 10-7 18-16 22z" fill="{{soft}}" fill-opacity="0.35"/>)svg") +
             stroke("M16.5 24l5 5 10-10.5", "paper", 3.4);
    case G::ai:
      return QStringLiteral(
          R"svg(<rect x="5" y="7" width="38" height="28" rx="9" fill="{{main}}"/>)svg"
          R"svg(<path d="M12.5 33l-1 9.5 9.5-7.5z" fill="{{main}}"/>)svg"
          R"svg(<path d="M22 12.5c.8 5.3 2.7 7.2 8 8-5.3.8-7.2 2.7-8 8-.8-5.3-2.7-7.2-8-8 5.3-.8 7.2-2.7 8-8z" fill="{{paper}}"/>)svg"
          R"svg(<path d="M34 10.5c.4 2.4 1.2 3.2 3.6 3.6-2.4.4-3.2 1.2-3.6 3.6-.4-2.4-1.2-3.2-3.6-3.6 2.4-.4 3.2-1.2 3.6-3.6z" fill="{{accent}}"/>)svg");
    case G::calculator:
      return calculatorGlyph();
    case G::bell:
      // The clapper and the top knob come first, so the bell body covers where they join: the
      // clapper starts at y 33.7 and the body ends at 34.5.
      return QStringLiteral(R"svg(<circle cx="24" cy="38.5" r="4.8" fill="{{accent}}"/>)svg"
                            R"svg(<circle cx="24" cy="6.5" r="2.6" fill="{{main}}"/>)svg"
                            R"svg(<path d="M24 7.5c-6.6 0-12 5.4-12 12v7.5l-3.6 5A1.5 1.5 0 0 0 9.6 34.5h28.8a1.5 1.5 0 0 0 1.2-2.5L36 27v-7.5c0-6.6-5.4-12-12-12z" fill="{{main}}"/>)svg") +
             stroke("M17.5 20a6.5 6.5 0 0 1 5-6.3", "soft", 2.6);
    case G::cloud:
      // Three circles and a rounded bar merge into one cloud because they share a fill. The bar
      // reaches down to y 33.5, lower than any of the circles, and so gives the cloud its flat
      // base.
      return QStringLiteral(R"svg(<rect x="10" y="38" width="28" height="5" rx="2.5" fill="{{soft}}"/>)svg"
                            R"svg(<g fill="{{main}}"><circle cx="16" cy="24.5" r="8"/><circle cx="26.5" cy="19" r="11"/>)svg"
                            R"svg(<circle cx="35" cy="25" r="8"/><rect x="8" y="24" width="35" height="9.5" rx="4.75"/></g>)svg") +
             stroke("M24.5 30v-10M20 24l4.5-4.5 4.5 4.5", "paper", 3);
    case G::crown:
      // The crown's tips lie at (7, 16), (24, 12) and (41, 16); the three accent dots sit 2 to 2.5
      // units above them and have to follow if a tip moves.
      return QStringLiteral(R"svg(<path d="M7 16l9 8 8-12 8 12 9-8-3.5 20h-27z" fill="{{main}}"/>)svg"
                            R"svg(<rect x="11" y="37.5" width="26" height="4.5" rx="2.25" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="24" cy="29" r="2.6" fill="{{soft}}"/>)svg"
                            R"svg(<circle cx="7" cy="14" r="3" fill="{{accent}}"/>)svg"
                            R"svg(<circle cx="24" cy="9.5" r="3" fill="{{accent}}"/>)svg"
                            R"svg(<circle cx="41" cy="14" r="3" fill="{{accent}}"/>)svg");
    case G::logout:
      return QStringLiteral(R"svg(<rect x="6" y="5" width="25" height="38" rx="6" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="6" y="5" width="17" height="38" rx="6" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="18.5" cy="24" r="1.9" fill="{{paper}}"/>)svg") +
             stroke("M27 24h15M36.5 18l6 6-6 6", "main", 3.4);
    case G::printer:
      return QStringLiteral(R"svg(<rect x="13.5" y="4" width="21" height="14" rx="3" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="5" y="14" width="38" height="21" rx="6" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="36.5" cy="20.5" r="2" fill="{{accent}}"/>)svg"
                            R"svg(<rect x="13" y="27" width="22" height="17" rx="3" fill="{{paper}}"/>)svg"
                            R"svg(<rect x="17" y="32" width="14" height="2.6" rx="1.3" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="17" y="37" width="9" height="2.6" rx="1.3" fill="{{soft}}"/>)svg");
    case G::lock:
      // The shackle's legs end at y 21, below the body's upper edge at 20, and are drawn first, so
      // the body hides their round ends.
      return stroke("M15.5 21v-5a8.5 8.5 0 0 1 17 0v5", "main", 4) +
             QStringLiteral(R"svg(<rect x="9" y="20" width="30" height="23" rx="7" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="24" cy="29.5" r="3.3" fill="{{accent}}"/>)svg"
                            R"svg(<rect x="22.6" y="30.5" width="2.8" height="6.5" rx="1.4" fill="{{accent}}"/>)svg");
    case G::moon:
      // The crescent is an outer arc of radius 16 and an inner one of radius 13 between the same
      // two points. These lie about 25.3 units apart, just under the inner diameter of 26; were
      // they further apart than that, SVG would enlarge the radius and change the shape.
      return QStringLiteral(
          R"svg(<path d="M19.96 10.13A16 16 0 1 0 37.87 28.04A13 13 0 0 1 19.96 10.13z" fill="{{main}}"/>)svg"
          R"svg(<path d="M39 5.5l1.12 2.96 3.16.15-2.47 1.98.84 3.05L39 11.9l-2.65 1.74.84-3.05-2.47-1.98 3.16-.15z" fill="{{accent}}"/>)svg");
    case G::globe:
      // The parallels lie 9 units above and below the centre at y 25. There the circle of radius
      // 18 is about 15.6 units wide to each side, which is why these lines are shorter, 15 to each
      // side, than the equator.
      return QStringLiteral(R"svg(<circle cx="23" cy="25" r="18" fill="{{main}}"/>)svg"
                            R"svg(<ellipse cx="23" cy="25" rx="7.5" ry="18" fill="none" stroke="{{soft}}" stroke-width="2.2"/>)svg") +
             stroke("M5 25h36M8 16h30M8 34h30", "soft", 2.2) +
             QStringLiteral(R"svg(<circle cx="39" cy="9" r="4" fill="{{accent}}"/>)svg");
    case G::info:
      return QStringLiteral(R"svg(<circle cx="24" cy="24" r="20" fill="{{soft}}"/>)svg"
                            R"svg(<circle cx="24" cy="14.5" r="2.9" fill="{{main}}"/>)svg"
                            R"svg(<rect x="21.5" y="20.5" width="5" height="15" rx="2.5" fill="{{main}}"/>)svg");
    case G::filter:
      return QStringLiteral(R"svg(<path d="M7.5 6h29a2.5 2.5 0 0 1 1.9 4.1L28 22.5v13l-8 5v-18L5.6 10.1A2.5 2.5 0 0 1 7.5 6z" fill="{{main}}"/>)svg") +
             badge(36.5, 35.5, 8) + stroke("M32.8 35.6l2.6 2.6 4.6-5", "paper", 2.4);
    case G::sort:
      return QStringLiteral(R"svg(<rect x="6" y="10" width="22" height="4.5" rx="2.25" fill="{{main}}"/>)svg"
                            R"svg(<rect x="6" y="21.75" width="16" height="4.5" rx="2.25" fill="{{main}}"/>)svg"
                            R"svg(<rect x="6" y="33.5" width="10" height="4.5" rx="2.25" fill="{{main}}"/>)svg") +
             stroke("M37 9v28M31 31l6 6 6-6", "accent", 3.4);
    case G::grade:
      return QStringLiteral(R"svg(<path d="M12 21.5v8.5c0 3.6 5.4 6.5 12 6.5s12-2.9 12-6.5v-8.5l-12 5.5z" fill="{{soft}}"/>)svg"
                            R"svg(<path d="M22.3 8.8a4 4 0 0 1 3.4 0l17 7.9a1.5 1.5 0 0 1 0 2.7l-17 7.9a4 4 0 0 1-3.4 0l-17-7.9a1.5 1.5 0 0 1 0-2.7z" fill="{{main}}"/>)svg") +
             stroke("M38.5 19v11", "accent", 2.4) +
             QStringLiteral(R"svg(<circle cx="38.5" cy="32.5" r="3" fill="{{accent}}"/>)svg");
    case G::receipt:
      return QStringLiteral(R"svg(<path d="M10 4h22a3 3 0 0 1 3 3v36l-3.8-2.4-3.7 2.4-3.8-2.4-3.7 2.4-3.8-2.4-3.7 2.4L7 40.6V7a3 3 0 0 1 3-3z" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="12" y="11" width="17" height="3" rx="1.5" fill="{{main}}"/>)svg"
                            R"svg(<rect x="12" y="18" width="12" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.6"/>)svg"
                            R"svg(<circle cx="34" cy="32" r="10" fill="{{main}}"/>)svg") +
             stroke("M37 28.5h-4.2a2.1 2.1 0 0 0 0 4.2h2.4a2.1 2.1 0 0 1 0 4.2H30.8M34 26.5v2M34 36.9v2",
                    "paper", 2);
    case G::checklist:
      return checklistGlyph();
    case G::coins:
      // The coins are stacked from the bottom up at steps of 7 units while each is 8 high, so they
      // overlap by one unit and no gap shows between them.
      return QStringLiteral(R"svg(<rect x="5" y="34" width="28" height="8" rx="4" fill="{{main}}"/>)svg"
                            R"svg(<rect x="5" y="27" width="28" height="8" rx="4" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="5" y="20" width="28" height="8" rx="4" fill="{{main}}"/>)svg"
                            R"svg(<ellipse cx="19" cy="20.5" rx="14" ry="5" fill="{{main}}"/>)svg"
                            R"svg(<ellipse cx="19" cy="20" rx="8.5" ry="2.6" fill="{{soft}}"/>)svg") +
             badge(36.5, 12, 8) + stroke("M36.5 7.5v8.5M33 12.5l3.5 3.5 3.5-3.5", "paper", 2.4);
    case G::expense:
      // The arrow in the badge points up, from y 40.5 to 31.5, whereas the one in coins points
      // down; this is what sets money out apart from money in.
      return QStringLiteral(R"svg(<rect x="8" y="7" width="22" height="11" rx="3" fill="{{soft}}" transform="rotate(-10 19 12)"/>)svg"
                            R"svg(<rect x="4" y="12" width="34" height="27" rx="7" fill="{{main}}"/>)svg"
                            R"svg(<rect x="25" y="20.5" width="13" height="10" rx="5" fill="{{soft}}"/>)svg"
                            R"svg(<circle cx="30" cy="25.5" r="2" fill="{{main}}"/>)svg") +
             badge(37, 36, 8.5) + stroke("M37 40.5v-9M33.5 35l3.5-3.5 3.5 3.5", "paper", 2.4);
    case G::overdue:
      return QStringLiteral(R"svg(<path d="M13 9h22c0 8-5.5 11.5-8 15 2.5 3.5 8 7 8 15H13c0-8 5.5-11.5 8-15-2.5-3.5-8-7-8-15z" fill="{{soft}}"/>)svg"
                            R"svg(<path d="M17.5 14h13c-1 4-4.5 6-6.5 8-2-2-5.5-4-6.5-8z" fill="{{accent}}"/>)svg"
                            R"svg(<path d="M16.5 38.5c1-4.5 4.8-7.3 7.5-8.5 2.7 1.2 6.5 4 7.5 8.5z" fill="{{accent}}"/>)svg"
                            R"svg(<rect x="10" y="5" width="28" height="5" rx="2.5" fill="{{main}}"/>)svg"
                            R"svg(<rect x="10" y="38" width="28" height="5" rx="2.5" fill="{{main}}"/>)svg");
    case G::paid:
      // The scalloped edge is made of twelve arcs whose end points lie every 30 degrees on a
      // circle of radius 16.5 around (24, 21). The second point, for example, is 24 + 16.5 * sin
      // 30 = 32.25 and 21 - 16.5 * cos 30 = 6.71. The ribbons come first so that the badge covers
      // their tops.
      return QStringLiteral(
                 R"svg(<path d="M15.5 30l-4 14 5.8-2.6 3.9 4.6 3.3-12z" fill="{{accent}}"/>)svg"
                 R"svg(<path d="M32.5 30l4 14-5.8-2.6-3.9 4.6-3.3-12z" fill="{{accent}}"/>)svg"
                 R"svg(<path d="M24 4.5A4.91 4.91 0 0 1 32.25 6.71A4.91 4.91 0 0 1 38.29 12.75A4.91 4.91 0 0 1 40.5 21A4.91 4.91 0 0 1 38.29 29.25A4.91 4.91 0 0 1 32.25 35.29A4.91 4.91 0 0 1 24 37.5A4.91 4.91 0 0 1 15.75 35.29A4.91 4.91 0 0 1 9.71 29.25A4.91 4.91 0 0 1 7.5 21A4.91 4.91 0 0 1 9.71 12.75A4.91 4.91 0 0 1 15.75 6.71A4.91 4.91 0 0 1 24 4.5z" fill="{{main}}"/>)svg"
                 R"svg(<circle cx="24" cy="21" r="11" fill="none" stroke="{{soft}}" stroke-width="1.6" stroke-opacity="0.6"/>)svg") +
             stroke("M18.5 21.5l4 4 7.5-8", "paper", 3.4);
    case G::discount:
      // The percent sign is two dots and a slash. The slash and the line between the dots share
      // the midpoint (25.5, 27), which keeps the sign balanced when it is moved as a whole.
      return QStringLiteral(R"svg(<path d="M6 8.5A2.5 2.5 0 0 1 8.5 6h14.1a4 4 0 0 1 2.8 1.2l15.4 15.4a4 4 0 0 1 0 5.7L27.7 41.4a4 4 0 0 1-5.7 0L7.2 26.6A4 4 0 0 1 6 23.8z" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="13.5" cy="13.5" r="3" fill="{{soft}}"/>)svg"
                            R"svg(<circle cx="21.5" cy="23" r="2.4" fill="{{paper}}"/>)svg"
                            R"svg(<circle cx="29.5" cy="31" r="2.4" fill="{{paper}}"/>)svg") +
             stroke("M20 32.5l11-11", "paper", 2.6);
    case G::pdf:
      return QStringLiteral(R"svg(<path d="M12 4h16l11 11v26a3 3 0 0 1-3 3H12a3 3 0 0 1-3-3V7a3 3 0 0 1 3-3z" fill="{{soft}}"/>)svg"
                            R"svg(<path d="M28 4v8a3 3 0 0 0 3 3h8z" fill="{{main}}" fill-opacity="0.45"/>)svg"
                            R"svg(<rect x="4" y="22" width="32" height="13" rx="3.5" fill="{{main}}"/>)svg") +
             stroke("M10 32v-7h2.6a2 2 0 0 1 0 4H10M17 25v7h1.8a3.5 3.5 0 0 0 0-7zM25 32v-7h4.5M25 28.5h3.5",
                    "paper", 2);
    case G::excel:
      // The grid lines come last and run along the upper and left edges of the accent cell, at y
      // 29 and x 30, so they cover its seams.
      return QStringLiteral(R"svg(<rect x="6" y="6" width="36" height="36" rx="7" fill="{{soft}}"/>)svg"
                            R"svg(<path d="M13 6h22a7 7 0 0 1 7 7v4H6v-4a7 7 0 0 1 7-7z" fill="{{main}}"/>)svg"
                            R"svg(<rect x="30" y="29" width="12" height="13" fill="{{accent}}"/>)svg"
                            R"svg(<rect x="6" y="6" width="36" height="36" rx="7" fill="none" stroke="{{main}}" stroke-width="2"/>)svg") +
             stroke("M6 29h36M18 17v25M30 17v25", "main", 2);
    case G::search:
      // The handle starts about 14.85 units from the lens centre, just outside the lens radius of
      // 14.5. Its round cap, 3 units deep, closes that gap, and the lens drawn afterwards hides
      // the cap's inner part.
      return stroke("M31.5 31.5l9.5 9.5", "main", 6) +
             QStringLiteral(R"svg(<circle cx="21" cy="21" r="14.5" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="21" cy="21" r="9.5" fill="{{soft}}"/>)svg") +
             stroke("M15.5 18.5a6 6 0 0 1 4.5-4.2", "accent", 2.6);
    case G::present:
      return personWithBadge("M31.8 34.2l2.8 2.8 5.2-5.6");
    case G::absent:
      return personWithBadge("M32.8 30.8l6.4 6.4M39.2 30.8l-6.4 6.4");
    case G::late:
      // The left and right bells mirror each other about x = 24. Mirroring an arc also reverses
      // its direction, hence the sweep flag 1 on the left and 0 on the right. Bells and feet are
      // drawn before the clock face.
      return stroke("M6.5 14a6.5 6.5 0 0 1 9-8.5M41.5 14a6.5 6.5 0 0 0-9-8.5", "accent", 4) +
             stroke("M13.5 41.5l3-3.5M34.5 41.5l-3-3.5", "main", 3.4) +
             QStringLiteral(R"svg(<circle cx="24" cy="26" r="16" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="24" cy="26" r="11.5" fill="{{soft}}"/>)svg") +
             stroke("M24 19v7.5l5 3", "main", 3);
    case G::excused:
      return QStringLiteral(R"svg(<rect x="7" y="4" width="28" height="38" rx="6" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="12" y="11" width="17" height="3" rx="1.5" fill="{{main}}"/>)svg"
                            R"svg(<rect x="12" y="18" width="12" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.6"/>)svg"
                            R"svg(<rect x="12" y="25" width="14" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.6"/>)svg") +
             badge(36, 35, 9) +
             QStringLiteral(R"svg(<rect x="34.6" y="29.5" width="2.8" height="7" rx="1.4" fill="{{paper}}"/>)svg"
                            R"svg(<circle cx="36" cy="40" r="1.6" fill="{{paper}}"/>)svg");
    case G::trophy:
      // The handles are stroked first because their ends, such as (15.5, 23), lie inside the cup,
      // which then covers them. The two string pieces join into "1.5c0", where the command letter
      // separates the numbers.
      return stroke("M12.5 11H8.5A1.5 1.5 0 0 0 7 12.5C7 18.5 10.5 22.5 15.5 23M35.5 11h4a1.5 1.5 0 0 1 1.5 1.5"
                    "c0 6-3.5 10-8.5 10.5",
                    "main", 3) +
             QStringLiteral(
                 R"svg(<path d="M12 6h24v10a12 12 0 0 1-24 0z" fill="{{main}}"/>)svg"
                 R"svg(<rect x="21.5" y="27" width="5" height="8" fill="{{main}}"/>)svg"
                 R"svg(<rect x="14" y="35" width="20" height="7" rx="3" fill="{{soft}}"/>)svg"
                 R"svg(<path d="M24 9.5L25.53 13.4L29.71 13.65L26.47 16.3L27.53 20.35L24 18.1L20.47 20.35L21.53 16.3L18.29 13.65L22.47 13.4z" fill="{{accent}}"/>)svg");
    case G::send:
      return QStringLiteral(R"svg(<path d="M42.5 5.5L5.4 20.4c-1.3.5-1.2 2.4.1 2.8l11.8 3.5 3.5 11.8c.4 1.3 2.3 1.4 2.8.1z" fill="{{main}}"/>)svg") +
             stroke("M17.5 26.5L41.5 6.5", "soft", 2.4) +
             QStringLiteral(R"svg(<circle cx="10" cy="38" r="3" fill="{{accent}}"/>)svg");
    case G::chartLine:
      return QStringLiteral(R"svg(<rect x="5" y="5" width="38" height="38" rx="9" fill="{{soft}}"/>)svg") +
             stroke("M11 33l8-9 7 5 10-13", "main", 3.4) +
             QStringLiteral(R"svg(<circle cx="36" cy="16" r="4" fill="{{accent}}"/>)svg");
    case G::chartPie:
      // The large piece is three quarters of a circle around (22, 26). The accent slice has the
      // same radius, 16, but its corner is at (25.5, 22.5), so it looks pulled out by 3.5 units to
      // the right and upwards.
      return QStringLiteral(R"svg(<path d="M22 26V10A16 16 0 1 0 38 26z" fill="{{main}}"/>)svg"
                            R"svg(<path d="M25.5 22.5v-16a16 16 0 0 1 16 16z" fill="{{accent}}"/>)svg"
                            R"svg(<circle cx="22" cy="26" r="6" fill="{{soft}}"/>)svg");
    case G::trendUp:
      return QStringLiteral(R"svg(<rect x="5" y="5" width="38" height="38" rx="9" fill="{{soft}}"/>)svg") +
             stroke("M11 33l9-9 6 6 11-11M29 17h8v8", "main", 3.6);
    case G::trendDown:
      // Mirrors trendUp about y = 24: the start at 33 becomes 15, the arrowhead's corner at 17
      // becomes 31, and the vertical steps change sign. Keep the two in step when either is
      // altered.
      return QStringLiteral(R"svg(<rect x="5" y="5" width="38" height="38" rx="9" fill="{{soft}}"/>)svg") +
             stroke("M11 15l9 9 6-6 11 11M29 31h8v-8", "main", 3.6);
    case G::history:
      // The arc follows a circle of radius 16 around (24, 24) the long way round, clockwise, and
      // stops at (8, 24), short of its start. The gap that remains is where the arrowhead sits.
      return stroke("M9.9 16.5A16 16 0 1 1 8 24M9 9.5v7.5h7.5", "main", 3.4) +
             QStringLiteral(R"svg(<circle cx="24" cy="24" r="10" fill="{{soft}}"/>)svg") +
             stroke("M24 18.5v6l4 2.5", "accent", 2.8);
    case G::image:
      return QStringLiteral(R"svg(<rect x="5" y="8" width="38" height="32" rx="7" fill="{{soft}}"/>)svg"
                            R"svg(<path d="M5 33l11-11.5 8 8 6-6 13 13V33a7 7 0 0 1-7 7H12a7 7 0 0 1-7-7z" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="32" cy="17" r="4.5" fill="{{accent}}"/>)svg");
    case G::warning:
      return QStringLiteral(R"svg(<path d="M20.5 7.5a4 4 0 0 1 7 0l15.6 27.5a4 4 0 0 1-3.5 6H8.4a4 4 0 0 1-3.5-6z" fill="{{main}}"/>)svg"
                            R"svg(<rect x="22" y="16" width="4" height="13" rx="2" fill="{{paper}}"/>)svg"
                            R"svg(<circle cx="24" cy="34.5" r="2.3" fill="{{paper}}"/>)svg");
    case G::eye:
      return QStringLiteral(R"svg(<path d="M3 24c5-9 12-14 21-14s16 5 21 14c-5 9-12 14-21 14S8 33 3 24z" fill="{{soft}}"/>)svg"
                            R"svg(<circle cx="24" cy="24" r="9.5" fill="{{main}}"/>)svg"
                            R"svg(<circle cx="24" cy="24" r="4" fill="{{ink}}"/>)svg"
                            R"svg(<circle cx="27.5" cy="20.5" r="2.4" fill="{{accent}}"/>)svg");
    case G::creditCard:
      // The stripe has square ends, which stay inside the card because it begins at y 15, exactly
      // where the rounded corners (9 + 6) have ended.
      return QStringLiteral(R"svg(<rect x="4" y="9" width="36" height="26" rx="6" fill="{{main}}"/>)svg"
                            R"svg(<rect x="4" y="15" width="36" height="5" fill="{{soft}}"/>)svg"
                            R"svg(<rect x="9" y="25" width="9" height="5" rx="1.5" fill="{{paper}}"/>)svg") +
             badge(37, 35, 8.5) + stroke("M37 30.5v9M32.5 35h9", "paper", 2.6);
    case G::whatsapp:
      return QStringLiteral(
          R"svg(<circle cx="24.5" cy="23" r="18" fill="{{main}}"/>)svg"
          R"svg(<path d="M6.5 43.5l3.3-11 8.3 7.2z" fill="{{main}}"/>)svg"
          R"svg(<path d="M18 15.5c.8-.8 2-.7 2.6.2l2 3c.5.8.3 1.8-.4 2.4l-1.2 1c1 2.2 2.7 4 5 5l1-1.2c.6-.7 1.6-.9 2.4-.4l3 2c.9.6 1 1.8.2 2.6l-1.4 1.4c-1.2 1.2-3 1.6-4.6.9-4.6-1.9-8.3-5.6-10.2-10.2-.7-1.6-.3-3.4.9-4.6z" fill="{{paper}}"/>)svg");
  }
  // Reached by a value outside the enum, which then yields an empty fragment.
  return {};
}

}  // namespace

QString person(const QString& head, const QString& body, double cx, double cy, double r) {
  // Draws the body, then the head. The body starts at its lower left, rises to a half circle of
  // radius 1.75 r, and ends in two corners of 2 units, which is why the base is 3.5 r - 4 wide. It
  // tops out at cy + 1.3 r, leaving 0.3 r below the head, and its base lies at cy + 3.6 r + 2. For
  // cy = 12 and r = 8.5 that means 23.05 and 44.6. The radius must exceed 4 / 3.5, or the base
  // would run backwards.
  return QStringLiteral(R"svg(<path d="M%1 %2v%3a%4 %4 0 0 1 %5 0v%6a2 2 0 0 1-2 2h%7a2 2 0 0 1-2-2z" fill="{{%8}}"/>)svg"
                        R"svg(<circle cx="%9" cy="%10" r="%11" fill="{{%12}}"/>)svg")
      .arg(n(cx - 1.75 * r), n(cy + 3.6 * r), n(-0.55 * r), n(1.75 * r), n(3.5 * r), n(0.55 * r),
           n(-(3.5 * r - 4)), body, n(cx))
      .arg(n(cy), n(r), head);
}

QString calendar() {
  // The header band repeats the sheet's upper corners of radius 7 and ends at y 20, so contents
  // that callers add belong below that. The two rings straddle the upper edge at y 9 and are
  // symmetric about x = 24; they use ink, which stays dark in both themes.
  return QStringLiteral(R"svg(<rect x="6" y="9" width="36" height="33" rx="7" fill="{{soft}}"/>)svg"
                        R"svg(<path d="M13 9h22a7 7 0 0 1 7 7v4H6v-4a7 7 0 0 1 7-7z" fill="{{main}}"/>)svg"
                        R"svg(<rect x="14" y="5" width="4.5" height="9" rx="2.25" fill="{{ink}}"/>)svg"
                        R"svg(<rect x="29.5" y="5" width="4.5" height="9" rx="2.25" fill="{{ink}}"/>)svg");
}

const QString& fragment(QuorviGlyph glyph) {
  // Built by the first call, for all glyphs at once, and unchanged afterwards, so the returned
  // reference keeps pointing at the same text. The count must match the enum: if it were too
  // small, the last glyphs would index past the end.
  static const std::array<QString, kQuorviGlyphCount> table = [] {
    std::array<QString, kQuorviGlyphCount> t;
    for (int i = 0; i < kQuorviGlyphCount; ++i) t[i] = build(static_cast<QuorviGlyph>(i));
    return t;
  }();
  // The index is not checked, so the argument has to be a real enumerator, from 0 to 63.
  return table[static_cast<int>(glyph)];
}

}  // namespace quorvi::glyphs
