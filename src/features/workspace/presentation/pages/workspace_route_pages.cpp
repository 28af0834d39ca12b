/*
 * Builds the widgets shown for the workspace routes. Where a page needs a state holder, the order
 * is the same: make the holder, build the page on a reference to it, then give the page ownership
 * through ownStateHolder(). If no account is open or creation throws, a holder whose operation
 * fails takes its place, so a page is still returned. The team and invite routes also start
 * loading at once, while the join route does not.
 */
#include "features/workspace/presentation/pages/workspace_route_pages.h"

#include "core/di/async_support.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/page_state_holders.h"
#include "core/router/route_arguments.h"
#include "core/router/route_navigation.h"
#include "features/workspace/domain/workspace_repository.h"
#include "features/workspace/presentation/bloc/workspace_join_cubit.h"
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"
#include "features/workspace/presentation/pages/workspace_join_page.h"
#include "features/workspace/presentation/pages/assistant_home_screen.h"
#include "features/workspace/presentation/pages/workspace_coming_soon_page.h"
#include "features/workspace/presentation/pages/workspace_invite_page.h"
#include "features/workspace/presentation/pages/workspace_team_page.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

#include <stdexcept>

namespace quorvi {

namespace {

/// A new team holder of the account scope; without one (no account open)
/// a holder whose loads fail, so the page shows its error view.
std::unique_ptr<WorkspaceTeamCubit> newWorkspaceTeamHolder() {
  // The account check comes first and short-circuits, so the locator is not asked for a holder
  // when no account is open. An exception from the check or the creation ends in the same
  // fallback.
  try {
    if (liveAccountUid() && sl().isRegistered<WorkspaceTeamCubit>()) return sl().create<WorkspaceTeamCubit>();
  } catch (const std::exception&) {
    // Falls through to the holder that cannot load.
  }
  // The resolver returns an already failed future, so the error reaches the page by the same path
  // as a real load failure.
  return std::make_unique<WorkspaceTeamCubit>(nullptr, [] {
    return failedFuture<WorkspaceSessionResolution>(
        std::make_exception_ptr(std::runtime_error("no account is open")));
  });
}

}  // namespace

QWidget* workspaceTeamRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  std::unique_ptr<WorkspaceTeamCubit> holder = newWorkspaceTeamHolder();
  auto* page = new WorkspaceTeamPage(*holder, popOrGo(router), parent);
  // The local pointer is empty after the move, so loading goes through the returned one. Moving it
  // does not move the object, and the page's reference stays valid.
  WorkspaceTeamCubit* cubit = ownStateHolder(page, std::move(holder));
  (void)cubit->load();
  return page;
}

QWidget* workspaceInviteRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  std::unique_ptr<WorkspaceTeamCubit> holder = newWorkspaceTeamHolder();
  auto* page = new WorkspaceScreen(parent);
  // The mark goes on this outer screen because it, and not the invite page inside it, owns the
  // holder.
  page->setProperty(kWorkspaceAnchorProperty, true);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  std::function<void()> back = popOrGo(router);
  column->addWidget(new WorkspaceScreenBar(
      AppLocalizations::of(parent).pick(u"دعوة مساعد", u"Assistant invitation"), back, page));
  column->addWidget(new WorkspaceInvitePage(*holder, workspaceInviteMethod(state), page, back), 1);
  WorkspaceTeamCubit* cubit = ownStateHolder(page, std::move(holder));
  (void)cubit->load();
  return page;
}

QWidget* workspaceJoinRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  std::unique_ptr<WorkspaceJoinCubit> holder;
  try {
    if (liveAccountUid() && sl().isRegistered<WorkspaceJoinCubit>()) holder = sl().create<WorkspaceJoinCubit>();
  } catch (const std::exception&) {
    holder.reset();
  }
  // Reached with no account, no registration or a failed creation alike.
  if (!holder) {
    holder = std::make_unique<WorkspaceJoinCubit>([](const QString&, const QString&, const QString&) {
      return failedFuture<WorkspaceContext>(std::make_exception_ptr(std::runtime_error("no account is open")));
    });
  }
  auto* page = new WorkspaceJoinPage(*holder, workspaceJoinNoInvitation(state),
                                     WorkspaceJoinPage::defaultActions(goThrough(router)), parent);
  ownStateHolder(page, std::move(holder));
  return page;
}

QWidget* workspaceComingSoonRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new WorkspaceComingSoonPage(popOrGo(router), parent);
}

QWidget* assistantHomeRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  auto* page = new AssistantHomeScreen(goThrough(router), parent);
  page->setProperty("screen", QStringLiteral("AssistantHomeScreen"));
  return page;
}

}  // namespace quorvi
