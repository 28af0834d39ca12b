// Renders the weekly timetable in each mode and the planner's agenda in
// both languages and both themes, to look at.
#include "features/schedule/presentation/pages/schedule_screen.h"
#include "features/schedule/presentation/pages/weekly_schedule_screen.h"

#include "core/widgets/cards/styled_text.h"
#include "schedule_screens_test_support.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// The pieces become one file name: "week200_grid", "ar" and dark give
// schedule_week200_grid_ar_dark.png. Language and theme have to be part of it, or the four rounds
// of a test would overwrite each other's pictures.
QString scheduleShot(const QString& what, const char* lang, bool dark) {
  return screenshotPath(u"schedule_%1_%2_%3.png"_s.arg(what, QLatin1String(lang), dark ? u"dark"_s : u"light"_s));
}

class ScheduleScreensRenderTest : public ScheduleScreensFixture {
protected:
  /// 200 groups with two weekly slots each, Arabic and Latin names mixed.
  void seedWeek() {
    const char* colours[] = {"FF254F9D", "FFE91E63", "FF1C9A66", "FFE08E0B", "FF7D5BA6", "FF00897B"};
    for (int i = 0; i < 200; ++i) {
      const QString id = u"g%1"_s.arg(i);
      const QString name = i % 2 == 0 ? u"رياضيات الصف الثالث %1"_s.arg(i) : u"Physics group %1"_s.arg(i);
      addScheduleGroup(id, name, QString::fromLatin1(colours[i % 6]));
      // The second slot lies three days on, modulo 7, so a group never has both slots on one day.
      // Group 100 gets days 2 and 5.
      const int day = i % 7;
      // Minutes from midnight, spread from 08:00 to 20:59 without a random source, so each run
      // draws the same week. Group 100: 3700 % 780 = 580, plus 480 is 1060, which is 17:40.
      const int start = 8 * 60 + (i * 37) % (13 * 60);
      // Hours and minutes are padded to two digits, as in "08:05". Lengths cycle through 45, 60,
      // 75 and 90 minutes, so even the latest start ends before midnight.
      addSlot(id + u"a"_s, day, u"%1:%2"_s.arg(start / 60, 2, 10, QChar(u'0')).arg(start % 60, 2, 10, QChar(u'0')),
              45 + (i % 4) * 15, id);
      const int second = 9 * 60 + (i * 53) % (12 * 60);
      addSlot(id + u"b"_s, (day + 3) % 7,
              u"%1:%2"_s.arg(second / 60, 2, 10, QChar(u'0')).arg(second % 60, 2, 10, QChar(u'0')), 60, id);
    }
  }
  /// A small week a teacher would really have.
  void seedSmallWeek() {
    // Groups and the student go in before the slots that name them, because slot rows refer to
    // them by foreign key.
    addScheduleGroup(u"m"_s, u"رياضيات - مجموعة السبت"_s, u"FF254F9D"_s);
    addScheduleGroup(u"p"_s, u"Physics Grade 10"_s, u"FFE91E63"_s);
    addScheduleGroup(u"c"_s, u"كيمياء أونلاين"_s, u"801C9A66"_s);
    addScheduleStudent(u"s1"_s, u"Omar Khaled"_s);
    addSlot(u"1"_s, 6, u"09:00"_s, 90, u"m"_s);
    addSlot(u"2"_s, 6, u"17:30"_s, 60, u"p"_s);
    addSlot(u"3"_s, 1, u"16:00"_s, 60, u"m"_s);
    addSlot(u"4"_s, 3, u"19:00"_s, 120, u"c"_s);
    // A private lesson: the group is explicitly absent and the student owns the slot.
    addSlot(u"5"_s, 5, u"11:00"_s, 60, std::nullopt, u"s1"_s);
    // Day 3 gets an overlap: this slot runs 18:30 to 19:30 while the one above starts at 19:00. It
    // is also added after the later one, so insertion order and time order differ.
    addSlot(u"6"_s, 3, u"18:30"_s, 60, u"p"_s);
  }

  // Draws one screen in three modes over whatever the state holders loaded last. It returns void
  // because ASSERT_TRUE can only be used in such a function.
  void renderWeekly(const QString& prefix, const char* lang, bool dark, QSize size) {
    WeeklyScheduleScreen::Holders holders{weekly, groups, students, print};
    WeeklyScheduleScreen screen(holders, [] {});
    // A fixed Friday morning keeps the pictures the same whatever day the test runs. In the small
    // week, the 11:00 slot on day 5 is then one hour ahead.
    screen.view()->setClock([] { return QDateTime(QDate(2026, 11, 20), QTime(10, 0)); });
    for (auto mode : {WeeklyScheduleViewMode::days, WeeklyScheduleViewMode::grid, WeeklyScheduleViewMode::byClass}) {
      screen.view()->chooseMode(mode);
      // The enum value is the index, so this order must match the numbering of
      // WeeklyScheduleViewMode: days 0, grid 1, byClass 2. Reordering the enum alone would put
      // pictures under the wrong names.
      const char* names[] = {"days", "grid", "byclass"};
      ASSERT_TRUE(renderToPng(screen, scheduleShot(prefix + QString::fromLatin1(names[int(mode)]), lang, dark), size));
    }
    // The remembered mode belongs to the class, not to one view, so it is cleared here to keep
    // byClass from carrying over to the next screen.
    WeeklyScheduleView::resetLastMode();
  }

  std::unique_ptr<ScheduleScreen> planner(const QDateTime& now) {
    return std::make_unique<ScheduleScreen>(plannerDependencies([now] { return now; }));
  }
};

TEST_F(ScheduleScreensRenderTest, WeeklyModesInBothLanguagesAndThemes) {
  seedWeek();
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      // Language and theme are set before the screen is built, so its widgets are created under
      // them.
      useScheduleLanguage(lang, dark);
      loadAll();
      renderWeekly(u"week200_"_s, lang, dark, QSize(1280, 1000));
    }
  }
}

TEST_F(ScheduleScreensRenderTest, SmallAndEmptyWeeks) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      useScheduleLanguage(lang, dark);
      loadAll();
      renderWeekly(u"empty_"_s, lang, dark, QSize(900, 1000));
    }
  }
  // Seeding waits until the empty rounds are drawn, and happens once, since a second insert of the
  // same group ids would collide. The loadAll() in the next loop is what brings the new rows into
  // the state holders.
  seedSmallWeek();
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      useScheduleLanguage(lang, dark);
      loadAll();
      renderWeekly(u"small_"_s, lang, dark, QSize(1100, 1300));
    }
  }
}

TEST_F(ScheduleScreensRenderTest, AgendaForms) {
  seedSmallWeek();
  // At 11:20 lesson `c` (11:00 to 12:30) is under way, `a` and `b` are over, and `d`, `e` and `f`
  // lie ahead.
  const QDateTime now = at(2026, 3, 18, 11, 20);
  lessons->lessons = {
      agendaLesson(u"a"_s, at(2026, 3, 18, 8, 0), 60, u"attended"_s, u"m"_s),
      agendaLesson(u"b"_s, at(2026, 3, 18, 9, 5), 45, u"late"_s, u"p"_s),
      agendaLesson(u"c"_s, at(2026, 3, 18, 11, 0), 90, u"scheduled"_s, u"c"_s),
      agendaLesson(u"d"_s, at(2026, 3, 18, 13, 0), 60, u"cancelled"_s, std::nullopt, u"s1"_s),
      agendaLesson(u"e"_s, at(2026, 3, 18, 15, 30), std::nullopt, u"scheduled"_s, u"m"_s),
      agendaLesson(u"f"_s, at(2026, 3, 18, 21, 30), 105, u"absent"_s, std::nullopt, u"gone"_s),
      agendaLesson(u"y1"_s, at(2026, 3, 17, 10, 0), 60, u"excused"_s, u"p"_s),
      agendaLesson(u"y2"_s, at(2026, 3, 17, 12, 0), 60, u"postponed"_s, u"m"_s),
  };
  // Index 4 is lesson `e`, the one without a length. agendaLesson() has no parameter for the type,
  // so it is set afterwards, and inserting a lesson earlier in the list would shift it to another
  // one.
  lessons->lessons[4].sessionType = u"makeup"_s;
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      useScheduleLanguage(lang, dark);
      loadAll();
      lessons->failure.reset();
      // A new screen each round starts again on the day of `now`, not on the day the previous
      // round selected last.
      auto screen = planner(now);
      ASSERT_TRUE(renderToPng(*screen, scheduleShot(u"agenda_today"_s, lang, dark), QSize(1000, 1500)));
      // The day's counts are in plain digits in both languages.
      const QWidget* hero = screen->findChild<QWidget*>(u"agenda-hero"_s);
      ASSERT_NE(hero, nullptr);
      QStringList lines;
      for (const StyledText* t : hero->findChildren<StyledText*>()) lines << t->text();
      // Six lessons fall on the 18th, the cancelled one included. The separators on both sides
      // keep a count such as 16 from matching. Comparing through string_view compares the text,
      // where two char pointers would compare addresses.
      const QString expected = lang == std::string_view("ar") ? u"  ·  6 حصة  ·  "_s : u"  ·  6 sessions  ·  "_s;
      EXPECT_TRUE(lines.join(u'\n').contains(expected)) << lines.join(u'\n').toStdString();
      screen->onDaySelected(at(2026, 3, 17, 0, 0));
      ASSERT_TRUE(renderToPng(*screen, scheduleShot(u"agenda_other_day"_s, lang, dark), QSize(1000, 900)));
      screen->onDaySelected(at(2026, 3, 21, 0, 0));
      ASSERT_TRUE(renderToPng(*screen, scheduleShot(u"agenda_empty"_s, lang, dark), QSize(1000, 900)));
      // A set failure answers reads made after it, so it is set before the day changes.
      lessons->failure = u"database is locked"_s;
      screen->onDaySelected(at(2026, 3, 19, 0, 0));
      ASSERT_TRUE(renderToPng(*screen, scheduleShot(u"agenda_error"_s, lang, dark), QSize(1000, 700)));
      // The repository is shared by all rounds, so a failure left here would also answer the next
      // round's reads.
      lessons->failure.reset();
      screen->tabBar()->setCurrentIndex(1);
      ASSERT_TRUE(renderToPng(*screen, scheduleShot(u"planner_weekly"_s, lang, dark), QSize(1000, 900)));
    }
  }
}

}  // namespace
}  // namespace quorvi::testing
