#include "features/reports/presentation/pages/reports_route.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/groups/domain/groups_repository.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::scheme;

RouterPerformanceNavigator::RouterPerformanceNavigator(AppRouter& router, QWidget* view) : router_(&router), view_(view) {}

void RouterPerformanceNavigator::push(const QString& location, std::any extra) {
  if (router_) router_->push(location, std::move(extra));
}

void RouterPerformanceNavigator::openStudentList(PerformanceStudentListArgs args) {
  if (!router_) return;
  QPointer<AppRouter> router = router_;
  // The list's rows open students through this navigator too.
  router_->pushPage([router, self = shared_from_this(), args = std::move(args)](QWidget* parent) mutable -> QWidget* {
    return new PerformanceStudentListPage(std::move(args), self, [router] {
      if (router) router->pop();
    }, parent);
  });
}

bool RouterPerformanceNavigator::isShown() const { return view_ && view_->isVisible(); }

std::shared_ptr<GroupsRepository> RouterPerformanceNavigator::groups() const {
  ServiceLocator& l = sl();
  return l.isRegistered<GroupsRepository>() ? l.getShared<GroupsRepository>() : nullptr;
}

namespace {

class ReportsPerformancePage final : public QWidget {
public:
  ReportsPerformancePage(AppRouter& router, std::shared_ptr<ReportsCubit> cubit, QWidget* parent)
      : QWidget(parent), cubit_(std::move(cubit)) {
    const bool en = report_ui::isEnglish(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 12, 12, 4);
    row->addWidget(report_ui::text(en ? u"Reports"_s : u"التقارير"_s, 22, 700,
                                   themetext::color(&AppColorScheme::onSurface), 1, bar), 1);
    auto* refresh = new QPushButton(bar);
    refresh->setFlat(true);
    refresh->setFixedSize(40, 40);
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setToolTip(en ? u"Refresh"_s : u"تحديث"_s);
    refresh->setAccessibleName(refresh->toolTip());
    auto* icon = new PerformanceIcon(PerformanceIcons::refresh, 24, [] { return scheme().primary; }, refresh);
    icon->move(8, 8);
    row->addWidget(refresh);
    column->addWidget(bar);

    auto navigator = std::make_shared<RouterPerformanceNavigator>(router, this);
    tab_ = new PerformanceReportTab({cubit_, navigator, {}, {}}, this);
    column->addWidget(tab_, 1);
    connect(refresh, &QPushButton::clicked, this, [this] { tab_->load(tab_->selectedPeriod(), true); });
  }
  ~ReportsPerformancePage() override {
    delete tab_;
    cubit_->close();
  }

private:
  std::shared_ptr<ReportsCubit> cubit_;
  PerformanceReportTab* tab_ = nullptr;
};

}  // namespace

QWidget* reportsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  ServiceLocator& l = sl();
  if (!l.isRegistered<ReportsCubit>()) return new RoutePlaceholderPage(state.pattern, {}, parent);
  return new ReportsPerformancePage(router, std::shared_ptr<ReportsCubit>(l.create<ReportsCubit>()), parent);
}

}  // namespace quorvi
