// The guide's text normaliser and its search over any typed question: the
// normal form is its own normal form, holds letters and numbers separated
// by single spaces, and the search gives at most six distinct answers.
#include "features/quorvi_guide/domain/guide_catalog.h"
#include "features/quorvi_guide/domain/guide_search.h"
#include "fuzz_support.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  static const AppLocalizationsEn english;
  static const AppLocalizationsAr arabic;
  const QString question = fuzz::text(data, size);

  const QString normal = normalizeGuideText(question);
  require(normalizeGuideText(normal) == normal, "the normal form is its own normal form");
  require(normal == normal.trimmed() && !normal.contains(QStringLiteral("  ")), "single spaces between words");
  for (const QString& token : guideTokens(question)) {
    require(token.size() >= 2 && !token.contains(u' '), "a search word is one word of two characters or more");
  }

  for (const AppLocalizations* l10n : {static_cast<const AppLocalizations*>(&english),
                                       static_cast<const AppLocalizations*>(&arabic)}) {
    const std::vector<GuideAnswer> answers = answerGuideQuestion(*l10n, question);
    require(answers.size() <= 6, "at most six answers");
    for (size_t i = 0; i < answers.size(); ++i) {
      for (size_t j = i + 1; j < answers.size(); ++j) require(!(answers[i] == answers[j]), "answers are distinct");
    }
    if (guideTokens(question).isEmpty()) require(answers.empty(), "a question without words has no answer");
  }
  return 0;
}
