/*
 * Builds the group page for a route: a loader obtains the group from the route's id or the extra
 * it carries, then a builder collects state holders, callbacks and service makers into one
 * dependencies object and moves it into the screen. Navigation runs through a guarded router
 * pointer, so a callback that outlives the router does nothing. Sheets report back through the
 * callback their caller passed. Services for schedules and attendance are fetched when a sheet or
 * list asks for them, not when the page is built.
 */
#include "features/groups/group_detail_services.h"

#include "features/groups/group_quick_attendance_services.h"
#include "features/schedule/group_screen_services.h"
#include "core/router/route_segment.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/groups/presentation/pages/group_route_arguments.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/attendance/presentation/bloc/attendance_log_cubit.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/widgets/add_student/group_add_student_sheets.h"
#include "features/groups/presentation/widgets/group_add_schedule_bottom_sheet.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_cycle_cards.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "features/groups/presentation/widgets/group_quick_attendance/group_quick_attendance_bottom_sheet.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/scanner_screen.h"
#include "features/students/students_list_services.h"
#include "features/student_id_card/presentation/student_card_preview_screen.h"

#include <QPointer>

namespace quorvi {

namespace {

// The group's card preview over the whole window; its back closes it.
void openGroupCardsPreview(QWidget* context, const std::vector<Student>& members, const QString& groupName,
                           std::function<void()> done) {
  // The preview is parented to the window and not to `context`, so it can cover the whole window
  // and does not depend on the widget that opened it.
  QWidget* window = context->window();
  QList<Student> students(members.begin(), members.end());
  auto* screen = StudentCardPreviewScreen::batch(
      groupName, std::move(students),
      [window, done] {
        // Found by object name because the screen does not exist yet when this callback is
        // written. The name here and the one set below must match, or back would close nothing.
        // Hiding takes effect at once, while `deleteLater` waits for the event loop, so the screen
        // is not destroyed inside its own handler.
        for (auto* open : window->findChildren<StudentCardPreviewScreen*>(QStringLiteral("group-cards-preview"))) {
          open->hide();
          open->deleteLater();
        }
        if (done) done();
      },
      {}, window);
  screen->setObjectName(QStringLiteral("group-cards-preview"));
  // A child widget does not paint a background of its own by default; without this the page
  // underneath could show through.
  screen->setAutoFillBackground(true);
  screen->setGeometry(window->rect());
  screen->show();
  screen->raise();
  // Keyboard input goes to the preview from here on instead of the page it covers.
  screen->setFocus();
}

}  // namespace

QWidget* groupDetailRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  const auto back = [guard] {
    // A pop that answers false falls back to the groups list. With the router gone, nothing is
    // done.
    if (guard && !guard->pop()) guard->go(QStringLiteral("/groups"));
  };
  // `back` is handed over twice: to the screen through its dependencies, and to the loader itself,
  // which can be on show before any group is there.
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), extraGroup(state),
      [guard, back, pattern = state.pattern](const StudentGroup& group, QWidget* host) -> QWidget* {
        ServiceLocator& l = sl();
        // Tested when the builder runs, not when the route is opened. Only these two holders are
        // required; finance and the attendance log are filled in below if they are registered.
        if (!l.isRegistered<GroupsCubit>() || !l.isRegistered<StudentsCubit>()) {
          return new RoutePlaceholderPage(pattern, back, host);
        }
        GroupDetailScreen::Dependencies deps;
        deps.groups = l.getShared<GroupsCubit>();
        deps.students = l.getShared<StudentsCubit>();
        // Requested before the screen is built, so the page starts with a students load already
        // asked for.
        deps.students->loadStudents();
        if (l.isRegistered<FinanceCubit>()) deps.finance = l.getShared<FinanceCubit>();
        // The scope makes a new attendance log per request: the page owns it.
        if (l.isRegistered<AttendanceLogCubit>())
          deps.makeAttendanceLog = [] { return sl().create<AttendanceLogCubit>(); };
        // If the router is gone, `onResult` is never called, so the page must not wait for it.
        deps.push = [guard](const QString& to, std::any extra, GroupDetailScreen::OnResult onResult) {
          if (guard) guard->push(to, std::move(extra), std::move(onResult));
        };
        deps.back = back;

        deps.appBar.exportPdf = exportStudentsPdf;
        deps.appBar.openCardsPreview = openGroupCardsPreview;

        // Copies the function assigned above; set any earlier, the quick actions would receive an
        // empty one.
        deps.quickActions.push = deps.push;
        deps.quickActions.openQuickAttendance = [guard](QWidget* context, const StudentGroup& shown,
                                                        std::vector<Student> students, std::function<void()> closed) {
          // The services are made anew for each opening, from what the account scope holds at that
          // moment. The scanner is a route and not a sheet, which is why its opener needs the
          // guarded router.
          GroupQuickAttendanceBottomSheet::show(
              context, shown, std::move(students),
              groupQuickAttendanceServicesFromContainer([guard](std::function<void(std::optional<QString>)> onCode) {
                if (guard) pushScannerScreen(*guard, std::move(onCode));
              }),
              std::move(closed));
        };
        deps.quickActions.openAdditionalDue = [](QWidget* context, const StudentGroup& shown,
                                                 std::function<void(std::optional<bool>)> done) {
          AddAdditionalDueSheetInputs inputs;
          inputs.preselectedGroupId = shown.id;
          inputs.preselectedGroupName = shown.name;
          // The continuation is bound to `context`: Qt drops it when that widget is destroyed
          // first, so `done` is not called for a widget that no longer exists.
          showAddAdditionalDueSheet(context, inputs).then(context, [done](std::optional<bool> issued) {
            if (done) done(issued);
          });
        };
        deps.quickActions.openCertificateComposer = [guard](const CertificateComposerArgs& args) {
          if (guard) guard->push(QStringLiteral("/certificates/new"), args);
        };

        deps.quickActions.chooseAddStudent = [](QWidget* context, const StudentGroup&,
                                                std::function<void(std::optional<GroupAddStudentAction>)> done) {
          GroupAddStudentChoiceSheet::show(context).then(context, [done](std::optional<GroupAddStudentAction> choice) {
            if (done) done(choice);
          });
        };
        // The holders are captured as shared copies because `deps` is moved into the screen at the
        // end of this builder; a reference to it would dangle.
        deps.quickActions.addExistingStudents =
            [students = deps.students, groups = deps.groups](
                QWidget* context, const StudentGroup& shown,
                std::function<void(std::optional<GroupMembershipBatchResult>)> done) {
              GroupAddStudentModal::show(context, shown, students, groups)
                  .then(context, [done](std::optional<GroupMembershipBatchResult> result) {
                    if (done) done(result);
                  });
            };
        deps.cycleCard = [](const StudentGroup& shown, QWidget* parentWidget) -> QWidget* {
          return new GroupCycleConfigCard(shown, {}, parentWidget);
        };
        deps.registeredStudents = [guard, students = deps.students, groups = deps.groups](
                                      const StudentGroup& shown, std::function<void()> openParentReports,
                                      QWidget* parentWidget) -> QWidget* {
          GroupDetailRegisteredStudents::Options options;
          options.onParentReports = std::move(openParentReports);
          options.onOpenStudent = [guard](const Student& student) {
            if (guard) guard->push(QStringLiteral("/students/") + routeSegment(student.id));
          };
          // Both lists are loaded again after a roster change: a group's `studentCount` is counted
          // when the group is read, so the students alone would leave the old count on display.
          options.onChanged = [students, groups] {
            students->loadStudents(false);
            groups->loadGroups(false);
          };
          return new GroupDetailRegisteredStudents(shown, students, groups, std::move(options), parentWidget);
        };

        deps.schedules = [] { return groupSchedulesListServicesFromContainer(); };
        deps.openAddSchedule = [](QWidget* context, const StudentGroup& shown, std::function<void()> saved) {
          GroupAddScheduleBottomSheet::show(context, shown, std::move(saved), groupAddScheduleServicesFromContainer());
        };
        // Has to stay the last step, since `deps` is left moved-from; the lambdas above hold their
        // own copies of what they use.
        return new GroupDetailScreen(group, std::move(deps), host);
      },
      parent, {}, back);
}

}  // namespace quorvi
