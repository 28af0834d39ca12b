/*
 * Words a recitation result from up to two independent parts, a rating and a score, and joins
 * whichever of them are present.
 */
#include "features/parent_reports/domain/messages/recitation_evaluation_text.h"

#include "core/utils/arabic_numerals.h"
#include "l10n/app_localizations.h"

namespace quorvi {

std::optional<QString> RecitationEvaluationText::build(const AppLocalizations& l10n, QStringView languageCode,
                                                       std::optional<int> rating, std::optional<int> maxScore,
                                                       std::optional<int> score) {
  std::optional<QString> word;
  if (rating) {
    switch (*rating) {
      case 1: word = l10n.pick(u"يحتاج تحسين", u"Needs improvement"); break;
      case 2: word = l10n.pick(u"مقبول", u"Acceptable"); break;
      case 3: word = l10n.pick(u"جيد", u"Good"); break;
      case 4: word = l10n.pick(u"جيد جدًا", u"Very good"); break;
      case 5: word = l10n.pick(u"ممتاز", u"Excellent"); break;
      // An unlisted rating is shown as its number rather than dropped, so a given rating always
      // yields a word.
      default: word = ArabicNumerals::localize(QString::number(*rating), languageCode); break;
    }
  }
  std::optional<QString> scorePart;
  if (score) {
    // A score of 8 without a maximum reads "8/8". A maximum without a score is ignored.
    scorePart = ArabicNumerals::localize(QString::number(*score) + u'/' + QString::number(maxScore.value_or(*score)),
                                         languageCode);
  }
  if (word && scorePart) return *word + QStringLiteral(" — ") + *scorePart;
  // At most one part is left here; returning scorePart also covers the case where neither exists.
  if (word) return word;
  return scorePart;
}

}  // namespace quorvi
