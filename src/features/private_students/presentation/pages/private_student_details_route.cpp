#include "features/private_students/presentation/pages/private_student_details_route.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/student_detail/student_detail_services.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/student_form_services.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The student's ID card in a scroll-controlled sheet with a drag handle.
void showPrivateStudentCard(QWidget* context, const Student& student) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("private-student-card-sheet"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 24);
  StudentDetailBarcodeCard::Dependencies deps;
  deps.loadCardContext = loadStudentIdCard;
  auto* card = new StudentDetailBarcodeCard(
      student, AppLocalizations::of(context).pick(u"طالب برايفت", u"Private Student"), std::move(deps));
  column->addWidget(card);
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = 1.0;
  options.maxWidth = 640;
  AppBottomSheet::show(context, transparentScrollArea(content), options);
}

// The private lesson's attendance and follow-up editor as a page of its
// own; it answers true once the page is gone.
LessonEditorOpener privateLessonEditorThrough(QPointer<AppRouter> router) {
  return [router](QWidget*, const std::optional<StudentGroup>& group, const Session& lesson, const Student& student,
                  std::function<void(bool)> done) {
    if (!router || !sl().isRegistered<GroupAttendanceEditorCubit>()) {
      if (done) done(false);
      return;
    }
    router->pushPage([router, group, lesson, student, done](QWidget* parent) -> QWidget* {
      auto close = [router] {
        if (router) router->pop();
      };
      auto* screen = new GroupAttendanceScreen(
          group, lesson.id, student.name, student.id,
          GroupAttendanceScreen::Dependencies::fromContainer(pushThrough(*router), std::move(close)), parent);
      QObject::connect(screen, &QObject::destroyed, [done] {
        if (done) done(true);
      });
      return screen;
    });
  };
}

}  // namespace

PrivateStudentDetailsScreen::Dependencies privateStudentDetailsDependenciesFromContainer(
    PrivateStudentActions::Push push, std::function<void()> back) {
  ServiceLocator& l = sl();
  PrivateStudentDetailsScreen::Dependencies deps;
  deps.students = l.getShared<StudentsCubit>();
  deps.groups = l.getShared<GroupsCubit>();
  // The scope makes a new one per request: the page owns it.
  if (l.isRegistered<SessionsBloc>()) deps.makeSessions = [] { return sl().create<SessionsBloc>(); };
  deps.makeScheduleSetup = [] { return createStudentScheduleSetupCubit(); };
  PrivateStudentWorkspace::Dependencies& workspace = deps.workspace;
  if (l.isRegistered<StudentFinanceCubit>()) workspace.makeFinance = [] { return sl().create<StudentFinanceCubit>(); };
  workspace.actions = PrivateStudentActions::Dependencies::fromContainer();
  workspace.actions.push = std::move(push);
  workspace.actions.showStudentCard = showPrivateStudentCard;
  workspace.back = std::move(back);
  workspace.paymentsTab = PrivateStudentWorkspace::Dependencies::containerPaymentsTab();
  return deps;
}

QWidget* privateStudentDetailsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  auto back = [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/students"));
  };
  ServiceLocator& l = sl();
  if (!l.isRegistered<StudentsCubit>() || !l.isRegistered<GroupsCubit>()) {
    return new RoutePlaceholderPage(state.pattern, back, parent);
  }
  auto push = [guard](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
    if (guard) guard->push(to, std::move(extra), std::move(onResult));
  };
  PrivateStudentDetailsScreen::Dependencies deps = privateStudentDetailsDependenciesFromContainer(push, back);
  deps.workspace.actions.openEditor = privateLessonEditorThrough(guard);
  return new PrivateStudentDetailsScreen(state.pathParameter(QStringLiteral("id")), std::move(deps), parent);
}

}  // namespace quorvi
