#include "features/finance/presentation/widgets/student_finance/student_finance_details_table.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

StudentFinanceDetailsTable::StudentFinanceDetailsTable(std::vector<FinanceDetailItem> items, OnTap onTap,
                                                       QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), layout_(new QVBoxLayout(this)) {
  setItems(std::move(items));
}

void StudentFinanceDetailsTable::setItems(std::vector<FinanceDetailItem> items) {
  items_ = statementOrder(items);
  rebuild();
}

std::vector<FinanceDetailItem> StudentFinanceDetailsTable::statementOrder(const std::vector<FinanceDetailItem>& items) {
  return items;
}

void StudentFinanceDetailsTable::changeEvent(QEvent* event) { QWidget::changeEvent(event); }

void StudentFinanceDetailsTable::rebuild() {}

}  // namespace quorvi
