// The private student's page over real state holders with recorded reads:
// what it shows for each state, its two layouts, the tab it keeps and the
// menu that follows the edit right.
#include "features/private_students/presentation/pages/private_student_details_screen.h"

#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/private_students/presentation/pages/private_student_loader.h"
#include "features/private_students/presentation/widgets/overview/private_metrics_strip.h"
#include "features/private_students/presentation/widgets/overview/private_next_session_card.h"
#include "features/private_students/presentation/widgets/overview/private_recent_sessions_list.h"
#include "features/private_students/presentation/widgets/overview/private_student_header.h"
#include "features/private_students/presentation/widgets/overview/private_student_overview.h"
#include "features/private_students/presentation/widgets/overview/private_student_tools.h"
#include "features/private_students/presentation/widgets/private_billing_status_card.h"
#include "features/private_students/presentation/widgets/private_reprice_banner.h"
#include "core/widgets/cards/styled_text.h"
#include "features/students/domain/student_schedule_setup_repository.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"

#include "../student_detail/student_detail_test_support.h"
#include "private_page_test_support.h"
#include "private_screens_test_support.h"
#include "workspace_gate_test_support.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using Shows = PrivateStudentLoader::Shows;

// Gives any student one weekly slot, day 1 at 16:00 for 60 minutes, and accepts a save without
// keeping it. A load after a save therefore still returns the same slot.
class DetailsScheduleRepository final : public StudentScheduleSetupRepository {
public:
  Result<std::vector<PrivateScheduleDraft>> load(const QString&) override {
    return std::vector<PrivateScheduleDraft>{{.id = u"w1"_s, .dayOfWeek = 1, .startTime = u"16:00"_s, .durationMinutes = 60}};
  }
  Result<Unit> save(bool, bool, const std::vector<PrivateScheduleDraft>&, const Student&) override { return Unit{}; }
  Result<bool> hasBillingHistoryForMemberships(const QString&, const QSet<QString>&) override { return false; }
};

// Adds two private students and their lessons to the shared student fixture, and opens the page
// with its state holders fed from memory. Navigation and the payments tab are replaced by
// recorders the tests can inspect.
class PrivateStudentDetailsScreenTest : public testing::StudentDetailFixture {
protected:
  void SetUp() override {
    StudentDetailFixture::SetUp();
    Student hybrid = testing::privatePageStudent(u"p1"_s, u"Laila Hassan"_s);
    // One group that is loaded and one that is not. The page must count the first alone, so p1
    // ends up with one group.
    hybrid.groupIds = {u"g1"_s, u"gone"_s};
    Student single = testing::privatePageStudent(u"p2"_s, u"Omar Nabil"_s);
    // The missing phone makes the header of p2 show its decorative tile, while p1 shows none.
    single.phone.reset();
    // The order counts: later tests change p1 through roster[3], so another student added before
    // it would make them edit the wrong one.
    roster.push_back(hybrid);
    roster.push_back(single);
    const QDateTime now = QDateTime::currentDateTime();
    // One attended lesson two days ago and one two days ahead. The dates are taken from the
    // current time, so the first stays past and the second stays upcoming whenever the tests run.
    lessons.lessons = {testing::privatePageLesson(u"l1"_s, now.addDays(-2), u"attended"_s, 60, 4),
                       testing::privatePageLesson(u"l2"_s, now.addDays(2))};
  }

  // Builds a fresh set of dependencies for one page. Tests change single entries, such as the
  // groups or the finance factory, before handing the set over.
  PrivateStudentDetailsScreen::Dependencies privateDependencies() {
    PrivateStudentDetailsScreen::Dependencies deps;
    deps.students = students;
    deps.groups = groups;
    deps.makeSessions = [this] { return testing::studentLessonsBloc(lessons); };
    deps.makeScheduleSetup = [] {
      return std::make_unique<StudentScheduleSetupCubit>(std::make_shared<DetailsScheduleRepository>());
    };
    // Finance is answered at once with empty results, so the page reaches its workspace without
    // waiting. The worker test replaces this factory to see the loading state.
    deps.workspace.makeFinance = [] {
      StudentFinanceCubit::Dependencies d;
      d.readFinance = [](const QString&, const std::optional<QDateTime>&, bool, bool) -> Result<StudentFinanceSnapshot> {
        return StudentFinanceSnapshot{};
      };
      d.readCycleHistory = [](const QString&) -> Result<std::vector<SessionCycleSummary>> {
        return std::vector<SessionCycleSummary>{};
      };
      return std::make_unique<StudentFinanceCubit>(std::move(d));
    };
    // Records where the page wants to go instead of going there, along with the value it passes
    // and the callback that would receive the result.
    deps.workspace.actions.push = [this](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
      pushes.push_back({to, std::move(extra), std::move(onResult)});
    };
    deps.workspace.back = [this] { ++backs; };
    // With no repricing source there is nothing to offer; the banner test sets one.
    deps.workspace.repriceBanner = [](StudentFinanceCubit*) { return PrivateRepriceBanner::Dependencies{}; };
    // A plain label takes the place of the payments tab, so the tests can follow how the workspace
    // builds and updates a tab without the content of the real one.
    PrivateStudentWorkspace::TabView payments;
    payments.build = [](const PrivateStudentWorkspaceData& data, const PrivateWorkspaceLinks&, QWidget* parent) {
      auto* label = new QLabel(u"payments of "_s + data.student.name, parent);
      label->setObjectName(u"payments-stand-in"_s);
      return label;
    };
    payments.update = [this](QWidget* view, const PrivateStudentWorkspaceData& data) {
      ++paymentUpdates;
      // The cast relies on build() above having made this view as a QLabel; changing one means
      // changing the other.
      static_cast<QLabel*>(view)->setText(u"payments of "_s + data.student.name);
    };
    deps.workspace.paymentsTab = payments;
    return deps;
  }

  // Places a page in the fixture's window and lets it settle. The default width of 800 is below
  // the two-pane limit of 840, so the page has a header and keeps its tools in the overview.
  PrivateStudentDetailsScreen* openPrivate(const QString& id, int width = 800) {
    // Without margins the page is as wide as the window, which the checks at 839 and 840 depend
    // on.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = place(new PrivateStudentDetailsScreen(id, privateDependencies()));
    window->resize(width, 900);
    testing::processEvents();
    return screen;
  }

  // Goes up each time the workspace hands new data to the payments view.
  int paymentUpdates = 0;
};

// Goes through the ways the page can end in an error, then looks closely at the one that opens the
// workspace. Failures of the students and of the lessons must appear with their own text, unlike a
// missing or non-private student, which gets a fixed message.
TEST_F(PrivateStudentDetailsScreenTest, WhatThePageShowsForEachState) {
  testing::usePrivateScreenLook({true, false});
  struct Case {
    const char* what;
    QString id;
    std::optional<QString> studentsFailure;
    std::optional<QString> lessonsFailure;
    Shows shows;
    QString message;
  };
  const std::vector<Case> cases = {
      {"no id", QString(), std::nullopt, std::nullopt, Shows::error, u"Student not found"_s},
      {"an unknown id", u"p9"_s, std::nullopt, std::nullopt, Shows::error, u"Student not found"_s},
      {"a group student", u"s1"_s, std::nullopt, std::nullopt, Shows::error,
       u"This student is not enrolled as a private student."_s},
      {"the students fail", u"p1"_s, u"disk I/O error"_s, std::nullopt, Shows::error, u"disk I/O error"_s},
      {"the lessons fail", u"p1"_s, std::nullopt, u"فشل في جلب حصص الطالب: locked"_s, Shows::error,
       u"فشل في جلب حصص الطالب: locked"_s},
      {"a private student", u"p1"_s, std::nullopt, std::nullopt, Shows::workspace, QString()},
  };
  for (const Case& c : cases) {
    // Set before the page is opened, since opening it starts the reads. Each case also overwrites
    // what the one before it left behind.
    studentsFailure = c.studentsFailure;
    lessons.failure = c.lessonsFailure;
    PrivateStudentDetailsScreen* screen = openPrivate(c.id);
    EXPECT_EQ(screen->loader()->shows(), c.shows) << c.what;
    EXPECT_EQ(screen->loader()->errorMessage(), c.message) << c.what;
    if (c.shows == Shows::error) {
      // No retry; the way back leaves.
      EXPECT_EQ(screen->findChild<QAbstractButton*>(u"private-student-back"_s) != nullptr, true) << c.what;
    }
    // Removed before the next case, so two pages never share the window.
    delete screen;
  }
  // Clears whatever failure the last case set, so the page opened below can load.
  lessons.failure.reset();
  studentsFailure.reset();

  // The workspace: the loaded groups only, every group's name.
  PrivateStudentDetailsScreen* screen = openPrivate(u"p1"_s);
  PrivateStudentWorkspace* workspace = screen->loader()->workspace();
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->data().groups.size(), 1) << "the deleted group does not count";
  // Laila is not in g2, yet its name is known: the names cover the loaded groups, while the groups
  // list holds just her own.
  EXPECT_EQ(workspace->data().groupNames.value(u"g2"_s), u"Chemistry 2"_s);
  EXPECT_EQ(workspace->data().lessons.size(), 2);
  ASSERT_NE(workspace->header(), nullptr);
  // Laila is a private student and also belongs to a group, which the chip has to say.
  EXPECT_TRUE(workspace->header()->chipTexts().contains(u"Private + Group"_s));
  EXPECT_FALSE(workspace->header()->showsHeroArt());
  // The lessons of the window, private ones only.
  ASSERT_FALSE(lessons.reads.empty());
  EXPECT_TRUE(lessons.reads.back().individual);
  EXPECT_FALSE(lessons.reads.back().group);
}

// Tests both sides of the limit on one page: 839 is narrow and 840 is wide. Crossing it must swap
// the header for the sidebar and move the tools, so that they are never in both places.
TEST_F(PrivateStudentDetailsScreenTest, TwoPanesFrom840) {
  testing::usePrivateScreenLook({true, false});
  PrivateStudentDetailsScreen* screen = openPrivate(u"p2"_s, 839);
  PrivateStudentWorkspace* workspace = screen->loader()->workspace();
  ASSERT_NE(workspace, nullptr);
  // Proves that the workspace really got the width under test. If a margin took a few pixels, the
  // checks at 840 would be looking at the narrow layout.
  ASSERT_EQ(workspace->width(), 839);
  EXPECT_FALSE(workspace->isWide());
  ASSERT_NE(workspace->header(), nullptr);
  EXPECT_TRUE(workspace->header()->showsHeroArt()) << "no phone: the decorative tile";
  EXPECT_EQ(workspace->sidebar(), nullptr);
  EXPECT_NE(workspace->overviewTab()->blocks().toolsBlock(), nullptr) << "the narrow overview holds the tools";

  window->resize(840, 900);
  testing::processEvents();
  ASSERT_EQ(workspace->width(), 840);
  EXPECT_TRUE(workspace->isWide());
  // The sidebar takes over from the header, which is removed and not just hidden.
  EXPECT_EQ(workspace->header(), nullptr);
  ASSERT_NE(workspace->sidebar(), nullptr);
  EXPECT_EQ(workspace->sidebar()->width(), PrivateStudentWorkspace::kSidebarWidth);

  EXPECT_EQ(workspace->overviewTab()->blocks().toolsBlock(), nullptr) << "the sidebar holds them";
  EXPECT_NE(workspace->sidebar()->blocks().toolsBlock(), nullptr);

  // Back to one pane and narrower than the tab bar needs, on the same workspace that has just been
  // wide.
  window->resize(340, 900);
  testing::processEvents();
  EXPECT_TRUE(workspace->tabBar()->isScrolling()) << "below 360 the tabs scroll";
}

// The chosen tab lives in the workspace object, so it lasts as long as that object does. Reloaded
// lessons and a silent student reload update the workspace in place; an edit passes through the
// loading page, which replaces it.
TEST_F(PrivateStudentDetailsScreenTest, TheTabStaysOnNewDataAndStartsAgainAfterALoadingPage) {
  testing::usePrivateScreenLook({true, false});
  PrivateStudentDetailsScreen* screen = openPrivate(u"p1"_s);
  PrivateStudentWorkspace* workspace = screen->loader()->workspace();
  ASSERT_NE(workspace, nullptr);
  workspace->setCurrentTab(PrivateStudentWorkspace::payments);
  EXPECT_EQ(workspace->currentTab(), 2);

  // Reloaded lessons: the same workspace, the same tab, the views told.
  lessons.lessons.push_back(testing::privatePageLesson(u"l3"_s, QDateTime::currentDateTime().addDays(5)));
  // Taken before the reload. The check below asks for more updates and not for exactly one, since
  // the workspace may pass on the same data more than once.
  const int updates = paymentUpdates;
  screen->reloadLessons();
  testing::processEvents();
  // The same pointer means that the workspace was updated and not rebuilt, which is what keeps the
  // tab.
  EXPECT_EQ(screen->loader()->workspace(), workspace);
  EXPECT_EQ(workspace->currentTab(), 2);
  EXPECT_EQ(workspace->data().lessons.size(), 3);
  EXPECT_GT(paymentUpdates, updates);

  // A silent student reload with a change keeps it too.
  roster[3].name = u"Laila H."_s;
  // The false asks for a silent load, so the page never falls back to its loading view and the
  // workspace survives.
  students->loadStudents(false);
  testing::processEvents();
  EXPECT_EQ(screen->loader()->workspace(), workspace);
  EXPECT_EQ(workspace->currentTab(), 2);
  EXPECT_EQ(workspace->header()->nameText(), u"Laila H."_s);

  // An edit passes through the loading page: the workspace starts again.
  Student edited = roster[3];
  edited.name = u"Laila Hassan"_s;
  roster[3] = edited;
  // From here on the old workspace pointer must not be used, because the loading page has replaced
  // that object. The checks below ask the loader for the new one, which starts on tab 0.
  students->editStudent(edited);
  testing::processEvents();
  ASSERT_EQ(screen->loader()->shows(), Shows::workspace);
  ASSERT_NE(screen->loader()->workspace(), nullptr);
  EXPECT_EQ(screen->loader()->workspace()->currentTab(), 0);
}

// The workspace is laid out once, for the size it is first given: made
// inside a page not laid out yet, it builds nothing for a width it never has.
TEST_F(PrivateStudentDetailsScreenTest, TheWorkspaceIsLaidOutForItsFirstSize) {
  testing::usePrivateScreenLook({true, false});
  layout->setContentsMargins(0, 0, 0, 0);
  window->resize(1100, 900);
  testing::processEvents();
  // Built without being placed in the window, so it has data but no size. The workspace is already
  // there because the reads in this setup answer at once.
  auto* screen = new PrivateStudentDetailsScreen(u"p1"_s, privateDependencies());
  PrivateStudentWorkspace* workspace = screen->loader()->workspace();
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->overviewTab(), nullptr) << "no size yet: nothing laid out";
  EXPECT_EQ(workspace->header(), nullptr);
  // This gives the page its first size. The window is 1100 wide, past the limit of 840, so the
  // wide layout must be the first one built.
  place(screen);
  ASSERT_TRUE(workspace->isWide());
  ASSERT_NE(workspace->overviewTab(), nullptr);
  EXPECT_EQ(workspace->overviewTab()->blocks().toolsBlock(), nullptr) << "built wide from the start";
  ASSERT_NE(workspace->sidebar(), nullptr);
  EXPECT_EQ(workspace->header(), nullptr);
  EXPECT_FALSE(workspace->tabBar()->isScrolling());
  // The overview, built late, still shows the student's past lesson.
  ASSERT_NE(workspace->overviewTab()->recent(), nullptr);
  // The lesson l2 is still ahead and does not belong among the recent ones, which leaves l1.
  EXPECT_EQ(workspace->overviewTab()->recent()->rowIds(), QStringList{u"l1"_s});
  EXPECT_EQ(workspace->currentTab(), 0);
}

// The finance read on the read worker: the billing card waits in its
// skeleton, then shows the figures; a failed read shows its error view
// with the message, never an empty card.
TEST_F(PrivateStudentDetailsScreenTest, TheBillingCardFollowsTheFinanceReadOnTheWorker) {
  testing::usePrivateScreenLook({true, false});
  // The worker gets a database in memory. The reads below ignore its connection and return fixed
  // results, so it needs no tables.
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  for (const bool fails : {false, true}) {
    PrivateStudentDetailsScreen::Dependencies deps = privateDependencies();
    deps.workspace.makeFinance = [worker, fails] {
      StudentFinanceCubit::Dependencies d;
      d.worker = worker;
      // Works in two steps: the outer call receives the student and the options and returns a job,
      // and the job later runs on the worker with the worker's connection. What the job needs is
      // captured by value, because it runs on another thread.
      d.readOnWorker = [fails](const QString&, const std::optional<QDateTime>&, bool,
                               bool) -> StudentFinanceCubit::ReadOnWorker {
        return [fails](DatabaseConnection&) -> Result<StudentFinanceCubit::Reads> {
          if (fails) return failed<StudentFinanceCubit::Reads>(DatabaseFailure(u"disk I/O error"_s));
          return StudentFinanceCubit::Reads{};
        };
      };
      return std::make_unique<StudentFinanceCubit>(std::move(d));
    };
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new PrivateStudentDetailsScreen(u"p1"_s, std::move(deps));
    PrivateStudentWorkspace* workspace = screen->loader()->workspace();
    ASSERT_NE(workspace, nullptr);
    StudentFinanceCubit* finance = workspace->finance();
    ASSERT_NE(finance, nullptr);
    // Checked before any events are processed, while the result of the worker cannot have been
    // delivered yet.
    EXPECT_TRUE(std::holds_alternative<StudentFinanceLoading>(finance->state())) << "fails=" << fails;
    layout->addWidget(screen);
    window->resize(800, 900);
    // Limits the wait to five seconds, so a read that never ends makes the checks fail instead of
    // hanging the run.
    QElapsedTimer t;
    t.start();
    while (finance->isReadingElsewhere() && t.elapsed() < 5000) testing::processEvents(1);
    // One more round after the read has ended, so the card can take up the final state.
    testing::processEvents();
    // At a width of 800 the billing card sits in the overview; in the wide layout it would have to
    // be looked for elsewhere.
    PrivateBillingStatusCard* card = workspace->overviewTab()->blocks().billingCard();
    ASSERT_NE(card, nullptr);
    if (fails) {
      EXPECT_EQ(card->shows(), PrivateBillingStatusCard::Shows::error);
      const auto* error = std::get_if<StudentFinanceError>(&finance->state());
      ASSERT_NE(error, nullptr);
      EXPECT_EQ(error->message, u"disk I/O error"_s);
    } else {
      EXPECT_EQ(card->shows(), PrivateBillingStatusCard::Shows::loaded);
    }
    // The page itself stays on its workspace either way.
    EXPECT_EQ(screen->loader()->shows(), Shows::workspace);
    delete screen;
  }
}

// The groups read on the read worker: the page waits for their first read
// and opens with the student's groups; a failed read opens it without them.
TEST_F(PrivateStudentDetailsScreenTest, TheWorkspaceOpensWithTheGroupsReadOnTheWorker) {
  testing::usePrivateScreenLook({true, false});
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  groupsEnv.repository->readsElsewhere = true;
  for (const bool fails : {false, true}) {
    // Set for the second pass. The repository is shared by both passes, so the failure is cleared
    // after the loop to leave it as it was.
    if (fails) groupsEnv.repository->groupsFailure = DatabaseFailure(u"Failed to fetch groups: locked"_s);
    GroupsCubit::Dependencies groupDeps = groupsEnv.dependencies();
    groupDeps.readWorker = worker;
    auto workerGroups = std::make_shared<GroupsCubit>(std::move(groupDeps));
    // Reads are held before the page is opened. Without this the worker could answer first, and
    // the loading view would be gone before the check.
    groupsEnv.repository->holdReads(true);
    PrivateStudentDetailsScreen::Dependencies deps = privateDependencies();
    deps.groups = workerGroups;
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = place(new PrivateStudentDetailsScreen(u"p1"_s, std::move(deps)));
    EXPECT_EQ(screen->loader()->shows(), Shows::loading) << fails;
    groupsEnv.repository->holdReads(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->loader()->shows() == Shows::workspace; })) << fails;
    PrivateStudentWorkspace* workspace = screen->loader()->workspace();
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->overviewTab() != nullptr; }));
    // With a working read g1 counts and the unknown group does not, giving 1; after a failed read
    // the list is empty.
    EXPECT_EQ(workspace->data().groups.size(), fails ? 0 : 1) << fails;
    delete screen;
    // Closed after the page is deleted, so the page never listens to a closed cubit.
    workerGroups->close();
  }
  groupsEnv.repository->groupsFailure.reset();
}

// Given the one-student read, the page reads its student by id on the
// worker and leaves the account's roster alone; a change of the students
// state holder (an edit elsewhere) reads the student again, and returning
// to the page does too; a failed read or an unknown id shows the error.
TEST_F(PrivateStudentDetailsScreenTest, TheStudentIsReadByIdOnTheWorkerNotFromTheRoster) {
  testing::usePrivateScreenLook({true, false});
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  // Loads the roster first, so any roster load counted later was caused by the page or by the test
  // itself.
  students->loadStudents();  // the list was open before
  testing::processEvents();
  std::optional<QString> failure;
  int reads = 0;
  // Opens a page that has the one-student read. The callbacks refer to the local counters and the
  // failure, so these have to outlive each page opened here.
  const auto open = [&](const QString& id) {
    PrivateStudentDetailsScreen::Dependencies deps = privateDependencies();
    deps.readWorker = worker;
    // Called once for each read the page starts, which makes the counter the number of reads. It
    // looks up the roster at that moment, so a name changed earlier in the test is found.
    deps.studentRead = [&](const QString& asked) {
      ++reads;
      // What the file holds now, handed to the worker by value.
      std::optional<Student> found;
      for (const Student& s : roster)
        if (s.id == asked) found = s;
      // An id that is not in the roster gives a successful result without a student. The page has
      // to tell that apart from a failed read, which brings its own message.
      return [found, failure](DatabaseConnection&) -> Result<std::optional<Student>> {
        if (failure) return failed<std::optional<Student>>(DatabaseFailure(*failure));
        return found;
      };
    };
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = place(new PrivateStudentDetailsScreen(id, std::move(deps)));
    window->resize(800, 900);
    return screen;
  };

  // The number of roster loads so far. It must not move while the page opens, because the page
  // gets its student from its own read.
  const int rosterReads = studentLoads;
  PrivateStudentDetailsScreen* screen = open(u"p1"_s);
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->loader()->shows() == Shows::workspace; }));
  PrivateStudentWorkspace* workspace = screen->loader()->workspace();
  ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->header() != nullptr; }));
  EXPECT_TRUE(screen->loader()->readsTheStudent());
  EXPECT_EQ(workspace->header()->nameText(), u"Laila Hassan"_s);
  EXPECT_EQ(workspace->data().groups.size(), 1);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(studentLoads, rosterReads) << "the roster is not read again";

  // An edit reloads the roster elsewhere: the page reads its student again.
  roster[3].name = u"Laila H."_s;
  // Reloads the roster from outside the page. The page takes the change as a signal and does its
  // own second read, which brings in the new name.
  students->loadStudents(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->header()->nameText() == u"Laila H."_s; }));
  EXPECT_EQ(screen->loader()->workspace(), workspace) << "the same workspace";
  EXPECT_EQ(reads, 2);

  // Back on the page: the student again, the roster still not.
  const int before = studentLoads;
  screen->hide();
  screen->show();
  // The counter goes up when a read starts, so the second condition is needed to know that the
  // third read has also ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return reads == 3 && !screen->loader()->isReadingStudent(); }));
  EXPECT_EQ(studentLoads, before);
  delete screen;

  struct Case {
    const char* what;
    QString id;
    std::optional<QString> failure;
    QString message;
  };
  const std::vector<Case> cases = {
      {"an unknown id", u"p9"_s, std::nullopt, u"Student not found"_s},
      {"a group student", u"s1"_s, std::nullopt, u"This student is not enrolled as a private student."_s},
      {"the read fails", u"p1"_s, u"disk I/O error"_s, u"disk I/O error"_s},
  };
  for (const Case& c : cases) {
    // Set before the page opens, because each job copies the failure that is set when the read
    // starts.
    failure = c.failure;
    PrivateStudentDetailsScreen* page = open(c.id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loader()->shows() == Shows::error; })) << c.what;
    EXPECT_EQ(page->loader()->errorMessage(), c.message) << c.what;
    delete page;
  }
}

// The edit right decides two places at once, the menu and the tools sheet, and both must agree.
// With the right, the entries lead to the profile and to the student form; without it, just the
// profile remains.
TEST_F(PrivateStudentDetailsScreenTest, TheMenuFollowsTheEditRight) {
  testing::usePrivateScreenLook({true, false});
  PrivateStudentDetailsScreen* screen = openPrivate(u"p1"_s);
  PrivateStudentWorkspace* workspace = screen->loader()->workspace();
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->menuValues(), (QStringList{u"profile"_s, u"edit"_s}));
  EXPECT_EQ(workspace->menuLabels(), (QStringList{u"View Profile"_s, u"Edit student details"_s}));
  workspace->selectMenuEntry(u"profile"_s);
  workspace->selectMenuEntry(u"edit"_s);
  // Stops here unless both entries led somewhere, since pushes[0] and pushes[1] are looked at
  // next.
  ASSERT_EQ(pushes.size(), 2u);
  EXPECT_EQ(pushes[0].to, u"/students/p1"_s);
  EXPECT_EQ(pushes[1].to, u"/students/add"_s);
  // The edit form receives the student itself and not just an id. The pointer form of any_cast
  // gives null for another type, where the other form would throw.
  ASSERT_NE(std::any_cast<Student>(&pushes[1].extra), nullptr);
  EXPECT_TRUE(workspace->overviewTab()->blocks().toolsBlock()->sheetToolIds().contains(u"private_student_edit_action"_s));
  delete screen;

  // An assistant whose membership is not yet confirmed sees neither.
  WorkspaceContext assistant;
  assistant.role = WorkspaceRole::assistant;
  assistant.status = WorkspaceMemberStatus::active;
  // The permission is there on purpose: what withholds the edit entry is the unconfirmed
  // membership, not a missing permission.
  assistant.permissions = {WorkspacePermission::editStudents};
  const std::unique_ptr<WorkspaceSessionService> gate = testing::unresolvedWorkspaceGate(assistant);
  PrivateStudentDetailsScreen::Dependencies deps = privateDependencies();
  // Holds a reference to the local gate, so the page has to be deleted before the gate goes out of
  // scope.
  deps.workspace.actions.mayEditStudents = [&gate] { return PrivateStudentActions::mayEditStudents(gate.get()); };
  screen = place(new PrivateStudentDetailsScreen(u"p1"_s, std::move(deps)));
  workspace = screen->loader()->workspace();
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->menuValues(), QStringList{u"profile"_s});
  EXPECT_FALSE(workspace->overviewTab()->blocks().toolsBlock()->sheetToolIds().contains(u"private_student_edit_action"_s));
  delete screen;
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// Draws the overview in each look: Laila at 1200, which gives two panes, and at 760, which gives
// one, then Omar at 760 for the header without a phone.
TEST_F(PrivateStudentDetailsScreenTest, Pictures) {
  layout->setContentsMargins(0, 0, 0, 0);
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    for (const auto& [id, width, name] : std::vector<std::tuple<QString, int, QString>>{
             {u"p1"_s, 1200, u"wide"_s}, {u"p1"_s, 760, u"narrow"_s}, {u"p2"_s, 760, u"narrow_no_phone"_s}}) {
      auto* screen = new PrivateStudentDetailsScreen(id, privateDependencies());
      look.dress(*screen);
      layout->addWidget(screen);
      window->resize(width, 1100);
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(
          *window, testing::screenshotPath(u"private_page_overview_%1_%2.png"_s.arg(name, look.suffix()))));
      // The layout would otherwise keep this page beside the next one and split the width between
      // them.
      delete screen;
    }
  });
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// Lessons at an old price, as the dues engine would list them.
struct DetailsOldPriceLessons final : PrivateLessonRepricing {
  // Three lessons for any student, at a price of 250 EGP. The banner takes the plan as given, so
  // it does not matter that the fixture has no l3 or l4.
  PrivateRepricePlan plan(const QString&) override { return {{u"l1"_s, u"l3"_s, u"l4"_s}, 250, u"EGP"_s}; }
  int apply(const QString&) override { return 0; }
};

// Checks in English and in Arabic that the narrow sidebar still has room for the banner: no text
// cut short, a title on one line, and a button within the frame.
TEST_F(PrivateStudentDetailsScreenTest, TheRepriceBannerGivesItsTextTheSidebarsWidthAt1280) {
  layout->setContentsMargins(0, 0, 0, 0);
  auto repricing = std::make_shared<DetailsOldPriceLessons>();
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "en" : "ar");
    const testing::PrivateScreenLook look{english, false};
    testing::usePrivateScreenLook(look);
    PrivateStudentDetailsScreen::Dependencies deps = privateDependencies();
    // The banner is given a bare pointer, so the lambda keeps its own share of the repricing
    // object.
    deps.workspace.repriceBanner = [repricing](StudentFinanceCubit*) {
      PrivateRepriceBanner::Dependencies d;
      d.repricing = repricing.get();
      return d;
    };
    auto* screen = new PrivateStudentDetailsScreen(u"p1"_s, std::move(deps));
    look.dress(*screen);
    layout->addWidget(screen);
    // 1280 - 252 leaves 1028 for the page, still above 840, so the banner is placed in the
    // sidebar.
    window->resize(1280 - 252, 720);
    testing::processEvents();
    PrivateStudentWorkspace* workspace = screen->loader()->workspace();
    ASSERT_NE(workspace, nullptr);
    ASSERT_TRUE(workspace->isWide());
    ASSERT_NE(workspace->sidebar(), nullptr);
    // Found by its object name and then checked for its type. A missing widget and a widget of
    // another class both give null and stop at the next line.
    auto* banner = dynamic_cast<PrivateRepriceBanner*>(workspace->sidebar()->findChild<QWidget*>(u"private-reprice-banner"_s));
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisible());
    // A plan without lessons would leave nothing to measure, so the three lessons are confirmed
    // before the texts are looked at.
    ASSERT_EQ(banner->plan().count(), 3);
    for (StyledText* text : banner->findChildren<StyledText*>()) {
      EXPECT_FALSE(text->isElided()) << text->text().toStdString() << " shown as "
                                     << text->shownLines().join(u'|').toStdString();
      // Other texts may wrap onto more lines as long as nothing is cut off; the title may not.
      if (text->text() == banner->titleText()) {
        EXPECT_EQ(text->shownLines().size(), 1) << "the title keeps to one line";
      }
    }
    auto* apply = banner->findChild<QAbstractButton*>(u"private-reprice-apply"_s);
    ASSERT_NE(apply, nullptr);
    // Moves the button's corner into the banner's coordinates first, because the button's own
    // position is relative to its direct parent, which may be a widget inside the banner.
    EXPECT_TRUE(banner->rect().contains(QRect(apply->mapTo(banner, QPoint(0, 0)), apply->size())))
        << "the button stays inside the banner";
    EXPECT_TRUE(testing::renderToPng(
        *window, testing::screenshotPath(u"private_page_reprice_1280_%1.png"_s.arg(look.suffix()))));
    delete screen;
  }
  // The look is shared by the tests in this program, so the last one set here is put back to the
  // default.
  testing::usePrivateScreenLook({});
}

}  // namespace
}  // namespace quorvi
