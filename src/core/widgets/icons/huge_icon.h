#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace quorvi {

/// One stroke icon of the general icon set (24 x 24 grid, stroke width 1.5,
/// round caps and joins). An icon is known by its object, not by its data:
/// use the constants in `HugeIcons`, never copies of them.
struct HugeIcon {
  /// The file name of the icon under the bundled icon folder, without ".svg".
  const char* file;

  explicit constexpr HugeIcon(const char* fileName) : file(fileName) {}
  HugeIcon(const HugeIcon&) = delete;
  HugeIcon& operator=(const HugeIcon&) = delete;
};

namespace HugeIcons {
#define QUORVI_HUGE_ICON(name, file) extern const HugeIcon name;
#include "core/widgets/icons/huge_icons_list.h"
#undef QUORVI_HUGE_ICON
}  // namespace HugeIcons

/// Draws icons of the general icon set from the bundled SVG files.
class HugeIconPainter final {
public:
  /// The icon's SVG document with every stroke and fill in `color`; empty when
  /// the bundled file is missing (logged once per icon).
  [[nodiscard]] static QString svg(const HugeIcon& icon, const QColor& color);

  /// Paints the icon into `rect` in `color`.
  static void paint(QPainter& painter, const QRectF& rect, const HugeIcon& icon,
                    const QColor& color);
};

}  // namespace quorvi
