#pragma once

#include <Qt>

namespace quorvi {

// The one place that turns a direction into a horizontal side for text.
//
// A painter on a right-to-left widget (and QStyle, QLabel, QTextOption laid
// out right to left) mirrors a plain AlignLeft or AlignRight. A side already
// chosen from the direction must therefore be absolute, or it is mirrored a
// second time and the text lands on the wrong side. Every side returned here
// carries Qt::AlignAbsolute, so it means the same in any painter.
// TextSideCheck refuses a side picked by hand anywhere else in src/.

/// The visual side where text in `direction` starts: the right in Arabic.
[[nodiscard]] constexpr Qt::Alignment startSide(Qt::LayoutDirection direction) {
  return Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

/// The visual side where text in `direction` ends: the left in Arabic.
[[nodiscard]] constexpr Qt::Alignment endSide(Qt::LayoutDirection direction) {
  return Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight);
}

/// startSide for a right-to-left flag.
[[nodiscard]] constexpr Qt::Alignment startSide(bool rightToLeft) {
  return startSide(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

/// endSide for a right-to-left flag.
[[nodiscard]] constexpr Qt::Alignment endSide(bool rightToLeft) {
  return endSide(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

/// The right side when `right`, otherwise the left, whatever the painter's
/// direction: for a side chosen by the view's own geometry.
[[nodiscard]] constexpr Qt::Alignment visualSide(bool right) {
  return Qt::AlignAbsolute | (right ? Qt::AlignRight : Qt::AlignLeft);
}

/// `alignment` with a logical horizontal side turned into the visual side for
/// `direction`; the rest of the flags kept. Without Qt::AlignAbsolute a side
/// is logical, as QStyle::visualAlignment reads it: Qt::AlignLeading (which
/// is AlignLeft) is the start, Qt::AlignTrailing (AlignRight) the end. For a
/// painter that places text itself and never mirrors, or one told the side
/// with Qt::AlignAbsolute.
[[nodiscard]] constexpr Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment) {
  if (alignment & Qt::AlignAbsolute) return alignment;
  const Qt::Alignment rest = alignment & ~Qt::Alignment(Qt::AlignHorizontal_Mask);
  if (alignment & Qt::AlignLeft) return rest | startSide(direction);
  if (alignment & Qt::AlignRight) return rest | endSide(direction);
  return alignment;
}

}  // namespace quorvi
