// The month view and the private Sessions tab: a month with lessons, an
// empty month with or without its action, a failed month with Retry, the
// navigator, the history button, a lesson whose sheet reports a change,
// and "Add Session".
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"

#include "core/database/app_database.h"
#include "core/database/daos/session_dao.h"
#include "core/error/failures.h"
#include "core/platform/app_directories.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/lesson_period_summary.h"
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"
#include "features/private_students/presentation/widgets/lessons/private_student_group_memberships.h"
#include "features/private_students/presentation/widgets/lessons/private_student_sessions_tab.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/sessions/data/session_local_data_source.h"
#include "features/sessions/data/sessions_repository_impl.h"

#include "lesson_views_test_support.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

class StudentPeriodLessonsViewTest : public ::testing::Test {
protected:
  void SetUp() override { testing::usePrivateScreenLook({true, false}); }
  void TearDown() override { testing::usePrivateScreenLook({}); }

  StudentPeriodLessonsView::Dependencies deps() {
    StudentPeriodLessonsView::Dependencies d;
    d.readLessons = reads.read();
    d.now = clock.fn();
    d.showLessonDetails = [this](QWidget*, const Student&, const Session& lesson,
                                 const std::optional<QString>& groupName, LessonEditAction,
                                 std::function<void(bool)> done) {
      sheets << lesson.id + u'|' + groupName.value_or(u"-"_s);
      sheetDone = std::move(done);
    };
    d.openHistory = [this](QWidget*, const Student&, bool includeGroups, const QHash<QString, QString>&,
                           StudentLessonHistoryScreen::OpenLesson) { histories << includeGroups; };
    return d;
  }
  QList<Session> hostLessons() const {
    return {testing::viewLesson(u"mar1"_s, testing::lessonAt(2026, 3, 3, 17)),
            testing::viewLesson(u"mar2"_s, testing::lessonAt(2026, 3, 5, 17), u"absent"_s, u"g1"_s),
            testing::viewLesson(u"feb"_s, testing::lessonAt(2026, 2, 24, 17))};
  }

  testing::FixedClock clock{testing::lessonAt(2026, 3, 10, 12)};
  testing::HeldLessonReads reads;
  QStringList sheets;
  std::function<void(bool)> sheetDone;
  QList<bool> histories;
};

TEST_F(StudentPeriodLessonsViewTest, TheMonthShowsItsSummaryAndDaysAndATapOpensTheSheet) {
  StudentPeriodLessonsView::Options options;
  options.groupNames = {{u"g1"_s, u"Physics A"_s}};
  StudentPeriodLessonsView view(testing::viewStudent({u"g1"_s}), hostLessons(), options, deps());
  view.resize(600, 1000);
  view.show();
  EXPECT_EQ(view.month(), QDate(2026, 3, 1));
  ASSERT_NE(view.summary(), nullptr);
  EXPECT_EQ(view.summary()->counts(), (LessonPeriodCounts{1, 1, 0, 0}));
  ASSERT_NE(view.dayList(), nullptr);
  EXPECT_EQ(view.dayList()->rows().size(), 2);
  // This month: no "Back to this month".
  EXPECT_EQ(view.navigator()->backButton(), nullptr);
  ASSERT_NE(view.historyButton(), nullptr);
  EXPECT_EQ(view.historyButton()->label(), u"All history"_s);

  QTest::mouseClick(view.dayList()->rows()[1], Qt::LeftButton);
  EXPECT_EQ(sheets, QStringList{u"mar2|Physics A"_s});
  // A sheet that changed nothing keeps the loader; a change starts a new one.
  sheetDone(false);
  EXPECT_EQ(view.reloadCounter(), 0);
  QTest::mouseClick(view.dayList()->rows()[0], Qt::LeftButton);
  sheetDone(true);
  EXPECT_EQ(view.reloadCounter(), 1);
  ASSERT_NE(view.dayList(), nullptr);
  EXPECT_EQ(view.dayList()->rows().size(), 2);

  view.historyButton()->click();
  EXPECT_EQ(histories, QList<bool>{false});
}

// The student page's lessons tab at noon: this morning's lesson is over
// unrecorded, the 4 PM one and the month's later ones are ahead. Its list
// holds a group lesson only once the student's attendance is taken, so the
// summary reads the ones still ahead apart; the day list keeps the list's.
TEST_F(StudentPeriodLessonsViewTest, TheMonthSummaryCountsTheGroupLessonsStillAheadAsUpcoming) {
  const QDateTime noon(QDate(2026, 12, 16), QTime(12, 0));
  clock.set(noon);
  auto day = [](int d, int h, int month = 12, int year = 2026) { return QDateTime(QDate(year, month, d), QTime(h, 0)); };
  testing::TempDir folder;
  ScopedDocumentsPath documents(folder.path());
  AppDatabase database(u"lessonsTabUid"_s, AppDatabaseOptions{});
  DatabaseConnection& db = database.connection();
  db.ensureOpen();
  db.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Omar'), ('s2', '1', 'Laila')");
  db.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date) VALUES ('g', '1', 'Math A', ?)",
             {day(1, 0, 9)});
  db.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g', 's1', ?), ('g', 's2', ?)",
             {day(1, 0, 9), day(1, 0, 9)});
  const struct {
    const char* id;
    QDateTime at;
    const char* attendance;  // of s1; null: not taken
  } lessons[] = {
      {"nov25", day(25, 16, 11), "attended"}, {"dec2", day(2, 16), "absent"}, {"morning", day(16, 9), "attended"},
      {"ten", day(16, 10), nullptr},          {"four", day(16, 16), nullptr}, {"dec23", day(23, 16), nullptr},
      {"dec30", day(30, 16), nullptr},        {"jan6", day(6, 16, 1, 2027), nullptr},
  };
  for (const auto& l : lessons) {
    db.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) VALUES (?, '1', 'g', ?, "
               "'scheduled')",
               {QString::fromLatin1(l.id), l.at});
    if (l.attendance)
      db.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES (?, ?, 's1', ?)",
                 {QString::fromLatin1(l.id) + u":s1"_s, QString::fromLatin1(l.id), QString::fromLatin1(l.attendance)});
  }
  // Someone else's attendance on the 23rd does not make it taken for Omar.
  db.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) "
             "VALUES ('dec23:s2', 'dec23', 's2', 'absent')");
  SessionLocalDataSourceImpl source(db, db.dao<SessionDao>(), [] { return u"1"_s; }, [noon] { return noon; });
  SessionsRepositoryImpl repository({.local = &source, .now = [noon] { return noon; }});
  // What the page hands over: the student's lessons of the window, with their attendance.
  const LessonWindow window = PrivateStudentLessonPeriod::workspaceWindow(noon);
  auto pageList = [&] {
    const Result<std::vector<Session>> listed =
        repository.getSessionsByStudent(u"s1"_s, true, true, window.start, window.end);
    EXPECT_TRUE(listed.has_value());
    return listed ? QList<Session>(listed->begin(), listed->end()) : QList<Session>{};
  };
  Student omar = testing::viewStudent({u"g"_s});
  omar.enrollmentType = u"group"_s;

  // As the student page's lessons tab is made.
  StudentPeriodLessonsView::Options options;
  options.includeGroupLessons = true;
  options.groupNames = {{u"g"_s, u"Math A"_s}};
  options.lessonsWindow = window;
  StudentPeriodLessonsView::Dependencies d = deps();
  std::vector<std::pair<QDateTime, QDateTime>> asked;
  bool failing = false;
  d.groupLessonsAhead = [&](const QString& id, const QDateTime& from, const QDateTime& to) {
    asked.emplace_back(from, to);
    if (failing) return failed<std::vector<Session>>(DatabaseFailure(u"disk gone"_s));
    return repository.getScheduledGroupSessionsWithoutAttendance(id, from, to);
  };
  StudentPeriodLessonsView view(omar, pageList(), options, d);
  view.resize(600, 1000);
  view.show();

  ASSERT_NE(view.summary(), nullptr);
  // Attended this morning, absent on the 2nd, ahead at 4 PM, on the 23rd and the 30th.
  EXPECT_EQ(view.summary()->counts(), (LessonPeriodCounts{1, 1, 0, 3}));
  EXPECT_EQ(view.summary()->tileLabels().value(3), u"Upcoming 3"_s);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::pair(noon, day(1, 0, 1, 2027)));
  // The day list is the page's list: the lessons whose attendance is taken.
  ASSERT_NE(view.dayList(), nullptr);
  QStringList rows;
  for (const LessonRow* row : view.dayList()->rows()) rows << row->lesson().id;
  EXPECT_EQ(rows, (QStringList{u"dec2"_s, u"morning"_s}));
  EXPECT_TRUE(testing::renderToPng(view, testing::screenshotPath(u"student_lessons_tab_upcoming_en.png"_s)));
  // In Arabic the view is built again, the lessons ahead read again.
  testing::usePrivateScreenLook({false, false});
  QEvent languageChange(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&view, &languageChange);
  ASSERT_NE(view.summary(), nullptr);
  EXPECT_EQ(view.summary()->tileLabels().value(3), u"قادمة ٣"_s);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(testing::renderToPng(view, testing::screenshotPath(u"student_lessons_tab_upcoming_ar.png"_s)));
  testing::usePrivateScreenLook({true, false});
  QCoreApplication::sendEvent(&view, &languageChange);

  // Once the 4 PM lesson has been taken it is no longer ahead: recounted, not added twice.
  db.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) "
             "VALUES ('four:s1', 'four', 's1', 'late')");
  view.setLessons(pageList(), window);
  EXPECT_EQ(view.summary()->counts(), (LessonPeriodCounts{2, 1, 0, 2}));
  EXPECT_EQ(view.dayList()->rows().size(), 3);

  // A past month has nothing ahead and is not asked about.
  const size_t asks = asked.size();
  view.select(QDate(2026, 11, 1));
  ASSERT_NE(view.summary(), nullptr);
  EXPECT_EQ(view.summary()->counts(), (LessonPeriodCounts{1, 0, 0, 0}));
  EXPECT_EQ(asked.size(), asks);

  // A failed read counts what the list holds.
  failing = true;
  view.select(QDate(2026, 12, 1));
  ASSERT_NE(view.summary(), nullptr);
  EXPECT_EQ(view.summary()->counts(), (LessonPeriodCounts{2, 1, 0, 0}));
  EXPECT_EQ(asked.size(), asks + 1);
  failing = false;

  // The private student's own Sessions tab lists no group lessons and adds none.
  asked.clear();
  StudentPeriodLessonsView privateTab(omar, pageList(), {}, d);
  ASSERT_NE(privateTab.summary(), nullptr);
  EXPECT_EQ(privateTab.summary()->counts(), (LessonPeriodCounts{2, 1, 0, 0}));
  EXPECT_TRUE(asked.empty());
}

TEST_F(StudentPeriodLessonsViewTest, AnEmptyMonthSaysSoAndAFailedOneOffersOnlyRetry) {
  StudentPeriodLessonsView::Options options;
  options.footer = [](QWidget* parent) -> QWidget* { return new QWidget(parent); };
  StudentPeriodLessonsView view(testing::viewStudent(), hostLessons(), options, deps());
  // April is in the window and empty; no empty action was given.
  view.select(QDate(2026, 4, 15));
  EXPECT_EQ(view.messageText(), u"No lessons in April 2026"_s);
  EXPECT_EQ(view.emptyActionWidget(), nullptr);
  ASSERT_NE(view.navigator()->backButton(), nullptr);

  // January is read on demand; its failure hides the navigator, history and footer.
  view.select(QDate(2026, 1, 1));
  EXPECT_TRUE(view.isLoadingMonth());
  ASSERT_EQ(reads.calls.size(), 1u);
  reads.fail(0);
  EXPECT_EQ(view.messageText(), u"Couldn't load lessons. The list may be incomplete."_s);
  ASSERT_NE(view.retryButton(), nullptr);
  EXPECT_TRUE(view.navigator()->isHidden());
  EXPECT_EQ(view.historyButton(), nullptr);
  EXPECT_EQ(view.footerWidget(), nullptr);

  // Retry: loading, the navigator and the rest come back.
  view.retryButton()->click();
  testing::processEvents();
  EXPECT_TRUE(view.isLoadingMonth());
  EXPECT_FALSE(view.navigator()->isHidden());
  EXPECT_NE(view.historyButton(), nullptr);
  EXPECT_NE(view.footerWidget(), nullptr);
  ASSERT_EQ(reads.calls.size(), 2u);
  reads.answer(1, {testing::viewLesson(u"jan"_s, testing::lessonAt(2026, 1, 8))});
  ASSERT_NE(view.dayList(), nullptr);
  EXPECT_EQ(view.dayList()->rows()[0]->lesson().id, u"jan"_s);

  // "Back to this month" returns to March.
  view.navigator()->backButton()->click();
  testing::processEvents();
  EXPECT_EQ(view.month(), QDate(2026, 3, 1));
}

TEST_F(StudentPeriodLessonsViewTest, TheSessionsTabAddsASessionAndReloadsAfterAnEdit) {
  QStringList pushed;
  std::function<void(const std::any&)> pushResult;
  int reloads = 0;
  std::vector<std::optional<QString>> editedGroups;
  PrivateStudentSessionsTab::Dependencies d;
  d.lessons = deps();
  d.reloadLessons = [&] { ++reloads; };
  d.push = [&](const QString& location, std::any, std::function<void(const std::any&)> onResult) {
    pushed << location;
    pushResult = std::move(onResult);
  };
  d.openEditor = [&](QWidget*, const std::optional<StudentGroup>& group, const Session&, const Student&,
                     std::function<void(bool)> done) {
    editedGroups.push_back(group ? std::optional<QString>(group->id) : std::nullopt);
    done(true);
  };
  StudentGroup physics;
  physics.id = u"g1"_s;
  physics.name = u"Physics A"_s;
  PrivateStudentSessionsTab tab(testing::viewStudent({u"g1"_s}), hostLessons(), {physics}, d);
  StudentPeriodLessonsView* view = tab.lessonsView();
  ASSERT_NE(view->footerWidget(), nullptr);
  EXPECT_NE(dynamic_cast<PrivateStudentGroupMemberships*>(view->footerWidget()), nullptr);
  view->select(QDate(2026, 4, 1));
  ASSERT_NE(view->emptyActionWidget(), nullptr);
  auto* add = static_cast<AppButton*>(view->emptyActionWidget());
  EXPECT_EQ(add->label(), u"Add Session"_s);
  add->click();
  EXPECT_EQ(pushed, QStringList{u"/sessions/add"_s});
  pushResult(std::any());  // left without saving
  EXPECT_EQ(reloads, 0);
  add->click();
  pushResult(std::any(true));
  EXPECT_EQ(reloads, 1);

  // The sheet's edit: the lesson's group found among the student's groups.
  bool answered = false;
  tab.openLessonEditor(&tab, testing::viewLesson(u"g"_s, testing::lessonAt(2026, 3, 5), u"attended"_s, u"g1"_s),
                       [&](bool changed) { answered = changed; });
  tab.openLessonEditor(&tab, testing::viewLesson(u"p"_s, testing::lessonAt(2026, 3, 3)), {});
  EXPECT_TRUE(answered);
  EXPECT_EQ(editedGroups, (std::vector<std::optional<QString>>{u"g1"_s, std::nullopt}));
  EXPECT_EQ(reloads, 3);
}

TEST_F(StudentPeriodLessonsViewTest, Screenshots) {
  QList<Session> lessons = hostLessons();
  lessons[0].performanceScore = 4;
  lessons[0].homework = u"done"_s;
  lessons << testing::viewLesson(u"up"_s, testing::lessonAt(2026, 3, 17, 17), u"scheduled"_s);
  StudentGroup physics;
  physics.id = u"g1"_s;
  physics.name = u"Physics A"_s;
  physics.grade = u"Grade 10"_s;
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    for (const char* kind : {"lessons", "empty", "failure"}) {
      reads.calls.clear();
      PrivateStudentSessionsTab::Dependencies d;
      d.lessons = deps();
      d.lessons.paymentReader = [](const QStringList&, const QString&, LessonPaymentStates::Done done) {
        done(LessonPaymentStateMap{{u"mar1"_s, {150, PaymentStatus::paid, u"EGP"_s}},
                                   {u"up"_s, {150, PaymentStatus::pending, u"EGP"_s}}});
      };
      PrivateStudentSessionsTab tab(testing::viewStudent({u"g1"_s}), lessons, {physics}, d);
      look.dress(tab);
      tab.setAutoFillBackground(true);
      if (QByteArray(kind) == "empty") tab.lessonsView()->select(QDate(2026, 4, 1));
      if (QByteArray(kind) == "failure") {
        tab.lessonsView()->select(QDate(2026, 1, 1));
        reads.fail(0);
      }
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(
          tab, testing::screenshotPath(u"private_sessions_tab_"_s + QLatin1String(kind) + u'_' + look.suffix() + u".png"_s),
          QSize(640, 1200)));
    }
  });
}

}  // namespace
}  // namespace quorvi
