#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QString>

#include <optional>

namespace quorvi {

class AppLocalizations;

/// The label of a stored payment method, compared exactly ("vodafone" is
/// the older form of "vodafone_cash"); anything else reads "Unspecified".
[[nodiscard]] QString paymentMethodLabel(const std::optional<QString>& method, const AppLocalizations& l10n);

/// The texts of a payment purpose.
struct PaymentCategoryUi final {
  PaymentCategoryUi() = delete;
  [[nodiscard]] static QString label(PaymentCategory category, const AppLocalizations& l10n);
  /// The label of the payment form's notes field.
  [[nodiscard]] static QString notesLabel(PaymentCategory category, const AppLocalizations& l10n);
  /// Only `other` has a hint.
  [[nodiscard]] static std::optional<QString> notesHint(PaymentCategory category, const AppLocalizations& l10n);
};

/// The label of a due's or a student's payment status.
[[nodiscard]] QString paymentStatusLabel(PaymentStatus status, const AppLocalizations& l10n);

}  // namespace quorvi
