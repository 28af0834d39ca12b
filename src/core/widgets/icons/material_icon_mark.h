#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace quorvi {

class AppTheme;

/// A fixed-size Material icon that takes no input, optionally on a filled
/// circle (then the icon takes three fifths of the size).
class MaterialIconMark final : public QWidget {
public:
  using ColorOf = std::function<QColor(const AppTheme&)>;

  /// Fixed colours, for a mark whose colours are not the theme's.
  MaterialIconMark(MaterialIcon icon, int size, QColor color, QColor background = {}, QWidget* parent = nullptr);
  /// Colours picked from the current theme each time the mark paints, so a
  /// theme switch recolours it; an empty `background` draws no circle.
  MaterialIconMark(MaterialIcon icon, int size, ColorOf color, ColorOf background = {}, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  ColorOf color_;
  ColorOf background_;
};

}  // namespace quorvi
