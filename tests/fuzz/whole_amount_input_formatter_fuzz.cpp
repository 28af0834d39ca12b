// The amount fields' input rule over any typed or pasted text: accepted
// exactly when the text is digits of either script (with separators and
// blanks), then plain ASCII digits; a refused text is kept exactly as typed.
#include "core/input/whole_amount_input_formatter.h"
#include "fuzz_support.h"

namespace {

bool asciiDigits(const QString& text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  static WholeAmountInputFormatter formatter;
  const QString typed = fuzz::text(data, size);
  const QString normal = WholeAmountInputFormatter::normalize(typed);
  require(WholeAmountInputFormatter::normalize(normal) == normal, "the normal form is its own normal form");
  const std::optional<WholeAmountRefusal> refusal = WholeAmountInputFormatter::refusalOf(typed);
  require(refusal.has_value() != asciiDigits(normal), "refused exactly when the text is not digits");
  if (refusal) require(!WholeAmountInputFormatter::refusalMessage(*refusal, true).isEmpty(), "a refusal says why");

  QString input = typed;
  int pos = int(typed.size() / 2);
  const QValidator::State state = formatter.validate(input, pos);
  if (refusal) {
    require(state == QValidator::Intermediate && input == typed, "a refused text is kept as typed");
  } else {
    require(state == QValidator::Acceptable && input == normal, "an accepted text becomes its digits");
    require(pos >= 0 && pos <= input.size(), "the cursor stays inside the text");
  }
  const AmountFieldValue edit{typed, 0, int(typed.size())};
  const AmountFieldValue after = WholeAmountInputFormatter::formatEditUpdate(AmountFieldValue{}, edit);
  require(refusal ? after == edit : after.text == normal, "an edit is refused whole or normalised");
  QString fixed = typed;
  formatter.fixup(fixed);
  require(fixed == (refusal ? typed : normal), "fixup normalises only what it accepts");
  return 0;
}
