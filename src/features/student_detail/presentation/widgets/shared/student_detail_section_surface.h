#pragma once

// Offered for reuse by other features.

#include "core/widgets/cards/app_card.h"

#include <QMargins>

namespace quorvi {

/// The full-width card around one section of a detail page: the card
/// surface, a thin outline and the resting shadow.
class StudentDetailSectionSurface final : public AppCard {
  Q_OBJECT
public:
  static constexpr QMargins kDefaultPadding{16, 16, 16, 16};

  explicit StudentDetailSectionSurface(QWidget* child, QMargins padding = kDefaultPadding,
                                       QWidget* parent = nullptr);
};

}  // namespace quorvi
