/*
 * Presses the weekly print button with test-driven state holders and checks what reaches the print
 * repository and what the user is told afterwards. A test sets states on the three holders, the
 * button follows them, and a click goes through PrintWeeklySchedule to a recording repository,
 * which stores the data and answers with a value, an error or a future left open. A test that
 * needs an open print sets hold before the press and calls finish later. Answers come back through
 * the event loop, so outcomes are waited for rather than read straight after the click.
 */
#include "features/schedule/presentation/widgets/weekly_schedule_print_button.h"

#include "features/schedule/presentation/widgets/slot_time_text.h"

#include "core/di/async_support.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "features/schedule/data/repositories/unavailable_weekly_schedule_print_repository.h"
#include "features/schedule/domain/repositories/weekly_schedule_print_repository.h"
#include "features/schedule/domain/usecases/print_weekly_schedule.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "daos/lesson_fixture.h"
#include "schedule_widgets_test_support.h"

#include <QPromise>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using testing::DrivenCubit;
using testing::weeklySlot;

/// Keeps every print data it is given and answers what the test says:
/// a value, an error, or nothing until `finish`.
class RecordingPrintRepository final : public WeeklySchedulePrintRepository {
public:
  // The data is recorded before anything else, so a failing or held print is counted too. An error
  // takes precedence over hold, and hold over answer.
  QFuture<bool> print(const WeeklySchedulePrintData& data) override {
    printed.push_back(data);
    if (error) return failedFuture<bool>(error);
    if (hold) {
      // Each held print gets its own promise, so one repository can be held again after an earlier
      // print has finished.
      pending = std::make_shared<QPromise<bool>>();
      pending->start();
      return pending->future();
    }
    return readyFuture(answer);
  }
  // Valid only after a print made with hold set; before that pending is null. The value is added
  // first because finishing is what completes the future.
  void finish(bool value) {
    pending->addResult(value);
    pending->finish();
  }
  std::vector<WeeklySchedulePrintData> printed;
  bool answer = true;
  bool hold = false;
  // Null means no error; the other two answers apply only then.
  std::exception_ptr error;
  // Kept as a member so the promise outlives print(): a QPromise destroyed before it is finished
  // cancels its future.
  std::shared_ptr<QPromise<bool>> pending;
};

class WeeklySchedulePrintButtonTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    // Made anew for each test, so printed starts empty and sizes can be compared exactly.
    repository = std::make_shared<RecordingPrintRepository>();
  }
  // Without an argument the button gets the repository the fixture holds at this moment, so a test
  // that swaps it must do so before calling this.
  WeeklySchedulePrintButton* makeButton(std::shared_ptr<WeeklySchedulePrintRepository> repo = nullptr) {
    WeeklySchedulePrintButton::Dependencies deps;
    deps.weekly = &weekly;
    deps.groups = &groups;
    deps.students = &students;
    deps.print = std::make_shared<PrintWeeklySchedule>(repo ? repo : repository);
    // A fixed clock makes the date on the printout predictable: it reads "April 24, 2026".
    deps.clock = [] { return testing::at(2026, 4, 24, 10, 0); };
    return place(new WeeklySchedulePrintButton(deps));
  }
  // The slots cover the cases the print data has to resolve: Sunday's two are out of time order,
  // one belongs to a group and one to a student, and Tuesday's names a group id that is not in the
  // list and a start that is not a time.
  void loadAll() {
    groups.set(testing::groupsLoadedWith({testing::scheduleGroup(u"g"_s, u"Physics"_s)}));
    students.set(testing::studentsLoadedWith({testing::scheduleStudent(u"s1"_s, u"Ali"_s)}));
    weekly.set(WeeklyScheduleLoaded{{weeklySlot(u"a"_s, 0, u"14:30"_s, 60, u"g"_s),
                                     weeklySlot(u"b"_s, 0, u"09:00"_s, 45, {}, u"s1"_s),
                                     weeklySlot(u"c"_s, 2, u"9h"_s, 90, u"gone"_s)}});
  }
  [[nodiscard]] AppSnackBarNotice* notice() { return AppSnackBarHost::of(window).current(); }
  void press(WeeklySchedulePrintButton* b) {
    QTest::mouseClick(b->button(), Qt::LeftButton);
    testing::processEvents();
  }

  DrivenCubit<WeeklyScheduleState> weekly{WeeklyScheduleInitial{}};
  DrivenCubit<GroupsState> groups{GroupsInitial{}};
  DrivenCubit<StudentsState> students{StudentsInitial{}};
  std::shared_ptr<RecordingPrintRepository> repository;
  // Applies to every test of the fixture, so the printed date is also worked out on a day that has
  // no midnight in this zone.
  testing::ScopedTimeZone cairo{"Africa/Cairo"};
};

TEST_F(WeeklySchedulePrintButtonTest, EnabledOnlyWithSlotsAndBothOwnerListsLoaded) {
  const auto slots = WeeklyScheduleLoaded{{weeklySlot(u"a"_s, 1, u"09:00"_s, 60, u"g"_s)}};
  // The state after a successful write wraps a loaded state, and the button has to look inside it;
  // otherwise it would switch off after each edit of a group or student.
  GroupOperationSuccess groupsWritten{testing::groupsLoadedWith({})};
  StudentOperationSuccess studentsWritten{testing::studentsLoadedWith({})};
  struct Case {
    const char* name;
    WeeklyScheduleState weekly;
    GroupsState groups;
    StudentsState students;
    bool enabled;
  };
  // The owner lists are empty in the enabled cases too: what counts is that they are loaded, not
  // that they hold anyone.
  const std::vector<Case> cases{
      {"all loaded", slots, testing::groupsLoadedWith({}), testing::studentsLoadedWith({}), true},
      {"after writes", slots, groupsWritten, studentsWritten, true},
      {"no slots", WeeklyScheduleLoaded{}, testing::groupsLoadedWith({}), testing::studentsLoadedWith({}), false},
      {"timetable loading", WeeklyScheduleLoading{}, testing::groupsLoadedWith({}), testing::studentsLoadedWith({}),
       false},
      {"timetable error", WeeklyScheduleError{u"x"_s}, testing::groupsLoadedWith({}),
       testing::studentsLoadedWith({}), false},
      {"groups loading", slots, GroupsLoading{}, testing::studentsLoadedWith({}), false},
      {"students loading", slots, testing::groupsLoadedWith({}), StudentsLoading{}, false},
      {"students failed", slots, testing::groupsLoadedWith({}), StudentsError{u"x"_s}, false},
  };
  WeeklySchedulePrintButton* button = makeButton();
  // All three state holders are still in their initial state here.
  EXPECT_FALSE(button->button()->isEnabled());
  EXPECT_EQ(button->button()->toolTip(), u"طباعة الجدول الأسبوعي"_s);
  // One button goes through all the cases, so it also has to switch off again after an enabled
  // case, not just on.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each state holder's change is followed.
    weekly.set(k.weekly);
    groups.set(k.groups);
    students.set(k.students);
    EXPECT_EQ(button->button()->isEnabled(), k.enabled);
  }
}

TEST_F(WeeklySchedulePrintButtonTest, PrintsTheLoadedWeekSundayFirstAndSortedByTime) {
  uikit::useTheme(true, false);
  window->setLayoutDirection(Qt::LeftToRight);
  WeeklySchedulePrintButton* button = makeButton();
  loadAll();
  press(button);
  ASSERT_EQ(repository->printed.size(), 1u);
  const WeeklySchedulePrintData& data = repository->printed[0];
  EXPECT_EQ(data.title, u"Recurring weekly schedule"_s);
  // Days are counted once each: two slots on Sunday and one on Tuesday make 3 appointments on 2
  // teaching days.
  EXPECT_EQ(data.summary, u"3 recurring appointments across 2 teaching days"_s);
  EXPECT_EQ(data.generatedOn, u"April 24, 2026"_s);
  EXPECT_EQ(data.teacherLabel, u"Teacher"_s);
  EXPECT_EQ(data.emptyDayText, u"No appointments on this day"_s);
  EXPECT_EQ(data.documentName, u"Quorvi weekly schedule"_s);
  EXPECT_FALSE(data.isRtl);
  ASSERT_EQ(data.days.size(), 7u);
  QStringList names;
  for (const auto& d : data.days) names << d.dayName;
  EXPECT_EQ(names.join(u','), u"Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"_s);
  // Ali's 09:00 slot was loaded after the 14:30 one and must come first. Durations are spelled
  // out: 45 stays minutes, 60 becomes "1 hour".
  const std::vector<WeeklySchedulePrintEntry> sunday{{u"Ali"_s, u"Student"_s, u"9:00 AM"_s, u"45 minutes"_s},
                                                     {u"Physics"_s, u"Group"_s, u"2:30 PM"_s, u"1 hour"_s}};
  EXPECT_EQ(data.days[0].entries, sunday);
  // A deleted group, and a start time that is not hours and minutes, as stored.
  const std::vector<WeeklySchedulePrintEntry> tuesday{
      {u"Deleted group"_s, u"Group"_s, u"9h"_s, u"1 hour 30 minutes"_s}};
  EXPECT_EQ(data.days[2].entries, tuesday);
  // Days without slots stay in the list with no entries, so the position in days remains the day
  // number.
  for (int d : {1, 3, 4, 5, 6}) EXPECT_TRUE(data.days[size_t(d)].entries.empty()) << d;
}

TEST_F(WeeklySchedulePrintButtonTest, ArabicDataIsRightToLeftWithSundayStillFirst) {
  window->setLayoutDirection(Qt::RightToLeft);
  WeeklySchedulePrintButton* button = makeButton();
  loadAll();
  press(button);
  ASSERT_EQ(repository->printed.size(), 1u);
  const WeeklySchedulePrintData& data = repository->printed[0];
  EXPECT_TRUE(data.isRtl);
  // The list is not reversed for Arabic. Mirroring is left to the drawing, which is told by isRtl;
  // reversing here as well would put Sunday back on the left.
  EXPECT_EQ(data.days[0].dayName, u"الأحد"_s);
  EXPECT_EQ(data.days[6].dayName, u"السبت"_s);
  EXPECT_EQ(data.summary, u"3 موعد ثابت خلال 2 أيام تدريس"_s);
  EXPECT_EQ(data.title, u"الجدول الأسبوعي الثابت"_s);
  EXPECT_EQ(data.documentName, u"جدول Quorvi الأسبوعي"_s);
  EXPECT_EQ(data.days[0].entries[0].typeLabel, u"طالب"_s);
  // Times use Arabic digits and day period, while the counts in the summary above keep 3 and 2 as
  // they are.
  EXPECT_EQ(data.days[0].entries[0].timeText, u"٩:٠٠ ص"_s);
  EXPECT_EQ(data.days[2].entries[0].ownerName, u"مجموعة محذوفة"_s);
}

TEST_F(WeeklySchedulePrintButtonTest, TimesAreTheSlotsOwnWallClockOnAClockChangeDay) {
  // Cairo skips 00:00-01:00 on 24 April 2026: a 00:30 slot still reads 00:30.
  EXPECT_EQ(slotStartTimeText(u"en", u"00:30"_s), u"12:30 AM"_s);
  EXPECT_EQ(slotStartTimeText(u"ar", u"23:05"_s), u"١١:٠٥ م"_s);
  // Text that does not parse is returned unchanged: no time at all, no minutes, an hour past 23,
  // and a non-numeric hour.
  for (const QString& stored : {u"abc"_s, u"9"_s, u"25:00"_s, u"x:10"_s}) {
    EXPECT_EQ(slotStartTimeText(u"en", stored), stored);
  }
}

TEST_F(WeeklySchedulePrintButtonTest, OutcomesAndTheStandIn) {
  struct Case {
    const char* name;
    std::function<void(RecordingPrintRepository&)> arrange;
    bool standIn;
    SnackBarType type;
    QString message;
  };
  const std::vector<Case> cases{
      {"printed", [](auto& r) { r.answer = true; }, false, SnackBarType::info, u"تم إرسال الجدول إلى الطباعة"_s},
      {"dismissed", [](auto& r) { r.answer = false; }, false, SnackBarType::info, u"لم تتم الطباعة"_s},
      {"dialog failed",
       [](auto& r) { r.error = std::make_exception_ptr(std::runtime_error("no printer dialog")); }, false,
       SnackBarType::error, u"تعذّر فتح نافذة الطباعة"_s},
      {"not built yet", [](auto&) {}, true, SnackBarType::info, u"الطباعة غير متاحة بعد"_s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new repository for each case keeps the error set in one from reaching the next. It has to
    // exist before makeButton, which hands it to the button.
    repository = std::make_shared<RecordingPrintRepository>();
    k.arrange(*repository);
    WeeklySchedulePrintButton* button =
        makeButton(k.standIn ? std::shared_ptr<WeeklySchedulePrintRepository>(
                                   std::make_shared<UnavailableWeeklySchedulePrintRepository>())
                             : nullptr);
    loadAll();
    press(button);
    // Waits for the text and not just for some notice, because the one from the previous case may
    // still be showing.
    ASSERT_TRUE(uikit::waitUntil([&] { return notice() != nullptr && notice()->message() == k.message; }, 1000));
    EXPECT_EQ(notice()->type(), k.type);
    EXPECT_FALSE(button->isBusy());
    EXPECT_TRUE(button->button()->isEnabled()) << "enabled again";
    // Removes the button before the next case adds its own, so only one at a time follows the
    // state holders.
    delete button;
  }
}

TEST_F(WeeklySchedulePrintButtonTest, BusyWhilePrintingAndSilentOnceThePageIsGone) {
  // Has to be set before the press, since print() decides during the call whether to leave its
  // future open.
  repository->hold = true;
  WeeklySchedulePrintButton* button = makeButton();
  loadAll();
  press(button);
  EXPECT_TRUE(button->isBusy());
  EXPECT_FALSE(button->button()->isEnabled());
  EXPECT_FALSE(button->button()->isVisible()) << "the spinner stands in its place";
  press(button);
  EXPECT_EQ(repository->printed.size(), 1u) << "a second press does nothing";
  // Finishing does not update the button on the spot; the wait below lets the event loop deliver
  // the answer.
  repository->finish(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return !button->isBusy(); }, 1000));
  EXPECT_TRUE(button->button()->isEnabled());

  // Left while printing: no snack bar, nothing breaks.
  AppSnackBarHost::of(window).hideCurrent();
  testing::processEvents();
  // hold is still set, so this press opens a second promise, and the answer given after the
  // button's deletion belongs to that one.
  press(button);
  ASSERT_TRUE(button->isBusy());
  delete button;
  // False is chosen because it has a message of its own: had the deleted button still reacted,
  // that text would be found among the notices below.
  repository->finish(false);
  // The answer lands through the event loop: once that has run, no notice came.
  testing::processEvents();
  QTest::qWait(0);
  for (auto* n : window->findChildren<AppSnackBarNotice*>()) EXPECT_NE(n->message(), u"لم تتم الطباعة"_s);
}

}  // namespace
}  // namespace quorvi
