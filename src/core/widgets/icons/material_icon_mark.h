#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QWidget>

namespace quorvi {

/// A fixed-size Material icon that takes no input, optionally on a filled
/// circle (then the icon takes three fifths of the size).
class MaterialIconMark final : public QWidget {
public:
  MaterialIconMark(MaterialIcon icon, int size, QColor color, QColor background = {}, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  QColor color_;
  QColor background_;
};

}  // namespace quorvi
