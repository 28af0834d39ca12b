/*
 * Turns typed amounts into plain ASCII digits, or leaves them untouched when they hold anything
 * else. Every rule works on the output of normalize(), so separators and digit scripts are settled
 * before a text is judged. validate() asks for a refusal first and rewrites the text only when
 * there is none, while fixup() applies the same rewrite without a cursor.
 */
#include "core/input/whole_amount_input_formatter.h"

#include "core/utils/arabic_numerals.h"

namespace quorvi {

namespace {

// Empty text passes, since the loop finds nothing to reject.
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
    // Dropped wherever they stand, without checking the grouping: "1,250" and "12,50" both lose
    // the comma and become "1250".
    if (u == u',' || u == 0x066C || ch.isSpace()) continue;
    // The digit rule of every number field; what is not a digit stays for
    // refusalOf to judge.
    out += QChar(ArabicNumerals::asciiDigit(u));
  }
  return out;
}

std::optional<WholeAmountRefusal> WholeAmountInputFormatter::refusalOf(const QString& text) {
  const QString normalized = normalize(text);
  for (const QChar ch : normalized) {
    if (ch >= u'0' && ch <= u'9') continue;
    // The first character that is not a digit decides the answer: "-1.5" is refused for its sign,
    // not for its decimal point.
    const char16_t u = ch.unicode();
    // The full stop, the Arabic decimal separator and the Arabic comma some
    // keyboards give for it.
    if (u == u'.' || u == 0x066B || u == 0x060C || u == 0xFF0E) return WholeAmountRefusal::decimalSeparator;
    // The minus sign, figure dash and en dash count as a typed minus too.
    if (u == u'-' || u == u'+' || u == 0x2212 || u == 0x2012 || u == 0x2013) return WholeAmountRefusal::sign;
    return WholeAmountRefusal::otherCharacter;
  }
  return std::nullopt;
}

QString WholeAmountInputFormatter::refusalMessage(WholeAmountRefusal refusal, bool english) {
  switch (refusal) {
    case WholeAmountRefusal::decimalSeparator:
      return english ? QStringLiteral("Amounts are whole numbers: remove the decimal point.")
                     : QStringLiteral(u"المبالغ أرقام صحيحة: احذف العلامة العشرية.");
    case WholeAmountRefusal::sign:
      return english ? QStringLiteral("Enter the amount without a sign.")
                     : QStringLiteral(u"أدخل المبلغ بدون إشارة.");
    case WholeAmountRefusal::otherCharacter:
      break;
  }
  return english ? QStringLiteral("Use digits only.") : QStringLiteral(u"استخدم الأرقام فقط.");
}

AmountFieldValue WholeAmountInputFormatter::formatEditUpdate(const AmountFieldValue& oldValue,
                                                             const AmountFieldValue& newValue) {
  Q_UNUSED(oldValue);
  const QString normalized = normalize(newValue.text);
  if (!amountTextIsAsciiDigits(normalized)) return newValue;
  // Text that is already plain goes back with its own selection, so an edit in the middle of
  // "1250" keeps the cursor there. Only rewritten text moves it to the end.
  if (normalized == newValue.text) return newValue;
  const int end = static_cast<int>(normalized.size());
  return AmountFieldValue{normalized, end, end};
}

QValidator::State WholeAmountInputFormatter::validate(QString& input, int& pos) const {
  // Kept as typed: the field says why it is refused, and nothing reads it
  // as an amount.
  if (refusalOf(input)) return Intermediate;
  // The cursor travels as an empty selection and is read back from its end.
  const AmountFieldValue after = formatEditUpdate(AmountFieldValue{}, AmountFieldValue{input, pos, pos});
  input = after.text;
  pos = after.selectionEnd;
  return Acceptable;
}

void WholeAmountInputFormatter::fixup(QString& input) const {
  const QString normalized = normalize(input);
  // A refused text such as "12.5" stays as it is.
  if (amountTextIsAsciiDigits(normalized)) input = normalized;
}

}  // namespace quorvi
