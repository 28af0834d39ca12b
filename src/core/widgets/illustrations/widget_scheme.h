#pragma once

#include "core/theme/app_color_scheme.h"

#include <QPalette>
#include <QWidget>

namespace quorvi {

/// The colour scheme a widget is drawn in: the theme puts its scheme's
/// surface into every widget's palette, so a dark window colour means the
/// dark scheme. Widgets outside a themed window fall back to the light one.
[[nodiscard]] inline const AppColorScheme& widgetColorScheme(const QWidget& widget) {
  return AppColorScheme::of(widget.palette().color(QPalette::Window).lightnessF() < 0.5);
}

}  // namespace quorvi
