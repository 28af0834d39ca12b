#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>

namespace quorvi {

/// A colour a painter was given (an accent), with the scheme it was taken
/// in: read later, it is the same role's colour in the scheme current then,
/// so a widget built before a light or dark switch paints as one built
/// after it. A colour of no role reads as it was given.
class ThemedColor final {
public:
  ThemedColor() = default;
  /// Taken in the current theme's scheme.
  ThemedColor(const QColor& color);  // NOLINT(google-explicit-constructor): stands in for a QColor

  /// The colour in the current theme's scheme.
  [[nodiscard]] QColor now() const;

private:
  QColor color_;
  AppBrightness takenIn_ = AppBrightness::light;
};

}  // namespace quorvi
