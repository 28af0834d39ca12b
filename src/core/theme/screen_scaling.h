#pragma once

#include <QSizeF>

#include <algorithm>

namespace quorvi {

/// The screen-size scaling of lengths marked (w), (h), (r) and (sp). The root
/// view initialises it with the window's own size as the design size, so on
/// the desktop every factor is 1 and marked lengths keep their design values;
/// the arithmetic is kept so that a fixed design size would still scale.
class ScreenScaling final {
public:
  ScreenScaling() = default;
  ScreenScaling(QSizeF designSize, QSizeF screenSize) { init(designSize, screenSize); }

  /// Sets the design size and the current size; an empty size counts as
  /// equal to the other, so the factors stay 1.
  void init(QSizeF designSize, QSizeF screenSize) {
    if (designSize.isEmpty()) designSize = screenSize;
    if (screenSize.isEmpty()) screenSize = designSize;
    if (designSize.isEmpty()) {
      widthFactor_ = heightFactor_ = 1.0;
      return;
    }
    widthFactor_ = screenSize.width() / designSize.width();
    heightFactor_ = screenSize.height() / designSize.height();
  }

  /// Scaled by width: (w).
  [[nodiscard]] double w(double length) const { return length * widthFactor_; }
  /// Scaled by height: (h).
  [[nodiscard]] double h(double length) const { return length * heightFactor_; }
  /// Scaled as a radius, by the smaller factor: (r).
  [[nodiscard]] double r(double length) const {
    return length * std::min(widthFactor_, heightFactor_);
  }
  /// Scaled as a font size, from the width factor: (sp).
  [[nodiscard]] double sp(double size) const { return size * widthFactor_; }

  [[nodiscard]] double widthFactor() const { return widthFactor_; }
  [[nodiscard]] double heightFactor() const { return heightFactor_; }

  /// The process-wide scaling (one-to-one until the root view sets it).
  [[nodiscard]] static ScreenScaling& instance() {
    static ScreenScaling scaling;
    return scaling;
  }

private:
  double widthFactor_ = 1.0;
  double heightFactor_ = 1.0;
};

}  // namespace quorvi
