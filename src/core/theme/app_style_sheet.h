#pragma once

#include <QColor>
#include <QString>

namespace quorvi {

class AppTheme;
struct AppTextStyle;

/// The application style sheet of a theme: shapes, borders, paddings and the
/// type of standard widgets, plus the variants picked by the properties of
/// theme_properties.h. Colours come from the theme only.
class AppStyleSheet final {
public:
  /// `logicalDpi` turns fractional pixel sizes into point sizes (style
  /// sheets take whole pixels only).
  [[nodiscard]] static QString build(const AppTheme& theme, double logicalDpi = 96.0);

  /// A colour as a style-sheet literal (#RRGGBB or #AARRGGBB).
  [[nodiscard]] static QString css(const QColor& color);
  /// `overlay` at `opacity` over `base`: the state layers of hover and press.
  [[nodiscard]] static QColor blend(const QColor& base, const QColor& overlay, double opacity);
  /// Top and bottom padding of a box around one line of text.
  struct VerticalPadding {
    int top = 0;
    int bottom = 0;
    /// "padding-top: ..; padding-bottom: ..;"
    [[nodiscard]] QString css() const;
    bool operator==(const VerticalPadding&) const = default;
  };
  /// The padding that makes a box `total` pixels high (its borders of
  /// `border` included) around one line of `style`. Qt sizes a line from the
  /// font's own line spacing, which differs widely between families (Noto
  /// Sans Arabic's is over twice its size, Inter's 1.2 times), while the
  /// design gives each role a fixed line height; this keeps controls at the
  /// design's height in both languages. `innerExtra` is what the widget adds
  /// to the font's height itself. At least 2 px each, so no script clips.
  [[nodiscard]] static VerticalPadding paddingFor(const AppTextStyle& style, int total, int border,
                                                  int innerExtra = 0);
  /// "font-size: ..; font-weight: .." for a text role.
  [[nodiscard]] static QString fontDecl(const AppTextStyle& style, double logicalDpi);
};

}  // namespace quorvi
