#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_content_model.h"

#include <QFrame>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace quorvi {

/// One amount per currency, joined, each formatted in its own currency.
[[nodiscard]] QString studentFinanceAmountsText(const std::vector<StudentFinanceCurrencyFigures>& figures,
                                                qint64 StudentFinanceCurrencyFigures::*amount, QStringView language,
                                                bool plusSign = false);

/// The banner over a student's month: what is owed, paid in full, or no dues.
class StudentFinanceStatusHero final : public QFrame {
  Q_OBJECT
public:
  StudentFinanceStatusHero(std::vector<StudentFinanceCurrencyFigures> figures, bool hasItems, bool isCurrentMonth,
                           QWidget* parent = nullptr);

  [[nodiscard]] StudentFinanceBannerCase bannerCase() const { return case_; }
  [[nodiscard]] QLabel* titleLabel() const { return title_; }
  /// Null without a subtitle.
  [[nodiscard]] QLabel* subtitleLabel() const { return subtitle_; }

private:
  StudentFinanceBannerCase case_ = StudentFinanceBannerCase::noDues;
  QColor colour_;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};

/// The row of totals, then the arrears and credit cards when they apply.
class StudentFinanceSummaryGrid final : public QWidget {
  Q_OBJECT
public:
  StudentFinanceSummaryGrid(std::vector<StudentFinanceCurrencyFigures> figures, std::function<void()> onCredit,
                            QWidget* parent = nullptr);
};

/// Add charge and record payment side by side; settle below when given.
class StudentFinanceActions final : public QWidget {
  Q_OBJECT
public:
  StudentFinanceActions(std::function<void()> onRecordPayment, std::function<void()> onAddCharge,
                        std::function<void()> onSettle, QWidget* parent = nullptr);
};

}  // namespace quorvi
