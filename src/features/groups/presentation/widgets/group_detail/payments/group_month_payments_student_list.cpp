#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_student_list.h"

#include "core/di/async_support.h"

#include <QEvent>

namespace quorvi {

void GroupPaymentsRowModel::setRows(std::vector<GroupPaymentRow> rows, std::vector<const Student*> students,
                                    QString emptyMessage, bool emptyForSearch) {
  beginResetModel();
  rows_ = std::move(rows);
  students_ = std::move(students);
  emptyMessage_ = std::move(emptyMessage);
  emptyForSearch_ = emptyForSearch;
  endResetModel();
}
int GroupPaymentsRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1 + std::max<int>(1, int(rows_.size()));
}
QVariant GroupPaymentsRowModel::data(const QModelIndex&, int) const { return {}; }
GroupPaymentsRowModel::Kind GroupPaymentsRowModel::kindAt(int item) const {
  if (item == 0) return Kind::header;
  return rows_.empty() ? Kind::empty : Kind::row;
}

GroupMonthPaymentsStudentList::GroupMonthPaymentsStudentList(Inputs inputs, QWidget* header, QWidget* parent)
    : QListView(parent), inputs_(std::move(inputs)), model_(new GroupPaymentsRowModel(this)), header_(header) {}
void GroupMonthPaymentsStudentList::update(Inputs inputs) { inputs_ = std::move(inputs); }
QFuture<void> GroupMonthPaymentsStudentList::record(int) { return readyFuture(); }
QString GroupMonthPaymentsStudentList::emptyMessage(bool, const QString&) { return {}; }
void GroupMonthPaymentsStudentList::resizeEvent(QResizeEvent* event) { QListView::resizeEvent(event); }
void GroupMonthPaymentsStudentList::changeEvent(QEvent* event) { QListView::changeEvent(event); }
void GroupMonthPaymentsStudentList::refill() {}

GroupPaymentStudentCardDelegate::GroupPaymentStudentCardDelegate(GroupMonthPaymentsStudentList* list,
                                                                 std::function<void(int)> onPay)
    : QStyledItemDelegate(list), list_(list), onPay_(std::move(onPay)) {}
QSize GroupPaymentStudentCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QStyledItemDelegate::sizeHint(option, index);
}
void GroupPaymentStudentCardDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}
bool GroupPaymentStudentCardDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                                  const QModelIndex&) {
  return false;
}

}  // namespace quorvi
