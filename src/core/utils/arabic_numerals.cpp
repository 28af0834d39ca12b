/*
 * Maps digits one UTF-16 unit at a time by their distance from the zero of their block, so the
 * length of a text never changes.
 */
#include "core/utils/arabic_numerals.h"

namespace quorvi {

namespace {

constexpr char16_t kArabicZero = u'\u0660';

}  // namespace

QString ArabicNumerals::toArabic(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // '7' lies 7 above '0' and so becomes U+0667.
    if (u >= u'0' && u <= u'9') c = QChar(char16_t(kArabicZero + (u - u'0')));
  }
  return out;
}

QString ArabicNumerals::toWestern(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= kArabicZero && u <= kArabicZero + 9) c = QChar(char16_t(u'0' + (u - kArabicZero)));
  }
  return out;
}

QString ArabicNumerals::toAsciiDigits(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out) c = QChar(asciiDigit(c.unicode()));
  return out;
}

QString ArabicNumerals::localize(QStringView text, QStringView languageCode) {
  // Digits already in the other set are converted too, so mixed input comes out uniform for these
  // two sets.
  return languageCode == u"ar" ? toArabic(text) : toWestern(text);
}

QString ArabicNumerals::separator(QStringView languageCode) {
  return languageCode == u"ar" ? QStringLiteral(" \u2022 ") : QStringLiteral(" \u00B7 ");
}

}  // namespace quorvi
