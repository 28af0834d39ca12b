#include "core/input/digit_input_filter.h"

namespace quorvi {

QString DigitInputFilter::toAsciiDigits(const QString& text) {
  QString out = text;
  for (QChar& ch : out) {
    const char16_t u = ch.unicode();
    if (u >= 0x0660 && u <= 0x0669) {
      ch = QChar(char16_t(u'0' + (u - 0x0660)));
    } else if (u >= 0x06F0 && u <= 0x06F9) {
      ch = QChar(char16_t(u'0' + (u - 0x06F0)));
    }
  }
  return out;
}

QValidator::State DigitInputFilter::validate(QString& input, int& pos) const {
  // One character for one, so the cursor stays where it was.
  input = toAsciiDigits(input);
  (void)pos;
  return Acceptable;
}

void DigitInputFilter::fixup(QString& input) const { input = toAsciiDigits(input); }

}  // namespace quorvi
