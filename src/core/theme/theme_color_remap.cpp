/*
 * Moves colours that match a role of the outgoing scheme to that role's colour in the incoming
 * one, in single colours, style sheet text and palettes. The style sheet and palette passes work
 * out what a colour is used for and, for text, which fill goes with it, then leave the choice to
 * color(). That gathers the roles with the same RGB, narrows them by use when they lead to
 * different colours, and returns nothing if doubt remains, in which case the caller keeps the old
 * colour. Roles are told apart by name strings, so the role table and the helpers' name lists have
 * to agree.
 */
#include "core/theme/theme_color_remap.h"

#include "core/theme/fixed_color.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace quorvi {

namespace {

using namespace Qt::StringLiterals;

// Goes by the "on" prefix alone; "outline" begins with "ou" and so does not count.
bool remapIsTextRole(const char* name) { return name[0] == 'o' && name[1] == 'n'; }

// Whatever is neither text nor one of the listed line and effect roles counts as a fill, accents
// such as primary and inversePrimary included. A new role that is not painted as a surface has to
// be added to the list.
bool remapIsFillRole(const char* name) {
  const QLatin1StringView n(name);
  return !remapIsTextRole(name) && n != "outline"_L1 && n != "outlineVariant"_L1 && n != "shadow"_L1 &&
         n != "scrim"_L1 && n != "surfaceTint"_L1;
}

// Among fills sharing a colour, the one a widget most likely painted: the
// card surface before the bright one, the plain surfaces before the dim.
int remapFillRank(const char* name) {
  static const std::array<QLatin1StringView, 9> order = {
      "surfaceContainerLowest"_L1, "surface"_L1,         "surfaceContainerLow"_L1,
      "surfaceContainer"_L1,       "surfaceContainerHigh"_L1, "surfaceContainerHighest"_L1,
      "surfaceBright"_L1,          "surfaceDim"_L1,      "inverseSurface"_L1};
  const auto it = std::find(order.begin(), order.end(), QLatin1StringView(name));
  // An unlisted fill gets 9, behind all the listed ones (0 to 8).
  return it == order.end() ? int(order.size()) : int(it - order.begin());
}

// The on-colour written over a fill role, for a text whose colour several
// on-roles share.
const char* remapOnRoleOf(const char* fill) {
  static const std::array<std::pair<const char*, const char*>, 8> pairs = {{
      {"primary", "onPrimary"},
      {"secondary", "onSecondary"},
      {"tertiary", "onTertiary"},
      {"error", "onError"},
      {"primaryContainer", "onPrimaryContainer"},
      {"secondaryContainer", "onSecondaryContainer"},
      {"tertiaryContainer", "onTertiaryContainer"},
      {"inverseSurface", "onInverseSurface"},
  }};
  for (const auto& [f, on] : pairs)
    if (qstrcmp(f, fill) == 0) return on;
  // A fill without a pair cannot help to choose among text roles.
  return nullptr;
}

// Drops the alpha, so that a translucent use of a role's colour still matches the role. Both sides
// of a comparison have to go through here.
QRgb remapRgbOf(const QColor& c) { return c.rgb() & 0x00FFFFFFu; }

// The substring test also takes in background-color and selection-background-color. Properties
// such as border-color come out as any, and their colour is then carried over only if all roles
// sharing it lead to the same new colour.
ThemeColorRemap::Use remapUseOfProperty(QStringView property) {
  if (property.contains(u"background"_s, Qt::CaseInsensitive)) return ThemeColorRemap::Use::fill;
  if (property.compare(u"color"_s, Qt::CaseInsensitive) == 0 ||
      property.compare(u"selection-color"_s, Qt::CaseInsensitive) == 0)
    return ThemeColorRemap::Use::text;
  return ThemeColorRemap::Use::any;
}

const QRegularExpression& remapColorLiteral() {
  // Group 1 holds the hex digits, group 2 the function name, groups 3 to 5 the channels and group
  // 6 the optional alpha; the parser and the writer rely on these numbers. The lookahead keeps the
  // first six digits of a longer word from passing as a colour.
  static const QRegularExpression literal(
      u"#([0-9a-fA-F]{8}|[0-9a-fA-F]{6})(?![0-9a-zA-Z_-])"
      u"|(rgba?)\\(\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*(?:,\\s*([0-9.]+%?)\\s*)?\\)"_s);
  return literal;
}

// Eight digits are read as alpha first, the order QRgb uses. The alpha of rgba() is not read here,
// since the writer copies its text. A channel above 255 gives an invalid QColor, which color()
// turns down, so such a literal stays as written.
std::optional<QColor> remapParseLiteral(const QRegularExpressionMatch& m) {
  if (m.capturedLength(1) > 0) {
    const QString hex = m.captured(1);
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    if (hex.size() == 8) return QColor::fromRgba(value);
    return QColor::fromRgb(value);
  }
  return QColor(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
}

// Keeps the notation and the alpha of the old literal and replaces only the RGB: #80ffffff going
// to #101418 becomes #80101418, and rgba(255, 255, 255, 50%) becomes rgba(16, 20, 24, 50%).
QString remapWriteLiteral(const QRegularExpressionMatch& m, const QColor& to) {
  if (m.capturedLength(1) > 0) {
    if (m.capturedLength(1) == 8) {
      QColor c = to;
      c.setAlpha(int(m.captured(1).left(2).toUInt(nullptr, 16)));
      return c.name(QColor::HexArgb);
    }
    return to.name(QColor::HexRgb);
  }
  if (m.capturedLength(6) > 0)
    return u"%1(%2, %3, %4, %5)"_s.arg(m.captured(2)).arg(to.red()).arg(to.green()).arg(to.blue()).arg(m.captured(6));
  return u"%1(%2, %3, %4)"_s.arg(m.captured(2)).arg(to.red()).arg(to.green()).arg(to.blue());
}

}  // namespace

const std::vector<AppColorRole>& appColorRoles() {
// Makes the name and the member pointer from one token, so they cannot drift apart.
#define QUORVI_ROLE(r) AppColorRole{#r, &AppColorScheme::r}
  static const std::vector<AppColorRole> roles = {
      QUORVI_ROLE(primary),
      QUORVI_ROLE(onPrimary),
      QUORVI_ROLE(primaryContainer),
      QUORVI_ROLE(onPrimaryContainer),
      QUORVI_ROLE(secondary),
      QUORVI_ROLE(onSecondary),
      QUORVI_ROLE(secondaryContainer),
      QUORVI_ROLE(onSecondaryContainer),
      QUORVI_ROLE(tertiary),
      QUORVI_ROLE(onTertiary),
      QUORVI_ROLE(tertiaryContainer),
      QUORVI_ROLE(onTertiaryContainer),
      QUORVI_ROLE(error),
      QUORVI_ROLE(onError),
      QUORVI_ROLE(errorContainer),
      QUORVI_ROLE(onErrorContainer),
      QUORVI_ROLE(surface),
      QUORVI_ROLE(onSurface),
      QUORVI_ROLE(surfaceDim),
      QUORVI_ROLE(surfaceBright),
      QUORVI_ROLE(surfaceContainerLowest),
      QUORVI_ROLE(surfaceContainerLow),
      QUORVI_ROLE(surfaceContainer),
      QUORVI_ROLE(surfaceContainerHigh),
      QUORVI_ROLE(surfaceContainerHighest),
      QUORVI_ROLE(onSurfaceVariant),
      QUORVI_ROLE(outline),
      QUORVI_ROLE(outlineVariant),
      QUORVI_ROLE(shadow),
      QUORVI_ROLE(scrim),
      QUORVI_ROLE(inverseSurface),
      QUORVI_ROLE(onInverseSurface),
      QUORVI_ROLE(inversePrimary),
      QUORVI_ROLE(surfaceTint),
  };
#undef QUORVI_ROLE
  return roles;
}

ThemeColorRemap::ThemeColorRemap(const AppColorScheme& from, const AppColorScheme& to) : from_(from), to_(to) {}

// Each candidate pairs an index into appColorRoles() with the RGB that role has in the new scheme.
// The result follows the table's order, which later settles ties between fills of equal rank.
std::vector<ThemeColorRemap::Candidate> ThemeColorRemap::candidatesOf(QRgb rgb) const {
  std::vector<Candidate> out;
  const std::vector<AppColorRole>& roles = appColorRoles();
  for (int i = 0; i < int(roles.size()); ++i) {
    const QColor& c = from_.*roles[i].color;
    // A transparent role (the tint) has no colour to match.
    if (c.alpha() == 0 || remapRgbOf(c) != rgb) continue;
    out.push_back({i, remapRgbOf(to_.*roles[i].color)});
  }
  return out;
}

std::optional<QColor> ThemeColorRemap::color(const QColor& color, Use use,
                                             const std::optional<QColor>& besideFill) const {
  if (!color.isValid() || color.alpha() == 0 || from_ == to_) return std::nullopt;
  std::vector<Candidate> candidates = candidatesOf(remapRgbOf(color));
  if (candidates.empty()) return std::nullopt;
  // True for an empty list as well, as all_of then never calls front(); that is why the final
  // check tests for empty separately.
  auto agreed = [](const std::vector<Candidate>& c) {
    return std::all_of(c.begin(), c.end(), [&](const Candidate& o) { return o.to == c.front().to; });
  };
  const std::vector<AppColorRole>& roles = appColorRoles();
  // The use matters only when the roles disagree. A colour whose roles all lead to the same new
  // colour is carried over even where the use does not fit the role.
  if (!agreed(candidates) && use != Use::any) {
    std::erase_if(candidates, [&](const Candidate& c) {
      return use == Use::fill ? !remapIsFillRole(roles[c.role].name) : !remapIsTextRole(roles[c.role].name);
    });
    if (use == Use::fill && !candidates.empty()) {
      // min_element returns the first of equals, so among unlisted fills the one declared earlier
      // wins.
      candidates = {*std::min_element(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        return remapFillRank(roles[a.role].name) < remapFillRank(roles[b.role].name);
      })};
    } else if (use == Use::text && !agreed(candidates) && besideFill) {
      // The text's fill names its on-colour.
      std::vector<Candidate> fills = candidatesOf(remapRgbOf(*besideFill));
      // For white text on a primary fill, where white is both onPrimary and onSecondary, only
      // onPrimary is left. If the fill matches several roles, the on-colour of each of them is
      // kept.
      std::erase_if(candidates, [&](const Candidate& c) {
        return std::none_of(fills.begin(), fills.end(), [&](const Candidate& f) {
          const char* on = remapOnRoleOf(roles[f.role].name);
          return on != nullptr && qstrcmp(on, roles[c.role].name) == 0;
        });
      });
    }
  }
  if (candidates.empty() || !agreed(candidates)) return std::nullopt;
  QColor out = QColor::fromRgb(candidates.front().to);
  out.setAlpha(color.alpha());
  return out;
}

QString ThemeColorRemap::styleSheet(const QString& sheet) const {
  if (sheet.isEmpty() || from_ == to_) return sheet;
  static const QRegularExpression property(u"^\\s*([A-Za-z-]+)\\s*:"_s);
  // The lazy tail matches nothing, so the match ends right behind the colon and the search for the
  // fill's literal starts there.
  static const QRegularExpression fillDeclaration(u"background(?:-color)?\\s*:[^;}]*?"_s);
  QString out;
  out.reserve(sheet.size());
  // End of the last replaced literal in `sheet`. Skipped literals leave it alone, so their text
  // goes out unchanged with the next copied stretch.
  qsizetype copied = 0;
  QRegularExpressionMatchIterator it = remapColorLiteral().globalMatch(sheet);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const qsizetype at = m.capturedStart();
    // A '#' in a selector names an object: a literal counts only inside a
    // declaration, which ends at ';' or '}' before any '{'.
    const qsizetype next = [&] {
      for (qsizetype i = m.capturedEnd(); i < sheet.size(); ++i)
        if (sheet[i] == u'{' || sheet[i] == u'}' || sheet[i] == u';') return i;
      return sheet.size();
    }();
    // In `#aabbcc { color: #ffffff }` the first match runs into '{' and is skipped, while the
    // second reaches '}' and counts. Reaching the end of the text counts too, as in a sheet of
    // bare declarations.
    if (next < sheet.size() && sheet[next] == u'{') continue;
    if (isMarkedFixedColor(sheet, m.capturedEnd())) continue;
    // Walks back to the start of the declaration to find its property: in `color: #ffffff; border:
    // 1px solid #d33a3a` the second literal belongs to border.
    qsizetype segmentStart = at;
    while (segmentStart > 0 && sheet[segmentStart - 1] != u';' && sheet[segmentStart - 1] != u'{' &&
           sheet[segmentStart - 1] != u'}')
      --segmentStart;
    const QRegularExpressionMatch prop = property.match(QStringView(sheet).mid(segmentStart, at - segmentStart));
    if (!prop.hasMatch()) continue;
    const Use use = remapUseOfProperty(prop.capturedView(1));
    std::optional<QColor> fill;
    if (use == Use::text) {
      // The fill of the same rule, for a text colour several on-roles share.
      qsizetype blockStart = sheet.lastIndexOf(u'{', at);
      const qsizetype blockClose = sheet.lastIndexOf(u'}', at);
      // With no block open at the literal, the search for a fill starts at the beginning of the
      // sheet.
      if (blockStart < 0 || blockClose > blockStart) blockStart = 0;
      qsizetype blockEnd = sheet.indexOf(u'}', at);
      if (blockEnd < 0) blockEnd = sheet.size();
      const QString block = sheet.mid(blockStart, blockEnd - blockStart);
      const QRegularExpressionMatch declared = fillDeclaration.match(block);
      if (declared.hasMatch()) {
        const QRegularExpressionMatch literal = remapColorLiteral().match(block, declared.capturedEnd());
        // A fixed fill names no role, and so no on-colour either.
        if (literal.hasMatch() && !isMarkedFixedColor(block, literal.capturedEnd())) fill = remapParseLiteral(literal);
      }
    }
    const std::optional<QColor> from = remapParseLiteral(m);
    if (!from) continue;
    const std::optional<QColor> to = color(*from, use, fill);
    if (!to) continue;
    out += QStringView(sheet).mid(copied, at - copied);
    out += remapWriteLiteral(m, *to);
    copied = m.capturedEnd();
  }
  // A replaced literal ends past 0, so 0 means nothing changed. The caller compares the result
  // with the old sheet to avoid setting it again.
  if (copied == 0) return sheet;
  out += QStringView(sheet).mid(copied);
  return out;
}

QPalette ThemeColorRemap::palette(const QPalette& palette, const QPalette& appFrom, const QPalette& appTo) const {
  if (from_ == to_) return palette;
  auto useOf = [](QPalette::ColorRole role) {
    switch (role) {
      case QPalette::WindowText:
      case QPalette::Text:
      case QPalette::ButtonText:
      case QPalette::BrightText:
      case QPalette::HighlightedText:
      case QPalette::ToolTipText:
      case QPalette::PlaceholderText:
      case QPalette::Link:
      case QPalette::LinkVisited:
        return Use::text;
      default:
        return Use::fill;
    }
  };
  auto fillOf = [](QPalette::ColorRole role) {
    switch (role) {
      case QPalette::WindowText: return QPalette::Window;
      case QPalette::ButtonText: return QPalette::Button;
      case QPalette::HighlightedText: return QPalette::Highlight;
      case QPalette::ToolTipText: return QPalette::ToolTipBase;
      // Also reached for fill roles, where it has no effect: color() looks at the fill beside only
      // for text.
      default: return QPalette::Base;
    }
  };
  QPalette out = palette;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto role = QPalette::ColorRole(r);
      // NoRole lies among the real roles in the enum, so the loop has to step over it.
      if (role == QPalette::NoRole) continue;
      const QBrush& brush = palette.brush(group, role);
      // Gradients, textures and empty brushes have no single colour to match and stay as they are.
      if (brush.style() != Qt::SolidPattern) continue;
      // An inherited brush takes the application's new one directly, without guessing its role.
      // Roles are written only when they change, because setting one also marks it as set
      // explicitly on the palette.
      if (brush == appFrom.brush(group, role)) {
        if (appTo.brush(group, role) != brush) out.setBrush(group, role, appTo.brush(group, role));
        continue;
      }
      // The fill is read from the old `palette`, not from `out`: color() matches it against the
      // old scheme, and `out` may already hold the new colour.
      const std::optional<QColor> to =
          color(brush.color(), useOf(role), palette.color(group, fillOf(role)));
      if (to && *to != brush.color()) out.setColor(group, role, *to);
    }
  }
  return out;
}

}  // namespace quorvi
