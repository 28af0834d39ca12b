// PhoneNumberNormalizer over any pasted text: the canonical form holds only
// digits and one leading "+", and display formatting never changes it.
#include "core/utils/phone_number_normalizer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using quorvi::PhoneNumberNormalizer;
  const QString input = quorvi::fuzz::text(data, size);
  const QString canonical = PhoneNumberNormalizer::normalize(input);
  for (qsizetype i = 0; i < canonical.size(); ++i) {
    const QChar c = canonical.at(i);
    // A plus passes only at index 0 with something after it: "+20" holds, while "+" alone and
    // "2+0" abort. An empty result skips the loop and is accepted.
    quorvi::fuzz::require((c >= u'0' && c <= u'9') || (c == u'+' && i == 0 && canonical.size() > 1),
                          "the canonical number holds ASCII digits and one leading plus");
  }
  // Formatting gets the raw input, not the canonical number, so it must keep every digit and the
  // leading plus of unnormalised text as well.
  quorvi::fuzz::require(PhoneNumberNormalizer::normalize(PhoneNumberNormalizer::formatForDisplay(input)) == canonical,
                        "normalize(formatForDisplay(x)) == normalize(x)");
  const QUrl tel = PhoneNumberNormalizer::telUrl(input);
  quorvi::fuzz::require(tel.isEmpty() == canonical.isEmpty() || canonical == u"+",
                        "a tel link exactly when the text holds a digit");
  (void)PhoneNumberNormalizer::sanitizeBiDi(input);
  return 0;
}
