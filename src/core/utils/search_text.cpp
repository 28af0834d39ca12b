#include "core/utils/search_text.h"

#include "core/utils/arabic_numerals.h"

namespace quorvi {

namespace {

// The marks typed over Arabic letters: fathatan to sukun and the Quranic marks
// that follow them, and the superscript alef.
bool isArabicDiacritic(char16_t u) { return (u >= 0x064B && u <= 0x065F) || u == 0x0670; }

constexpr char16_t kTatweel = 0x0640;

}  // namespace

QString SearchText::normalize(QStringView text) { return foldArabic(text.toString().toCaseFolded()); }

QString SearchText::foldArabic(QStringView lowered) {
  QString out;
  out.reserve(lowered.size());
  for (const QChar c : lowered) {
    const char16_t u = c.unicode();
    if (u == kTatweel || isArabicDiacritic(u)) continue;
    switch (u) {
      case 0x0623:  // أ
      case 0x0625:  // إ
      case 0x0622:  // آ
      case 0x0671:  // ٱ
        out += QChar(0x0627);
        continue;
      case 0x0629:  // ة
        out += QChar(0x0647);
        continue;
      case 0x0649:  // ى
        out += QChar(0x064A);
        continue;
      default:
        break;
    }
    out += QChar(ArabicNumerals::asciiDigit(u));
  }
  return out;
}

bool SearchText::matches(QStringView text, QStringView query) {
  return matchesNormalized(text, normalize(query));
}

bool SearchText::matchesNormalized(QStringView text, QStringView normalizedQuery) {
  if (normalizedQuery.isEmpty()) return true;
  return normalize(text).contains(normalizedQuery);
}

}  // namespace quorvi
