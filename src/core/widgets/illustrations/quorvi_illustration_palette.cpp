/*
 * Supplies the two colour tables that turn a scene's tokens into concrete SVG values. Each table
 * is built on the first call of its accessor and then shared for the rest of the process, and
 * resolve() hands the table to the token replacer.
 */
#include "core/widgets/illustrations/quorvi_illustration_palette.h"

#include "core/widgets/illustrations/svg_token.h"

namespace quorvi {

namespace {

// Tokens and values are read as Latin-1; a token listed twice would keep its later value.
QHash<QString, QString> paletteTable(std::initializer_list<std::pair<const char*, const char*>> entries) {
  QHash<QString, QString> map;
  for (const auto& [token, value] : entries) map.insert(QLatin1String(token), QLatin1String(value));
  return map;
}

}  // namespace

const QuorviIllustrationPalette& QuorviIllustrationPalette::light() {
  static const QuorviIllustrationPalette palette(paletteTable({
      {"blob", "#E3EBFF"}, {"blob2", "#FFEBD8"}, {"paper", "#FFFFFF"},
      {"paperShade", "#EEF2F9"}, {"line", "#D5DCE8"}, {"ink", "#1B2A4A"},
      {"shade", "#1B2A4A"}, {"shadeOp", "0.08"}, {"primary", "#2251C7"},
      {"primaryMid", "#5B83F0"}, {"primarySoft", "#A9C1FF"}, {"accent", "#F59E4C"},
      {"accentSoft", "#FFD3A8"}, {"teal", "#1FAE96"}, {"tealSoft", "#B4EBDF"},
      {"red", "#E5534B"}, {"redSoft", "#FFD5D2"}, {"skin", "#F4C7A1"},
      {"skinShade", "#DFA97F"}, {"white", "#FFFFFF"},
  }));
  return palette;
}

// Carries the same twenty tokens as light(). A token added to one table only would show as the
// #FF00FF fallback in the other theme.
const QuorviIllustrationPalette& QuorviIllustrationPalette::dark() {
  static const QuorviIllustrationPalette palette(paletteTable({
      {"blob", "#17264A"}, {"blob2", "#2A2440"}, {"paper", "#24324F"},
      {"paperShade", "#1B2740"}, {"line", "#3A4867"}, {"ink", "#3E5287"},
      {"shade", "#000000"}, {"shadeOp", "0.35"}, {"primary", "#5B83F0"},
      {"primaryMid", "#7C9DFF"}, {"primarySoft", "#3B5BAE"}, {"accent", "#F5A55C"},
      {"accentSoft", "#7A5130"}, {"teal", "#33C4A9"}, {"tealSoft", "#1D5A51"},
      {"red", "#F06A62"}, {"redSoft", "#6E2A2A"}, {"skin", "#E9B992"},
      {"skinShade", "#C99570"}, {"white", "#F4F7FD"},
  }));
  return palette;
}

QString QuorviIllustrationPalette::resolve(const QString& svg) const {
  return resolveSvgTokens(svg, values_);
}

}  // namespace quorvi
