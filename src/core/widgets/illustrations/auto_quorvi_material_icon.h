#pragma once

#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace quorvi {

/// Shows a Material icon as its brand glyph when one stands for it (at 1.2
/// times the size, in the glyph's default tone), else the Material icon
/// itself in `color` at `size`.
///
/// Without a size the surrounding icon theme decides: the nearest ancestor
/// widget with the property `kIconSizeProperty` set, else 24.
class AutoQuorviMaterialIcon final : public QWidget {
  Q_OBJECT

public:
  /// The widget property by which a container sets the icon size of the
  /// icons inside it (a number, logical pixels).
  static constexpr const char* kIconSizeProperty = "quorviIconSize";

  AutoQuorviMaterialIcon(MaterialIcon icon, std::optional<qreal> size = std::nullopt,
                         std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

  /// The brand glyph that stands for a Material icon, if any.
  [[nodiscard]] static std::optional<QuorviGlyph> glyphForMaterialIcon(const MaterialIcon& icon);

  [[nodiscard]] std::optional<QuorviGlyph> drawnGlyph() const { return glyph_; }
  /// The edge of the picture drawn, for the current ancestors.
  [[nodiscard]] qreal drawnSize() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

private:
  [[nodiscard]] qreal baseSize() const;
  void updateSize();

  MaterialIcon icon_;
  std::optional<qreal> size_;
  std::optional<QColor> color_;
  std::optional<QuorviGlyph> glyph_;
};

}  // namespace quorvi
