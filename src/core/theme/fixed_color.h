#pragma once

// Colours that stay the same in light and dark. A switch carries the colours
// widgets wrote from the old scheme over to the new one by value
// (ThemeColorRemap), so a fixed colour that happens to equal a role of the
// old scheme (the absent red is the light error) would move with it: these
// name such a colour fixed, so the carry-over leaves it alone.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QWidget>

namespace quorvi {

/// What follows a fixed colour in a style sheet: a comment, which the style
/// sheet parser skips.
inline constexpr QLatin1StringView kFixedColorMark{"/*fixed*/"};

/// `color` for a style sheet, marked fixed: `#d33a3a/*fixed*/`.
[[nodiscard]] inline QString fixedColorCss(const QColor& color, QColor::NameFormat format = QColor::HexRgb) {
  return color.name(format) + kFixedColorMark;
}

/// Whether the colour literal of `sheet` that ends at `end` is marked fixed.
[[nodiscard]] inline bool isMarkedFixedColor(QStringView sheet, qsizetype end) {
  while (end < sheet.size() && sheet[end] == u' ') ++end;
  return sheet.mid(end).startsWith(kFixedColorMark);
}

/// The dynamic property that holds the colours a widget keeps fixed.
inline constexpr char kFixedColorsProperty[] = "quorviFixedColors";

/// Names colours `widget` holds in its own palette as fixed: a switch leaves
/// every palette role of the widget in one of them (any alpha) as it is.
inline void keepColorsFixed(QWidget* widget, const QList<QColor>& colors) {
  if (widget == nullptr) return;
  QVariantList list = widget->property(kFixedColorsProperty).toList();
  for (const QColor& c : colors) list << QVariant::fromValue(c);
  widget->setProperty(kFixedColorsProperty, list);
}

/// Whether `widget` keeps `color` (alpha aside) fixed.
[[nodiscard]] inline bool keepsColorFixed(const QWidget& widget, const QColor& color) {
  const QVariant held = widget.property(kFixedColorsProperty);
  if (!held.isValid()) return false;
  for (const QVariant& v : held.toList())
    if ((v.value<QColor>().rgb() & 0xFFFFFFu) == (color.rgb() & 0xFFFFFFu)) return true;
  return false;
}

}  // namespace quorvi
