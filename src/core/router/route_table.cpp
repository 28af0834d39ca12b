/*
 * Builds the table that ties location patterns to page builders and redirects: one list of
 * top-level routes and five branches with their own roots. A builder runs when its page is needed
 * and gets the router, the resolved state and a parent for the new widget. Several builders first
 * ask the service container for what their screen depends on and fall back to a placeholder when
 * it is not registered. Pages navigate through callbacks such as those of backOf and goThrough,
 * which watch the router with a QPointer and do nothing once it is gone.
 */
#include "core/router/route_table.h"

#include "core/router/app_router.h"
#include "core/router/route_arguments.h"
#include "core/router/route_placeholder_page.h"
#include "core/widgets/error_states/database_recovery_screen.h"
#include "features/attendance/presentation/pages/attendance_routes.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/post_login_loading_screen.h"
#include "features/dashboard/presentation/pages/dashboard_route.h"
#include "features/finance/presentation/pages/finance_release_review_screen.h"
#include "features/finance/presentation/pages/finance_routes.h"
#include "features/finance/presentation/pages/student_payment_history_screen.h"
#include "core/di/group_screen_services.h"
#include "core/di/group_detail_services.h"
#include "core/di/service_locator.h"
#include "core/di/student_detail_services.h"
#include "core/di/students_list_services.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_exam_routes.h"
#include "features/groups/presentation/pages/group_payments_screen_route.h"
#include "features/groups/presentation/pages/create_group_screen.h"
#include "features/groups/presentation/pages/group_sessions_route.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/pages/bulk_add_students_screen_route.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/notifications/presentation/notification_route_pages.h"
#include "features/onboarding/data/onboarding_completion_store.h"
#include "features/sessions/presentation/pages/add_edit_session_route.h"
#include "features/onboarding/presentation/onboarding_screen.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/pages/schedule_screen.h"
#include "features/schedule/presentation/pages/weekly_schedule_screen.h"
#include "features/sessions/presentation/pages/today_sessions_route.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"
#include "features/students/presentation/pages/scanner_screen.h"
#include "features/settings/presentation/backup_management/backup_management_screen.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"
#include "features/parent_portal/presentation/pages/parent_portal_screen.h"
#include "features/settings/presentation/cloud_backup/cloud_backup_card.h"
#include "features/settings/presentation/data_backup/data_and_backup_screen.h"
#include "features/settings/presentation/profile_screen.h"
#include "features/settings/presentation/help/about_app_screen.h"
#include "features/settings/presentation/help/help_center_screen.h"
#include "features/settings/presentation/help/privacy_policy_screen.h"
#include "features/teacher_profile/presentation/pages/teacher_profile_routes.h"

#include <QPointer>

namespace quorvi {

namespace {

// Closes a full-window page; one reached without a page below goes home.
std::function<void()> backOf(AppRouter& router) {
  // The page stores this callback and may call it long after this function has returned. The
  // QPointer turns null when the router is destroyed, so a late call ends at the first test.
  QPointer<AppRouter> guard(&router);
  return [guard] {
    if (!guard) return;
    if (!guard->pop()) guard->go(QStringLiteral("/dashboard"));
  };
}

// The page of a route whose screen comes later.
PageBuilder placeholder(bool withBack = true) {
  // Only the flag is captured, because the router that backOf needs is known only when the page is
  // built. With false the page receives an empty function, which it tests in order to leave out
  // its back action.
  return [withBack](AppRouter& router, const RouteState& state, QWidget* parent) -> QWidget* {
    return new RoutePlaceholderPage(state.pattern, withBack ? backOf(router) : std::function<void()>{}, parent);
  };
}

// With the pattern alone, the default argument registers a placeholder that has a way back;
// passing a builder gives the route its real screen. Child patterns are written without a leading
// slash, relative to their parent: "email" under "/login" stands for "/login/email".
RouteEntry page(QString pattern, PageBuilder builder = placeholder()) {
  RouteEntry entry;
  entry.pattern = std::move(pattern);
  entry.page = std::move(builder);
  return entry;
}

// Leaves `page` unset: such an entry only computes another location from the state it is given.
RouteEntry redirectRoute(QString pattern, std::function<QString(const RouteState&)> to) {
  RouteEntry entry;
  entry.pattern = std::move(pattern);
  entry.redirect = std::move(to);
  return entry;
}

// A branch root: shown inside the shell, no way back needed.
RouteEntry branchRoot(QString pattern, std::vector<RouteEntry> children = {}) {
  // The placeholder is a starting value. The dashboard, groups, students and sessions roots assign
  // their own `page` after this call, while "/reports" keeps it.
  RouteEntry entry = page(std::move(pattern), placeholder(false));
  entry.children = std::move(children);
  return entry;
}

// Replaces the entry's children instead of adding to them, so one call has to carry the whole
// list. The entry is passed by value, and callers with a named entry move it in.
RouteEntry withChildren(RouteEntry entry, std::vector<RouteEntry> children) {
  entry.children = std::move(children);
  return entry;
}

// A route that needs its group: the group handed over when its id is the
// path's, otherwise the group of the path's id, loaded first.
PageBuilder groupRoute(PageBuilder build = placeholder()) {
  return [build](AppRouter& router, const RouteState& state, QWidget* parent) -> QWidget* {
    // `state` is captured by value because the group may have to be loaded first, and the caller's
    // reference need not last until then. The built page gets the loader's `host` as its parent,
    // not `parent`. The group itself is not passed on to `build`; a page that needs it uses
    // GroupRouteLoader directly, as editGroupPage does.
    return new GroupRouteLoader(
        state.pathParameter(QStringLiteral("id")), extraGroup(state),
        [build, &router, state](const StudentGroup&, QWidget* host) { return build(router, state, host); }, parent,
        {}, backOf(router));
  };
}

// Replaces the current location through the router, while it lives.
std::function<void(const QString&)> goThrough(AppRouter& router) {
  // As in backOf, the callback holds a copy of the QPointer and no reference, so screens and their
  // services can keep it for as long as they like.
  QPointer<AppRouter> guard(&router);
  return [guard](const QString& to) {
    if (guard) guard->go(to);
  };
}

// The sign-in pages.
QWidget* loginPage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new LoginScreen(LoginScreen::Dependencies::defaults(goThrough(router)), parent);
}

QWidget* emailAuthPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // The comparison is exact: "/login/email?mode=signup" gives true, while "mode=SignUp" or no mode
  // at all gives false.
  const bool signUp = state.queryEquals(QStringLiteral("mode"), u"signup");
  return new EmailAuthScreen(signUp, EmailAuthScreen::Dependencies::defaults(goThrough(router)), parent);
}

QWidget* postLoginPage(AppRouter& router, const RouteState&, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  return new PostLoginLoadingScreen(PostLoginServices::defaults([guard](const QString& to, const QVariant& extra) {
                                      if (!guard) return;
                                      // An invalid QVariant means that there is no extra, and the
                                      // location is then opened without one. Calling toString()
                                      // regardless would hand on an empty string, which a reader
                                      // could not tell from a real but empty value.
                                      if (extra.isValid()) {
                                        guard->go(to, extra.toString());
                                      } else {
                                        guard->go(to);
                                      }
                                    }),
                                    parent);
}

// The backups list needs the account's backup service.
QWidget* backupManagementPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // Tested each time the page is built, not when the table is made. The same route can therefore
  // show the placeholder before the service is registered and the real screen on a later visit.
  if (!sl().isRegistered<BackupRestoreService>()) return placeholder()(router, state, parent);
  return new BackupManagementScreen(BackupManagementScreen::Dependencies::defaults(backOf(router)), parent);
}

// The data and backup page needs the account's backup service.
QWidget* dataBackupPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<BackupRestoreService>()) return placeholder()(router, state, parent);
  QPointer<AppRouter> guard(&router);
  DataAndBackupScreen::Navigation navigation;
  navigation.push = [guard](const QString& location, std::function<void()> closed) {
    if (!guard) return;
    // The pushed page's result is dropped, since the caller only wants to know that the page has
    // closed. `closed` may be empty, and calling an empty std::function throws, hence the test. If
    // the router is already gone, nothing is pushed and `closed` is not called.
    guard->push(location, {}, [closed = std::move(closed)](const std::any&) {
      if (closed) closed();
    });
  };
  navigation.go = goThrough(router);
  navigation.back = backOf(router);
  // The inner `parent` hides the page's own: it is the widget that the caller of the factory
  // passes when the card is made.
  DataAndBackupScreen::CloudCardFactory cloudCard = [](std::function<void()> onStatusChanged, QWidget* parent) -> QWidget* {
    return new CloudBackupCard(std::move(onStatusChanged), parent);
  };
  return new DataAndBackupScreen(DataAndBackupScreen::defaults(std::move(navigation), std::move(cloudCard)), parent);
}

// The settings hub: every row opens its page on top of it.
QWidget* profilePage(AppRouter& router, const RouteState&, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  // The first callback pushes, which keeps this page below the opened one so that popping returns
  // to it. The last one goes to a location instead of stacking a page on top.
  return new ProfileScreen(ProfileScreen::Dependencies::defaults(
                               [guard](const QString& to) {
                                 if (guard) guard->push(to);
                               },
                               backOf(router), goThrough(router)),
                           parent);
}

// The help, about and privacy pages need nothing of the account.
QWidget* helpCenterPage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new HelpCenterScreen(HelpCenterScreen::Dependencies::defaults(backOf(router)), parent);
}

QWidget* aboutAppPage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new AboutAppScreen(AboutAppScreen::Dependencies::defaults(backOf(router)), parent);
}

QWidget* privacyPolicyPage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new PrivacyPolicyScreen(backOf(router), parent);
}

QWidget* databaseRecoveryPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  return new DatabaseRecoveryScreen(databaseRecoveryProblem(state),
                                    DatabaseRecoveryScreen::Dependencies::defaults(goThrough(router)), parent);
}

// The guardian portal: its own state holder from the global scope, so it
// opens without a signed-in teacher.
QWidget* parentPortalPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // The fallback has no back action. For a signed-out guardian without a page below, backOf would
  // lead to "/dashboard", which appRedirect answers with "/login".
  if (!sl().isRegistered<PortalCubit>()) return placeholder(false)(router, state, parent);
  return new ParentPortalScreen(state.pathParameter(QStringLiteral("token")), sl().create<PortalCubit>(), parent);
}

// The groups page over the account's one groups state holder, loaded on
// first sight.
QWidget* groupsPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<GroupsCubit>()) return placeholder(false)(router, state, parent);
  std::shared_ptr<GroupsCubit> cubit = sl().getShared<GroupsCubit>();
  // The state holder is shared, so it can already have data from an earlier visit. Only
  // GroupsInitial starts a load here; in any other state the page opens on what the holder has.
  if (std::holds_alternative<GroupsInitial>(cubit->state())) cubit->loadGroups();
  QPointer<AppRouter> guard(&router);
  GroupsScreen::Navigation navigation;
  navigation.push = [guard](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
    if (guard) guard->push(to, std::move(extra), std::move(onResult));
  };
  return new GroupsScreen(cubit, std::move(navigation), parent);
}

// The create and edit group page over the account's groups state holder; it
// closes with true after a save.
QWidget* createGroupScreenFor(AppRouter& router, const RouteState& state, std::optional<StudentGroup> group,
                              QWidget* parent) {
  // Serves both the add and the edit route: std::nullopt stands for a new group, a value for the
  // one to edit. The close callback returns true only when the router still exists and its pop
  // succeeded, so the screen learns whether it was really closed.
  if (!sl().isRegistered<GroupsCubit>()) return placeholder()(router, state, parent);
  QPointer<AppRouter> guard(&router);
  return new CreateGroupScreen(sl().getShared<GroupsCubit>(), std::move(group), createGroupServicesFromContainer(),
                               [guard](std::any result) { return guard && guard->pop(std::move(result)); }, parent);
}

QWidget* createGroupPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  return createGroupScreenFor(router, state, std::nullopt, parent);
}

// Editing: the group handed over, else the group of the path's id, loaded
// first, so the edit route never opens an empty form.
QWidget* editGroupPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // The loader passes its group by const reference; createGroupScreenFor takes an optional by
  // value, so the form works on a copy of its own and does not depend on the loader's object.
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), extraGroup(state),
      [&router, state](const StudentGroup& group, QWidget* host) {
        return createGroupScreenFor(router, state, group, host);
      },
      parent, {}, backOf(router));
}

// The planner, with its own sessions state holder; a placeholder until the
// account scope has the schedule's state holders.
QWidget* schedulePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // As a branch root the planner falls back to a placeholder without a back action.
  // weeklySchedulePage tests the same state holder, but as a child page it keeps the way back.
  if (!sl().isRegistered<WeeklyScheduleCubit>()) return placeholder(false)(router, state, parent);
  QPointer<AppRouter> guard(&router);
  auto push = [guard](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
    if (guard) guard->push(to, std::move(extra), std::move(onResult));
  };
  return new ScheduleScreen(ScheduleScreen::Dependencies::fromContainer(std::move(push)), parent);
}

// The add and edit student form: the extra student edits, the query's group
// is preselected; it closes with true after a save.
QWidget* addEditStudentPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // The form needs both state holders, so one missing registration is enough for the placeholder.
  if (!sl().isRegistered<StudentsCubit>() || !sl().isRegistered<GroupsCubit>())
    return placeholder()(router, state, parent);
  // "/students/add" serves adding and editing alike: what decides is whether the arguments hold a
  // student, not the path.
  StudentFormArguments arguments = studentFormArguments(state);
  QPointer<AppRouter> guard(&router);
  return new AddEditStudentScreen(
      {std::move(arguments.student), std::move(arguments.groupId)},
      AddEditStudentScreen::Dependencies::fromContainer(
          [guard](std::any result) { return guard && guard->pop(std::move(result)); }),
      parent);
}

// The attendance page of a group lesson over a fresh editor; the students
// state holder is loaded around it, as the rest of the group pages expect.
QWidget* groupAttendancePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), extraGroup(state),
      [&router, state](const StudentGroup& group, QWidget* host) -> QWidget* {
        // This runs inside the loader's callback, so the container is asked when the group is at
        // hand, not when the route is opened. The placeholder has to go into `host` as well, since
        // it takes the place of the attendance screen there.
        if (!sl().isRegistered<GroupAttendanceEditorCubit>()) return placeholder()(router, state, host);
        // Unlike the editor, the students holder is optional: without it the page still opens. A
        // holder that has left StudentsInitial is not loaded again, so students already in it are
        // kept.
        if (sl().isRegistered<StudentsCubit>()) {
          std::shared_ptr<StudentsCubit> students = sl().getShared<StudentsCubit>();
          if (std::holds_alternative<StudentsInitial>(students->state())) students->loadStudents();
        }
        QPointer<AppRouter> guard(&router);
        GroupAttendanceArguments arguments = groupAttendanceArguments(state);
        return new GroupAttendanceScreen(
            group, std::move(arguments.sessionId), std::nullopt, std::move(arguments.studentId),
            GroupAttendanceScreen::Dependencies::fromContainer(
                [guard](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
                  if (guard) guard->push(to, std::move(extra), std::move(onResult));
                },
                backOf(router)),
            host);
      },
      parent, {}, backOf(router));
}

QWidget* weeklySchedulePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<WeeklyScheduleCubit>()) return placeholder()(router, state, parent);
  return new WeeklyScheduleScreen(WeeklyScheduleScreen::Holders::fromContainer(), backOf(router), parent);
}

}  // namespace

// Only describes the routes: no screen is created and no service is looked up until a builder is
// called. `initialLocation` is copied into the "/splash" redirect because the table outlives this
// call and the reference might not.
RouteTable appRouteTable(const QString& initialLocation) {
  RouteTable table;

  table.routes = {
      redirectRoute(QStringLiteral("/"), [](const RouteState&) { return QStringLiteral("/dashboard"); }),
      redirectRoute(QStringLiteral("/splash"), [initialLocation](const RouteState&) { return initialLocation; }),
      page(QStringLiteral("/p/:token"), parentPortalPage),
      // "/p/" without a token opens the portal with an empty one.
      page(QStringLiteral("/p"), parentPortalPage),
      page(QStringLiteral("/onboarding"),
           [](AppRouter& router, const RouteState&, QWidget* parent) -> QWidget* {
             QPointer<AppRouter> guard(&router);
             return new OnboardingScreen(
                 [guard](const QString& to) {
                   if (guard) guard->go(to);
                 },
                 writeOnboardingCompleted, parent);
           }),
      withChildren(page(QStringLiteral("/login"), loginPage), {page(QStringLiteral("email"), emailAuthPage)}),
      page(QStringLiteral("/teacher-setup"), teacherSetupRoutePage),
      page(QStringLiteral("/quick-attendance"), quickAttendanceRoutePage),
      page(QStringLiteral("/chat")),
      page(QStringLiteral("/attendance/log"), attendanceLogRoutePage),
      page(QStringLiteral("/profile"), profilePage),
      page(QStringLiteral("/edit-profile"), editProfileRoutePage),
      page(QStringLiteral("/database-recovery"), databaseRecoveryPage),
      page(QStringLiteral("/post-login-loading"), postLoginPage),
      page(QStringLiteral("/workspace/coming-soon")),
      page(QStringLiteral("/workspace/team"),
           [](AppRouter& router, const RouteState& state, QWidget* parent) -> QWidget* {
             return workspaceTeamPageWithReleaseReviews(state.pattern, backOf(router), parent);
           }),
      page(QStringLiteral("/workspace/invite")),
      page(QStringLiteral("/workspace/join")),
      page(QStringLiteral("/notifications"), notificationHistoryRoutePage),
      withChildren(page(QStringLiteral("/certificates")),
                   {page(QStringLiteral("new")), page(QStringLiteral("settings")), page(QStringLiteral(":id"))}),
      page(QStringLiteral("/notification-settings"), notificationSettingsRoutePage),
      page(QStringLiteral("/settings/daily-followup")),
      page(QStringLiteral("/help"), helpCenterPage),
      page(QStringLiteral("/settings/help"), helpCenterPage),
      page(QStringLiteral("/privacy"), privacyPolicyPage),
      page(QStringLiteral("/settings/privacy"), privacyPolicyPage),
      page(QStringLiteral("/about"), aboutAppPage),
      page(QStringLiteral("/settings/about"), aboutAppPage),
      page(QStringLiteral("/card-settings")),
      page(QStringLiteral("/data-backup"), dataBackupPage),
      page(QStringLiteral("/backup-management"), backupManagementPage),
      page(QStringLiteral("/notes")),
  };

  // Branch 0, home: the assistant's home page for an active assistant,
  // decided each time the page is built.
  RouteEntry dashboard = branchRoot(QStringLiteral("/dashboard"));
  // The context is read through the router's environment at each call, so a change of role shows
  // the next time the page is built. An unset workspaceContext function counts as no context,
  // since calling it would throw. No context, an inactive member and any role other than assistant
  // all give "DashboardScreen".
  dashboard.pageVariant = [](AppRouter& router, const RouteState&) {
    const RedirectEnvironment& env = router.environment();
    const std::optional<WorkspaceContext> context = env.workspaceContext ? env.workspaceContext() : std::nullopt;
    const bool assistant = context && context->isActive() && context->role == WorkspaceRole::assistant;
    return assistant ? QStringLiteral("AssistantHomeScreen") : QStringLiteral("DashboardScreen");
  };
  // The variant function is copied into the lambda because `dashboard` is moved from below, and a
  // reference to it would dangle. The return type is spelled out because the branches return
  // different pointer types, QWidget* and RoutePlaceholderPage*, which deduction would reject.
  dashboard.page = [variant = dashboard.pageVariant](AppRouter& router, const RouteState& state,
                                                     QWidget* parent) -> QWidget* {
    const QString screen = variant(router, state);
    if (screen == u"DashboardScreen") {
      // A null result is allowed for: control then falls through to the placeholder, the same one
      // that the assistant variant gets.
      if (QWidget* home = dashboardRoutePage(router, parent)) return home;
    }
    auto* page = new RoutePlaceholderPage(state.pattern, {}, parent);
    // Both variants show the same pattern on the placeholder, so this property is what tells which
    // screen was chosen.
    page->setProperty("screen", screen);
    return page;
  };
  table.branches[0].routes = {std::move(dashboard)};

  RouteEntry groups = branchRoot(QStringLiteral("/groups"));
  groups.page = groupsPage;
  // "/groups/add" fits both "add" and ":id"; the literal child stands first, as in the
  // certificates and students lists, and new literal children belong above ":id" too. The
  // parameter's name matters: the builders read pathParameter("id"), which gives empty text, not
  // an error, for a name that the pattern does not contain.
  table.branches[1].routes = {withChildren(std::move(groups),
                                         {
                                             page(QStringLiteral("add"), createGroupPage),
                                             page(QStringLiteral(":id"), groupDetailRoutePage),
                                             page(QStringLiteral(":id/edit"), editGroupPage),
                                             page(QStringLiteral(":id/sessions"), groupSessionsRoutePage),
                                             page(QStringLiteral(":id/attendance"), groupAttendancePage),
                                             page(QStringLiteral(":id/parent-reports"), groupRoute()),
                                             page(QStringLiteral(":id/bulk-add-students"), bulkAddStudentsRoutePage),
                                             page(QStringLiteral(":id/payments"), groupPaymentsRoutePage),
                                             page(QStringLiteral(":id/exams"), groupExamsRoutePage),
                                             page(QStringLiteral(":id/exams/:examId"), examScoresRoutePage),
                                         })};

  RouteEntry students = branchRoot(QStringLiteral("/students"));
  students.page = studentsListRoutePage;
  // ":id/private" has no builder and so gets the placeholder with a way back. That page shows the
  // pattern "/students/:id/private", not the requested path, so no actual id appears on it.
  table.branches[2].routes = {withChildren(std::move(students),
                                         {
                                             page(QStringLiteral("scanner"), scannerRoutePage),
                                             page(QStringLiteral("add"), addEditStudentPage),
                                             page(QStringLiteral(":id"), studentDetailRoutePage),
                                             page(QStringLiteral(":id/private")),
                                         })};

  RouteEntry sessions = branchRoot(QStringLiteral("/sessions"));
  sessions.page = schedulePage;
  table.branches[3].routes = {withChildren(std::move(sessions),
                                         {
                                             page(QStringLiteral("today"),
                                                  [](AppRouter& router, const RouteState&, QWidget* parent) {
                                                    QPointer<AppRouter> guard(&router);
                                                    return todaySessionsRoutePage(
                                                        [guard](const QString& to, std::any extra) {
                                                          // This push takes no result callback, unlike those
                                                          // of the groups and planner pages, so nothing is
                                                          // reported back here when the opened page closes.
                                                          if (guard) guard->push(to, std::move(extra));
                                                        },
                                                        parent);
                                                  }),
                                             page(QStringLiteral("add"), addEditSessionPage),
                                             page(QStringLiteral("weekly"), weeklySchedulePage),
                                         })};

  // This branch has two roots. "/finance" gets its builder straight from page(), while "/reports"
  // keeps branchRoot's placeholder without a back action. The children of "/reports" come from
  // page() and so do have one; of these only "income-details" has a real screen. Longer patterns
  // such as "parent/settings/message" are siblings of "parent/settings", not nested in it, so each
  // can be changed on its own.
  table.branches[4].routes = {
      withChildren(page(QStringLiteral("/finance"), financeRoutePage),
                   {page(QStringLiteral("students/:studentId/payments"), studentPaymentHistoryRoutePage)}),
      branchRoot(QStringLiteral("/reports"),
                 {
                     page(QStringLiteral("parent")),
                     page(QStringLiteral("parent/daily-followup")),
                     page(QStringLiteral("parent/daily-followup/session/:sessionId")),
                     page(QStringLiteral("parent/settings")),
                     page(QStringLiteral("parent/settings/message")),
                     page(QStringLiteral("parent/settings/templates")),
                     page(QStringLiteral("student-detailed")),
                     page(QStringLiteral("attendance")),
                     page(QStringLiteral("student/:id")),
                     page(QStringLiteral("income-details"), incomeDetailsRoutePage),
                     page(QStringLiteral("students")),
                     page(QStringLiteral("students/:studentId")),
                     page(QStringLiteral("groups")),
                     page(QStringLiteral("expenses")),
                 }),
  };
  return table;
}

}  // namespace quorvi
