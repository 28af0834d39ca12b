#include "features/reports/presentation/widgets/performance_report/performance_stat_grid.h"

#include "core/theme/screen_scaling.h"

#include <QResizeEvent>

#include <algorithm>

namespace quorvi {

namespace {
double statGridHGap() { return ScreenScaling::instance().w(8); }
double statGridVGap() { return ScreenScaling::instance().h(14); }
}  // namespace

PerformanceStatGrid::PerformanceStatGrid(std::vector<QWidget*> children, QWidget* parent)
    : QWidget(parent), cells_(std::move(children)) {
  for (QWidget* c : cells_) c->setParent(this);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int PerformanceStatGrid::rowHeight() const {
  int h = 0;
  for (QWidget* c : cells_) h = std::max(h, c->sizeHint().height());
  return h;
}

int PerformanceStatGrid::heightForWidth(int width) const {
  if (cells_.empty()) return 0;
  const int columns = columnsFor(width);
  const int rows = int((cells_.size() + columns - 1) / columns);
  return rows * rowHeight() + int((rows - 1) * statGridVGap());
}

QSize PerformanceStatGrid::sizeHint() const { return {400, heightForWidth(400)}; }
// The least width, and the height of the widest arrangement: the height
// follows the width, and the one in three columns would hold a scrolled
// page that much taller than a wide grid needs, over blank space.
QSize PerformanceStatGrid::minimumSizeHint() const { return {120, heightForWidth(kFourColumnsWidth)}; }

void PerformanceStatGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = event->size().width();
  const int columns = columnsFor(width);
  const double cell = (width - (columns - 1) * statGridHGap()) / columns;
  const int h = rowHeight();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const int col = int(i) % columns;
    const int row = int(i) / columns;
    const double x = col * (cell + statGridHGap());
    const int left = rtl ? int(width - x - cell) : int(x);
    cells_[i]->setGeometry(left, int(row * (h + statGridVGap())), int(cell), h);
  }
}

}  // namespace quorvi
