#pragma once

#include "features/finance/domain/entities/student_payment_history.h"

#include <QWidget>

namespace quorvi {

/// The top of the payment history: the student's name with the payments
/// scene, the paid and outstanding figures and, with credit, the credit band,
/// all in one currency.
class PaymentHistorySummary final : public QWidget {
  Q_OBJECT
public:
  PaymentHistorySummary(const QString& studentName, const StudentPaymentHistoryTotals& totals, const QString& currency,
                        QWidget* parent = nullptr);
};

}  // namespace quorvi
