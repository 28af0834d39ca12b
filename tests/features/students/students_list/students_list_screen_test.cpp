/*
 * Drives the students list screen as a teacher would and checks what it shows and hands out. A
 * test builds a StudentsListHarness with a roster, makes the screen from its services(), then acts
 * through the cubit or through real widgets, and reads back the screen or what the harness
 * recorded. The harness is declared before the screen because the service callbacks hold its
 * address and must not outlive it. Badge and strip texts are also checked directly, without a
 * whole screen. Expected texts are English unless a test switches the language itself.
 */
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "features/students/presentation/widgets/list/student_card.h"
#include "features/students/presentation/widgets/list/students_list_view.h"
#include "features/students/presentation/widgets/list/students_toolbar.h"
#include "features/students/presentation/widgets/list/workspace_students_status_strip.h"
#include "core/access/workspace_session_service.h"
#include "l10n/app_localizations.h"

#include "students_list_test_support.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::listStudent;

// The default sort is by name ascending, so the screen shows Laila, Omar, Sara: s3 is row 0, s2
// row 1 and s1 row 2. Tests that address a row count on this order, while the exports keep the
// roster order s1, s2, s3.
std::vector<Student> threeStudents() {
  std::vector<Student> roster{listStudent(QStringLiteral("s1"), QStringLiteral("Sara"), QStringLiteral("10")),
                              listStudent(QStringLiteral("s2"), QStringLiteral("Omar"), QStringLiteral("9")),
                              listStudent(QStringLiteral("s3"), QStringLiteral("Laila"))};
  // Laila is the one private student, without groups and without a grade. The other two keep the
  // "group" enrolment that listStudent gives.
  roster[2].enrollmentType = QStringLiteral("individual");
  roster[2].groupIds = {};
  return roster;
}

// The language is state shared by the whole test program. TearDown also runs after a failed
// ASSERT, so a test may switch to Arabic halfway and leave without switching back.
class StudentsListScreenTest : public ::testing::Test {
protected:
  void SetUp() override { testing::useGroupsLanguage("en"); }
  void TearDown() override { testing::useGroupsLanguage("ar"); }
};

// Each row gets its own harness and screen, so no state leaks from one case to the next. The
// second half follows a single screen through reload, failure and recovery, to see what it shows
// in the middle of a read.
TEST_F(StudentsListScreenTest, BodyStatesInOrder) {
  struct Case {
    const char* what;
    std::vector<Student> roster;
    // Runs after the screen is built, so the change reaches a live screen. It may be empty, and
    // calling an empty std::function throws, hence the test before the call.
    std::function<void(testing::StudentsListHarness&)> then;
    QString body;
    // Whether both export buttons exist. They stay when a search or a filter hides everyone,
    // because the roster behind them is still there to export; an empty roster or a failed load
    // takes them away.
    bool exports;
  };
  const std::vector<Case> cases{
      {"cards", threeStudents(), {}, QStringLiteral("cards"), true},
      {"no students", {}, {}, QStringLiteral("noStudents"), false},
      {"search matches nobody", threeStudents(), [](auto& h) { h.cubit->search(QStringLiteral("zzz")); },
       QStringLiteral("notFound"), true},
      {"filter matches nobody", threeStudents(),
       [](auto& h) {
         // Sara alone would be found, so it is the status filter that empties the list. With a
         // search and a filter both set, the body names the filter and not the search.
         h.cubit->search(QStringLiteral("Sara"));
         h.cubit->filterByStatus(QStringLiteral("stopped"));
       },
       QStringLiteral("noFilterMatch"), true},
      {"sort alone is no filter", threeStudents(),
       [](auto& h) {
         // A changed sort order hides nobody. The body must therefore stay on the plain search
         // message and not offer to clear filters.
         h.cubit->search(QStringLiteral("zzz"));
         h.cubit->setSortBy(StudentSortOption::newest);
       },
       QStringLiteral("notFound"), true},
      {"failed load", threeStudents(),
       [](auto& h) {
         // The failure is looked up when a read starts, so it has to be set before the load it
         // should break. The list was already loaded here, and the error still replaces it.
         h.readFailure = DatabaseFailure(QStringLiteral("فشل في جلب الطلاب: disk I/O error"));
         h.cubit->loadStudents();
       },
       QStringLiteral("error"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::StudentsListHarness h(c.roster);
    StudentsListScreen screen(h.services());
    if (c.then) c.then(h);
    EXPECT_EQ(screen.bodyState(), c.body);
    EXPECT_EQ(screen.pdfButton() != nullptr, c.exports);
    EXPECT_EQ(screen.excelButton() != nullptr, c.exports);
    // The toolbar stands while the roster is loaded, also when it is empty.
    EXPECT_EQ(screen.toolbar()->isVisibleTo(&screen), c.body != u"error");
  }

  // While the roster is read the body shows the loading view.
  testing::StudentsListHarness h(threeStudents());
  StudentsListScreen screen(h.services());
  QString during;
  // The hook fires for one read and is then gone. It is set after the screen stands, so the reload
  // below uses it and not the first load.
  h.duringRead = [&] { during = screen.bodyState(); };
  h.cubit->loadStudents(true);
  // A reload over a shown list keeps the list; a first load shows loading.
  EXPECT_TRUE(during == u"cards" || during == u"loading") << during.toStdString();
  // A failed load leaves no list to keep, which forces the next load to show the loading view
  // instead of the old cards.
  h.readFailure = DatabaseFailure(QStringLiteral("x"));
  h.cubit->loadStudents();
  ASSERT_EQ(screen.bodyState(), QStringLiteral("error"));
  h.readFailure.reset();
  // The earlier read used up the hook, so it is set again for the load that recovers from the
  // error.
  h.duringRead = [&] { during = screen.bodyState(); };
  h.cubit->loadStudents();
  EXPECT_EQ(during, QStringLiteral("loading"));
  EXPECT_EQ(screen.bodyState(), QStringLiteral("cards"));
}

// The button on the no-match view drops the status filter and resets the sort to nameAsc, but
// leaves the typed search alone. Sara matches her own search once "stopped" is gone, so the body
// returns to cards.
TEST_F(StudentsListScreenTest, ClearOnTheNoMatchViewKeepsTheSearch) {
  testing::StudentsListHarness h(threeStudents());
  StudentsListScreen screen(h.services());
  h.cubit->search(QStringLiteral("Sara"));
  h.cubit->filterByStatus(QStringLiteral("stopped"));
  h.cubit->setSortBy(StudentSortOption::oldest);
  auto* empty = screen.bodyView()->findChild<AppEmptyState*>();
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(empty->actionButton(), nullptr);
  empty->actionButton()->click();
  const StudentsLoaded* loaded = loadedStudentsOf(h.cubit->state());
  EXPECT_FALSE(loaded->hasActiveFilters());
  EXPECT_EQ(loaded->sortBy, StudentSortOption::nameAsc);
  EXPECT_EQ(loaded->searchQuery, QStringLiteral("Sara"));
  EXPECT_EQ(screen.bodyState(), QStringLiteral("cards"));
}

TEST_F(StudentsListScreenTest, ExportsTakeTheWholeRosterUnderAFilter) {
  testing::StudentsListHarness h(threeStudents());
  // The nameless group gx comes first on purpose: taking simply the first id would give Sara an
  // empty group name in the PDF. The roster is edited before the screen reads it.
  h.roster[0].groupIds = {QStringLiteral("gx"), QStringLiteral("g1")};
  testing::GroupsScreenHarness groups({testing::groupOf(QStringLiteral("g1"), QStringLiteral("Physics")),
                                       testing::groupOf(QStringLiteral("gx"), QString())});
  // The groups harness keeps ownership of its cubit. The empty deleter stops this second
  // shared_ptr from deleting the same object again.
  h.groups = std::shared_ptr<GroupsCubit>(groups.cubit.get(), [](GroupsCubit*) {});
  StudentsListScreen screen(h.services());
  // Search, filter and sort leave one visible card, yet both exports must receive all three
  // students in roster order.
  h.cubit->search(QStringLiteral("Sara"));
  h.cubit->filterByStatus(QStringLiteral("active"));
  h.cubit->setSortBy(StudentSortOption::nameDesc);
  ASSERT_NE(screen.excelButton(), nullptr);
  screen.excelButton()->click();
  screen.pdfButton()->click();
  // Each click adds one entry, Excel first and then PDF, in the order of the clicks. Omar and
  // Laila have no groups, so the PDF names hold an entry for Sara alone.
  ASSERT_EQ(h.exported.size(), 2u);
  EXPECT_EQ(testing::studentsIds(h.exported[0]), QStringLiteral("s1,s2,s3"));
  EXPECT_EQ(testing::studentsIds(h.exported[1]), QStringLiteral("s1,s2,s3"));
  // The first named group of each student; a nameless one is passed over.
  EXPECT_EQ(h.pdfGroupNames, (QHash<QString, QString>{{"s1", "Physics"}}));
  EXPECT_EQ(h.shared, (QStringList{"/tmp/students.xlsx|Students file", "/tmp/students.pdf|Students Report"}));

  // The harness records the roster and then reports an error. With no path to hand on, the screen
  // must not open a share, so the count stays at 2.
  h.exportFails = true;
  screen.excelButton()->click();
  EXPECT_EQ(h.shared.size(), 2);
}

// A scanned text is trimmed and compared with code, phone and id. For "  C-s2 \n" the code C-s2
// matches, so the scanner page is followed by /students/s2. An unknown text or an empty answer
// opens nothing after the scanner.
TEST_F(StudentsListScreenTest, LookupTrimmedByCodePhoneOrIdOverTheWholeRoster) {
  struct Case {
    std::any scanned;
    QString opened;
  };
  const std::vector<Case> cases{
      {QStringLiteral("  C-s2 \n"), QStringLiteral("/students/s2")},
      {QStringLiteral("01000000003"), QStringLiteral("/students/s3")},
      {QStringLiteral("s1"), QStringLiteral("/students/s1")},
      {QStringLiteral("nobody"), QString()},
      {std::any(), QString()},
  };
  for (const Case& c : cases) {
    testing::StudentsListHarness h(threeStudents());
    // The phone that listStudent builds contains letters of the id, here 010000000s3. A number of
    // digits alone replaces it, and the load below brings it into the cubit's state.
    h.roster[2].phone = QStringLiteral("01000000003");
    h.cubit->loadStudents();
    StudentsListScreen screen(h.services());
    // A search that hides everyone does not hide the roster from the lookup.
    h.cubit->search(QStringLiteral("zzz"));
    // The harness answers the scanner location inside the push itself, so the lookup has finished
    // when click() returns and the pushed list can be compared at once.
    h.scannerAnswer = c.scanned;
    screen.toolbar()->searchBar()->lookupButton()->click();
    QStringList expected{QStringLiteral("/students/scanner")};
    if (!c.opened.isEmpty()) expected << c.opened;
    EXPECT_EQ(h.pushed, expected);
  }
}

TEST_F(StudentsListScreenTest, CardOfAPrivateStudentOpensItsPrivatePage) {
  testing::StudentsListHarness h(threeStudents());
  StudentsListScreen screen(h.services());
  // The card rectangles come from the laid-out list, so the screen needs a size, has to be shown
  // and must process its events before a click can be aimed.
  screen.resize(1000, 800);
  screen.show();
  testing::processEvents();
  StudentsListView* list = screen.listView();
  const int row = 2;
  ASSERT_EQ(list->studentsModel()->studentAt(row)->id, QStringLiteral("s1"));
  // Cards are areas inside the list's viewport and not child widgets, so the click goes to the
  // viewport at the middle of the card's rectangle.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRectOf(row).center());
  ASSERT_EQ(h.pushed.size(), 1);
  EXPECT_EQ(h.pushed[0], QStringLiteral("/students/s1"));
  // Laila is "individual": her card goes to the private page.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRectOf(0).center());
  EXPECT_EQ(h.pushed.last(), QStringLiteral("/students/s3/private"));
}

// The enrolment badge appears for private students alone and counts their groups: 0 gives
// "Private", 1 gives "Private + Group", 3 gives "Private + 3 Groups". A billing badge always
// follows. Three different payment words share "Every N sessions", and an empty payment type reads
// as "Per Session".
TEST_F(StudentsListScreenTest, BadgesByEnrollmentAndBilling) {
  struct Case {
    QString enrollment;
    int groups;
    QString payment;
    QStringList badges;
  };
  const std::vector<Case> cases{
      {"individual", 0, "monthly", {"Private", "Monthly"}},
      {"individual", 1, "per_session", {"Private + Group", "Per Session"}},
      {"individual", 3, "specific_sessions", {"Private + 3 Groups", "Every N sessions"}},
      {"individual", 0, "prepaid_session_package", {"Private", "Every N sessions"}},
      {"group", 2, "postpaid_session_cycle", {"Every N sessions"}},
      {"group", 1, "", {"Per Session"}},
  };
  for (const Case& c : cases) {
    Student s = listStudent(QStringLiteral("s1"), QStringLiteral("Sara"));
    s.enrollmentType = c.enrollment;
    s.paymentType = c.payment;
    for (int i = 0; i < c.groups; ++i) s.groupIds << QStringLiteral("g%1").arg(i);
    QStringList labels;
    for (const StudentCard::Badge& b : StudentCard::badges(s, AppLocalizations::current())) labels << b.label;
    EXPECT_EQ(labels, c.badges) << c.enrollment.toStdString() << c.groups;
  }
  testing::useGroupsLanguage("ar");
  // This student also has no grade, which brings out the fallback text of gradeText. The badge
  // text keeps a Latin 3 in Arabic, unlike the count in the status strip.
  Student hybrid = listStudent(QStringLiteral("s1"), QStringLiteral("Sara"));
  hybrid.enrollmentType = QStringLiteral("individual");
  hybrid.groupIds = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  EXPECT_EQ(StudentCard::badges(hybrid, AppLocalizations::current()).front().label, QStringLiteral("برايفت + 3 مجموعات"));
  EXPECT_EQ(StudentCard::gradeText(hybrid, AppLocalizations::current()), QStringLiteral("الصف غير محدد"));
}

// Runs every kind of member against the two pills and the add button. Working alone or as owner
// allows adding, even with an empty permission set. For an assistant, the right to edit or to
// create removes the read-only pill, but the add button needs the right to create.
TEST_F(StudentsListScreenTest, ReadOnlyAndSyncingPillsAndTheAddButton) {
  using P = WorkspacePermission;
  struct Case {
    const char* what;
    std::optional<WorkspaceContext> context;
    int pending;
    bool readOnly;
    bool syncing;
    bool add;
  };
  auto member = [](WorkspaceRole role, WorkspacePermissionSet permissions) {
    WorkspaceContext c;
    c.workspaceId = QStringLiteral("w1");
    c.role = role;
    c.status = WorkspaceMemberStatus::active;
    c.permissions = std::move(permissions);
    return c;
  };
  const std::vector<Case> cases{
      {"alone", std::nullopt, 0, false, false, true},
      {"alone, pending", std::nullopt, 2, false, true, true},
      {"owner", member(WorkspaceRole::owner, {}), 1, false, true, true},
      {"viewer", member(WorkspaceRole::assistant, {P::viewStudents}), 0, true, false, false},
      {"viewer, pending", member(WorkspaceRole::assistant, {P::viewStudents}), 3, true, true, false},
      {"editor", member(WorkspaceRole::assistant, {P::viewStudents, P::editStudents}), 0, false, false, false},
      {"creator", member(WorkspaceRole::assistant, {P::viewStudents, P::createStudents}), 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkspaceSessionService session;
    testing::StudentsListHarness h(threeStudents());
    // services() copies this pointer, so it must be set before the screen is made. The session is
    // declared first and so outlives both harness and screen.
    h.session = &session;
    StudentsListScreen screen(h.services());
    // The strip and the button follow the context when it arrives.
    session.setCurrentContext(c.context);
    screen.statusStrip()->setPendingCount(c.pending);
    EXPECT_EQ(screen.statusStrip()->readOnlyPill() != nullptr, c.readOnly);
    EXPECT_EQ(screen.statusStrip()->syncingPill() != nullptr, c.syncing);
    // The strip takes part in the layout just while it has a pill to show; with neither pill it is
    // hidden.
    EXPECT_EQ(screen.statusStrip()->isVisibleTo(&screen), c.readOnly || c.syncing);
    EXPECT_EQ(screen.addButton() != nullptr, c.add);
  }
  // A call by name is resolved at run time, so the compiler would not notice a renamed slot or a
  // changed argument type. invokeMethod returns false in that case and the test fails.
  WorkspaceStudentsStatusStrip strip(nullptr);
  // The screen connects the engine's pendingCountChanged(int) to it by name.
  ASSERT_TRUE(QMetaObject::invokeMethod(&strip, "setPendingCount", Q_ARG(int, 3)));
  EXPECT_EQ(strip.pendingCount(), 3);
  strip.setPendingCount(1);
  EXPECT_EQ(strip.syncingText(), QStringLiteral("1 student saved, syncing…"));
  strip.setPendingCount(4);
  EXPECT_EQ(strip.syncingText(), QStringLiteral("4 students saved, syncing…"));
  testing::useGroupsLanguage("ar");
  WorkspaceStudentsStatusStrip arabic(nullptr);
  arabic.setPendingCount(1);
  EXPECT_EQ(arabic.syncingText(), QStringLiteral("جارِ مزامنة طالب واحد محفوظ محليًا…"));
  // Arabic has its own sentence for one student. From the count of 2 the number is written in
  // Arabic-Indic digits.
  arabic.setPendingCount(2);
  EXPECT_EQ(arabic.syncingText(), QStringLiteral("جارِ مزامنة ٢ طالب محفوظين محليًا…"));
}

// Students another device sent that could not be applied here are shown,
// and the refresh the teacher asks for is the run that tries them again.
TEST_F(StudentsListScreenTest, StudentsThatCouldNotBeReceivedAreShownAndARefreshRetriesThem) {
  testing::StudentsListHarness h(threeStudents());
  StudentsListScreen::Services services = h.services();
  // The callbacks capture these locals by reference, so the screen sees the value of the moment.
  // The manual run below sets them back, as a successful retry would.
  int failed = 2;
  QString error = QStringLiteral("NOT NULL constraint failed: students.name");
  QStringList runs;
  services.pullFailedCount = [&] { return failed; };
  services.pullError = [&] { return error; };
  services.syncNow = [&] {
    runs << QStringLiteral("automatic");
    return QtFuture::makeReadyFuture();
  };
  services.syncManually = [&] {
    runs << QStringLiteral("manual");
    failed = 0;
    error.clear();
    return QtFuture::makeReadyFuture();
  };
  StudentsListScreen screen(std::move(services));
  WorkspaceStudentsStatusStrip* strip = screen.statusStrip();
  // The count is asked for when the screen is made, so an earlier failure shows without any new
  // signal. The database text itself appears in the tooltip, while the pill speaks to the teacher.
  ASSERT_NE(strip->pullFailedPill(), nullptr);
  EXPECT_TRUE(strip->isVisibleTo(&screen));
  EXPECT_EQ(strip->pullFailedText(),
            QStringLiteral("2 students from the workspace could not be received. Refresh the list to try again."));
  EXPECT_EQ(strip->pullFailedPill()->toolTip(), QStringLiteral("NOT NULL constraint failed: students.name"));

  screen.refreshButton()->click();
  QCoreApplication::processEvents();
  // The exact list matters: one automatic run, then one manual run for the refresh. A refresh sent
  // through syncNow instead would show up here as a second "automatic".
  EXPECT_EQ(runs, (QStringList{QStringLiteral("automatic"), QStringLiteral("manual")}));
  // The engine's pullFailedCountChanged(int) reaches the strip by name.
  ASSERT_TRUE(QMetaObject::invokeMethod(strip, "setPullFailedCount", Q_ARG(int, 0)));
  EXPECT_EQ(strip->pullFailedPill(), nullptr);
  EXPECT_FALSE(strip->isVisibleTo(&screen));

  testing::useGroupsLanguage("ar");
  WorkspaceStudentsStatusStrip arabic(nullptr);
  arabic.setPullFailedCount(1);
  EXPECT_EQ(arabic.pullFailedText(), QStringLiteral("تعذّر استلام طالب واحد من مساحة العمل. حدّث القائمة لإعادة المحاولة."));
}

TEST_F(StudentsListScreenTest, LeftOverFiltersAreClearedOnceAtTheFirstLoadedState) {
  testing::StudentsListHarness h(threeStudents());
  // Loading and filtering before the screen exists imitates a cubit that an earlier view left
  // filtered. Building the screen then resets filters and sort, but keeps the search "a".
  h.cubit->loadStudents();
  h.cubit->search(QStringLiteral("a"));
  h.cubit->filterByStatus(QStringLiteral("active"));
  h.cubit->setSortBy(StudentSortOption::newest);
  StudentsListScreen screen(h.services());
  const StudentsLoaded* loaded = loadedStudentsOf(h.cubit->state());
  EXPECT_FALSE(loaded->hasActiveFilters());
  EXPECT_EQ(loaded->sortBy, StudentSortOption::nameAsc);
  EXPECT_EQ(loaded->searchQuery, QStringLiteral("a"));
  // Chosen afterwards, filters stay, also over a reload.
  h.cubit->filterByStatus(QStringLiteral("paused"));
  h.cubit->loadStudents();
  EXPECT_EQ(loadedStudentsOf(h.cubit->state())->filterStatus, QStringLiteral("paused"));
  EXPECT_EQ(screen.toolbar()->filterButton()->activeCount(), 1);

  // A view made without left-over filters clears nothing later.
  testing::StudentsListHarness fresh(threeStudents());
  StudentsListScreen second(fresh.services());
  // The first loaded state has already passed without anything to clear. A filter chosen now must
  // survive the next load, so the clearing may not simply wait for the first filter it meets.
  fresh.cubit->filterByGrade(QStringLiteral("9"));
  fresh.cubit->loadStudents();
  EXPECT_EQ(loadedStudentsOf(fresh.cubit->state())->filterGrade, QStringLiteral("9"));
}

TEST_F(StudentsListScreenTest, SearchFieldSearchesAtEveryKeystroke) {
  testing::StudentsListHarness h(threeStudents());
  StudentsListScreen screen(h.services());
  QLineEdit* edit = screen.toolbar()->searchBar()->field()->lineEdit();
  EXPECT_TRUE(edit->text().isEmpty());
  // The query is checked straight after the last key, without waiting, so a delay before searching
  // would fail here. Lower-case "om" finds Omar, so the match ignores case.
  QTest::keyClicks(edit, QStringLiteral("om"));
  EXPECT_EQ(loadedStudentsOf(h.cubit->state())->searchQuery, QStringLiteral("om"));
  EXPECT_EQ(screen.listView()->studentsModel()->rowCount(), 1);
  EXPECT_EQ(screen.listView()->studentsModel()->studentAt(0)->id, QStringLiteral("s2"));
}

// The switch between grid and single column sits exactly at 650 px of list width. At 650 the cards
// already have their fixed wide size but just one fits in a row; at 900 two stand side by side,
// since 2 x 380 plus 32 px of gaps makes 792.
TEST_F(StudentsListScreenTest, GridFrom650OneColumnBelow) {
  testing::StudentsListHarness h(threeStudents());
  StudentsListScreen screen(h.services());
  screen.show();
  StudentsListView* list = screen.listView();
  for (const auto& [width, grid] : {std::pair{650, true}, std::pair{649, false}, std::pair{900, true}}) {
    // A new fixed width takes effect through the event loop. Measuring before the list really has
    // that width would test the previous layout, hence the wait.
    list->setFixedWidth(width);
    testing::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->width() == width; }, 5000)) << "the list never took " << width;
    EXPECT_EQ(list->isGrid(), grid) << width;
    const QRect first = list->cardRectOf(0);
    const QRect second = list->cardRectOf(1);
    if (grid) {
      EXPECT_EQ(first.width(), StudentCard::kWideWidth);
      // Two cells of 380 and their gaps fit from 792 px.
      EXPECT_EQ(first.top() == second.top(), width >= 792) << width;
    } else {
      EXPECT_EQ(first.left(), second.left());
      EXPECT_EQ(second.top() - first.top(), StudentCard::kHeight + StudentsListView::kGap);
    }
  }
}

// The number of widgets may not grow with the roster. Ten students and three thousand must give
// the same count, which fails as soon as cards become widgets of their own. The row count is
// checked too, so a list that dropped students could not pass.
TEST_F(StudentsListScreenTest, AsManyWidgetsForThreeThousandStudentsAsForTen) {
  auto roster = [](int n) {
    std::vector<Student> out;
    for (int i = 0; i < n; ++i) out.push_back(listStudent(QStringLiteral("s%1").arg(i), QStringLiteral("Student %1").arg(i)));
    return out;
  };
  auto widgetsFor = [&](int n) {
    testing::StudentsListHarness h(roster(n));
    StudentsListScreen screen(h.services());
    screen.resize(1000, 800);
    screen.show();
    testing::processEvents();
    EXPECT_EQ(screen.listView()->studentsModel()->rowCount(), n);
    return screen.findChildren<QWidget*>().size();
  };
  EXPECT_EQ(widgetsFor(3000), widgetsFor(10));
}

TEST_F(StudentsListScreenTest, AddButtonPushesTheFormAndReloadsOnReturn) {
  testing::StudentsListHarness h(threeStudents());
  StudentsListScreen screen(h.services());
  // Taken after the first load, so the comparison below counts the reload alone.
  const int loads = h.loads;
  screen.addButton()->click();
  ASSERT_EQ(h.pushed, QStringList{"/students/add"});
  ASSERT_EQ(h.pending.size(), 1u);
  // Plays the return from the form with an empty result. The list reloads anyway, so it does not
  // depend on the form reporting a saved student.
  h.pending[0](std::any());
  EXPECT_EQ(h.loads, loads + 1);
}

}  // namespace
}  // namespace quorvi
