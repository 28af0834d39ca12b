#pragma once

#include <QImage>
#include <QString>

namespace quorvi {

/// The Code 128 symbol of `text` as one row of modules (one pixel each,
/// black bars on white), without quiet zones or a text line; the encoder
/// switches to the digit-pair subset for runs of digits, so leading zeros
/// stay. Null for an empty text or one the symbology cannot carry.
[[nodiscard]] QImage code128Modules(const QString& text);

}  // namespace quorvi
