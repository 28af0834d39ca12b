// The parent report screens over the account's services.

#include "features/parent_reports/parent_report_screens.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "features/daily_followup/daily_followup_screens.h"
#include "features/daily_followup/domain/daily_follow_up_group_options.h"
#include "features/groups/domain/groups_repository.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"
#include "features/parent_reports/presentation/pages/group_parent_reports_page.h"
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"
#include "features/parent_reports/presentation/services/parent_report_fast_send.h"
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"
#include "features/students/domain/students_repository.h"

#include <QPointer>

namespace quorvi {

namespace {

// The router is held through a QPointer, which turns null when the router is destroyed, so a
// widget that calls the returned function late causes no push instead of reaching a dead object.
std::function<void(const QString&)> screensPushLocation(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard](const QString& location) {
    if (guard) guard->push(location);
  };
}

}  // namespace

// Each service is looked up only if it is registered, and its callback otherwise stays empty, so a
// scope with fewer services still gets a usable set. The two preview callbacks and push are set
// without such a test.
ParentReportPeriodStudentsView::Dependencies ParentReportPeriodStudentsView::Dependencies::fromContainer(
    std::function<void(const QString&)> push) {
  Dependencies deps;
  ServiceLocator& l = sl();
  if (l.isRegistered<DailyFollowUpGroupOptions>()) {
    // The callback holds the shared pointer, so the service lives at least as long as the callback
    // does. The groups and students callbacks below work the same way.
    std::shared_ptr<DailyFollowUpGroupOptions> options = l.getShared<DailyFollowUpGroupOptions>();
    deps.loadGroupOptions = [options] { return options->loadGroupOptions(); };
  }
  if (l.isRegistered<GroupsRepository>()) {
    std::shared_ptr<GroupsRepository> groups = l.getShared<GroupsRepository>();
    deps.getGroupById = [groups](const QString& id) { return groups->getGroupById(id); };
  }
  if (l.isRegistered<StudentsRepository>()) {
    std::shared_ptr<StudentsRepository> students = l.getShared<StudentsRepository>();
    deps.getAllStudents = [students] { return students->getAllStudents(); };
  }
  // Registration is tested now, but the cubit is created on each call, so every batch gets its
  // own. The lookup goes through sl() again at that time, so the registration must still be there.
  if (l.isRegistered<ParentReportGroupBatchCubit>()) {
    deps.batchCubit = [] { return sl().create<ParentReportGroupBatchCubit>(); };
  }
  // Makes a state holder for one report, loads the stored draft into it by id and opens the sheet
  // over it. The returned future completes only after the sheet has closed and the holder with it.
  deps.openStudentPreview = [](QWidget* context, const ParentDailyReport& report, const QString& parentPhone,
                               const QString& studentId, const QString& studentName) -> QFuture<void> {
    ParentReportFastSendServices services = ParentReportFastSendServices::defaults();
    // The holder has to be made before services is moved into the sheet call below. Without a
    // maker, or when it returns null, nothing opens and the caller gets a future that is already
    // finished.
    std::shared_ptr<ParentDailyReportCubit> holder = services.makeHolder ? services.makeHolder() : nullptr;
    if (!holder) return readyFuture();
    // loadDraft() finishes before it returns, so the sheet opens on a loaded report or on a
    // failure state. A failed load does not stop the sheet from opening.
    holder->loadDraft(report.id);
    // An empty phone becomes nullopt, so the sheet sees "no number" and not a number of zero
    // length.
    const std::optional<QString> phone = parentPhone.isEmpty() ? std::nullopt : std::optional<QString>(parentPhone);
    const QFuture<void> shown =
        openCanonicalReportPreviewSheet(context, *holder, phone, studentId, studentName, std::move(services));
    // The holder serves the sheet's sends until it has closed.
    return thenOnAppThread(shown, [holder](const QFuture<void>& done) {
      // Closing comes before the error check, so a sheet that ended in an error still gets its
      // holder closed. The rethrow then passes the error on instead of swallowing it.
      holder->close();
      if (const std::exception_ptr error = futureError(done)) std::rethrow_exception(error);
    });
  };
  // The group text arrives finished, so this preview needs no state holder, no draft load and no
  // cleanup after the sheet.
  deps.openGroupPreview = [](QWidget* context, const StudentGroup& group, const QString& text) {
    ReportPreviewSheet::Inputs inputs;
    inputs.isGroupReport = true;
    inputs.title = group.name;
    inputs.reportText = text;
    inputs.whatsappGroupLink = group.whatsappGroupLink;
    return ReportPreviewSheet::show(context, std::move(inputs));
  };
  deps.push = std::move(push);
  return deps;
}

QWidget* parentReportsCenterRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // Tested before getShared(), since the route can be opened while no cubit is registered. The
  // placeholder page then stands in for the centre.
  if (!sl().isRegistered<ParentReportCenterCubit>()) return placeholderPage()(router, state, parent);
  std::shared_ptr<ParentReportCenterCubit> cubit = sl().getShared<ParentReportCenterCubit>();
  // Started, not waited for: the page shows the loading state meanwhile.
  postToAppThread([weak = std::weak_ptr<ParentReportCenterCubit>(cubit)] {
    // The scope may end between posting and running. The weak pointer keeps the queued call from
    // prolonging the cubit's life, and the closed test covers a cubit that is still referenced but
    // already shut down.
    if (auto c = weak.lock(); c && !c->isClosed()) c->ensureLoaded();
  });
  ParentReportsCenterPage::Dependencies deps;
  deps.roster = ParentReportPeriodStudentsView::Dependencies::fromContainer(screensPushLocation(router));
  QPointer<AppRouter> guard(&router);
  // With the router gone the host still receives a real, empty widget, so the page need not handle
  // a null body.
  deps.dailyBody = [guard](QWidget* host) {
    return guard ? dailyFollowUpHomeViewFor(*guard, host) : new QWidget(host);
  };
  deps.push = screensPushLocation(router);
  deps.onBack = popOrGo(router);
  return new ParentReportsCenterPage(std::move(cubit), std::move(deps), parent);
}

QWidget* groupParentReportsPageFor(AppRouter& router, const StudentGroup& group, QWidget* parent) {
  GroupParentReportsPage::Dependencies deps;
  // The page gets a plain pointer to the locator's instance and does not own it, so the repository
  // has to outlive the page. Unregistered, the field keeps its default.
  if (sl().isRegistered<ParentReportConfigurationRepository>()) {
    deps.configuration = &sl().get<ParentReportConfigurationRepository>();
  }
  deps.roster = ParentReportPeriodStudentsView::Dependencies::fromContainer(screensPushLocation(router));
  QPointer<AppRouter> guard(&router);
  // The panel is built for the group the page passes in at call time, not for the one this
  // function was given.
  deps.dailyBody = [guard](const StudentGroup& shown, QWidget* host) {
    return guard ? dailyFollowUpGroupPanelFor(*guard, shown.id, host) : new QWidget(host);
  };
  deps.onBack = popOrGo(router);
  return new GroupParentReportsPage(group, std::move(deps), parent);
}

}  // namespace quorvi
