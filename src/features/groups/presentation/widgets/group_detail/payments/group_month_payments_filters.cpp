#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_filters.h"

#include <QEvent>

namespace quorvi {

GroupMonthPaymentsFilters::GroupMonthPaymentsFilters(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {}
void GroupMonthPaymentsFilters::update(Inputs inputs) { inputs_ = std::move(inputs); }
QAbstractButton* GroupMonthPaymentsFilters::chip(const QString&) const { return nullptr; }
const QStringList& GroupMonthPaymentsFilters::filterValues() {
  static const QStringList values{QStringLiteral("all"), QStringLiteral("due"), QStringLiteral("paid"),
                                  QStringLiteral("additional")};
  return values;
}
void GroupMonthPaymentsFilters::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
void GroupMonthPaymentsFilters::clearSearch() {}
void GroupMonthPaymentsFilters::refresh() {}

}  // namespace quorvi
