// The application's routes: which page each location opens. The pages come
// from their features; this table only places them.

#include "app/routes/app_route_table.h"

#include "core/access/workspace_context.h"
#include "core/router/app_router.h"
#include "core/router/route_arguments.h"
#include "core/router/route_navigation.h"
#include "core/router/route_placeholder_page.h"
#include "core/widgets/error_states/database_recovery_screen.h"
#include "features/ai_assistant/presentation/pages/chat_routes.h"
#include "features/attendance/presentation/pages/attendance_routes.h"
#include "features/auth/presentation/auth_route_pages.h"
#include "features/certificates/presentation/pages/certificate_routes.h"
#include "features/daily_followup/daily_followup_screens.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_settings_route.h"
#include "features/dashboard/presentation/pages/dashboard_route.h"
#include "features/finance/presentation/pages/finance_release_review_screen.h"
#include "features/finance/presentation/pages/finance_routes.h"
#include "features/finance/presentation/pages/student_payment_history_screen.h"
#include "features/groups/group_detail_services.h"
#include "features/groups/presentation/pages/bulk_add_students_screen_route.h"
#include "features/groups/presentation/pages/group_exam_routes.h"
#include "features/groups/presentation/pages/group_payments_screen_route.h"
#include "features/groups/presentation/pages/group_sessions_route.h"
#include "features/groups/presentation/pages/groups_routes.h"
#include "features/notes/presentation/pages/notes_routes.h"
#include "features/notifications/presentation/notification_route_pages.h"
#include "features/onboarding/onboarding_wiring.h"
#include "features/parent_portal/presentation/pages/parent_portal_route.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_routes.h"
#include "features/parent_reports/parent_report_screens.h"
#include "features/private_students/presentation/pages/private_student_details_route.h"
#include "features/reports/presentation/pages/report_pages_routes.h"
#include "features/reports/presentation/pages/reports_route.h"
#include "features/reports/presentation/pages/student_reports_routes.h"
#include "features/schedule/presentation/pages/schedule_routes.h"
#include "features/sessions/presentation/pages/add_edit_session_route.h"
#include "features/sessions/presentation/pages/today_sessions_route.h"
#include "features/settings/presentation/settings_route_pages.h"
#include "features/student_detail/student_detail_services.h"
#include "features/students/presentation/pages/add_edit_student_route.h"
#include "features/students/presentation/pages/scanner_screen.h"
#include "features/students/presentation/pages/student_route_arguments.h"
#include "features/students/students_list_services.h"
#include "features/teacher_profile/presentation/pages/teacher_profile_routes.h"
#include "features/workspace/presentation/pages/workspace_route_pages.h"

#include <QPointer>

namespace quorvi {

namespace {

// Builds an entry that shows a page. Without a builder the entry falls back to the placeholder
// page; children are attached afterwards, through withChildren.
RouteEntry page(QString pattern, PageBuilder builder = placeholderPage()) {
  RouteEntry entry;
  entry.pattern = std::move(pattern);
  entry.page = std::move(builder);
  return entry;
}

// Builds an entry that has no page of its own and sends on to the location `to` returns. The
// target is a function of the route state, though both uses in this table ignore the state and
// return a fixed location.
RouteEntry redirectRoute(QString pattern, std::function<QString(const RouteState&)> to) {
  RouteEntry entry;
  entry.pattern = std::move(pattern);
  entry.redirect = std::move(to);
  return entry;
}

// A branch root: shown inside the shell, no way back needed.
RouteEntry branchRoot(QString pattern, std::vector<RouteEntry> children = {}) {
  RouteEntry entry = page(std::move(pattern), placeholderPage(false));
  entry.children = std::move(children);
  return entry;
}

// Replaces the entry's children rather than adding to them, so a second call on the same entry
// would drop the first list. Child patterns have no leading slash and continue the parent's:
// "email" under "/login" is "/login/email".
RouteEntry withChildren(RouteEntry entry, std::vector<RouteEntry> children) {
  entry.children = std::move(children);
  return entry;
}

// Adapts the screen's constructor to the signature of a page builder: the problem to show comes
// from the route state, and the dependencies are tied to the router that opened the page.
QWidget* databaseRecoveryPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  return new DatabaseRecoveryScreen(databaseRecoveryProblem(state),
                                    DatabaseRecoveryScreen::Dependencies::defaults(goThrough(router)), parent);
}

// Branch 0, home: the assistant's home page for an active assistant,
// decided each time the page is built.
RouteEntry homeBranchRoot() {
  RouteEntry dashboard = branchRoot(QStringLiteral("/dashboard"));
  // Names the screen this location stands for right now. The answer can change while the location
  // stays "/dashboard", because it depends on the workspace context and not on the path.
  dashboard.pageVariant = [](AppRouter& router, const RouteState&) {
    const RedirectEnvironment& env = router.environment();
    // The environment's function may be unset and may also return nothing; both cases end as "no
    // context" and so as the ordinary dashboard.
    const std::optional<WorkspaceContext> context = env.workspaceContext ? env.workspaceContext() : std::nullopt;
    // Both conditions are needed: an assistant whose membership is not active gets
    // DashboardScreen, as does an active member with another role.
    const bool assistant = context && context->isActive() && context->role == WorkspaceRole::assistant;
    return assistant ? QStringLiteral("AssistantHomeScreen") : QStringLiteral("DashboardScreen");
  };
  // The builder holds its own copy of the variant function, so it does not depend on the local
  // entry, which is gone once the table is built. Calling that same function keeps the page that
  // is built and the variant that is reported under one rule.
  dashboard.page = [variant = dashboard.pageVariant](AppRouter& router, const RouteState& state,
                                                     QWidget* parent) -> QWidget* {
    const QString screen = variant(router, state);
    if (screen == u"DashboardScreen") {
      // A null result is not an error here: control leaves the if chain and ends at the
      // placeholder below. The assistant's branch has no such fallback and returns whatever its
      // builder gives.
      if (QWidget* home = dashboardRoutePage(router, parent)) return home;
    } else if (screen == u"AssistantHomeScreen") {
      return assistantHomeRoutePage(router, state, parent);
    }
    // Reached when the dashboard builder returned null, or if the variant function ever names a
    // screen that has no case above.
    auto* page = new RoutePlaceholderPage(state.pattern, {}, parent);
    // The property keeps the intended screen readable on the placeholder, which otherwise knows
    // just the route's pattern.
    page->setProperty("screen", screen);
    return page;
  };
  return dashboard;
}

}  // namespace

// Builds a fresh table on each call. The router is built with the real start location, while
// launchLocation passes an empty one because it uses the table to test paths and skips "/splash",
// the one route that reads the argument.
RouteTable appRouteTable(const QString& initialLocation) {
  RouteTable table;
  table.carriesStudent = extraIsStudent;

  // Routes outside the shell's branches. Order matters where a literal and a parameter compete for
  // the same segment: "new" and "settings" stand before ":id" under "/certificates", or
  // "/certificates/new" would open the detail page of a certificate with the id "new". Help,
  // privacy and about are each listed under two locations with the same builder, so a change of
  // page has to be made in both entries. The "/splash" redirect captures its location by value, as
  // the lambda outlives this call.
  table.routes = {
      redirectRoute(QStringLiteral("/"), [](const RouteState&) { return QStringLiteral("/dashboard"); }),
      redirectRoute(QStringLiteral("/splash"), [initialLocation](const RouteState&) { return initialLocation; }),
      page(QStringLiteral("/p/:token"), parentPortalRoutePage),
      // "/p/" without a token opens the portal with an empty one.
      page(QStringLiteral("/p"), parentPortalRoutePage),
      page(QStringLiteral("/onboarding"), onboardingRoutePage),
      withChildren(page(QStringLiteral("/login"), loginRoutePage), {page(QStringLiteral("email"), emailAuthRoutePage)}),
      page(QStringLiteral("/teacher-setup"), teacherSetupRoutePage),
      page(QStringLiteral("/quick-attendance"), quickAttendanceRoutePage),
      page(QStringLiteral("/chat"), chatRoutePage),
      page(QStringLiteral("/attendance/log"), attendanceLogRoutePage),
      page(QStringLiteral("/profile"), profileRoutePage),
      page(QStringLiteral("/edit-profile"), editProfileRoutePage),
      page(QStringLiteral("/database-recovery"), databaseRecoveryPage),
      page(QStringLiteral("/post-login-loading"), postLoginLoadingRoutePage),
      page(QStringLiteral("/workspace/coming-soon"), workspaceComingSoonRoutePage),
      page(QStringLiteral("/workspace/team"), workspaceTeamRoutePage),
      page(QStringLiteral("/workspace/invite"), workspaceInviteRoutePage),
      page(QStringLiteral("/workspace/join"), workspaceJoinRoutePage),
      page(QStringLiteral("/notifications"), notificationHistoryRoutePage),
      withChildren(page(QStringLiteral("/certificates"), certificatesHomeRoutePage),
                   {page(QStringLiteral("new"), certificateComposerRoutePage),
                    page(QStringLiteral("settings"), certificateSettingsRoutePage),
                    page(QStringLiteral(":id"), certificateDetailRoutePage)}),
      page(QStringLiteral("/notification-settings"), notificationSettingsRoutePage),
      page(QStringLiteral("/settings/daily-followup"), dailyFollowUpSettingsRoutePage),
      page(QStringLiteral("/help"), helpCenterRoutePage),
      page(QStringLiteral("/settings/help"), helpCenterRoutePage),
      page(QStringLiteral("/privacy"), privacyPolicyRoutePage),
      page(QStringLiteral("/settings/privacy"), privacyPolicyRoutePage),
      page(QStringLiteral("/about"), aboutAppRoutePage),
      page(QStringLiteral("/settings/about"), aboutAppRoutePage),
      page(QStringLiteral("/card-settings"), cardSettingsRoutePage),
      page(QStringLiteral("/data-backup"), dataBackupRoutePage),
      page(QStringLiteral("/backup-management"), backupManagementRoutePage),
      page(QStringLiteral("/notes"), teacherNotesRoutePage),
  };

  // The position in `branches` is the branch index that DesktopShell uses in its destinations: 0
  // home, 1 groups, 2 students, 3 sessions, 4 finance. Moving a branch here without changing the
  // shell would make a sidebar entry open the wrong section.
  table.branches[0].routes = {homeBranchRoot()};

  RouteEntry groups = branchRoot(QStringLiteral("/groups"));
  // The page has to be assigned before the entry is moved into withChildren below; the local is
  // not to be used after that.
  groups.page = groupsRoutePage;
  // "add" comes before ":id", or "/groups/add" would be taken for a group with the id "add". The
  // deeper patterns carry the id along: "/groups/7/exams/3" opens the exam scores with id 7 and
  // examId 3.
  table.branches[1].routes = {withChildren(std::move(groups),
                                         {
                                             page(QStringLiteral("add"), createGroupRoutePage),
                                             page(QStringLiteral(":id"), groupDetailRoutePage),
                                             page(QStringLiteral(":id/edit"), editGroupRoutePage),
                                             page(QStringLiteral(":id/sessions"), groupSessionsRoutePage),
                                             page(QStringLiteral(":id/attendance"), groupAttendanceRoutePage),
                                             page(QStringLiteral(":id/parent-reports"), groupParentReportsRoutePage),
                                             page(QStringLiteral(":id/bulk-add-students"), bulkAddStudentsRoutePage),
                                             page(QStringLiteral(":id/payments"), groupPaymentsRoutePage),
                                             page(QStringLiteral(":id/exams"), groupExamsRoutePage),
                                             page(QStringLiteral(":id/exams/:examId"), examScoresRoutePage),
                                         })};

  RouteEntry students = branchRoot(QStringLiteral("/students"));
  students.page = studentsListRoutePage;
  // "scanner" and "add" are kept ahead of ":id" for the same reason as in the groups: a student
  // page would otherwise claim them. A new literal child belongs above ":id" too.
  table.branches[2].routes = {withChildren(std::move(students),
                                         {
                                             page(QStringLiteral("scanner"), scannerRoutePage),
                                             page(QStringLiteral("add"), addEditStudentRoutePage),
                                             page(QStringLiteral(":id"), studentDetailRoutePage),
                                             page(QStringLiteral(":id/private"), privateStudentDetailsRoutePage),
                                         })};

  RouteEntry sessions = branchRoot(QStringLiteral("/sessions"));
  // "/sessions" itself opens the schedule page; the weekly schedule is a separate page at
  // "/sessions/weekly".
  sessions.page = scheduleRoutePage;
  // These children are all literals, so their order decides nothing. A ":id" child added later
  // would have to go last.
  table.branches[3].routes = {withChildren(std::move(sessions),
                                         {
                                             page(QStringLiteral("today"),
                                                  [](AppRouter& router, const RouteState&, QWidget* parent) {
                                                    // The page keeps the callback below and may call it
                                                    // long after this builder has returned, so the
                                                    // router is held through a QPointer, not through the
                                                    // reference.
                                                    QPointer<AppRouter> guard(&router);
                                                    return todaySessionsRoutePage(
                                                        [guard](const QString& to, std::any extra) {
                                                          // Once the router is destroyed the pointer is null
                                                          // and a request to open a page does nothing. `extra`
                                                          // is moved on because it is not needed here again.
                                                          if (guard) guard->push(to, std::move(extra));
                                                        },
                                                        parent);
                                                  }),
                                             page(QStringLiteral("add"), addEditSessionPage),
                                             page(QStringLiteral("weekly"), weeklyScheduleRoutePage),
                                         })};

  // Finance and reports are two roots of one branch, so both locations give the shell branch index
  // 4; DesktopShell tells them apart by path. Under "/reports", "student/:id" and
  // "students/:studentId" are different pages with different parameter names: "/reports/student/5"
  // opens the student report with id 5, "/reports/students/5" the general report with studentId 5.
  // Builders look for the name used in the pattern, so the two must be changed together.
  table.branches[4].routes = {
      withChildren(page(QStringLiteral("/finance"), financeRoutePage),
                   {page(QStringLiteral("students/:studentId/payments"), studentPaymentHistoryRoutePage)}),
      withChildren(page(QStringLiteral("/reports"), reportsRoutePage),
                 {
                     page(QStringLiteral("parent"), parentReportsCenterRoutePage),
                     page(QStringLiteral("parent/daily-followup"), dailyFollowUpHomeRoutePage),
                     page(QStringLiteral("parent/daily-followup/session/:sessionId"), dailyFollowUpSessionRoutePage),
                     page(QStringLiteral("parent/settings"), parentReportSettingsHubRoutePage),
                     page(QStringLiteral("parent/settings/message"), parentReportMessageSettingsRoutePage),
                     page(QStringLiteral("parent/settings/templates"), parentReportTemplatesSettingsRoutePage),
                     page(QStringLiteral("student-detailed"), studentDetailedReportRoutePage),
                     page(QStringLiteral("attendance"), attendanceReportRoutePage),
                     page(QStringLiteral("student/:id"), studentReportRoutePage),
                     page(QStringLiteral("income-details"), incomeDetailsRoutePage),
                     page(QStringLiteral("students"), studentsReportRoutePage),
                     page(QStringLiteral("students/:studentId"), studentGeneralReportRoutePage),
                     page(QStringLiteral("groups"), groupsReportRoutePage),
                     page(QStringLiteral("expenses"), expensesReportRoutePage),
                 }),
  };
  return table;
}

}  // namespace quorvi
