#pragma once

#include "core/widgets/icons/huge_icon.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

class QVariantAnimation;

namespace quorvi {

/// One action of a swipe-to-reveal pane: a tinted translucent tile with an
/// icon over a label, 4 px inside its slot. Pressing it calls `onPressed`
/// and closes the pane that holds it. When the pane opens, the tile grows
/// from 80 % to full size over 200 ms (ease-out-back).
class GlassSlidableAction : public QAbstractButton {
  Q_OBJECT
public:
  GlassSlidableAction(const HugeIcon& icon, const QString& label, QColor color, std::function<void()> onPressed,
                      QWidget* parent = nullptr);

  [[nodiscard]] const HugeIcon& hugeIcon() const { return *icon_; }
  [[nodiscard]] QString label() const { return text(); }
  [[nodiscard]] QColor color() const { return color_; }
  [[nodiscard]] const std::function<void()>& onPressed() const { return onPressed_; }

  /// The tile (slot minus 4 px on each side), its fill and its border.
  [[nodiscard]] QRectF tileRect() const;
  [[nodiscard]] QColor tileFill() const;
  [[nodiscard]] QColor tileBorder() const;
  /// The label as drawn (cut with an ellipsis when too long).
  [[nodiscard]] QString shownLabel() const;
  [[nodiscard]] qreal scale() const { return scale_; }

  /// Plays the tile's entrance (reduce-motion shows it at full size).
  void playEntrance();

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kInset = 4;
  static constexpr int kRadius = 16;
  static constexpr int kIconSize = 26;
  static constexpr int kGap = 6;
  static constexpr int kLabelSize = 13;

Q_SIGNALS:
  /// After `onPressed` ran: the pane closes itself on this.
  void activated();

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;

  const HugeIcon* icon_;
  QColor color_;
  std::function<void()> onPressed_;
  qreal scale_ = 1.0;
  QVariantAnimation* grow_;
};

}  // namespace quorvi
