#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

namespace quorvi {

class StyledText;

/// The finance overview of the general student report: paid against due,
/// what remains, the share paid and its bar, and a link to the payments.
class StudentFinancialSummaryCard final : public QWidget {
  Q_OBJECT
public:
  struct Figures {
    bool hasData = false;
    qint64 totalPaid = 0;
    qint64 totalDue = 0;
    qint64 remaining = 0;
    QString currency;
    std::optional<PaymentStatus> status;
  };

  StudentFinancialSummaryCard(Figures figures, std::function<void()> onViewAll, QWidget* parent = nullptr);

  /// totalPaid / totalDue × 100 within 0-100; 0 without a due.
  [[nodiscard]] static double paidPercent(qint64 totalPaid, qint64 totalDue);
  /// The bar's fill within 0-1.
  [[nodiscard]] static double barFill(qint64 totalPaid, qint64 totalDue);
  /// Whether the four figures stand in one row (else two rows of two).
  [[nodiscard]] bool figuresInOneRow() const { return oneRow_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrangeFigures();

  Figures figures_;
  QWidget* figuresBox_ = nullptr;
  QGridLayout* grid_ = nullptr;
  std::vector<QWidget*> cells_;
  bool oneRow_ = true;
};

}  // namespace quorvi
