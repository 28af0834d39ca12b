/*
 * Reduces typed or pasted phone text to a canonical digit string and derives the display form and
 * the link from it. The two mark removers share one filter and differ only in their predicate. The
 * display form and the link both start from normalize, so a change there reaches both.
 */
#include "core/utils/phone_number_normalizer.h"

namespace quorvi {

namespace {

// Narrower than isInvisibleMark: U+200B..U+200D, U+202D, U+202E and U+FEFF stay in the text.
bool isBiDiMark(char16_t c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202C) || (c >= 0x2066 && c <= 0x2069);
}

bool isInvisibleMark(char16_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

template <class Pred>
QString withoutChars(QStringView text, Pred drop) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (!drop(c.unicode())) out += c;
  }
  return out;
}

// The ASCII value of a Western, Eastern Arabic or Persian digit; -1 else.
int digitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= 0x0660 && c <= 0x0669) return c - 0x0660;
  if (c >= 0x06F0 && c <= 0x06F9) return c - 0x06F0;
  return -1;
}

}  // namespace

QString PhoneNumberNormalizer::removeInvisibleMarks(QStringView text) {
  return withoutChars(text, isInvisibleMark);
}

QString PhoneNumberNormalizer::sanitizeBiDi(QStringView text) {
  return withoutChars(text, isBiDiMark);
}

QString PhoneNumberNormalizer::normalize(QStringView text) {
  // Marks go first: a number copied from a chat app (or our own display
  // form) may start with U+200E, which would hide the leading "+".
  const QString trimmed = removeInvisibleMarks(text).trimmed();
  if (trimmed.isEmpty()) return {};
  const bool plus = trimmed.startsWith(u'+');
  QString digits;
  digits.reserve(trimmed.size() + 1);
  if (plus) digits += u'+';
  // Characters that are not digits are skipped, including a "+" further in: "+20 (10) 12" becomes
  // "+201012".
  for (QChar c : trimmed) {
    const int v = digitValue(c.unicode());
    if (v >= 0) digits += QChar(char16_t(u'0' + v));
  }
  if (digits == u"+") return {};
  return digits;
}

QString PhoneNumberNormalizer::formatForDisplay(QStringView text) {
  if (removeInvisibleMarks(text).trimmed().isEmpty()) return {};
  const QString n = normalize(text);
  QString spaced;
  // The sizes count the "+": "+201012345678" has 13 characters and becomes "+20 101 234 5678",
  // while "01012345678" has 11 and becomes "010 1234 5678".
  if (n.size() == 13 && n.startsWith(u"+20")) {
    spaced = n.mid(0, 3) + u' ' + n.mid(3, 3) + u' ' + n.mid(6, 3) + u' ' + n.mid(9, 4);
  } else if (n.size() == 11 && n.startsWith(u"01")) {
    spaced = n.mid(0, 3) + u' ' + n.mid(3, 4) + u' ' + n.mid(7, 4);
  } else {
    spaced = n;
  }
  return QChar(0x200E) + spaced;
}

QUrl PhoneNumberNormalizer::telUrl(QStringView phone) {
  const QString number = normalize(phone);
  if (number.isEmpty() || number == u"+") return {};
  return QUrl(QStringLiteral("tel:") + number);
}

}  // namespace quorvi
