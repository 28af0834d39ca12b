#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace quorvi {

struct HugeIcon;

/// Shows an icon of the general icon set as its brand glyph when one stands
/// for it (at 1.15 times the size, in the glyph's default tone), else the
/// icon itself in `color` at `size`.
class AutoQuorviIcon final : public QWidget {
  Q_OBJECT

public:
  AutoQuorviIcon(const HugeIcon& icon, std::optional<QColor> color, qreal size,
                 QWidget* parent = nullptr);

  /// The brand glyph drawn, or none when the icon is drawn itself.
  [[nodiscard]] std::optional<QuorviGlyph> drawnGlyph() const { return glyph_; }
  /// The edge of the picture drawn.
  [[nodiscard]] qreal drawnSize() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  const HugeIcon& icon_;
  std::optional<QColor> color_;
  qreal size_;
  std::optional<QuorviGlyph> glyph_;
};

}  // namespace quorvi
