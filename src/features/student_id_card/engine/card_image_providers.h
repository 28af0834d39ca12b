#pragma once

#include <QImage>
#include <QString>

namespace quorvi {

/// The student's photo and the logo for one card on screen; each may be null.
struct CardImageProviders {
  QImage photo;
  QImage logo;

  /// The picture in `path`, turned as its EXIF data says (so screen and paper
  /// agree) and decoded at most 360 pixels wide, never enlarged; null when
  /// the file cannot be read or decoded.
  [[nodiscard]] static QImage sized(const QString& path);

  friend bool operator==(const CardImageProviders& a, const CardImageProviders& b) {
    return a.photo.cacheKey() == b.photo.cacheKey() && a.logo.cacheKey() == b.logo.cacheKey();
  }
};

}  // namespace quorvi
