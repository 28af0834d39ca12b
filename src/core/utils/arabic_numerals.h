#pragma once

#include <QString>
#include <QStringView>

namespace quorvi {

/// Converts between ASCII digits and Eastern Arabic digits (U+0660..U+0669).
/// Only digits change; separators, signs and letters stay as they are, so a
/// thousands separator remains the ASCII comma in both languages.
class ArabicNumerals final {
public:
  ArabicNumerals() = delete;

  /// Every ASCII digit 0-9 becomes the Eastern Arabic digit of the same value.
  [[nodiscard]] static QString toArabic(QStringView text);

  /// Every Eastern Arabic digit becomes the ASCII digit of the same value.
  /// Persian-style digits (U+06F0..U+06F9) are deliberately left alone.
  [[nodiscard]] static QString toWestern(QStringView text);

  /// toArabic when languageCode is exactly "ar", toWestern otherwise.
  [[nodiscard]] static QString localize(QStringView text, QStringView languageCode);
};

}  // namespace quorvi
