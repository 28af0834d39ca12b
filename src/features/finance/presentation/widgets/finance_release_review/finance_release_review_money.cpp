/*
 * Joins an amount grouped in thousands and its currency: 1500 and "EGP" give "1,500 EGP".
 */
#include "features/finance/presentation/widgets/finance_release_review/finance_release_review_money.h"

#include "core/utils/currency_formatter.h"

namespace quorvi {

QString financeReleaseReviewMoney(qint64 amount, const QString& currency) {
  return CurrencyFormatter::groupThousands(amount) + u' ' + currency;
}

}  // namespace quorvi
