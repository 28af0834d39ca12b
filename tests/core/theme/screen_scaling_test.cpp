/*
 * Checks the scaling factors, each the window size (second argument) over the design size (first).
 */
#include "core/theme/screen_scaling.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(ScreenScalingTest, WindowSizeAsDesignSizeIsOneToOne) {
  for (const QSizeF size : {QSizeF(1280, 800), QSizeF(900, 1400), QSizeF(2560, 1440)}) {
    const ScreenScaling scaling(size, size);
    EXPECT_DOUBLE_EQ(scaling.w(14), 14);
    EXPECT_DOUBLE_EQ(scaling.h(10), 10);
    EXPECT_DOUBLE_EQ(scaling.r(16), 16);
    EXPECT_DOUBLE_EQ(scaling.sp(12.5), 12.5);
  }
}

TEST(ScreenScalingTest, FixedDesignSizeScalesEachKind) {
  // Width gives 800 / 400 = 2 and height 1200 / 800 = 1.5, so each kind shows which factor it
  // uses.
  const ScreenScaling scaling(QSizeF(400, 800), QSizeF(800, 1200));
  EXPECT_DOUBLE_EQ(scaling.w(10), 20);
  EXPECT_DOUBLE_EQ(scaling.h(10), 15);
  EXPECT_DOUBLE_EQ(scaling.r(10), 15);   // the smaller factor
  EXPECT_DOUBLE_EQ(scaling.sp(10), 20);  // font sizes follow the width
}

TEST(ScreenScalingTest, EmptySizesKeepFactorsAtOne) {
  ScreenScaling scaling;
  EXPECT_DOUBLE_EQ(scaling.w(7), 7);
  // A default QSizeF is -1 by -1; dividing by it would turn 7 into -7000.
  scaling.init(QSizeF(), QSizeF(1000, 700));
  EXPECT_DOUBLE_EQ(scaling.w(7), 7);
  scaling.init(QSizeF(), QSizeF());
  EXPECT_DOUBLE_EQ(scaling.h(7), 7);
  // Holds while nothing in the process has given the shared instance other sizes.
  EXPECT_DOUBLE_EQ(ScreenScaling::instance().widthFactor(), 1.0);
}

}  // namespace
}  // namespace quorvi
