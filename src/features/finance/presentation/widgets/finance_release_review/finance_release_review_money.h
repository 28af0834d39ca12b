#pragma once

#include <QString>

namespace quorvi {

/// A held amount as the reviews show it: Western digits with "," between
/// groups of three whatever the language, a space and the currency code.
[[nodiscard]] QString financeReleaseReviewMoney(qint64 amount, const QString& currency);

}  // namespace quorvi
