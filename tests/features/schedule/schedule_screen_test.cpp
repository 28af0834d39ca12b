// The planner page: its loads, tabs and help topic, the hero, selecting and
// picking days with the strip's anchor, adding a lesson, and the forms of
// the day's content.
#include "features/schedule/presentation/pages/schedule_screen.h"

#include "core/utils/calendar_date.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_tab_view.h"

#include "schedule_screens_test_support.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// The page's outside world is replaced: routes and date pickers are not opened but recorded with
// their callbacks, and a test answers them when it chooses. The page runs on the fixture's fixed
// time.
class ScheduleScreenTest : public ScheduleScreensFixture {
protected:
  // Events are processed before returning, so the first load has run. Lessons, groups or a failure
  // the page should open with must be set before this call.
  std::unique_ptr<ScheduleScreen> makeScreen() {
    ScheduleScreen::Dependencies deps = plannerDependencies([this] { return now; });
    deps.push = [this](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
      pushed << to;
      pushedExtra = std::move(extra);
      pendingResult = std::move(onResult);
    };
    deps.pickDate = [this](QWidget*, const QDate& initial, const QDate& first, const QDate& last,
                           std::function<void(std::optional<QDate>)> done) {
      // Holds the date the picker opens on, then the first and the last date allowed.
      pickerRange = {initial, first, last};
      pendingPick = std::move(done);
    };
    auto screen = std::make_unique<ScheduleScreen>(std::move(deps));
    screen->resize(1000, 900);
    screen->show();
    processEvents();
    return screen;
  }

  QDateTime now = at(2026, 3, 18, 10, 30);
  QStringList pushed;
  std::any pushedExtra;
  std::function<void(const std::any&)> pendingResult;
  std::function<void(std::optional<QDate>)> pendingPick;
  std::vector<QDate> pickerRange;
};

// Opening reads the lessons of one day only, while groups, students and the weekly schedule are
// loaded for both tabs.
TEST_F(ScheduleScreenTest, OpensOnTodayAndLoadsTheSharedLists) {
  useScheduleLanguage("en");
  addScheduleGroup(u"g1"_s, u"Maths"_s);
  auto screen = makeScreen();
  EXPECT_EQ(lessons->reads, QList<QDate>{QDate(2026, 3, 18)});
  EXPECT_TRUE(std::holds_alternative<GroupsLoaded>(groups->state()));
  EXPECT_TRUE(std::holds_alternative<StudentsLoaded>(students->state()));
  EXPECT_TRUE(std::holds_alternative<WeeklyScheduleLoaded>(weekly->state()));
  EXPECT_EQ(screen->tabBar()->labels(), (QStringList{"Session agenda", "Recurring schedule"}));
  EXPECT_EQ(screen->helpButton()->topic(), HelpTopic::schedule);
  // The help topic follows the visible tab, and is checked again after going back in case it
  // sticks to the last one opened.
  screen->tabBar()->setCurrentIndex(1);
  processEvents();
  EXPECT_EQ(screen->helpButton()->topic(), HelpTopic::weeklySchedule);
  screen->tabBar()->setCurrentIndex(0);
  EXPECT_EQ(screen->helpButton()->topic(), HelpTopic::schedule);
  EXPECT_EQ(screen->agenda()->heroTitle(), u"Today's Sessions"_s);
  // There is no button to return to today while today is shown.
  EXPECT_EQ(screen->agenda()->backToTodayButton(), nullptr);
  ASSERT_NE(screen->agenda()->emptyState(), nullptr);
}

// Attended and absent both count as recorded. The cancelled lesson is in the total but neither
// recorded nor to go, although it starts after 10:30, so 4 is not 2 + 1.
TEST_F(ScheduleScreenTest, HeroCountsTheDay) {
  useScheduleLanguage("en");
  lessons->lessons = {agendaLesson(u"a"_s, at(2026, 3, 18, 8, 0), 60, u"attended"_s),
                      agendaLesson(u"b"_s, at(2026, 3, 18, 9, 0), 60, u"absent"_s),
                      agendaLesson(u"c"_s, at(2026, 3, 18, 11, 0), 60, u"cancelled"_s),
                      agendaLesson(u"d"_s, at(2026, 3, 18, 12, 0), 60, u"scheduled"_s)};
  auto screen = makeScreen();
  EXPECT_TRUE(screen->agenda()->heroSubtitle().endsWith(u"  ·  4 sessions  ·  2 recorded  ·  1 to go"_s))
      << screen->agenda()->heroSubtitle().toStdString();
  EXPECT_NE(screen->agenda()->daySky(), nullptr);
}

// The selected day and the strip's anchor are separate: a tap changes only the first, the picker
// sets both, and returning to today clears the anchor.
TEST_F(ScheduleScreenTest, SelectingPickingAndReturningToToday) {
  useScheduleLanguage("en");
  auto screen = makeScreen();
  // Asks for the chips afresh each time, as pointers kept from an earlier call might not outlive a
  // rebuilt strip.
  auto chipDates = [&] {
    QList<QDate> out;
    for (auto* chip : screen->agenda()->chips()) out << chip->day().date();
    return out;
  };
  // Seven days on either side of the centre make 15, so index 7 is the centre and index 9 lies two
  // days after it.
  ASSERT_EQ(chipDates().size(), 15);
  EXPECT_EQ(chipDates().at(7), QDate(2026, 3, 18));

  // Tapping another chip keeps the strip where it is.
  screen->agenda()->chips().at(9)->click();
  processEvents();
  EXPECT_EQ(screen->selectedDate().date(), QDate(2026, 3, 20));
  EXPECT_FALSE(screen->stripAnchor().has_value());
  EXPECT_EQ(chipDates().at(7), QDate(2026, 3, 18));
  EXPECT_EQ(lessons->reads.last(), QDate(2026, 3, 20));
  EXPECT_EQ(screen->agenda()->heroTitle(), u"Sessions of the day"_s);

  // Picking re-centres the strip on the picked day.
  screen->agenda()->pickDateButton()->click();
  // Calling an empty std::function would throw, so the test stops here if the picker was never
  // requested.
  ASSERT_TRUE(pendingPick);
  // The picker opens on the selected 20 March, not on today.
  EXPECT_EQ(pickerRange, (std::vector<QDate>{QDate(2026, 3, 20), QDate(2020, 1, 1), QDate(2028, 12, 31)}));
  pendingPick(QDate(2026, 6, 1));
  processEvents();
  EXPECT_EQ(screen->selectedDate().date(), QDate(2026, 6, 1));
  EXPECT_EQ(screen->stripAnchor()->date(), QDate(2026, 6, 1));
  EXPECT_EQ(chipDates().at(7), QDate(2026, 6, 1));
  // A picker closed without a date changes nothing.
  screen->agenda()->pickDateButton()->click();
  pendingPick(std::nullopt);
  EXPECT_EQ(screen->selectedDate().date(), QDate(2026, 6, 1));

  screen->agenda()->backToTodayButton()->click();
  processEvents();
  EXPECT_EQ(screen->selectedDate(), CalendarDate::dateOnly(now));
  EXPECT_FALSE(screen->stripAnchor().has_value());
  EXPECT_EQ(chipDates().at(7), QDate(2026, 3, 18));
}

TEST_F(ScheduleScreenTest, AddingALessonPresetsTheDayAndReloadsAfter) {
  useScheduleLanguage("en");
  auto screen = makeScreen();
  screen->onDaySelected(at(2026, 3, 19, 0, 0));
  processEvents();
  ASSERT_NE(screen->agenda()->emptyState(), nullptr);
  // The accessor's type does not offer the button, so the cast relies on the empty state being an
  // AppEmptyState. The null check comes first.
  auto* add = static_cast<AppEmptyState*>(screen->agenda()->emptyState())->actionButton();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text(), u"Add a session now"_s);
  add->click();
  ASSERT_EQ(pushed, QStringList{u"/sessions/add"_s});
  // any_cast throws if the page passes anything but a QVariantMap.
  const auto extra = std::any_cast<QVariantMap>(pushedExtra);
  EXPECT_EQ(extra.value(u"initialDate"_s).toDateTime(), at(2026, 3, 19, 0, 0));
  // Changed only after the page had loaded, so the new lesson can appear solely through a reload.
  lessons->lessons = {agendaLesson(u"new"_s, at(2026, 3, 19, 16, 0), 60)};
  const qsizetype readsBefore = lessons->reads.size();
  pendingResult(std::any(true));
  processEvents();
  EXPECT_EQ(lessons->reads.size(), readsBefore + 1);
  EXPECT_EQ(screen->agenda()->timelineModel()->items().size(), 1u);

  // A result arriving after the page went does nothing.
  add = nullptr;
  // A copy of the callback outlives the page, as when a route returns its result late. The button
  // pointer was cleared above because the button goes with the page.
  auto late = pendingResult;
  screen.reset();
  // Nothing is asserted: the test passes if the call does not reach into the destroyed page.
  late(std::any(true));
}

// The failure is set before the page exists, so the very first load fails. The hero still has to
// appear, with the load's own message after the translated text.
TEST_F(ScheduleScreenTest, AFailedLoadShowsItsMessageUnderTheHero) {
  useScheduleLanguage("ar");
  lessons->failure = u"disk gone"_s;
  auto screen = makeScreen();
  EXPECT_EQ(screen->agenda()->errorText(), u"حصلت مشكلة في تحميل الحصص: disk gone"_s);
  EXPECT_EQ(screen->agenda()->heroTitle(), u"حصص اليوم"_s);
}

}  // namespace
}  // namespace quorvi::testing
