/*
 * Wires the student page to the rest of the app: its tabs, the lesson editor, the card loader and
 * the navigation. studentDetailRoutePage turns a route into the screen, and
 * studentDetailDependenciesFromContainer fills the dependencies from the service locator. A tab is
 * a pair of functions: build makes the widget from the body's current data, and update passes
 * later data to that widget or returns false to ask for a new one. The callbacks stored in widgets
 * capture copies or guarded pointers, because they run long after the wiring has returned.
 */
#include "features/student_detail/student_detail_services.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "core/theme/app_theme.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/private_students/presentation/services/lesson_follow_up_editor.h"
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_sheet.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "features/private_students/presentation/widgets/private_student_billing_card.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_content.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_gap.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/student_detail/presentation/widgets/guardian/student_guardian_tab_content.h"
#include "features/student_detail/presentation/widgets/profile/student_profile_tab_content.h"
#include "features/student_detail/presentation/widgets/student_detail_quick_actions.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_barcode_card.h"
#include "features/student_id_card/domain/student_card_context_loader.h"
#include "features/student_id_card/engine/card_scene_view.h"
#include "features/student_id_card/presentation/student_card_view.h"
#include "features/student_id_card/student_id_card_wiring.h"

#include <QApplication>

#include <QDebug>
#include <QPointer>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// What the finance section is made with; a change asks for a new section.
QString studentFinanceInputsKey(const StudentDetailData& data) {
  // The names are sorted so that the same groups give the same key in whatever order the map
  // yields them. Name "A", currency "EGP" and groups g2=Math, g1=Art give the four lines A, EGP,
  // g1=Art, g2=Math.
  QStringList names;
  for (auto it = data.groupNames.cbegin(); it != data.groupNames.cend(); ++it) names << it.key() + u'=' + it.value();
  names.sort();
  return data.student.name + u'\n' + data.student.currency + u'\n' + names.join(u'\n');
}

// An individual student on the session-cycle plan: the cycle card leads
// the tab, a gap under it; the card hides itself on any other plan.
bool studentFinanceShowsCycleCard(const Student& student) {
  return student.enrollmentType == student_values::kIndividual &&
         student.paymentType == student_values::kSpecificSessions;
}

StudentDetailBody::TabContent studentFinanceTab() {
  StudentDetailBody::TabContent tab;
  tab.build = [](StudentDetailBody& body, QWidget* parent) -> QWidget* {
    const StudentDetailData& data = body.data();
    StudentFinanceSection::Inputs inputs;
    inputs.studentId = data.student.id;
    inputs.studentName = data.student.name;
    inputs.currency = data.student.currency;
    inputs.groupNames = data.groupNames;
    inputs.scope = StudentFinanceScope::all;
    // Made without a parent, because its place differs: it is either the whole tab or the last
    // widget of the column below. Either way the setParent call further down attaches the result.
    auto* section = new StudentFinanceSection(std::move(inputs), StudentFinanceSection::containerDependencies());
    QWidget* content = section;
    // Only an individual student gets the wrapper with the billing card; for any other the section
    // itself is the tab. The update function relies on this difference.
    if (data.student.enrollmentType == student_values::kIndividual) {
      content = new QWidget;
      content->setObjectName(QStringLiteral("student-finance-tab"));
      auto* column = new QVBoxLayout(content);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      // Created for an individual student on any plan, so a later change of plan needs only
      // setStudent and no new tab.
      auto* card = new PrivateStudentBillingCard(data.student, PrivateStudentBillingCard::Dependencies::fromContainer(),
                                                 content);
      auto* gap = new StudentDetailSectionGap(content);
      // The card hides itself off the session-cycle plan, but the gap does not, so it is switched
      // here; otherwise an empty space would stand above the section.
      gap->setVisible(studentFinanceShowsCycleCard(data.student));
      column->addWidget(card);
      column->addWidget(gap);
      column->addWidget(section);
    }
    content->setParent(parent);
    // The key travels on the widget because the update function keeps no state of its own and
    // receives just the widget and the new data.
    content->setProperty("studentDetailInputs", studentFinanceInputsKey(data));
    return content;
  };
  tab.update = [](QWidget* content, const StudentDetailData& data) {
    // The section takes its name, currency and group names at construction and nothing here
    // changes them afterwards, so a different key asks for a rebuild.
    if (content->property("studentDetailInputs").toString() != studentFinanceInputsKey(data)) return false;
    // Null when the tab is the bare section, so finding a card tells which kind of student the tab
    // was built for.
    auto* card = content->findChild<PrivateStudentBillingCard*>();
    // A student who became individual, or stopped being one, gets a new tab.
    const bool individual = data.student.enrollmentType == student_values::kIndividual;
    // A card with a student who is no longer individual, or no card with one who now is, returns
    // false. When both agree, the tab stays.
    if ((card != nullptr) != individual) return false;
    if (card) {
      // Reached when the plan or other details outside the key have changed, for example from the
      // session cycle to another plan: the card takes the new student and the gap follows.
      card->setStudent(data.student);
      if (auto* gap = content->findChild<StudentDetailSectionGap*>())
        gap->setVisible(studentFinanceShowsCycleCard(data.student));
    }
    return true;
  };
  return tab;
}

// A group lesson opens its group's attendance page, a private lesson the
// private lesson editor, both through the private students' opener.
StudentDetailBody::OpenLessonEditor studentDetailLessonEditor(
    std::function<void(const QString& to, std::any extra, StudentDetailScreen::OnResult onResult)> push) {
  // Built once, while the page is being wired, and not for each lesson; the returned function
  // carries its own copy. The inner lambda adapts the page's push to the editor's signature and
  // tolerates an empty one.
  const LessonFollowUpEditorServices services =
      LessonFollowUpEditorServices::fromContainer([push](const QString& to, std::any extra,
                                                         std::function<void(const std::any&)> onClosed) {
        if (push) push(to, std::move(extra), std::move(onClosed));
      });
  return [services](QWidget* context, const std::optional<StudentGroup>& group, const Session& session,
                    const Student& student, std::function<void(bool)> closed) {
    openLessonFollowUpEditorWith(services, context, group, session, student, std::move(closed));
  };
}

// The student's card context; the section draws each side from it.
void loadStudentCardForProfile(const Student& student, StudentDetailBarcodeCard::CardLoaded done) {
  StudentCardContextArgs args;
  args.students = {student};
  QFuture<StudentCardContext> pending;
  // Loading can fail in two places: here, while the loader is made or started, or later inside the
  // future. Both log a warning and report nullopt to the caller.
  try {
    pending = makeStudentCardContextLoader()->load(std::move(args));
  } catch (const std::exception& e) {
    qWarning().noquote() << "Student card load failed:" << e.what();
    if (done) done(std::nullopt);
    return;
  }
  // The continuation takes the future rather than its value, so it also runs when loading threw;
  // result() then rethrows inside the try. The qApp context makes it run on the application's main
  // thread, where widgets may be created.
  pending.then(qApp, [done](QFuture<StudentCardContext> finished) {
    std::optional<StudentDetailBarcodeCard::LoadedCard> card;
    try {
      // Shared because drawSide outlives this continuation and may be called several times; each
      // call draws from the same loaded context.
      auto context = std::make_shared<StudentCardContext>(finished.result());
      // Assigned, not emplaced: clang 16 takes the card for not default-constructible.
      card = StudentDetailBarcodeCard::LoadedCard{};
      card->portrait = context->settings.design.portrait();
      card->drawSide = [context](const Student& shown, const QString& groupLabel, bool back, int width,
                                 QWidget* parent) -> QWidget* {
        // A label of only spaces counts as none: "  " becomes nullopt. Any other label is passed
        // on as it is, without trimming, so " A " keeps its spaces.
        return StudentCardView::create(*context, shown,
                                       groupLabel.trimmed().isEmpty() ? std::nullopt : std::optional(groupLabel),
                                       back, width, false, parent);
      };
    } catch (const std::exception& e) {
      qWarning().noquote() << "Student card load failed:" << e.what();
      // The exception may come after the card was assigned, for example while the portrait is
      // read. The reset makes sure a half-filled card is never delivered.
      card.reset();
    }
    if (done) done(std::move(card));
  });
}

}  // namespace

// Makes the file-local loader available outside this file, with the same outcomes: a card, or
// nullopt after a logged failure.
void loadStudentIdCard(const Student& student, StudentDetailBarcodeCard::CardLoaded done) {
  loadStudentCardForProfile(student, std::move(done));
}

// The lessons tab: the student's lessons a month at a time, group lessons
// included and labelled, no action under an empty month. A tap opens the
// lesson's sheet (`showDetails`); the sheet's edit goes to the page's editor.
StudentDetailBody::TabContent studentDetailLessonsTab(LessonDetailsAction showDetails) {
  StudentDetailBody::TabContent tab;
  tab.build = [showDetails](StudentDetailBody& body, QWidget* parent) -> QWidget* {
    const StudentDetailData& data = body.data();
    StudentPeriodLessonsView::Options options;
    options.includeGroupLessons = true;
    options.groupNames = data.groupNames;
    options.lessonsWindow = data.sessionsWindow;
    // The view stores the edit callback, so it holds the body through a guarded pointer and not by
    // reference.
    QPointer<StudentDetailBody> page(&body);
    options.onEditLesson = [page](QWidget*, const Session& lesson, std::function<void(bool)> done) {
      if (!page) {
        // With the page gone no editor can open, but the waiting caller is still answered, with
        // false.
        if (done) done(false);
        return;
      }
      page->openLesson(lesson, std::move(done));
    };
    StudentPeriodLessonsView::Dependencies deps = StudentPeriodLessonsView::Dependencies::fromContainer();
    // A given action replaces the one from the container; an empty one leaves that in place.
    if (showDetails) deps.showLessonDetails = showDetails;
    auto* view = new StudentPeriodLessonsView(data.student, data.sessions, std::move(options), std::move(deps), parent);
    return view;
  };
  tab.update = [](QWidget* content, const StudentDetailData& data) {
    // The cast relies on build returning the lessons view itself. Wrapping it in another widget
    // there would make this cast invalid.
    auto* view = static_cast<StudentPeriodLessonsView*>(content);
    if (view->options().groupNames != data.groupNames) {
      // Starts from a copy of the current options, so the edit callback and the other settings
      // survive while only the names change. Unchanged names skip setOptions altogether.
      StudentPeriodLessonsView::Options options = view->options();
      options.groupNames = data.groupNames;
      view->setOptions(std::move(options));
    }
    view->setStudent(data.student);
    // The lessons and the window they were loaded for are passed together, so the view does not
    // pair new lessons with an old window.
    view->setLessons(data.sessions, data.sessionsWindow);
    return true;
  };
  return tab;
}

// The Student tab with the quick actions; the certificate button opens the
// composer's route.
StudentDetailBody::TabContent studentDetailProfileTab(
    std::function<void(const QString& to, std::any extra, StudentDetailScreen::OnResult onResult)> push) {
  StudentDetailBody::TabContent tab;
  tab.build = [push](StudentDetailBody& body, QWidget* parent) -> QWidget* {
    StudentProfileTabContent::Dependencies deps = StudentProfileTabContent::Dependencies::fromServiceLocator();
    // The quick actions copy their student and have no setter, so a changed student needs a new
    // widget from this factory.
    deps.makeQuickActions = [](const Student& student, QWidget* host) -> QWidget* {
      return new StudentDetailQuickActions(student, host);
    };
    deps.openCertificateComposer = [push](const CertificateComposerArgs& args) {
      // The empty last argument means that nothing is reported back when the composer closes.
      if (push) push(QStringLiteral("/certificates/new"), args, {});
    };
    deps.barcode.loadCardContext = loadStudentCardForProfile;
    auto* content = new StudentProfileTabContent(std::move(deps), parent);
    const StudentDetailData& data = body.data();
    content->setData(data.student, data.groupLabel, data.groups, data.sessions);
    return content;
  };
  // Always succeeds: the tab takes any new data through the same setData call as in build, so a
  // change in the data never asks for a rebuild. The cast holds because build returns this type
  // directly.
  tab.update = [](QWidget* content, const StudentDetailData& data) {
    static_cast<StudentProfileTabContent*>(content)->setData(data.student, data.groupLabel, data.groups,
                                                            data.sessions);
    return true;
  };
  return tab;
}

// The guardian tab, its pushes going through the page's router.
StudentDetailBody::TabContent studentDetailGuardianTab(
    std::function<void(const QString& to, std::any extra, StudentDetailScreen::OnResult onResult)> push) {
  StudentDetailBody::TabContent tab;
  tab.build = [push](StudentDetailBody& body, QWidget* parent) -> QWidget* {
    StudentGuardianTabContent::Dependencies deps = StudentGuardianTabContent::Dependencies::fromServiceLocator();
    // An empty push leaves the one from the service locator in place instead of overwriting it.
    if (push) deps.push = push;
    auto* content = new StudentGuardianTabContent(std::move(deps), parent);
    content->setData(body.data().student, AppTheme::current().scheme.primary, body.data().groups);
    return content;
  };
  tab.update = [](QWidget* content, const StudentDetailData& data) {
    // The primary colour is read again on each update, so a theme changed since build arrives with
    // the next data.
    static_cast<StudentGuardianTabContent*>(content)->setData(data.student, AppTheme::current().scheme.primary,
                                                              data.groups);
    return true;
  };
  return tab;
}

// The student's general report, embedded: it scrolls itself and lives as
// long as the page.
StudentDetailBody::TabContent studentDetailReportTab() {
  StudentDetailBody::TabContent tab;
  tab.scrolls = false;
  // The report receives only the student's id and this tab sets no update function, so later
  // changes in the page's data are not passed on to it from here.
  tab.build = [](StudentDetailBody& body, QWidget* parent) -> QWidget* {
    auto* content = new StudentGeneralReportContent(body.data().student.id, true,
                                                    StudentGeneralReportContent::Dependencies::fromServiceLocator(),
                                                    parent);
    content->setMinimumHeight(360);
    return content;
  };
  return tab;
}

// Hands out the sheet's function without calling it. Given to studentDetailLessonsTab, it becomes
// what a tap on a lesson runs.
LessonDetailsAction studentDetailLessonDetails() { return &LessonFollowUpSheet::show; }

StudentDetailScreen::Dependencies studentDetailDependenciesFromContainer(
    std::function<void(const QString& to, std::any extra, StudentDetailScreen::OnResult onResult)> push,
    std::function<void()> back, LessonDetailsAction showLessonDetails) {
  ServiceLocator& l = sl();
  StudentDetailScreen::Dependencies deps;
  // Both holders are requested without a check; studentDetailRoutePage makes sure they are
  // registered before it calls this function.
  deps.students = l.getShared<StudentsCubit>();
  deps.groups = l.getShared<GroupsCubit>();
  // The scope makes a new one per request: the page owns it.
  if (l.isRegistered<SessionsBloc>()) deps.makeSessions = [] { return sl().create<SessionsBloc>(); };
  deps.push = push;
  deps.back = std::move(back);
  deps.workspaceContext = &StudentDetailTopBar::accountWorkspaceContext;
  // Each slot is addressed by its enum value, student being 0 and report 4, so a tab's content
  // stays with its name if the enum is reordered.
  deps.tabs[std::size_t(StudentDetailPrimaryTab::student)] = studentDetailProfileTab(push);
  deps.tabs[std::size_t(StudentDetailPrimaryTab::lessons)] = studentDetailLessonsTab(std::move(showLessonDetails));
  deps.tabs[std::size_t(StudentDetailPrimaryTab::guardian)] = studentDetailGuardianTab(push);
  deps.tabs[std::size_t(StudentDetailPrimaryTab::finance)] = studentFinanceTab();
  deps.tabs[std::size_t(StudentDetailPrimaryTab::report)] = studentDetailReportTab();
  // push is moved only here, at its last use: the profile and guardian tabs above still copy it,
  // and an earlier move would leave them a moved-from function.
  deps.openLessonEditor = studentDetailLessonEditor(std::move(push));
  return deps;
}

QWidget* studentDetailRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // The page keeps the callbacks below, so they hold the router through a guarded pointer and do
  // nothing once it is gone.
  QPointer<AppRouter> guard(&router);
  auto back = [guard] {
    // When pop returns false the student list is opened instead, so the back button still leads
    // somewhere.
    if (guard && !guard->pop()) guard->go(QStringLiteral("/students"));
  };
  ServiceLocator& l = sl();
  // This check has to come before the dependencies are built, since that step requests both
  // holders. Without either one the route shows a placeholder that still has a working way back.
  if (!l.isRegistered<StudentsCubit>() || !l.isRegistered<GroupsCubit>()) {
    return new RoutePlaceholderPage(state.pattern, back, parent);
  }
  auto push = [guard](const QString& to, std::any extra, StudentDetailScreen::OnResult onResult) {
    if (guard) guard->push(to, std::move(extra), std::move(onResult));
  };
  return new StudentDetailScreen(state.pathParameter(QStringLiteral("id")),
                                 studentDetailDependenciesFromContainer(std::move(push), std::move(back)), parent);
}

}  // namespace quorvi
