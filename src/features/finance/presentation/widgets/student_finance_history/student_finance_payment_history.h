#pragma once

#include "core/database/tables/ledger_tables.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/finance_period.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class AppLocalizations;

/// How the student finance tab shows a payment's method.
struct StudentFinanceMethodStyle {
  QString label;
  QColor colour;
  MaterialIcon icon;
  friend bool operator==(const StudentFinanceMethodStyle&, const StudentFinanceMethodStyle&) = default;
};

/// The payment history card of a student's finance: the payments of the
/// selected month (all of them with no month), newest first, three unless
/// expanded, each with its method, the one due it paid, its date and amount.
/// Without a payment the component is hidden and takes no space.
class StudentFinancePaymentHistory final : public QWidget {
  Q_OBJECT
public:
  struct Data {
    /// Already narrowed to the view's scope.
    std::vector<Payment> payments;
    std::optional<FinancePeriod> selectedMonth;
    std::vector<PaymentAllocation> allocations;
    QHash<QString, BillingObligation> obligations;
  };

  explicit StudentFinancePaymentHistory(Data data, QWidget* parent = nullptr);

  /// New payments or another month; the expanded flag stays as it is.
  void setData(Data data);
  void setExpanded(bool expanded);
  [[nodiscard]] bool isExpanded() const { return expanded_; }

  /// The payments of the month, newest first.
  [[nodiscard]] std::vector<Payment> monthPayments() const;
  /// The ids of the payments drawn, in order.
  [[nodiscard]] QStringList shownPaymentIds() const { return shownIds_; }

  [[nodiscard]] static StudentFinanceMethodStyle methodStyle(const std::optional<QString>& method,
                                                             const AppLocalizations& l10n);

  static constexpr int kCollapsedCount = 3;

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  [[nodiscard]] QWidget* buildPaymentRow(const Payment& payment, bool isLast, QWidget* parent) const;

  Data data_;
  bool expanded_ = false;
  QStringList shownIds_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace quorvi
