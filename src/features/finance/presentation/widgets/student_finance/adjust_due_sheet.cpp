#include "features/finance/presentation/widgets/student_finance/adjust_due_sheet.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"

#include <QLineEdit>
#include <QUuid>

namespace quorvi {

AdjustDueSheet::AdjustDueSheet(QString studentId, QString description, FinanceDetailItem item,
                               SetDueAmount setDueAmount, QWidget* parent)
    : QWidget(parent),
      studentId_(std::move(studentId)),
      description_(std::move(description)),
      item_(std::move(item)),
      setDueAmount_(std::move(setDueAmount)),
      operationId_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

void AdjustDueSheet::setMode(AdjustDueMode mode) { mode_ = mode; }

qint64 AdjustDueSheet::newAmount() const { return newAmountFor(original(), mode_, QString()); }

qint64 AdjustDueSheet::newAmountFor(qint64 original, AdjustDueMode, const QString&) { return original; }

void AdjustDueSheet::save() {}

void AdjustDueSheet::refresh() {}

AppBottomSheet* showAdjustDueSheet(QWidget*, const FinanceDetailItem&, const QString&, const QString&) {
  return nullptr;
}

AppBottomSheet* showAdjustDueSheet(QWidget*, const FinanceDetailItem&, const QString&, const QString&,
                                   AdjustDueSheet::SetDueAmount) {
  return nullptr;
}

}  // namespace quorvi
