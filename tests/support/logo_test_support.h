#pragma once

// For the tests of the views that show the app's logo: the asset bundle
// taken away, and how much of a box shows the logo's ink.
#include "test_support.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <cstdlib>

namespace quorvi::testing {

/// Points the asset bundle at an empty folder while it lives: no logo file.
class WithoutAssetBundle {
public:
  WithoutAssetBundle() : had_(qEnvironmentVariableIsSet("QUORVI_ASSET_DIR")), was_(qgetenv("QUORVI_ASSET_DIR")) {
    qputenv("QUORVI_ASSET_DIR", dir_.path().toUtf8());
  }
  ~WithoutAssetBundle() {
    if (had_) qputenv("QUORVI_ASSET_DIR", was_);
    else qunsetenv("QUORVI_ASSET_DIR");
  }
  WithoutAssetBundle(const WithoutAssetBundle&) = delete;
  WithoutAssetBundle& operator=(const WithoutAssetBundle&) = delete;

private:
  TempDir dir_;
  bool had_;
  QByteArray was_;
};

/// Pixels of `image` inside `box` within 48 per channel of `ink`.
[[nodiscard]] inline int inkPixels(const QImage& image, const QRect& box, const QColor& ink) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - ink.red()) < 48 && std::abs(c.green() - ink.green()) < 48 &&
           std::abs(c.blue() - ink.blue()) < 48;
    }
  }
  return n;
}

/// The share of the pixels of `box` (of `drawn`) where `drawn` and
/// `expected` (laid at the box's corner) disagree on whether there is ink,
/// more than half opaque.
[[nodiscard]] inline double inkMismatch(const QImage& drawn, const QRect& box, const QImage& expected) {
  int differ = 0;
  for (int y = 0; y < box.height(); ++y) {
    for (int x = 0; x < box.width(); ++x) {
      const bool a = qAlpha(drawn.pixel(box.x() + x, box.y() + y)) > 128;
      const bool b = x < expected.width() && y < expected.height() && qAlpha(expected.pixel(x, y)) > 128;
      differ += a != b;
    }
  }
  return double(differ) / (box.width() * box.height());
}

}  // namespace quorvi::testing
