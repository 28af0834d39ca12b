#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

namespace quorvi {

struct HugeIcon;

/// The stroke icons that the filter, form, help and time-slot components draw
/// and that the bundled general icon set does not carry yet. Same grid and
/// stroke as that set (24 x 24, 1.5 wide, round caps).
enum class KitLine {
  check,         ///< check mark
  cross,         ///< close cross
  circledCross,  ///< cross in a circle (clear a field)
  chevronDown,   ///< downward chevron (dropdowns)
  lightBulb,     ///< idea bulb (page help header)
  sun,           ///< sun with straight rays (morning)
  sunWavy,       ///< sun with curled rays (afternoon)
};

/// An icon as the kit components take it: a stroke icon of the general set,
/// one of the kit's own stroke icons, or a Material icon-font glyph. A
/// default-made icon is "none".
class KitIcon {
public:
  KitIcon() = default;
  KitIcon(const HugeIcon& icon) : huge_(&icon) {}                // NOLINT: implicit on purpose
  KitIcon(KitLine line) : line_(line) {}                         // NOLINT: implicit on purpose
  KitIcon(const MaterialIcon& icon) : material_(icon) {}         // NOLINT: implicit on purpose

  [[nodiscard]] bool isNull() const { return huge_ == nullptr && !line_ && !material_; }
  [[nodiscard]] const HugeIcon* huge() const { return huge_; }
  [[nodiscard]] std::optional<KitLine> line() const { return line_; }
  [[nodiscard]] std::optional<MaterialIcon> material() const { return material_; }

  /// Paints the icon as a `size` square centred in `rect`, in `color`.
  void paint(QPainter& painter, const QRectF& rect, qreal size, const QColor& color,
             Qt::LayoutDirection direction = Qt::LeftToRight) const;

  friend bool operator==(const KitIcon& a, const KitIcon& b) {
    return a.huge_ == b.huge_ && a.line_ == b.line_ && a.material_ == b.material_;
  }

private:
  const HugeIcon* huge_ = nullptr;
  std::optional<KitLine> line_;
  std::optional<MaterialIcon> material_;
};

}  // namespace quorvi
