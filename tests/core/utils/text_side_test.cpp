#include "core/utils/text_side.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// A leading or trailing side (AlignLeft or AlignRight without AlignAbsolute)
// is logical and turns into the absolute side it stands on; an absolute side
// and a centre stay as given.
TEST(TextSideTest, VisualAlignmentTurnsALogicalSideIntoTheOneItStandsOn) {
  struct Case {
    Qt::LayoutDirection direction;
    Qt::Alignment given;
    Qt::Alignment shown;
  };
  const Qt::Alignment absLeft = Qt::AlignAbsolute | Qt::AlignLeft;
  const Qt::Alignment absRight = Qt::AlignAbsolute | Qt::AlignRight;
  const Case cases[] = {
      {Qt::RightToLeft, Qt::AlignLeading, absRight},
      {Qt::RightToLeft, Qt::AlignTrailing, absLeft},
      {Qt::LeftToRight, Qt::AlignLeading, absLeft},
      {Qt::LeftToRight, Qt::AlignTrailing, absRight},
      {Qt::RightToLeft, Qt::AlignTrailing | Qt::AlignVCenter, absLeft | Qt::AlignVCenter},
      {Qt::RightToLeft, absRight, absRight},
      {Qt::RightToLeft, Qt::AlignHCenter | Qt::AlignTop, Qt::AlignHCenter | Qt::AlignTop},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(visualAlignment(c.direction, c.given), c.shown)
        << (c.direction == Qt::RightToLeft ? "rtl " : "ltr ") << int(c.given);
  }
}

}  // namespace
}  // namespace quorvi
