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

  /// The ASCII digit of an Arabic-Indic (U+0660..U+0669) or Extended
  /// Arabic-Indic (U+06F0..U+06F9) digit; any other character unchanged.
  /// The one digit rule of typed input: fields and searches read either
  /// Arabic digit set as the ASCII digit of the same value.
  [[nodiscard]] static constexpr char16_t asciiDigit(char16_t u) {
    if (u >= 0x0660 && u <= 0x0669) return char16_t(u'0' + (u - 0x0660));
    if (u >= 0x06F0 && u <= 0x06F9) return char16_t(u'0' + (u - 0x06F0));
    return u;
  }

  /// `text` with asciiDigit applied to every character: both Arabic digit
  /// sets become ASCII digits, one character for one, all else unchanged.
  /// Unlike toWestern, which leaves the Extended digits alone for display,
  /// this is for reading what a person typed.
  [[nodiscard]] static QString toAsciiDigits(QStringView text);

  /// toArabic when languageCode is exactly "ar", toWestern otherwise.
  [[nodiscard]] static QString localize(QStringView text, QStringView languageCode);

  /// The separator between the parts of one line: " · " in English, " • "
  /// in Arabic, where a middle dot beside Eastern digits reads as the zero
  /// "٠" ("٦٠ · ..." read as ٦٠٠).
  [[nodiscard]] static QString separator(QStringView languageCode);
};

}  // namespace quorvi
