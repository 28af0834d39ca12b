#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"

#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"

#include <QEvent>
#include <QStackedLayout>

namespace quorvi {

TodaySessionsWidget::TodaySessionsWidget(Dependencies deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {}

TodaySessionsWidget::~TodaySessionsWidget() = default;

QWidget* TodaySessionsWidget::currentBody() const { return stack_ ? stack_->currentWidget() : nullptr; }

void TodaySessionsWidget::changeStatus(const Session&, const QString&) {}

void TodaySessionsWidget::changeEvent(QEvent* event) { QWidget::changeEvent(event); }

void TodaySessionsWidget::showState(const TodaySessionsState&) {}

void TodaySessionsWidget::retranslate() {}

}  // namespace quorvi
