#include "core/input/digit_input_filter.h"

#include "core/utils/arabic_numerals.h"

namespace quorvi {

QString DigitInputFilter::toAsciiDigits(const QString& text) { return ArabicNumerals::toAsciiDigits(text); }

QValidator::State DigitInputFilter::validate(QString& input, int& pos) const {
  // One character for one, so the cursor stays where it was.
  input = toAsciiDigits(input);
  (void)pos;
  return Acceptable;
}

void DigitInputFilter::fixup(QString& input) const { input = toAsciiDigits(input); }

}  // namespace quorvi
