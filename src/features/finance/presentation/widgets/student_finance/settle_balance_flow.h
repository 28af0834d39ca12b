#pragma once

#include "core/error/result.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace quorvi {

/// The writes behind confirmSettleBalance.
struct SettleBalanceActions {
  /// What would be waived, per currency.
  std::function<Result<std::map<QString, qint64>>(const QString& studentId)> preview;
  /// Waives it all or nothing; the waived amounts per currency.
  std::function<Result<std::map<QString, qint64>>(const QString& studentId)> settle;
};

/// Asks before waiving everything the student still owes up to this month
/// (naming each currency's amount), then settles; "Nothing is owed" when
/// there is nothing to waive. Through the account scope's adjustment
/// service; completes when the flow is over.
QFuture<void> confirmSettleBalance(QWidget* context, const QString& currency, const QString& studentId);
QFuture<void> confirmSettleBalance(QWidget* context, const QString& currency, const QString& studentId,
                                   SettleBalanceActions actions);

/// The amounts joined for the dialog, the student's currency first.
[[nodiscard]] QString settlementAmountsText(const std::map<QString, qint64>& amounts, const QString& currency,
                                            bool english);

}  // namespace quorvi
