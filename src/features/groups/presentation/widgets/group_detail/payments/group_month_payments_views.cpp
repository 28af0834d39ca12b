#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"

#include <QPalette>

namespace quorvi {

GroupMonthPaymentsSummary::GroupMonthPaymentsSummary(GroupPaymentSummaryFigures figures,
                                                     std::function<void(const QDate&)>, QWidget* parent)
    : QWidget(parent), figures_(std::move(figures)) {}
int GroupMonthPaymentsSummary::collectedPercent(qint64, qint64) { return 0; }
GroupMonthPaymentsHistory::GroupMonthPaymentsHistory(std::vector<FinanceTransaction>, const std::vector<Student>&,
                                                     QWidget* parent)
    : QWidget(parent) {}
std::vector<FinanceTransaction> GroupMonthPaymentsHistory::mergedTransactions(const std::vector<GroupFinanceSnapshot>&) {
  return {};
}
GroupPaymentsMessageState::GroupPaymentsMessageState(const QString&, const QString&, const QString&, const QString&,
                                                     std::function<void()>, QWidget* parent)
    : QWidget(parent) {}
QColor GroupPaymentStudentCard::statusColor(PaymentStatus, const QPalette& palette) { return palette.mid().color(); }
QString GroupPaymentStudentCard::statusLabel(PaymentStatus) { return {}; }
bool GroupPaymentStudentCard::hasPayAction(PaymentStatus status) {
  return status != PaymentStatus::paid && status != PaymentStatus::exempt;
}
QRect GroupPaymentStudentCard::payRect(const QRect&, Qt::LayoutDirection) { return {}; }
void GroupPaymentStudentCard::paint(QPainter&, const QRect&, const Student&, const GroupStudentFinance&, const QDate&,
                                    const QPalette&, Qt::LayoutDirection) {}

}  // namespace quorvi
