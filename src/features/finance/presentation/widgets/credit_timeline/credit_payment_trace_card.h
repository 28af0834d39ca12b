#pragma once

#include "features/finance/domain/entities/student_credit_ledger.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace quorvi {

class AppLocalizations;

/// Where one payment's money went: amount and status, when, purpose and
/// group, method, used / remaining / taken back, the dues it paid, notes,
/// its id, and "Manage this payment" while it holds money.
class CreditPaymentTraceCard final : public QWidget {
  Q_OBJECT
public:
  using Manage = std::function<void(const CreditPaymentTrace&)>;

  CreditPaymentTraceCard(const CreditPaymentTrace& trace, const QHash<QString, QString>& groupNames, Manage manage,
                         QWidget* parent = nullptr);

  /// "Cancelled", "Refunded", "Not used", "Used in full" or "Partially used".
  [[nodiscard]] static QString statusText(const CreditPaymentTrace& trace, const AppLocalizations& l10n);
  /// Null when the payment cannot be managed.
  [[nodiscard]] QPushButton* manageButton() const { return manage_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPushButton* manage_ = nullptr;
};

}  // namespace quorvi
