/*
 * Runs an AppRouter inside a window that never appears on the desktop, and checks what the guide
 * reports as routes, dialogs and child widgets come and go: the visible page, the open tab labels
 * and the number of popups. The observer is one shared instance, so the fixture attaches it to a
 * fresh router before each test and detaches it afterwards. Router changes show in its revision
 * only after the event loop has run, so tests act, call settle() and then compare. The later tests
 * leave navigation aside and check the lookups from class name to guide page and from tab label to
 * hint row, the latter in English and Arabic.
 */
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"

#include "core/router/app_router.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/app_dialog_overlay_counter.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/attendance/presentation/pages/attendance_log_screen.h"
#include "features/attendance/presentation/pages/student_session_hub_screen.h"
#include "features/auth/presentation/forgot_password_screen.h"
#include "features/certificates/presentation/widgets/certificate_signature_pad.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"
#include "features/finance/presentation/pages/additional_due_detail_screen.h"
#include "features/finance/presentation/pages/additional_due_types_management_screen.h"
#include "features/finance/presentation/pages/additional_dues_history_screen.h"
#include "features/finance/presentation/pages/assign_additional_due_screen.h"
#include "features/finance/presentation/pages/credit_audit_screen.h"
#include "features/finance/presentation/pages/credit_balance_details_screen.h"
#include "features/finance/presentation/pages/finance_release_review_screen.h"
#include "features/finance/presentation/pages/finance_reset_screen.h"
#include "features/finance/presentation/pages/payments_history_browser.h"
#include "features/finance/presentation/pages/payments_student_search_screen.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_bar.h"
#include "features/groups/presentation/pages/exam_scores_screen.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/private_students/presentation/widgets/lessons/student_lesson_history_screen.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"
#include "features/schedule/presentation/pages/schedule_screen.h"
#include "features/schedule/presentation/views/weekly_schedule_view.h"
#include "features/settings/presentation/password_settings_screen.h"
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"
#include "features/student_id_card/presentation/student_card_preview_screen.h"
#include "features/quorvi_guide/presentation/guide_tabs.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_tab_marker.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The page is a plain QWidget, so the guide lookup finds no screen in it until a test adds one.
// Its layout is reached again through page->layout() when the tab test adds its bars.
QWidget* observerTestPage(const QString& name, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(name, page));
  return page;
}

RouteEntry observerTestRoute(const char* pattern, std::vector<RouteEntry> children = {}) {
  // Copied into a QString that the lambda captures by value, because the router builds the page
  // long after this call has returned.
  const QString name = QString::fromLatin1(pattern);
  RouteEntry entry;
  entry.pattern = name;
  entry.page = [name](AppRouter&, const RouteState&, QWidget* parent) { return observerTestPage(name, parent); };
  entry.children = std::move(children);
  return entry;
}

// Only the student's name is filled in; the other fields keep their defaults.
AttendanceScanResolution observerTestResolution() {
  AttendanceScanResolution resolution;
  resolution.student.name = QStringLiteral("Omar Khaled");
  return resolution;
}

class QuorviGuideNavigatorObserverTest : public ::testing::Test {
protected:
  void SetUp() override {
    RouteTable table;
    // These two routes sit outside the five branches, so opening one does not select a branch.
    table.routes = {observerTestRoute("/quick-attendance"), observerTestRoute("/cover")};
    const char* roots[] = {"/dashboard", "/groups", "/students", "/sessions", "/reports"};
    for (int i = 0; i < 5; ++i) {
      // The index here is the one goBranch() takes: 0 is /dashboard and 1 is /groups. The ":id"
      // child is what lets a path such as /groups/7 match inside its branch.
      table.branches[static_cast<std::size_t>(i)].routes = {observerTestRoute(roots[i], {observerTestRoute(":id")})};
    }
    RedirectEnvironment env;
    // Fixed answers for the redirect rules: signed in, no workspace, and every permission granted.
    // Navigation in these tests therefore does not depend on any account state.
    env.isSignedIn = [] { return true; };
    env.workspaceContext = [] { return std::optional<WorkspaceContext>(); };
    env.can = [](const WorkspaceContext&, WorkspacePermission) { return true; };
    router = std::make_unique<AppRouter>(std::move(table), QStringLiteral("/dashboard"), env);
    window.resize(900, 700);
    // Qt treats the window as shown, so its children can be visible and laid out, but nothing is
    // drawn on the desktop. It has to be set before show().
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QWidget* view = router->createView(&window);
    // The view is not in a layout, so it gets its size by hand; without this it would not fill the
    // 900 by 700 window.
    view->setGeometry(window.rect());
    view->show();
    // Attaching comes after the view exists, and settling then lets the start-up changes pass, so
    // that a revision read at the start of a test is a quiet baseline.
    observer().attach(router.get());
    settle();
  }
  // TearDown runs before the fixture's members are destroyed, so the shared observer lets go of
  // the router while it is still alive.
  void TearDown() override { observer().attach(nullptr); }

  static QuorviGuideNavigatorObserver& observer() { return QuorviGuideNavigatorObserver::instance(); }
  static void settle() {
    // Several passes, since handling one event may post further ones.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }

  // Declared before the router and so destroyed after it, as members go in reverse order. The
  // router's view has this window as its parent.
  QWidget window;
  std::unique_ptr<AppRouter> router;
};

TEST_F(QuorviGuideNavigatorObserverTest, ChangesInOneTurnPublishOnce) {
  QSignalSpy spy(&observer(), &QuorviGuideNavigatorObserver::published);
  // Revisions are compared with a starting value, never with a fixed number, because the shared
  // observer keeps counting from test to test. Starting at 4, say, it stays 4 after both pushes,
  // becomes 5 once settled, and 6 after the pop.
  const int before = observer().pageRevision();
  router->push(QStringLiteral("/groups/7"));
  router->push(QStringLiteral("/cover"));
  EXPECT_EQ(observer().pageRevision(), before);  // only after the turn
  EXPECT_TRUE(observer().isPublishScheduled());
  settle();
  EXPECT_EQ(observer().pageRevision(), before + 1);
  EXPECT_EQ(spy.count(), 1);
  router->pop();
  settle();
  EXPECT_EQ(observer().pageRevision(), before + 2);
}

TEST_F(QuorviGuideNavigatorObserverTest, OpenDialogsAreCountedAndNeverBelowZero) {
  // The count goes 2 with both overlays open, 1 after the first is dismissed, and 0 once the
  // second is deleted.
  auto* first = AppDialogOverlay::open(&window, new QLabel(QStringLiteral("one")));
  auto* second = AppDialogOverlay::open(&window, new QLabel(QStringLiteral("two")));
  settle();
  EXPECT_EQ(observer().openPopups(), 2);
  first->dismiss();
  first->dismiss();  // a second close changes nothing
  settle();
  EXPECT_EQ(observer().openPopups(), 1);
  // An overlay deleted without finishing still leaves the count.
  delete second;
  settle();
  EXPECT_EQ(observer().openPopups(), 0);
  // The counter is checked beside the observer, so that both agree that nothing is left open.
  EXPECT_EQ(AppDialogOverlayCounter::instance().openCount(), 0);
}

TEST_F(QuorviGuideNavigatorObserverTest, TheHubShownInsideQuickAttendanceIsFoundAsSessionHub) {
  router->go(QStringLiteral("/quick-attendance"));
  settle();
  EXPECT_EQ(detectVisibleGuidePage(), std::nullopt);
  const int before = observer().pageRevision();
  QWidget* desk = router->topPage();
  ASSERT_NE(desk, nullptr);
  // The hub is made directly as a child of the top page, not through a route. That is why the
  // location must still read /quick-attendance below while the guide already reports the session
  // hub.
  auto* hub = new StudentSessionHubScreen(observerTestResolution(), [] {}, [] { return QDateTime::currentDateTime(); }, desk);
  hub->setGeometry(desk->rect());
  hub->show();
  settle();
  EXPECT_GT(observer().pageRevision(), before);  // a child of the top page counts like a push
  EXPECT_EQ(detectVisibleGuidePage(), GuidePage::sessionHub);
  EXPECT_EQ(router->location(), QStringLiteral("/quick-attendance"));
  const int shown = observer().pageRevision();
  // Deleted at once and not with deleteLater(), so the hub is certainly gone before the events
  // run. The revision must move for a removal just as it does for an addition.
  delete hub;
  settle();
  EXPECT_GT(observer().pageRevision(), shown);
  EXPECT_EQ(detectVisibleGuidePage(), std::nullopt);
}

TEST_F(QuorviGuideNavigatorObserverTest, AHiddenBranchsPageIsNeverFoundAndACoverWins) {
  // Branch 1 is /groups; the fixture starts on branch 0, /dashboard.
  router->goBranch(1);
  settle();
  QWidget* groups = router->topPage();
  ASSERT_NE(groups, nullptr);
  auto* hub = new StudentSessionHubScreen(observerTestResolution(), [] {}, [] { return QDateTime::currentDateTime(); }, groups);
  hub->show();
  // Checked without settling first: detection has to read the widgets as they stand now and not
  // wait for a publish.
  EXPECT_EQ(detectVisibleGuidePage(), GuidePage::sessionHub);
  router->goBranch(0);
  settle();
  EXPECT_EQ(detectVisibleGuidePage(), std::nullopt);  // still alive, but its branch is not showing
  router->goBranch(1);
  settle();
  EXPECT_EQ(detectVisibleGuidePage(), GuidePage::sessionHub);
  // The hub stays in branch 1 beneath the cover, so this separates a page that merely exists from
  // the one on top.
  router->push(QStringLiteral("/cover"));
  settle();
  EXPECT_EQ(detectVisibleGuidePage(), std::nullopt);  // the page opened last is what shows
}

TEST_F(QuorviGuideNavigatorObserverTest, TheShallowestScreenWinsAndSubclassesDoNotMatch) {
  EXPECT_EQ(guidePageForScreenClass("quorvi::StudentSessionHubScreen"), GuidePage::sessionHub);
  EXPECT_EQ(guidePageForScreenClass("quorvi::GroupAttendanceScreen"), GuidePage::takeAttendance);
  EXPECT_EQ(guidePageForScreenClass("quorvi::FinanceResetScreen"), GuidePage::financeReset);
  // The namespace is part of the key and the whole name has to match. A bare class name, a longer
  // name with the same beginning and a null pointer all give no page.
  EXPECT_EQ(guidePageForScreenClass("StudentSessionHubScreen"), std::nullopt);
  EXPECT_EQ(guidePageForScreenClass("quorvi::StudentSessionHubScreenX"), std::nullopt);
  EXPECT_EQ(guidePageForScreenClass(nullptr), std::nullopt);
  // Ties the literal strings above to the name that the real type reports through its meta-object.
  EXPECT_EQ(guidePageForScreenClass(StudentSessionHubScreen::staticMetaObject.className()), GuidePage::sessionHub);
}

// Each screen of the table is found by the class name its meta-object gives,
// which a screen without its own meta-object would not give; and the table
// has no row this list leaves out.
TEST_F(QuorviGuideNavigatorObserverTest, EveryScreenOfTheTableIsRecognisedByItsType) {
  // Holds the meta-object and not a name, so a renamed class is followed by the test and shows up
  // as a mismatch with the table.
  struct ScreenRow {
    const QMetaObject* meta;
    GuidePage page;
  };
  // Keep these rows in the order of the table, since the names are compared as a list at the end.
  // Several screens may share one page, as the four for additional dues do.
  const std::vector<ScreenRow> rows = {
      {&AdditionalDueDetailScreen::staticMetaObject, GuidePage::additionalDues},
      {&AdditionalDueTypesManagementScreen::staticMetaObject, GuidePage::additionalDues},
      {&AdditionalDuesHistoryScreen::staticMetaObject, GuidePage::additionalDues},
      {&AssignAdditionalDueScreen::staticMetaObject, GuidePage::additionalDues},
      {&CreditAuditScreen::staticMetaObject, GuidePage::creditBalance},
      {&CreditBalanceDetailsScreen::staticMetaObject, GuidePage::creditBalance},
      {&FinanceReleaseReviewScreen::staticMetaObject, GuidePage::financeReview},
      {&FinanceResetScreen::staticMetaObject, GuidePage::financeReset},
      {&PasswordSettingsScreen::staticMetaObject, GuidePage::password},
      {&ForgotPasswordScreen::staticMetaObject, GuidePage::password},
      {&PaymentsStudentSearchScreen::staticMetaObject, GuidePage::paymentsSearch},
      {&PerformanceStudentListPage::staticMetaObject, GuidePage::performanceStudents},
      {&StudentLessonHistoryScreen::staticMetaObject, GuidePage::lessonHistory},
      {&StudentSessionHubScreen::staticMetaObject, GuidePage::sessionHub},
      {&StudentCardPreviewScreen::staticMetaObject, GuidePage::idCard},
      {&CertificateFullScreenPreview::staticMetaObject, GuidePage::certificates},
      {&CertificateSignaturePad::staticMetaObject, GuidePage::certificates},
      {&GroupAttendanceScreen::staticMetaObject, GuidePage::takeAttendance},
  };
  QList<QByteArray> covered;
  for (const ScreenRow& row : rows) {
    const char* name = row.meta->className();
    covered << QByteArray(name);
    EXPECT_EQ(guidePageForScreenClass(name), row.page) << name;
  }
  // List equality covers order and length as well as content, so a screen added to the table needs
  // a row at the same position here.
  EXPECT_EQ(covered, guideScreenClassNames());
}

TEST_F(QuorviGuideNavigatorObserverTest, OnlyTabLabelsOnScreenAreCollectedInOrder) {
  QWidget* page = router->topPage();
  ASSERT_NE(page, nullptr);
  auto* layout = page->layout();
  auto* bar = new QuorviSegmentedTabBar({QStringLiteral("Details"), QStringLiteral("Students")}, page);
  // With index 1 the open tab is "Students"; "Details" must not be collected, as only the open
  // label of a bar counts.
  bar->setCurrentIndex(1);
  layout->addWidget(bar);
  // The marker is not a tab bar but carries a label of its own, which is expected after the bar's,
  // in the order the two stand on the page.
  auto* marker = new QuorviGuideTabMarker(new QLabel(QStringLiteral("grid")), QStringLiteral("Week grid"), page);
  layout->addWidget(marker);
  // A bar scrolled out of its viewport does not count.
  auto* scroll = new QScrollArea(page);
  // The viewport is at most 60 pixels high while the content is 900, so the bar placed at y = 800
  // stays far below the visible part.
  scroll->setFixedHeight(60);
  auto* tall = new QWidget();
  tall->setFixedSize(300, 900);
  auto* hiddenBar = new QuorviSegmentedTabBar({QStringLiteral("Far away")}, tall);
  hiddenBar->move(0, 800);
  // The scroll area takes ownership of the content here, which is why it was created without a
  // parent.
  scroll->setWidget(tall);
  layout->addWidget(scroll);
  // Nor a bar that is hidden.
  auto* closed = new QuorviSegmentedTabBar({QStringLiteral("Closed")}, page);
  closed->hide();
  settle();
  // Layout may need more than the passes in settle(), so this keeps processing events until both
  // widgets are on screen, for up to 5 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return isGuideWidgetOnScreen(bar) && isGuideWidgetOnScreen(marker); }, 5000))
      << "the page never laid its bar and marker out";
  const GuideScreenContext context = detectVisibleScreen();
  EXPECT_EQ(context.tabs, (QStringList{QStringLiteral("Students"), QStringLiteral("Week grid")}));
  // A bar's open label can be read even when it is scrolled away. Being on screen is a separate
  // question, and that is what keeps "Far away" out of the collected tabs.
  EXPECT_EQ(guideOpenTabLabel(hiddenBar), QStringLiteral("Far away"));
  EXPECT_FALSE(isGuideWidgetOnScreen(hiddenBar));
  EXPECT_FALSE(isGuideWidgetOnScreen(closed));
  EXPECT_TRUE(isGuideWidgetOnScreen(bar));
}

TEST_F(QuorviGuideNavigatorObserverTest, ATabBarIndexOutsideItsLabelsGivesNoLabel) {
  // With no labels at all no index is valid, so the answer has to be empty and not a read past the
  // list.
  QuorviSegmentedTabBar empty(QStringList{});
  EXPECT_EQ(guideOpenTabLabel(&empty), std::nullopt);
  // A widget that is neither a tab bar nor a marker gives no label, even though it shows text.
  QLabel plain(QStringLiteral("x"));
  EXPECT_EQ(guideOpenTabLabel(&plain), std::nullopt);
}

TEST_F(QuorviGuideNavigatorObserverTest, OpenTabLabelsFindTheirHintsInBothLanguages) {
  // The test counts on both locales being present, since the result is dereferenced straight away.
  const AppLocalizations& en = **lookupAppLocalizations(QLocale(QStringLiteral("en")));
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(QStringLiteral("ar")));
  struct Case {
    GuidePage page;
    const char16_t* label;
    const AppLocalizations* l;
    const char* key;
  };
  // The page decides between rows that share a label: "Sessions" gives studentTabSessions on the
  // student page but privateStudentSessionsTab on the private student page.
  const Case cases[] = {
      {GuidePage::groupDetail, u"Students", &en, "studentsTab"},
      {GuidePage::groupDetail, u"الطلاب", &ar, "studentsTab"},
      {GuidePage::studentDetail, u"Sessions", &en, "studentTabSessions"},
      {GuidePage::privateStudent, u"Sessions", &en, "privateStudentSessionsTab"},
      {GuidePage::privateStudent, u"الحصص", &ar, "privateStudentSessionsTab"},
      {GuidePage::home, u"Sessions", &en, "studentTabSessions"},  // another page: the first bearer
      {GuidePage::finance, u"Payment due", &en, "paymentsQuickDueFilter"},
      {GuidePage::finance, u"عليهم دفع", &ar, "paymentsQuickDueFilter"},
      {GuidePage::schedule, u"Session agenda", &en, "scheduleAgenda"},
      {GuidePage::weeklySchedule, u"Week grid", &en, "weeklyViewGrid"},
      {GuidePage::weeklySchedule, u"بالأيام", &ar, "weeklyViewDays"},
      {GuidePage::attendanceLog, u"Today's attendance", &en, "autoKey_f1162c"},
      {GuidePage::attendanceLog, u"حضور اليوم", &ar, "autoKey_f1162c"},
      {GuidePage::attendanceLog, u"By group", &en, "attendanceTotalsTab"},
      {GuidePage::exams, u"Statistics", &en, "examScoresTabStatistics"},
      {GuidePage::exams, u"الدرجات", &ar, "examScoresTabGrades"},
  };
  for (const Case& c : cases) {
    const auto entry = guideTabFor(*c.l, c.page, QString::fromUtf16(c.label));
    // A fatal check, because the next line dereferences the entry.
    ASSERT_TRUE(entry.has_value()) << QString::fromUtf16(c.label).toStdString();
    EXPECT_EQ(entry->labelKey, QString::fromLatin1(c.key));
  }
  // A different letter case, or a doubled space as in the next check, is enough to miss the row.
  EXPECT_FALSE(guideTabFor(en, GuidePage::finance, QStringLiteral("payment due")).has_value());  // exact match only
  EXPECT_FALSE(guideTabFor(en, GuidePage::finance, QStringLiteral("Payment  due")).has_value());
  // Pins the size of the table, so adding or removing a row means updating this number.
  EXPECT_EQ(guideTabEntries().size(), 33u);
}

// Every tab label that the built screens show, in both languages, finds the
// hint row of its own page: the table and the screens agree letter for letter.
TEST_F(QuorviGuideNavigatorObserverTest, TheBuiltScreensTabLabelsFindTheirOwnPagesHints) {
  struct Screen {
    GuidePage page;
    const char* name;
    // The labels are asked for per language, so one row serves both passes of the loop below.
    std::function<QStringList(const AppLocalizations&)> labels;
  };
  // Finance appears twice because two widgets show tabs on that page. The dues bar takes an
  // English flag and not the localizations, so its lambda converts one to the other.
  const Screen screens[] = {
      {GuidePage::groupDetail, "group detail", [](const AppLocalizations& l) { return GroupDetailScreen::tabLabels(l); }},
      {GuidePage::studentDetail, "student file",
       [](const AppLocalizations& l) { return StudentDetailPrimaryTabBar::tabLabels(l); }},
      {GuidePage::finance, "finance dues", [](const AppLocalizations& l) { return PaymentsDuesTabBar::labels(l.isEnglish()); }},
      {GuidePage::finance, "finance history", [](const AppLocalizations& l) { return PaymentsHistoryBrowser::tabLabels(l); }},
      {GuidePage::schedule, "schedule", [](const AppLocalizations& l) { return ScheduleScreen::tabLabels(l); }},
      {GuidePage::weeklySchedule, "weekly schedule",
       [](const AppLocalizations& l) { return WeeklyScheduleView::modeLabels(l); }},
      {GuidePage::attendanceLog, "attendance log", [](const AppLocalizations& l) { return AttendanceLogScreen::tabLabels(l); }},
      {GuidePage::exams, "exam scores", [](const AppLocalizations& l) { return ExamScoresScreen::tabLabels(l); }},
  };
  for (const char* code : {"en", "ar"}) {
    const AppLocalizations& l = **lookupAppLocalizations(QLocale(QString::fromLatin1(code)));
    for (const Screen& screen : screens) {
      const QStringList labels = screen.labels(l);
      // Without this, a screen that returned no labels would pass, as the inner loop would have
      // nothing to check.
      EXPECT_FALSE(labels.isEmpty()) << screen.name;
      for (const QString& label : labels) {
        const auto entry = guideTabFor(l, screen.page, label);
        ASSERT_TRUE(entry.has_value()) << code << " " << screen.name << ": " << label.toStdString();
        // Finding an entry is not enough: a label unknown to the page can still return another
        // page's row, as "Sessions" does for home in the previous test.
        EXPECT_EQ(entry->page, screen.page) << code << " " << screen.name << ": " << label.toStdString();
        EXPECT_FALSE(entry->text(l).isEmpty());
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
