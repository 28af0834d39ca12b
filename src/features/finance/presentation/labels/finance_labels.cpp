#include "features/finance/presentation/labels/finance_labels.h"

#include "features/finance/domain/entities/student_payment_history.h"
#include "l10n/app_localizations.h"

namespace quorvi {

QString localizedDescription(const BillingObligation& due, const AppLocalizations&, const FinanceMonthLabel&) {
  return due.description;
}
QString paymentTargetLabel(const BillingObligation& due, const AppLocalizations&) { return due.description; }
QString localizedLabel(FinanceCategory, const AppLocalizations&) { return {}; }
QString localizedSourceLabel(const BillingObligation& due, const AppLocalizations&, const QMap<QString, QString>&) {
  return due.description;
}
std::optional<BillingObligation> attributedObligation(const QString&, const std::vector<PaymentAllocation>&,
                                                      const QHash<QString, BillingObligation>&) {
  return std::nullopt;
}
QString PaymentAllocationDescriptionResolver::resolve(const StudentPaymentAllocationEntry&, const FinanceDateLabel&,
                                                      const std::optional<QString>&, const AppLocalizations&,
                                                      const FinanceMonthLabel&) {
  return {};
}

}  // namespace quorvi
