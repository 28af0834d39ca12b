#pragma once

#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/domain/entities/group_finance_snapshot.h"
#include "features/groups/presentation/bloc/group_payments_view_cubit.h"
#include "features/students/domain/student.h"

#include <QColor>
#include <QDate>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;
class QPalette;

namespace quorvi {

/// One currency's summary card with its month bar (arrows only when
/// `onMonthChanged` is given).
class GroupMonthPaymentsSummary final : public QWidget {
  Q_OBJECT
public:
  GroupMonthPaymentsSummary(GroupPaymentSummaryFigures figures, std::function<void(const QDate&)> onMonthChanged,
                            QWidget* parent = nullptr);

  [[nodiscard]] const GroupPaymentSummaryFigures& figures() const { return figures_; }
  /// "<p>% of required collected" for paid over expected (clamped).
  [[nodiscard]] static int collectedPercent(qint64 paid, qint64 expected);

private:
  GroupPaymentSummaryFigures figures_;
};

/// The month's transactions newest first, under a collapsible header.
class GroupMonthPaymentsHistory final : public QWidget {
  Q_OBJECT
public:
  GroupMonthPaymentsHistory(std::vector<FinanceTransaction> transactions, const std::vector<Student>& students,
                            QWidget* parent = nullptr);

  /// The transactions of every snapshot, once per id: a later duplicate
  /// replaces the value and keeps the first position.
  [[nodiscard]] static std::vector<FinanceTransaction>
  mergedTransactions(const std::vector<GroupFinanceSnapshot>& snapshots);
};

/// A centred icon, title, optional message and optional action.
class GroupPaymentsMessageState final : public QWidget {
  Q_OBJECT
public:
  GroupPaymentsMessageState(const QString& iconName, const QString& title, const QString& message = {},
                            const QString& actionLabel = {}, std::function<void()> onAction = {},
                            QWidget* parent = nullptr);
};

/// The card of one payment row, drawn by the list's delegate.
struct GroupPaymentStudentCard final {
  GroupPaymentStudentCard() = delete;

  static constexpr int kHeight = 132;
  static constexpr int kGap = 8;

  /// The band and label colour of a status (outline-variant for no dues and
  /// exempt).
  [[nodiscard]] static QColor statusColor(PaymentStatus status, const QPalette& palette);
  [[nodiscard]] static QString statusLabel(PaymentStatus status);
  /// Paid and exempt rows have no "Pay" button.
  [[nodiscard]] static bool hasPayAction(PaymentStatus status);
  [[nodiscard]] static QRect payRect(const QRect& card, Qt::LayoutDirection direction);
  static void paint(QPainter& painter, const QRect& card, const Student& student, const GroupStudentFinance& line,
                    const QDate& month, const QPalette& palette, Qt::LayoutDirection direction);
};

}  // namespace quorvi
