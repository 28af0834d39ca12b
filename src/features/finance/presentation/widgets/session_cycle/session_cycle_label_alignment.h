#pragma once

// Offered for reuse by other features.

#include "core/utils/text_side.h"

#include <QLabel>

namespace quorvi {

/// Puts a label's text at the reading start of its widget's direction. A
/// plain label otherwise aligns by its own text, so a Latin name or a bare
/// "3 / 4" would sit on the left of an Arabic view.
inline void alignSessionCycleLabelToStart(QLabel* label) {
  label->setAlignment(startSide(label->layoutDirection()) | Qt::AlignVCenter);
}

}  // namespace quorvi
