#pragma once

// Offered for reuse by other features.

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QColor>
#include <QWidget>

namespace quorvi {

/// A rounded square tinted with the glyph's default tone, the glyph centred
/// in it. The tint is stronger in dark mode than in light mode.
class StudentDetailGlyphTile final : public QWidget {
  Q_OBJECT
public:
  StudentDetailGlyphTile(QuorviGlyph glyph, int size, QWidget* parent = nullptr);

  [[nodiscard]] QuorviGlyph glyph() const { return glyph_; }
  [[nodiscard]] int tileSize() const { return size_; }
  /// The tint drawn behind the glyph for a brightness.
  [[nodiscard]] static QColor tintFor(QuorviGlyph glyph, AppBrightness brightness);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QuorviGlyph glyph_;
  int size_;
};

}  // namespace quorvi
