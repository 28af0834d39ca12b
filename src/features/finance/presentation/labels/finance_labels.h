#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/finance_enums.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;
struct Payment;
struct StudentPaymentAllocationEntry;

/// The text of a month (a date on the 1st of it).
using FinanceMonthLabel = std::function<QString(const QDateTime& month)>;
/// The text of a session date.
using FinanceDateLabel = std::function<QString(const QDateTime& date)>;

/// The due's name: the stored description key in words, or the teacher's
/// own wording unchanged.
[[nodiscard]] QString localizedDescription(const BillingObligation& due, const AppLocalizations& l10n,
                                           const FinanceMonthLabel& monthLabel = {});
/// The due as a payment target: its description with the month, and for a
/// per-session due " · " and the lesson's weekday and date.
[[nodiscard]] QString paymentTargetLabel(const BillingObligation& due, const AppLocalizations& l10n);
[[nodiscard]] QString localizedLabel(FinanceCategory category, const AppLocalizations& l10n);
/// Where the due's price comes from.
[[nodiscard]] QString localizedSourceLabel(const BillingObligation& due, const AppLocalizations& l10n,
                                           const QMap<QString, QString>& groupNames);
/// The one due the payment still pays, or none (no live allocation, or
/// two dues or more).
[[nodiscard]] std::optional<BillingObligation> attributedObligation(
    const QString& paymentId, const std::vector<PaymentAllocation>& allocations,
    const QHash<QString, BillingObligation>& obligations);

/// The text of one allocation line of a payment in the payment history.
class PaymentAllocationDescriptionResolver final {
public:
  PaymentAllocationDescriptionResolver() = delete;

  [[nodiscard]] static QString resolve(const StudentPaymentAllocationEntry& entry, const FinanceDateLabel& sessionDate,
                                       const std::optional<QString>& groupName, const AppLocalizations& l10n,
                                       const FinanceMonthLabel& monthLabel);
};

}  // namespace quorvi
