#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QString>

namespace quorvi::glyphs {

/// The glyph's SVG fragment on the 48 x 48 grid, with its colours still
/// written as tokens ("{{main}}", "{{soft}}", "{{accent}}", "{{paper}}",
/// "{{ink}}"). The table is built on first use.
[[nodiscard]] const QString& fragment(QuorviGlyph glyph);

/// The person figure shared by several glyphs: rounded shoulders in the
/// `body` token and a round head in the `head` token, of head radius `r`
/// centred at (cx, cy).
[[nodiscard]] QString person(const QString& head, const QString& body, double cx, double cy,
                             double r);

/// The calendar base: soft page, main header band and two ink rings.
[[nodiscard]] QString calendar();

}  // namespace quorvi::glyphs
