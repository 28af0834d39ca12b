#include "features/finance/presentation/widgets/common/finance_state_view.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

FinanceStateView::FinanceStateView(const QString& title, const Options&, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(title, this);
  layout->addWidget(title_);
}

}  // namespace quorvi
