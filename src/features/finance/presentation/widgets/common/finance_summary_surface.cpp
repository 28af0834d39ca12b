#include "features/finance/presentation/widgets/common/finance_summary_surface.h"

#include "features/finance/presentation/widgets/common/money_text.h"

#include <QLabel>

namespace quorvi {

FinanceSummarySurface::FinanceSummarySurface(const QString& title, std::vector<FinanceSummaryMetricData> metrics,
                                             QWidget* parent)
    : QWidget(parent), metrics_(std::move(metrics)) {
  title_ = new QLabel(title, this);
}

int FinanceSummarySurface::columnsFor(int width, int metricCount) {
  if (metricCount <= 0) return 0;
  return width >= kWideBreakpoint ? metricCount : std::min(2, metricCount);
}

void FinanceSummarySurface::resizeEvent(QResizeEvent*) { relayout(); }
void FinanceSummarySurface::paintEvent(QPaintEvent*) {}
void FinanceSummarySurface::relayout() {}

}  // namespace quorvi
