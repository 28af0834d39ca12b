#pragma once

#include "features/finance/domain/entities/student_payment_history.h"

#include <QHash>
#include <QString>
#include <QWidget>

namespace quorvi {

class AppDialogOverlay;

/// One due a payment paid: its label and the amount this payment holds on
/// it; a partial one adds what the due asks, this payment's part and what
/// is left on the due.
class PaymentHistoryAllocationTile final : public QWidget {
  Q_OBJECT
public:
  PaymentHistoryAllocationTile(const StudentPaymentAllocationEntry& allocation, const QString& currency,
                               const QHash<QString, QString>& groupNames, QWidget* parent = nullptr);
};

/// Everything about one payment: the amount and when, method, notes, what
/// was taken back, its credit, and one tile per due it still pays.
class PaymentHistoryDetails final : public QWidget {
  Q_OBJECT
public:
  PaymentHistoryDetails(const StudentPaymentHistoryEntry& entry, const QHash<QString, QString>& groupNames,
                        QWidget* parent = nullptr);

  static constexpr int kDialogBreakpoint = 700;
};

/// A dialog (at most 560 × 720) on a window at least 700 wide, else a
/// bottom sheet with a handle that may take the full height. Returns the
/// overlay that holds it.
QWidget* showPaymentHistoryDetails(QWidget* context, const QHash<QString, QString>& groupNames,
                                   const StudentPaymentHistoryEntry& entry);

}  // namespace quorvi
