#pragma once

#include "features/groups/presentation/bloc/student_group_transfer_cubit.h"

#include <QString>
#include <QWidget>

namespace quorvi {

class CircularSpinner;
class StyledText;

/// What the transfer will do to the money: a spinner while a preview is
/// computed; the "Financial preview" card for a preview that needs the
/// teacher's choice; nothing otherwise. The credit line shows only a credit
/// of at least 1.
class TransferStudentFinancialPreview final : public QWidget {
  Q_OBJECT
public:
  TransferStudentFinancialPreview(const StudentGroupTransferState& state, const QString& currency,
                                  QWidget* parent = nullptr);

  void setState(const StudentGroupTransferState& state, const QString& currency);

  [[nodiscard]] bool isLoadingShown() const;
  [[nodiscard]] bool isCardShown() const;
  /// The amount text of a row ("currentGroupDue", "allocatedPayment",
  /// "newGroupDue", "reallocatedAmount", "remainingDue",
  /// "creditAfterTransfer"); empty when that row is hidden.
  [[nodiscard]] QString amountText(const QString& row) const;
  [[nodiscard]] QString billingStartText() const;

private:
  void present(const StudentGroupTransferState& state);

  QString currency_;
  QWidget* loading_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
  QWidget* card_ = nullptr;
  StyledText* billingStart_ = nullptr;
};

}  // namespace quorvi
