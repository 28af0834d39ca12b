#include "features/reports/presentation/widgets/common/report_kpi_grid.h"

#include "core/theme/screen_scaling.h"
#include "core/widgets/forms/kit_flow_layout.h"

#include <cmath>

namespace quorvi {

ReportKpiGrid::ReportKpiGrid(std::vector<QWidget*> children, int spacing, int runSpacing, QWidget* parent)
    : QWidget(parent) {
  const ScreenScaling& scale = ScreenScaling::instance();
  auto* flow = new KitFlowLayout(int(std::lround(scale.w(spacing))), int(std::lround(scale.h(runSpacing))), this);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* child : children) flow->addWidget(child);
}

}  // namespace quorvi
