#pragma once

#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"
#include "features/students/domain/student.h"

#include <QFuture>
#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace quorvi {

class StudentFinanceCubit;

struct SessionCycleSummary;

/// The payment actions of the private student's workspace.
class PrivateStudentActions final {
public:
  struct Dependencies {
    std::function<QFuture<bool>(QWidget* context, const SessionCycleSummary& cycle, const QString& title)> payCycle;
    std::function<QFuture<bool>(QWidget* context, RecordPaymentSheet::Inputs inputs)> recordPayment;
    /// Reloads the workspace's finance silently.
    std::function<void(const QString& studentId)> reloadFinance;
    std::function<void(QWidget* context, const QString& message)> showSuccess;
    /// `finance`: the page's finance state holder (borrowed), reloaded after a write.
    [[nodiscard]] static Dependencies fromContainer(StudentFinanceCubit* finance = nullptr);
  };

  explicit PrivateStudentActions(Dependencies deps) : deps_(std::move(deps)) {}

  /// A private due with an amount to pay, or, on the cycle plan, a current
  /// cycle that can be paid now or in advance.
  [[nodiscard]] static bool canRecordPayment(const Student& student, const StudentFinanceLoaded& finance);
  /// Due, not cancelled, something outstanding.
  [[nodiscard]] static bool cycleCanBePaidNow(const SessionCycleSummary& cycle);
  /// A postpaid cycle still running, not cancelled, something outstanding.
  [[nodiscard]] static bool cycleCanBePaidInAdvance(const SessionCycleSummary& cycle);

  /// Opens the cycle's payment sheet or the general one; on a save reloads
  /// the finance, shows the notice and answers true. `done` gets the answer.
  void recordPayment(QWidget* context, const QHash<QString, QString>& groupNames, const StudentFinanceLoaded& finance,
                     const Student& student, std::function<void(bool)> done);

private:
  Dependencies deps_;
};

}  // namespace quorvi
