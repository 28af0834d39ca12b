// A box shadow drawn for a long box: its corners as the short box's, its
// sides the same all along, with no seam where the middle is stretched.
#include "core/widgets/cards/box_shadow.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

constexpr int kMargin = 40;

QImage shadowOf(int width, int height, const BoxShadow& shadow) {
  QImage out(width + 2 * kMargin, height + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  BoxShadowPainter::paint(p, QRectF(kMargin, kMargin, width, height), 16, BoxShadows{shadow});
  return out;
}

// The largest difference of one channel between two rows.
int rowDifference(const QImage& a, int rowA, const QImage& b, int rowB) {
  int worst = 0;
  const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(rowA));
  const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(rowB));
  for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
    worst = std::max({worst, std::abs(qAlpha(la[x]) - qAlpha(lb[x])), std::abs(qRed(la[x]) - qRed(lb[x]))});
  }
  return worst;
}

TEST(BoxShadowPainterTest, ALongBoxKeepsItsCornersAndSidesWithoutASeam) {
  for (const BoxShadow& shadow : {BoxShadow{QColor(0, 0, 0, 60), QPointF(0, 4), 12},
                                  BoxShadow{QColor(20, 40, 90, 30), QPointF(0, 1), 3}}) {
    SCOPED_TRACE(shadow.blur);
    const QImage tall = shadowOf(300, 4000, shadow);
    const QImage shortBox = shadowOf(300, 60, shadow);
    // The top edge and its corners, as drawn for a box too short to cut.
    for (int y = 0; y < kMargin + 20; ++y) EXPECT_LE(rowDifference(tall, y, shortBox, y), 1) << "row " << y;
    // Every row in the long middle is the same, as the rows around the cut.
    for (int y = kMargin + 100; y < tall.height() - kMargin - 100; y += 37)
      EXPECT_LE(rowDifference(tall, y, tall, tall.height() / 2), 1) << "row " << y;
    // The bottom edge mirrors the top one's distance from the box.
    for (int d = 0; d < kMargin; ++d)
      EXPECT_LE(rowDifference(tall, tall.height() - 1 - d, shortBox, shortBox.height() - 1 - d), 1) << "row " << d;
    // A wide box the same way along its width.
    const QImage wide = shadowOf(4000, 60, shadow);
    const QImage wideRotated = wide.transformed(QTransform().rotate(90));
    const QImage shortRotated = shortBox.transformed(QTransform().rotate(90));
    for (int y = 0; y < kMargin + 20; ++y) EXPECT_LE(rowDifference(wideRotated, y, shortRotated, y), 1) << "col " << y;
  }
}

}  // namespace
}  // namespace quorvi
