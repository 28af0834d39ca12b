#include "features/finance/presentation/labels/payment_labels.h"

#include "l10n/app_localizations.h"

namespace quorvi {

QString paymentMethodLabel(const std::optional<QString>& method, const AppLocalizations& l10n) {
  return paymentMethodLabel(method, !l10n.isEnglish());
}

QString PaymentCategoryUi::label(PaymentCategory category, const AppLocalizations& l10n) {
  return paymentCategoryLabel(category, !l10n.isEnglish());
}

QString PaymentCategoryUi::notesLabel(PaymentCategory, const AppLocalizations&) { return {}; }
std::optional<QString> PaymentCategoryUi::notesHint(PaymentCategory, const AppLocalizations&) { return std::nullopt; }
QString paymentStatusLabel(PaymentStatus, const AppLocalizations&) { return {}; }

}  // namespace quorvi
