// The follow-up screens over the account's services: routes and the bodies
// other pages embed.

#include "features/daily_followup/daily_followup_screens.h"

#include "core/bloc/closing_holder.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_arguments.h"
#include "core/router/route_navigation.h"
#include "core/router/route_state.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_group_session_panel.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_page.h"

#include <QPointer>

namespace quorvi {

namespace {

// Builds the push handed to the session views. The router is held through a QPointer, so a view
// that outlives it finds null and the push does nothing; in that case onClosed is dropped as well
// and never runs, so no caller may count on it as its only way to finish.
DailyFollowUpPush followUpPush(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard](const QString& location, std::any extra, std::function<void(const std::any&)> onClosed) {
    if (guard) guard->push(location, std::move(extra), std::move(onClosed));
  };
}

// The variant for the home view, which passes a location alone: no extra travels with it and
// nothing is told when the pushed page closes.
std::function<void(const QString&)> followUpPlainPush(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard](const QString& location) {
    if (guard) guard->push(location);
  };
}

}  // namespace

DailyFollowUpGroupSessionPanel::Dependencies DailyFollowUpGroupSessionPanel::Dependencies::fromContainer(
    DailyFollowUpPush push) {
  // Without a registered home service loadSessions stays unset, while the cubit factory and the
  // session view's dependencies are filled in either case.
  Dependencies deps;
  if (sl().isRegistered<DailyFollowUpHomeService>()) {
    // The closure shares ownership of the service, so it stays usable for as long as the panel
    // keeps it. The call reads on the account's own connection and may also write missing roster
    // rows there, so it belongs on the thread that owns that connection.
    std::shared_ptr<DailyFollowUpHomeService> home = sl().getShared<DailyFollowUpHomeService>();
    // The lessons of today and the 29 days before.
    deps.loadSessions = [home](const QString& groupId) { return home->loadRecentSessions(groupId, 30); };
  }
  // Looked up at the time of the call, so every call asks the container for a new cubit.
  deps.makeCubit = [] { return sl().create<DailyFollowUpCubit>(); };
  deps.session = DailyFollowUpSessionView::Dependencies::fromContainer(std::move(push));
  return deps;
}

QWidget* dailyFollowUpHomeRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // The check stands before the container is asked for the view's dependencies; an account without
  // this cubit gets the router's placeholder instead.
  if (!sl().isRegistered<DailyFollowUpHomeCubit>()) return placeholderPage()(router, state, parent);
  DailyFollowUpArguments arguments = dailyFollowUpArguments(state);
  return new DailyFollowUpHomePage(std::move(arguments.groupId), std::move(arguments.groupName),
                                   DailyFollowUpHomeView::Dependencies::fromContainer(followUpPlainPush(router)),
                                   popOrGo(router), parent);
}

QWidget* dailyFollowUpSessionRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // Tests the cubit that is created a few lines below, since this page is handed its own instance.
  if (!sl().isRegistered<DailyFollowUpCubit>()) return placeholderPage()(router, state, parent);
  return new DailyFollowUpPage(state.pathParameter(QStringLiteral("sessionId")),
                               closingHolder(sl().create<DailyFollowUpCubit>()),
                               DailyFollowUpSessionView::Dependencies::fromContainer(followUpPush(router)),
                               popOrGo(router), parent);
}

QWidget* dailyFollowUpHomeViewFor(AppRouter& router, QWidget* parent) {
  // An embedding page still gets a real widget with its parent set, blank instead of the
  // placeholder, so it needs no null check.
  if (!sl().isRegistered<DailyFollowUpHomeCubit>()) return new QWidget(parent);
  // No group id and no name: the embedded home opens unfiltered, unlike the route, which takes
  // both from its arguments.
  return new DailyFollowUpHomeView(std::nullopt, std::nullopt,
                                   DailyFollowUpHomeView::Dependencies::fromContainer(followUpPlainPush(router)),
                                   parent);
}

QWidget* dailyFollowUpGroupPanelFor(AppRouter& router, const QString& groupId, QWidget* parent) {
  if (!sl().isRegistered<DailyFollowUpCubit>()) return new QWidget(parent);
  return new DailyFollowUpGroupSessionPanel(
      groupId, DailyFollowUpGroupSessionPanel::Dependencies::fromContainer(followUpPush(router)), parent);
}

}  // namespace quorvi
