/*
 * Connects the private student's page to the account's services and to the router. The route
 * function makes guarded back and push callbacks and answers with a placeholder unless both the
 * students and the groups cubits are registered. Otherwise the dependency function fills one value
 * with shared holders, factories for the page's own holders, and the builders of the workspace's
 * tabs. Those factories and builders run later, so they capture what they need by value, and some
 * ask the service locator again at that time.
 */
#include "features/private_students/presentation/pages/private_student_details_route.h"

#include "core/database/database_read_worker.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/student_finance_recipe.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/private_students/presentation/services/lesson_follow_up_editor.h"
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_sheet.h"
#include "features/private_students/presentation/widgets/lessons/private_student_group_memberships.h"
#include "features/private_students/presentation/widgets/lessons/private_student_sessions_tab.h"
#include "features/private_students/presentation/widgets/performance/private_student_performance_tab.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/student_detail/student_detail_services.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/domain/students_repository.h"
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
  // The card is given only the loader function here, so this sheet opens without reading the
  // card's data first.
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

}  // namespace

// Needs StudentsCubit and GroupsCubit to be registered: both are fetched without a check, while
// the other holders are tested first and simply left unset. The route page below makes that check
// before it calls this.
PrivateStudentDetailsScreen::Dependencies privateStudentDetailsDependenciesFromContainer(
    PrivateStudentActions::Push push, std::function<void()> back) {
  ServiceLocator& l = sl();
  PrivateStudentDetailsScreen::Dependencies deps;
  deps.students = l.getShared<StudentsCubit>();
  deps.groups = l.getShared<GroupsCubit>();
  // The scope makes a new one per request: the page owns it.
  if (l.isRegistered<SessionsBloc>()) deps.makeSessions = [] { return sl().create<SessionsBloc>(); };
  deps.makeScheduleSetup = [] { return createStudentScheduleSetupCubit(); };
  // One student of a roster that grows with the account: read by id on the worker.
  if (l.isRegistered<DatabaseReadWorker>() && l.isRegistered<StudentsRepository>()) {
    // The worker and the read are set as a pair, because the screen reads by id only when it has
    // both. With either service unregistered it falls back to finding the student in the roster.
    deps.readWorker = l.getShared<DatabaseReadWorker>();
    // The outer lambda only prepares the read for one id; the function it returns is what later
    // runs with the worker's connection. Capturing the shared pointer keeps the repository alive
    // until then.
    deps.studentRead = [repository = l.getShared<StudentsRepository>()](const QString& id) {
      return repository->studentReadElsewhere(id);
    };
  }
  // A reference into deps, so what is set below travels with the returned value.
  PrivateStudentWorkspace::Dependencies& workspace = deps.workspace;
  // The student's ledger grows with the account: it is read on the worker.
  if (l.isRegistered<StudentFinanceCubit>()) workspace.makeFinance = [] { return makeStudentFinanceCubitReadingOnWorker(); };
  // This assignment replaces the whole actions struct, so it has to come before push, openEditor
  // and showStudentCard are set; after them it would wipe all three.
  workspace.actions = PrivateStudentActions::Dependencies::fromContainer();
  workspace.actions.push = push;
  // The one opener of the lessons' editors, over the same router.
  const LessonFollowUpEditorServices editors = LessonFollowUpEditorServices::fromContainer(push);
  // The editor services are captured by value, as the opener is called long after this function
  // has returned.
  workspace.actions.openEditor = [editors](QWidget* context, const std::optional<StudentGroup>& group,
                                           const Session& lesson, const Student& student,
                                           std::function<void(bool)> done) {
    openLessonFollowUpEditorWith(editors, context, group, lesson, student, std::move(done));
  };
  workspace.actions.showStudentCard = showPrivateStudentCard;
  // Moved because this is the last use of back; push is copied instead, since several lambdas
  // below still need it.
  workspace.back = std::move(back);
  // The Sessions tab: the month view, each lesson's follow-up sheet, the
  // shared editor and the page's lessons reload. It scrolls by itself.
  workspace.sessionsTab.build = [push](const PrivateStudentWorkspaceData& data, const PrivateWorkspaceLinks& links,
                                       QWidget* parent) -> QWidget* {
    // Starts from the container's defaults and overrides only what the page supplies. Without
    // actions in the links, or with an empty push, the default for that field stays.
    PrivateStudentSessionsTab::Dependencies tab = PrivateStudentSessionsTab::Dependencies::fromContainer();
    tab.reloadLessons = links.reloadLessons;
    if (links.actions) tab.openEditor = links.actions->dependencies().openEditor;
    tab.showLessonDetails = &LessonFollowUpSheet::show;
    if (push) tab.push = push;
    return new PrivateStudentSessionsTab(data.student, data.lessons, data.groups, std::move(tab), parent,
                                         data.lessonsWindow);
  };
  // The cast relies on the view being the one made by the build function above, so a change of
  // widget type there must be made here too.
  workspace.sessionsTab.update = [](QWidget* view, const PrivateStudentWorkspaceData& data) {
    static_cast<PrivateStudentSessionsTab*>(view)->setData(data.student, data.lessons, data.groups,
                                                           data.lessonsWindow);
  };
  workspace.groupMemberships = [push](const QList<StudentGroup>& groups, QWidget* parent) -> QWidget* {
    return new PrivateStudentGroupMemberships(
        groups,
        [push](const QString& location, std::any extra) {
          // The empty third argument means no result is awaited: opening a group from here
          // triggers nothing on return.
          if (push) push(location, std::move(extra), {});
        },
        parent);
  };
  workspace.paymentsTab = PrivateStudentWorkspace::Dependencies::containerPaymentsTab();
  workspace.performanceTab.build = [](const PrivateStudentWorkspaceData& data, const PrivateWorkspaceLinks&,
                                      QWidget* parent) -> QWidget* {
    // Dependencies are fetched on each build, and the lessons' window goes along with the lessons
    // so the tab knows which span they cover.
    return new PrivateStudentPerformanceTab(data.student.id, data.student, data.lessons,
                                            PrivateStudentPerformanceTab::Dependencies::fromContainer(), parent,
                                            data.lessonsWindow);
  };
  // Refreshes the existing tab in place. As with the sessions tab, build and update must agree on
  // the widget's type.
  workspace.performanceTab.update = [](QWidget* view, const PrivateStudentWorkspaceData& data) {
    static_cast<PrivateStudentPerformanceTab*>(view)->setData(data.student, data.lessons, data.lessonsWindow);
  };
  return deps;
}

// The callbacks hold a guarded pointer rather than the router reference, so a call made after the
// router is gone does nothing.
QWidget* privateStudentDetailsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  auto back = [guard] {
    // When pop() reports that it could not go back, the student list opens instead, so the back
    // button still leads somewhere if this page has nothing beneath it.
    if (guard && !guard->pop()) guard->go(QStringLiteral("/students"));
  };
  ServiceLocator& l = sl();
  // Checked before any dependency is built, as the function above fetches both cubits
  // unconditionally.
  if (!l.isRegistered<StudentsCubit>() || !l.isRegistered<GroupsCubit>()) {
    return new RoutePlaceholderPage(state.pattern, back, parent);
  }
  auto push = [guard](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
    if (guard) guard->push(to, std::move(extra), std::move(onResult));
  };
  // The id is passed on unchecked: for an empty one the screen loads neither lessons nor schedule,
  // and the loader ends in its not-found error.
  return new PrivateStudentDetailsScreen(state.pathParameter(QStringLiteral("id")),
                                         privateStudentDetailsDependenciesFromContainer(push, back), parent);
}

}  // namespace quorvi
