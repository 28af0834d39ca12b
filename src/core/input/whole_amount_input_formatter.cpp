#include "core/input/whole_amount_input_formatter.h"

namespace quorvi {

namespace {

bool amountTextIsAsciiDigits(const QString& text) {
  for (const QChar ch : text)
    if (ch < u'0' || ch > u'9') return false;
  return true;
}

}  // namespace

QString WholeAmountInputFormatter::normalize(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u >= 0x0660 && u <= 0x0669) {
      out += QChar(u'0' + (u - 0x0660));
    } else if (u >= 0x06F0 && u <= 0x06F9) {
      out += QChar(u'0' + (u - 0x06F0));
    } else if (u == u',' || u == 0x066C || ch.isSpace()) {
      continue;
    } else {
      out += ch;
    }
  }
  return out;
}

AmountFieldValue WholeAmountInputFormatter::formatEditUpdate(const AmountFieldValue& oldValue,
                                                             const AmountFieldValue& newValue) {
  const QString normalized = normalize(newValue.text);
  if (!amountTextIsAsciiDigits(normalized)) return oldValue;
  if (normalized == newValue.text) return newValue;
  const int end = static_cast<int>(normalized.size());
  return AmountFieldValue{normalized, end, end};
}

QValidator::State WholeAmountInputFormatter::validate(QString& input, int& pos) const {
  const AmountFieldValue before{};  // the field keeps its own text on Invalid
  const AmountFieldValue after = formatEditUpdate(before, AmountFieldValue{input, pos, pos});
  if (after == before && !input.isEmpty()) return Invalid;
  input = after.text;
  pos = after.selectionEnd;
  return Acceptable;
}

void WholeAmountInputFormatter::fixup(QString& input) const {
  const QString normalized = normalize(input);
  if (amountTextIsAsciiDigits(normalized)) input = normalized;
}

}  // namespace quorvi
