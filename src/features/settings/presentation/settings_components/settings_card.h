#pragma once

#include "core/widgets/cards/app_card.h"

#include <QPainterPath>

#include <vector>

class QVBoxLayout;

namespace quorvi {

/// The card of one settings section: its rows in one column on the standard
/// card (card surface, outline-variant border, radius 16, resting shadow)
/// without padding. Rows clip what they paint to the card's rounded shape
/// (see `clipShapeFor`).
class SettingsCard final : public AppCard {
  Q_OBJECT
public:
  explicit SettingsCard(const std::vector<QWidget*>& children, QWidget* parent = nullptr);

  /// Appends a row.
  void addChild(QWidget* child);
  [[nodiscard]] std::vector<QWidget*> rows() const;

  /// The card's rounded shape in the coordinates of `descendant`, for
  /// clipping; an empty path when `descendant` is not inside a SettingsCard.
  [[nodiscard]] static QPainterPath clipShapeFor(const QWidget* descendant);

private:
  QVBoxLayout* column_;
};

}  // namespace quorvi
