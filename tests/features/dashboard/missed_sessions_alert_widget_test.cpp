/*
 * Drives the alert for unrecorded lessons, its sheet and its list model against a test database,
 * with recorders in place of real navigation. A lesson row written by a test reaches the alert
 * through the unrecorded-sessions cubit once events are processed. From the sheet, a picked lesson
 * leads to the attendance page, to the private editor or straight to completion. The fixture keeps
 * the callback of an opened page, and a test calls it to say that the page has closed, which lets
 * the alert's loop go on.
 */
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_sheet.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "groups_cubit_test_support.h"
#include "sessions_screen_test_support.h"
#include "unrecorded_sessions_test_support.h"

#include <QAbstractAnimation>
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

// Answers the students cubit from a list the test fills. Left empty, or not loaded, it makes the
// student of a private lesson unknown to the alert.
class MissedStudentsList final : public UseCase<std::vector<Student>, NoParams> {
public:
  Result<std::vector<Student>> call(const NoParams&) override { return students; }
  std::vector<Student> students;
};

// Owns the cubits, the window and the alert built over them. Nothing watches the database until
// makeAlert() starts the cubit, so a test may add its rows before or after that call.
class MissedSessionsAlertWidgetTest : public testing::UnrecordedSessionsFixture {
protected:
  void SetUp() override {
    UnrecordedSessionsFixture::SetUp();
    testing::useSessionsLanguage("en");
    unrecorded = makeUnrecorded();
    groups = std::make_shared<GroupsCubit>(groupsEnv.dependencies());
    studentList = std::make_shared<MissedStudentsList>();
    StudentsCubit::Dependencies studentDeps;
    studentDeps.getAllStudents = studentList;
    students = std::make_shared<StudentsCubit>(std::move(studentDeps));
    bloc = std::make_unique<SessionsBloc>(sessionsBlocDependencies());
    // The window can be shown and laid out as usual, but does not appear on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(720, 760);
    // The window becomes the layout's parent and owns it; makeAlert() reaches it again through
    // window.layout().
    new QHBoxLayout(&window);
  }
  void TearDown() override {
    // Lets a leaving notice finish its fade while its window still exists.
    if (alert) AppSnackBarHost::of(alert).hideCurrent();
    // The fades advance with the event loop, so the wait keeps it running, for ten seconds at the
    // longest.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !aNoticeFades(); }, 10'000)) << "the notices' fades end";
    // The alert goes while the cubits it was given are still open. A test that built none leaves
    // the pointer null, and deleting null does nothing.
    delete alert;
    unrecorded->close();
    bloc->close();
    UnrecordedSessionsFixture::TearDown();
  }

  /// Whether a notice of the window is still fading in or out.
  bool aNoticeFades() const {
    // findChildren() searches the whole tree below the window, so a notice that is no longer the
    // host's current one is still found while it exists.
    for (const AppSnackBarNotice* notice : window.findChildren<AppSnackBarNotice*>()) {
      for (const QAbstractAnimation* fade : notice->findChildren<QAbstractAnimation*>())
        if (fade->state() == QAbstractAnimation::Running) return true;
    }
    return false;
  }

  /// A group both in the database and, with `members`, in the groups list.
  StudentGroup group(const QString& id, const QString& name, int members) {
    // The database row is written at once. The returned value reaches the groups list only when
    // the test puts it into the repository and loads the cubit.
    addGroup(id, at(2024, 1, 1));
    StudentGroup g = testing::sampleGroup(id, name);
    g.studentCount = members;
    return g;
  }
  // Builds the alert with recording callbacks, shows the window and only then starts the cubit.
  // The pointer to an earlier alert is overwritten, so a test that builds a second one deletes the
  // first beforehand.
  MissedSessionsAlertWidget& makeAlert() {
    MissedSessionsAlertWidget::Dependencies deps;
    deps.unrecorded = unrecorded;
    deps.groups = groups;
    deps.students = students;
    deps.groupsRepository = groupsEnv.repository;
    deps.sessionsBloc = [this] { return bloc.get(); };
    // The page stays "open" until the test calls pageClosed; this is how a test can look at the
    // state in between.
    deps.push = [this](const QString& to, std::any, std::function<void(const std::any&)> closed) {
      pushed << to;
      pageClosed = std::move(closed);
    };
    deps.openPrivateEditor = [this](QWidget*, const QString& id, const QString& title, std::function<void()> closed) {
      privateEditors << id + u": "_s + title;
      // Wraps the callback without arguments, so that pageClosed ends a private editor in the same
      // way as a pushed page.
      pageClosed = [closed](const std::any&) { closed(); };
    };
    // A default-constructed impact for each lesson keeps billing figures out of these tests.
    deps.billingPreview = [](const QString&, const std::optional<QString>&, bool, const std::optional<QString>&) {
      return LessonBillingImpact{};
    };
    deps.clock = clock.fn();
    alert = new MissedSessionsAlertWidget(std::move(deps), &window);
    window.layout()->addWidget(alert);
    window.show();
    unrecorded->start();
    // Handles what the start has queued, so that a caller can read count() as soon as it has the
    // alert.
    testing::processEvents();
    return *alert;
  }
  // Reads the table directly, past the cubits and the bloc, so a test sees what was really written
  // and not what the interface believes.
  QString storedStatus(const QString& id) {
    return testing::rowsOf(c(), u"SELECT status FROM sessions WHERE id = '"_s + id + u"'"_s).value(0);
  }
  // Needs a live alert, since the host is looked up from it. The result is null when no notice is
  // up, so callers check it first.
  AppSnackBarNotice* notice() { return AppSnackBarHost::of(alert).current(); }

  testing::GroupsCubitHarness groupsEnv;
  std::shared_ptr<UnrecordedSessionsCubit> unrecorded;
  std::shared_ptr<GroupsCubit> groups;
  std::shared_ptr<MissedStudentsList> studentList;
  std::shared_ptr<StudentsCubit> students;
  std::unique_ptr<SessionsBloc> bloc;
  QWidget window;
  MissedSessionsAlertWidget* alert = nullptr;
  QStringList pushed;
  QStringList privateEditors;
  // Empty until a page or an editor has been opened; calling it before that throws
  // std::bad_function_call. Each later opening replaces it.
  std::function<void(const std::any&)> pageClosed;
};

// The cap belongs to the badge text alone: with 100 lessons the badge reads 99+, while count() and
// the pill of the sheet keep 100.
TEST_F(MissedSessionsAlertWidgetTest, BadgeCapsAtNinetyNinePlusWhileThePillCountsAll) {
  for (const auto& [count, text] : {std::pair{1, "1"}, std::pair{99, "99"}, std::pair{100, "99+"},
                                    std::pair{250, "99+"}}) {
    EXPECT_EQ(MissedSessionsAlertWidget::badgeText(count, u"en"), QString::fromLatin1(text)) << count;
  }
  // In Arabic the badge is in the screen's digits.
  EXPECT_EQ(MissedSessionsAlertWidget::badgeText(7, u"ar"), u"٧"_s);
  EXPECT_EQ(MissedSessionsAlertWidget::badgeText(100, u"ar"), u"٩٩+"_s);
  MissedSessionsAlertWidget& widget = makeAlert();
  EXPECT_TRUE(widget.isHidden()) << "nothing to record takes no space";

  for (int i = 0; i < 100; ++i) {
    // Each lesson lies half an hour before the one added previously. The last, i = 99, is 178,200
    // seconds or 49.5 hours before 10:30 on 10 March, which is 09:00 on 8 March, so the times all
    // differ and lie in the past two days.
    addLesson({u"L%1"_s.arg(i), at(2024, 3, 10, 10, 30).addSecs(-1800 * i), std::nullopt, u"s1"_s});
  }
  testing::processEvents();
  ASSERT_EQ(widget.count(), 100);
  EXPECT_FALSE(widget.isHidden());
  EXPECT_EQ(MissedSessionsAlertWidget::badgeText(widget.count(), u"en"), u"99+"_s);
  EXPECT_EQ(widget.button()->objectName(), u"dashboard-missed-sessions-button"_s);
  EXPECT_EQ(widget.button()->toolTip(), u"Alert: Unrecorded Sessions"_s);

  widget.recordMissedSessions();
  // The sheet exists as soon as recordMissedSessions() returns, so no events need handling before
  // it is read.
  MissedSessionsSheet* sheet = widget.openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->view(), MissedSessionsSheet::View::list);
  EXPECT_EQ(sheet->pillText(), u"100"_s);
  EXPECT_EQ(sheet->titleText(), u"Unrecorded Sessions"_s);
}

// The lessons go in out of order. The model has to sort them and put one header before each day,
// so four lessons on three days become seven rows.
TEST_F(MissedSessionsAlertWidgetTest, DayHeadersPrecedeEachDayNewestFirst) {
  const QDate today(2024, 3, 10);
  std::vector<Session> lessons;
  for (const auto& [id, when] : {std::pair{u"old"_s, at(2024, 3, 8, 9, 0)}, std::pair{u"t8"_s, at(2024, 3, 10, 8, 0)},
                                 std::pair{u"y9"_s, at(2024, 3, 9, 9, 0)}, std::pair{u"t11"_s, at(2024, 3, 10, 11, 0)}}) {
    Session s;
    s.id = id;
    s.scheduledAt = when;
    lessons.push_back(s);
  }
  MissedSessionsListModel model([](const Session& s) { return s.id; });
  // The current day is handed in, which keeps "Today" and "Yesterday" independent of the machine's
  // clock.
  model.setSessions(lessons, today, u"en"_s);
  QStringList rows;
  for (int i = 0; i < model.rowCount(); ++i) rows << model.data(model.index(i), Qt::DisplayRole).toString();
  EXPECT_EQ(rows, (QStringList{u"Today"_s, u"t11"_s, u"t8"_s, u"Yesterday"_s, u"y9"_s,
                               AppDateFormatter::weekdayDate(u"en", at(2024, 3, 8, 9, 0)), u"old"_s}));
  // Headers count as rows: Today, t11, t8 and Yesterday take rows 0 to 3, which leaves row 4 for
  // y9.
  EXPECT_EQ(model.rowOfKey(u"missed-session-y9"_s), 4);
}

// Two questions decide where a lesson goes. The group is looked for among the loaded ones and,
// failing that, by id in the repository; then its number of students counts. With students the
// attendance page opens, without any the lesson is completed on the spot, and a group that neither
// search finds gives an error notice.
TEST_F(MissedSessionsAlertWidgetTest, PickingAGroupLessonOpensItsAttendanceOrCompletesAnEmptyGroup) {
  enum class Outcome { attendance, completed, error };
  struct Case {
    const char* name;
    int members;
    bool listed;      // among the loaded groups
    bool stored;      // found by id
    bool loadGroups;  // the groups list is loaded at all
    Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"loaded, with students", 3, true, true, true, Outcome::attendance},
      {"loaded, no students", 0, true, true, true, Outcome::completed},
      {"not among the loaded, no students", 0, false, true, true, Outcome::completed},
      {"not among the loaded, with students", 2, false, true, true, Outcome::attendance},
      {"found nowhere", 0, false, false, true, Outcome::error},
      {"list not loaded, with students", 2, false, true, false, Outcome::attendance},
  };
  MissedSessionsAlertWidget& widget = makeAlert();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString gid = u"grp%1"_s.arg(n);
    const QString sid = u"lesson%1"_s.arg(n++);
    // The database row of the group is written in each case, even in the one found nowhere. What
    // the cases vary is the repository's list.
    const StudentGroup g = group(gid, u"Physics"_s, c.members);
    // The order sets up the case: a listed group is in the repository before loadGroups() reads
    // it, while an unlisted one is added afterwards, so that only the search by id can find it.
    groupsEnv.repository->groups.clear();
    if (c.listed) groupsEnv.repository->groups.push_back(g);
    if (c.loadGroups) groups->loadGroups();
    if (c.stored && !c.listed) groupsEnv.repository->groups.push_back(g);
    addLesson({sid, at(2024, 3, 10, 9, 0), gid, std::nullopt});
    testing::processEvents();
    // Loading and the earlier cases leave entries and notices behind. They are dropped here so
    // that the checks see only what this lesson causes.
    pushed.clear();
    groupsEnv.calls.clear();
    AppSnackBarHost::of(&widget).hideCurrent();
    bool done = false;
    Session lesson;
    lesson.id = sid;
    lesson.groupId = gid;
    lesson.scheduledAt = at(2024, 3, 10, 9, 0);
    widget.openEditor(lesson, [&] { done = true; });
    testing::processEvents();
    // A group found among the loaded ones must not cost a search by id, and one that is not there
    // must cause it.
    EXPECT_EQ(groupsEnv.calls.contains(u"getGroupById(%1)"_s.arg(gid)), !c.listed);
    switch (c.outcome) {
      case Outcome::attendance:
        EXPECT_EQ(pushed, QStringList{u"/groups/%1/attendance?sessionId=%2"_s.arg(gid, sid)});
        EXPECT_FALSE(done) << "waits for the editor";
        // Closing the page is what reports back. The alert writes no status of its own on this
        // path, so the row is still scheduled afterwards.
        pageClosed({});
        EXPECT_TRUE(done);
        EXPECT_EQ(storedStatus(sid), u"scheduled"_s);
        break;
      case Outcome::completed:
        EXPECT_TRUE(pushed.isEmpty());
        EXPECT_EQ(storedStatus(sid), u"attended"_s);
        ASSERT_NE(notice(), nullptr);
        EXPECT_EQ(notice()->type(), SnackBarType::success);
        EXPECT_EQ(notice()->message(), u"Session marked complete automatically — this group has no students."_s);
        break;
      case Outcome::error:
        EXPECT_TRUE(pushed.isEmpty());
        EXPECT_EQ(storedStatus(sid), u"scheduled"_s) << "nothing written";
        ASSERT_NE(notice(), nullptr);
        EXPECT_EQ(notice()->type(), SnackBarType::error);
        EXPECT_EQ(notice()->message(), u"An error occurred while loading session data."_s);
        break;
    }
    // Without a page to wait for, the callback has to run by itself; otherwise the loop would
    // never return to the sheet.
    if (c.outcome != Outcome::attendance) { EXPECT_TRUE(done); }
  }
}

// Takes the loop through both kinds of turn: lesson A completes itself because its group has no
// students, and lesson P waits for an editor. After each turn the sheet comes back, even when
// nothing is left, and only closing it ends the loop.
TEST_F(MissedSessionsAlertWidgetTest, TheLoopReopensTheSheetUntilWellDoneAndEndsOnClose) {
  const StudentGroup empty = group(u"g0"_s, u"Chemistry"_s, 0);
  groupsEnv.repository->groups = {empty};
  groups->loadGroups();
  addLesson({u"A"_s, at(2024, 3, 10, 9, 0), u"g0"_s, std::nullopt});
  addLesson({u"P"_s, at(2024, 3, 10, 8, 0), std::nullopt, u"s3"_s});
  MissedSessionsAlertWidget& widget = makeAlert();
  ASSERT_EQ(widget.count(), 2);

  widget.recordMissedSessions();
  ASSERT_NE(widget.openSheet(), nullptr);
  widget.openSheet()->pick(u"A"_s);
  testing::processEvents();
  EXPECT_EQ(storedStatus(u"A"_s), u"attended"_s);
  MissedSessionsSheet* again = widget.openSheet();
  ASSERT_NE(again, nullptr) << "the sheet opens again";
  // Row -1 means that there is no such row: the new sheet already lacks the lesson that was just
  // completed.
  ASSERT_EQ(again->model()->rowOfKey(u"missed-session-A"_s), -1);

  // A private lesson of a student not loaded: the editor is titled generically.
  again->pick(u"P"_s);
  testing::processEvents();
  EXPECT_EQ(privateEditors, QStringList{u"P: Study session"_s});
  EXPECT_EQ(widget.openSheet(), nullptr) << "waits for the editor";
  // Plays the part of the editor saving. The status changes while the editor still counts as open,
  // so the alert empties and hides before the loop goes on.
  ASSERT_TRUE(repository->updateSessionStatus(u"P"_s, SessionStatus::kAttended).has_value());
  testing::processEvents();
  EXPECT_TRUE(widget.isHidden()) << "nothing left to record";
  // The loop resumes only through this callback. The list is empty by now, so the sheet returns in
  // its all-recorded view.
  pageClosed({});
  testing::processEvents();
  MissedSessionsSheet* last = widget.openSheet();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->view(), MissedSessionsSheet::View::allRecorded);
  last->closeButton()->click();
  testing::processEvents();
  EXPECT_EQ(widget.openSheet(), nullptr);
  // Still one editor, so closing the sheet did not start another turn.
  EXPECT_EQ(privateEditors.size(), 1);
}

// Both choices are made in the row's menu and store their status while the sheet stays open. They
// differ in the notice: after postponing it carries a button that leads to adding a session, after
// cancelling there is none.
TEST_F(MissedSessionsAlertWidgetTest, PostponingOffersTheMakeupAndCancellingDoesNot) {
  for (const auto& [status, makeup] : {std::pair{SessionStatus::kPostponed, true},
                                       std::pair{SessionStatus::kCancelled, false}}) {
    SCOPED_TRACE(status.toStdString());
    c().execute("DELETE FROM sessions");
    addLesson({u"L"_s, at(2024, 3, 10, 9, 0), std::nullopt, u"s1"_s});
    // makeAlert() overwrites the pointer, so the alert of the previous round has to be deleted
    // here. In the first round it is null.
    delete alert;
    alert = nullptr;
    MissedSessionsAlertWidget& widget = makeAlert();
    AppSnackBarHost::of(&widget).hideCurrent();
    testing::processEvents();
    widget.recordMissedSessions();
    MissedSessionsSheet* sheet = widget.openSheet();
    ASSERT_NE(sheet, nullptr);
    QMenu* menu = sheet->openMoreActions(u"L"_s, false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), u"missed-session-more-L"_s);
    QStringList items;
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions()) {
      items << a->text();
      // The actions are told apart by the status they carry as data, so the choice does not hang
      // on their translated text.
      if (a->data().toString() == status) chosen = a;
    }
    EXPECT_EQ(items, (QStringList{u"Postpone"_s, u"Cancel"_s}));
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
    testing::processEvents();
    EXPECT_EQ(storedStatus(u"L"_s), status);
    AppSnackBarNotice* shown = notice();
    // A missing notice counts as one without an action, so cancelling passes whether a plain
    // notice is shown or none.
    EXPECT_EQ(shown && shown->hasAction(), makeup);
    if (makeup) {
      EXPECT_EQ(shown->actionLabel(), u"Schedule a makeup session"_s);
      QPushButton* action = shown->findChild<QPushButton*>();
      ASSERT_NE(action, nullptr);
      action->click();
      EXPECT_EQ(pushed.last(), u"/sessions/add"_s);
    }
    EXPECT_EQ(sheet->view(), MissedSessionsSheet::View::allRecorded) << "the row left with the stream";
    AppBottomSheet::closeEnclosing(sheet);
    testing::processEvents();
  }
}

// Uses the same fixture but builds the sheet directly. The alert stays null, which TearDown()
// allows for.
class MissedSessionsSheetTest : public MissedSessionsAlertWidgetTest {};

// Progress stands only for "no result yet". A first read that fails counts as a result too, and
// with no list to show it leads to the all-recorded view.
TEST_F(MissedSessionsSheetTest, ShowsProgressUntilTheFirstResultThenTheListOrWellDone) {
  using View = MissedSessionsSheet::View;
  struct Case {
    const char* name;
    bool lesson;
    bool failing;
    bool started;
    View view;
  };
  for (const Case& k : {Case{"nothing known yet", true, false, false, View::progress},
                        Case{"a lesson to record", true, false, true, View::list},
                        Case{"nothing to record", false, false, true, View::allRecorded},
                        Case{"a failure and no list", true, true, true, View::allRecorded}}) {
    SCOPED_TRACE(k.name);
    c().execute("DELETE FROM sessions");
    if (k.lesson) addLesson({u"L"_s, at(2024, 3, 10, 9, 0), std::nullopt, u"s1"_s});
    // Renaming the table makes the real query fail. The name is put back within the same case,
    // because the table belongs to the fixture's shared database.
    if (k.failing) c().execute("ALTER TABLE sessions RENAME TO sessions_away");
    // Each case gets a cubit of its own, since one that had been started before would already hold
    // a result.
    auto holder = makeUnrecorded();
    if (k.started) holder->start();
    testing::processEvents();
    MissedSessionsSheet sheet({holder, [](const Session& s) { return s.id; }, {}, clock.fn()});
    EXPECT_EQ(sheet.view(), k.view);
    if (k.failing) c().execute("ALTER TABLE sessions_away RENAME TO sessions");
    holder->close();
  }
}

// ---- screenshots ------------------------------------------------------------

TEST_F(MissedSessionsAlertWidgetTest, ScreenshotsOfTheAlertAndTheOpenSheet) {
  groupsEnv.repository->groups = {group(u"g1"_s, u"Physics 3"_s, 4)};
  groups->loadGroups();
  Student mona;
  mona.id = u"s1"_s;
  mona.name = u"Mona Adel"_s;
  studentList->students = {mona};
  students->loadStudents();
  addLesson({u"a"_s, at(2024, 3, 10, 10, 30), u"g1"_s, std::nullopt});
  addLesson({u"b"_s, at(2024, 3, 10, 8, 0), std::nullopt, u"s1"_s});
  // Student s2 is not in the loaded list, so the pictures include a private lesson whose student
  // is unknown.
  addLesson({u"c"_s, at(2024, 3, 9, 17, 0), std::nullopt, u"s2"_s});
  addLesson({u"d"_s, at(2024, 3, 8, 16, 0), u"g1"_s, std::nullopt});
  // These direct writes come before the first alert starts the cubit, so its first read already
  // finds the changed rows.
  c().execute("UPDATE sessions SET duration_minutes = 90, session_type = 'makeup' WHERE id = 'c'");
  c().execute("UPDATE sessions SET duration_minutes = 45 WHERE id = 'b'");
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useSessionsLanguage(lang, dark);
      // A new alert is built for each language and theme, after both have been switched.
      delete alert;
      alert = nullptr;
      MissedSessionsAlertWidget& widget = makeAlert();
      widget.setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
      ASSERT_TRUE(testing::renderToPng(widget, testing::screenshotPath(u"missed_alert_%1_%2.png"_s.arg(
                                                   QLatin1String(lang), dark ? u"dark"_s : u"light"_s)),
                                       QSize(56, 56)));
      widget.recordMissedSessions();
      testing::processEvents();
      ASSERT_NE(widget.openSheet(), nullptr);
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"missed_sheet_%1_%2.png"_s.arg(
                                                   QLatin1String(lang), dark ? u"dark"_s : u"light"_s))));
      AppBottomSheet::closeEnclosing(widget.openSheet());
      testing::processEvents();

      // Nothing left: the sheet of a finished loop.
      c().execute("UPDATE sessions SET status = 'attended'");
      testing::processEvents();
      // Opened directly and not through the alert, so no loop is waiting for this sheet to close.
      AppBottomSheet* doneSheet = MissedSessionsSheet::show(
          &window, {unrecorded, [](const Session& s) { return s.id; }, {}, clock.fn()}, {});
      testing::processEvents();
      auto* done = qobject_cast<MissedSessionsSheet*>(doneSheet->content());
      ASSERT_NE(done, nullptr);
      EXPECT_EQ(done->view(), MissedSessionsSheet::View::allRecorded);
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"missed_sheet_done_%1_%2.png"_s.arg(
                                                   QLatin1String(lang), dark ? u"dark"_s : u"light"_s))));
      AppBottomSheet::closeEnclosing(done);
      // Brings the four lessons back for the next language and theme, whose list would otherwise
      // be empty.
      c().execute("UPDATE sessions SET status = 'scheduled'");
      testing::processEvents();
    }
  }
}

}  // namespace
}  // namespace quorvi
