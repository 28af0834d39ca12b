#include "features/finance/presentation/widgets/student_finance/settle_balance_flow.h"

namespace quorvi {

QFuture<void> confirmSettleBalance(QWidget*, const QString&, const QString&) { return QtFuture::makeReadyFuture(); }

QFuture<void> confirmSettleBalance(QWidget*, const QString&, const QString&, SettleBalanceActions) {
  return QtFuture::makeReadyFuture();
}

QString settlementAmountsText(const std::map<QString, qint64>&, const QString&, bool) { return {}; }

}  // namespace quorvi
