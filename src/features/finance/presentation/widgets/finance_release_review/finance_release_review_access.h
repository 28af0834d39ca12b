#pragma once

#include <QString>

#include <memory>

namespace quorvi {

class FinanceReleaseReviewService;

/// A new review service over the open account's database, with the change
/// feed and the cloud backup when each is registered; none while no
/// account is open.
[[nodiscard]] std::shared_ptr<FinanceReleaseReviewService> registeredFinanceReleaseReviewService();

/// A held amount as the reviews show it: Western digits with "," between
/// groups of three whatever the language, a space and the currency code.
[[nodiscard]] QString financeReleaseReviewMoney(qint64 amount, const QString& currency);

}  // namespace quorvi
