#include "features/reports/presentation/widgets/common/report_empty_state.h"

#include "core/widgets/illustrations/empty_state_illustration.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QVBoxLayout>

namespace quorvi {

ReportEmptyState::ReportEmptyState(QString message, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 16);
  column->setSpacing(10);
  column->addWidget(new EmptyStateIllustration(EmptyIllustrationType::reports, 136, this), 0, Qt::AlignHCenter);
  message_ = report_ui::text(message, 13, 500, themetext::color(&AppColorScheme::onSurfaceVariant), 0, this);
  message_->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(message_);
}

}  // namespace quorvi
