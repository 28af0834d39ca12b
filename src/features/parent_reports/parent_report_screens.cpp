// The parent report screens over the account's services.

#include "features/parent_reports/parent_report_screens.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/router/route_placeholder_page.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/groups/domain/groups_repository.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"
#include "features/parent_reports/presentation/pages/group_parent_reports_page.h"
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"
#include "features/students/domain/students_repository.h"

#include <QPointer>

namespace quorvi {

namespace {

// The daily bodies come with the follow-up screens; till then their place
// names the follow-up route.
QWidget* screensDailyPlaceholder(QWidget* parent) {
  return new RoutePlaceholderPage(QStringLiteral("/reports/parent/daily-followup"), {}, parent);
}

std::function<void(const QString&)> screensPushLocation(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard](const QString& location) {
    if (guard) guard->push(location);
  };
}

}  // namespace

ParentReportPeriodStudentsView::Dependencies ParentReportPeriodStudentsView::Dependencies::fromContainer(
    std::function<void(const QString&)> push) {
  Dependencies deps;
  ServiceLocator& l = sl();
  if (l.isRegistered<DailyFollowUpHomeService>()) {
    std::shared_ptr<DailyFollowUpHomeService> home = l.getShared<DailyFollowUpHomeService>();
    deps.loadGroupOptions = [home] { return home->loadGroupOptions(); };
  }
  if (l.isRegistered<GroupsRepository>()) {
    std::shared_ptr<GroupsRepository> groups = l.getShared<GroupsRepository>();
    deps.getGroupById = [groups](const QString& id) { return groups->getGroupById(id); };
  }
  if (l.isRegistered<StudentsRepository>()) {
    std::shared_ptr<StudentsRepository> students = l.getShared<StudentsRepository>();
    deps.getAllStudents = [students] { return students->getAllStudents(); };
  }
  if (l.isRegistered<ParentReportGroupBatchCubit>()) {
    deps.batchCubit = [] { return sl().create<ParentReportGroupBatchCubit>(); };
  }
  deps.push = std::move(push);
  return deps;
}

QWidget* parentReportsCenterRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<ParentReportCenterCubit>()) return placeholderPage()(router, state, parent);
  std::shared_ptr<ParentReportCenterCubit> cubit = sl().getShared<ParentReportCenterCubit>();
  // Started, not waited for: the page shows the loading state meanwhile.
  postToAppThread([weak = std::weak_ptr<ParentReportCenterCubit>(cubit)] {
    if (auto c = weak.lock(); c && !c->isClosed()) c->ensureLoaded();
  });
  ParentReportsCenterPage::Dependencies deps;
  deps.roster = ParentReportPeriodStudentsView::Dependencies::fromContainer(screensPushLocation(router));
  deps.dailyBody = screensDailyPlaceholder;
  deps.push = screensPushLocation(router);
  deps.onBack = popOrGo(router);
  return new ParentReportsCenterPage(std::move(cubit), std::move(deps), parent);
}

QWidget* groupParentReportsPageFor(AppRouter& router, const StudentGroup& group, QWidget* parent) {
  GroupParentReportsPage::Dependencies deps;
  if (sl().isRegistered<ParentReportConfigurationRepository>()) {
    deps.configuration = &sl().get<ParentReportConfigurationRepository>();
  }
  deps.roster = ParentReportPeriodStudentsView::Dependencies::fromContainer(screensPushLocation(router));
  deps.dailyBody = [](const StudentGroup&, QWidget* host) { return screensDailyPlaceholder(host); };
  deps.onBack = popOrGo(router);
  return new GroupParentReportsPage(group, std::move(deps), parent);
}

}  // namespace quorvi
