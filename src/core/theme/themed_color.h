#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>

namespace quorvi {

/// A colour a painter was given (an accent), with the scheme it was taken
/// in: read later, it is the same role's colour in the scheme current then,
/// so a widget built before a light or dark switch paints as one built
/// after it. A colour of no role reads as it was given. Where the giver
/// knows what it means, it says so: fixed() never changes, role() is always
/// the current scheme's colour of that role.
class ThemedColor final {
public:
  ThemedColor() = default;
  /// Taken in the current theme's scheme.
  ThemedColor(const QColor& color);  // NOLINT(google-explicit-constructor): stands in for a QColor

  /// The same in light and dark, also where a role of a scheme has it.
  [[nodiscard]] static ThemedColor fixed(const QColor& color);
  /// The colour `role` has in the current scheme, read each time.
  [[nodiscard]] static ThemedColor role(QColor AppColorScheme::*role);

  /// The colour in the current theme's scheme.
  [[nodiscard]] QColor now() const;

private:
  enum class Kind { taken, fixed, role };

  QColor color_;
  AppBrightness takenIn_ = AppBrightness::light;
  Kind kind_ = Kind::taken;
  QColor AppColorScheme::*role_ = nullptr;
};

}  // namespace quorvi
