// The agenda's rules (rows, breaks, the "Now" marker, node states, counts,
// the day sky's span) and its components, and today's load on a day whose
// local midnight does not exist.
#include "features/schedule/presentation/models/agenda_timeline.h"

#include "core/theme/app_theme.h"
#include "core/utils/calendar_date.h"
#include "features/schedule/presentation/pages/schedule_screen.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_tab_view.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_timeline_widgets.h"

#include "schedule_screens_test_support.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// A time on Wednesday 18 March 2026, the day shared by the tests that need no special date.
QDateTime day(int h, int m = 0, int s = 0) { return at(2026, 3, 18, h, m, s); }

// Flattens the rows to text, so that an expected order reads like "a", "break 60", "now", "b".
// Break lengths are kept; names and times are dropped.
QStringList shapeOf(const std::vector<TimelineItem>& items) {
  QStringList out;
  for (const TimelineItem& i : items) {
    if (i.kind == TimelineItem::Kind::session) out << i.session.id;
    else if (i.kind == TimelineItem::Kind::breakTime) out << u"break %1"_s.arg(i.breakMinutes);
    else out << u"now"_s;
  }
  return out;
}

// Knows only s1 and g1. Any other id has to fall back to the two generic names.
TimelineNames namesForAgenda() {
  TimelineNames names;
  names.unknownStudent = u"Unknown Student"_s;
  names.groupFallback = u"Group"_s;
  names.studentNames.insert(u"s1"_s, u"Ali"_s);
  names.groupNames.insert(u"g1"_s, u"Maths"_s);
  return names;
}

TEST(AgendaTimelineTest, BreaksNeedTenMinutesBetweenLessons) {
  struct Case {
    QDateTime secondStart;
    std::optional<int> firstMinutes;
    QStringList shape;
  };
  // The first lesson starts at 9:00. With 60 minutes it ends at 10:00, so 10:05 leaves too little
  // and 10:10 leaves exactly the ten that are enough. With 105 minutes it ends at 10:45, after the
  // second has begun, and gives no break. A missing duration counts as 60 minutes, hence 15 up to
  // 10:15.
  const Case cases[] = {
      {day(10, 5), 60, {"a", "b"}},
      {day(10, 10), 60, {"a", "break 10", "b"}},
      {day(10, 30), 105, {"a", "b"}},  // overlapping
      {day(10, 15), std::nullopt, {"a", "break 15", "b"}},
  };
  // The current time lies on another day, which keeps the "now" row out of these shapes.
  const QDateTime otherDay = at(2026, 3, 20, 10, 0);
  for (const Case& c : cases) {
    // Handed over in reverse order, so the expected shapes also prove that the rows are sorted by
    // start time.
    const std::vector<Session> lessons{agendaLesson(u"b"_s, c.secondStart, 50), agendaLesson(u"a"_s, day(9), c.firstMinutes)};
    EXPECT_EQ(shapeOf(buildTimelineItems(lessons, namesForAgenda(), day(0), otherDay)), c.shape);
  }
}

TEST(AgendaTimelineTest, OneNowMarkerOnTodayOnly) {
  const std::vector<Session> lessons{agendaLesson(u"a"_s, day(9), 60), agendaLesson(u"b"_s, day(11), 60)};
  struct Case {
    QDateTime now;
    QDateTime selected;
    QStringList shape;
  };
  // The lessons run 9:00 to 10:00 and 11:00 to 12:00. At 10:30 the marker stands before the whole
  // break, which is not split at the current time. While a lesson is live it takes the marker's
  // place, and before the first or after the last lesson the marker goes to that end.
  const Case cases[] = {
      {day(10, 30), day(0), {"a", "now", "break 60", "b"}},
      {day(9, 30), day(0), {"a", "break 60", "b"}},  // the first lesson is live
      {day(13), day(0), {"a", "break 60", "b", "now"}},
      {day(8), day(0), {"now", "a", "break 60", "b"}},
      {day(9, 30), CalendarDate::addDays(day(0), -1), {"a", "break 60", "b"}},  // another day
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shapeOf(buildTimelineItems(lessons, namesForAgenda(), c.selected, c.now)), c.shape)
        << c.now.toString(Qt::ISODate).toStdString();
  }
}

// A known id shows its name. An unknown student and an unknown group each get their own fallback,
// never an empty name.
TEST(AgendaTimelineTest, DisplayNames) {
  const std::vector<Session> lessons{agendaLesson(u"a"_s, day(9), 60, u"scheduled"_s, std::nullopt, u"s1"_s),
                                     agendaLesson(u"b"_s, day(10), 60, u"scheduled"_s, std::nullopt, u"gone"_s),
                                     agendaLesson(u"c"_s, day(11), 60, u"scheduled"_s, u"g1"_s),
                                     agendaLesson(u"d"_s, day(12), 60, u"scheduled"_s, u"g9"_s)};
  QStringList names;
  for (const TimelineItem& i : buildTimelineItems(lessons, namesForAgenda(), day(0), day(20))) {
    if (i.kind == TimelineItem::Kind::session) names << i.displayName;
  }
  EXPECT_EQ(names, (QStringList{"Ali", "Unknown Student", "Maths", "Group"}));
}

TEST(AgendaTimelineTest, NodeStatesAndLiveness) {
  struct Case {
    const char* status;
    QDateTime now;
    TimelineNodeState state;
  };
  const QDateTime during = day(9, 30);
  const QDateTime after = day(12);
  // The lesson runs from 9:00 to 10:00. While it runs, being live wins even over a recorded result
  // such as attended, but not over cancelled or postponed. Afterwards the status decides, and an
  // unknown one is treated like scheduled.
  const Case cases[] = {
      {"scheduled", during, TimelineNodeState::live},
      {"attended", during, TimelineNodeState::live},
      {"cancelled", during, TimelineNodeState::off},   // never live
      {"postponed", during, TimelineNodeState::off},
      {"attended", after, TimelineNodeState::done},
      {"late", after, TimelineNodeState::done},        // late counts as attended
      {"completed", after, TimelineNodeState::done},
      {"absent", after, TimelineNodeState::done},
      {"excused", after, TimelineNodeState::done},
      {"scheduled", after, TimelineNodeState::upcoming},
      {"something", after, TimelineNodeState::upcoming},
  };
  for (const Case& c : cases) {
    const Session lesson = agendaLesson(u"a"_s, day(9), 60, QString::fromLatin1(c.status));
    EXPECT_EQ(agendaNodeState(lesson, day(0), c.now), c.state) << c.status;
  }
  const Session lesson = agendaLesson(u"a"_s, day(9), 60);
  // The current time falls inside the lesson, but the day being viewed is another one, so nothing
  // is live.
  EXPECT_FALSE(agendaSessionIsLive(lesson, CalendarDate::addDays(day(0), -1), during));
  EXPECT_FALSE(agendaSessionIsLive(lesson, day(0), day(9)));   // strictly after the start
  EXPECT_FALSE(agendaSessionIsLive(lesson, day(0), day(10)));  // strictly before the end
  // Pins the numeric values at both ends, so reordering the states fails here.
  EXPECT_EQ(static_cast<int>(TimelineNodeState::upcoming), 0);
  EXPECT_EQ(static_cast<int>(TimelineNodeState::off), 3);
}

TEST(AgendaTimelineTest, HeroCounts) {
  const std::vector<Session> lessons{agendaLesson(u"a"_s, day(9), 60, u"attended"_s),
                                     agendaLesson(u"b"_s, day(10), 60, u"absent"_s),
                                     agendaLesson(u"c"_s, day(11), 60, u"cancelled"_s),
                                     agendaLesson(u"d"_s, day(12), 60, u"scheduled"_s)};
  // The numbers are total, recorded and still to go. The cancelled lesson counts towards the total
  // of 4 but towards neither of the others: attended and absent make 2, scheduled makes 1.
  EXPECT_EQ(agendaDayCounts(lessons), (AgendaDayCounts{4, 2, 1}));
  std::vector<Session> more = lessons;
  more.push_back(agendaLesson(u"e"_s, day(13), 60, u"late"_s));
  more.push_back(agendaLesson(u"f"_s, day(14), 60, u"completed"_s));
  // Both added lessons raise the total, but only one of them counts as recorded; the other is
  // still to go.
  EXPECT_EQ(agendaDayCounts(more), (AgendaDayCounts{6, 3, 2}));
}

TEST(AgendaTimelineTest, DaySkySpanStepAndLabels) {
  struct Case {
    std::vector<Session> lessons;
    int start;
    int end;
    int step;
    std::vector<int> labels;
  };
  // The span is 8 to 22 unless lessons need more. A start at 6:15 pulls it down to the full hour
  // 6, and an end at 23:15 pushes it up to 24. A lesson from 23:30 that runs past midnight is
  // still cut at 24. The steps match a third of the span rounded up: 14 hours give 5, 16 give 6,
  // and three labels are counted from the start.
  const Case cases[] = {
      {{}, 8, 22, 5, {8, 13, 18}},
      {{agendaLesson(u"a"_s, day(21, 30), 105)}, 8, 24, 6, {8, 14, 20}},
      {{agendaLesson(u"a"_s, day(6, 15), 60)}, 6, 22, 6, {6, 12, 18}},
      {{agendaLesson(u"a"_s, day(23, 30), 120)}, 8, 24, 6, {8, 14, 20}},
  };
  for (const Case& c : cases) {
    const AgendaDaySkySpan span = agendaDaySkySpan(c.lessons);
    EXPECT_EQ(span.startHour, c.start);
    EXPECT_EQ(span.endHour, c.end);
    EXPECT_EQ(span.step, c.step);
    EXPECT_EQ(span.labelHours, c.labels);
  }
}

TEST(AgendaTimelineTest, CardsLabelsColoursAndProgress) {
  useScheduleLanguage("en");
  const AppTheme& theme = AppTheme::current();
  // The time is 20:00, long after the lesson from 9:00 to 10:00, so the first cards are not live.
  AgendaPaintContext context{.theme = &theme, .languageCode = u"en"_s, .direction = Qt::LeftToRight, .now = day(20)};
  // The context is captured by reference, so cards made later use whatever time it holds by then.
  auto card = [&](const QString& status, std::optional<StudentGroup> group = std::nullopt) {
    return SessionTimelineCard(agendaLesson(u"a"_s, day(9), 60, status), u"Ali"_s, std::move(group), context, day(0));
  };
  EXPECT_EQ(card(u"completed"_s).statusLabel(), u"Completed"_s);
  EXPECT_EQ(card(u"late"_s).statusLabel(), u"Completed"_s);
  EXPECT_EQ(card(u"late"_s).statusColor(), QColor::fromRgba(0xFF1C9A66));
  EXPECT_EQ(card(u"excused"_s).statusColor(), QColor::fromRgba(0xFFE08E0B));
  EXPECT_EQ(card(u"cancelled"_s).statusLabel(), u"Cancelled"_s);
  EXPECT_TRUE(card(u"cancelled"_s).isOff());
  // An unknown status falls back to the scheduled label.
  EXPECT_EQ(card(u"weird"_s).statusLabel(), u"Scheduled"_s);
  EXPECT_EQ(AgendaDaySky::barColor(u"completed"_s, theme), theme.scheme.primary);
  // The bar keeps late and completed apart, although the card gives both the same label.
  EXPECT_EQ(AgendaDaySky::barColor(u"late"_s, theme), theme.scheme.onSurface);
  // Compared with a tolerance, because QColor stores alpha as an integer and cannot hold 0.45
  // exactly.
  EXPECT_NEAR(AgendaDaySky::barColor(u"cancelled"_s, theme).alphaF(), 0.45, 0.01);

  StudentGroup g = sampleGroup(u"g1"_s, u"Maths"_s);
  g.grade = u"Grade 9"_s;
  // A group colour is eight hex digits with alpha first and no "#"; with the sign, or when empty,
  // there is no colour. The alpha digits are ignored, so "00254F9D" still gives an opaque colour.
  for (const auto& [text, expected] : std::vector<std::pair<QString, std::optional<QColor>>>{
           {u"FF254F9D"_s, QColor(0x25, 0x4f, 0x9d)}, {u"#FF254F9D"_s, std::nullopt}, {QString(), std::nullopt},
           {u"00254F9D"_s, QColor(0x25, 0x4f, 0x9d)}}) {
    g.color = text;
    EXPECT_EQ(card(u"scheduled"_s, g).groupColor(), expected) << text.toStdString();
  }
  EXPECT_EQ(card(u"scheduled"_s, g).metaLine(), u"Grade 9  ·  1 hour"_s);
  EXPECT_EQ(card(u"scheduled"_s).timeRange(), u"9:00 AM – 10:00 AM"_s);

  context.now = day(9, 15);
  const SessionTimelineCard live(agendaLesson(u"a"_s, day(9), 60), u"Ali"_s, std::nullopt, context, day(0));
  EXPECT_TRUE(live.isLive());
  // 15 of 60 minutes have passed.
  EXPECT_DOUBLE_EQ(live.progress(), 0.25);
  // Progress moves in whole minutes, so 59 seconds in it is still exactly 0.
  context.now = day(9, 0, 59);
  EXPECT_DOUBLE_EQ(SessionTimelineCard(agendaLesson(u"a"_s, day(9), 60), u"Ali"_s, std::nullopt, context, day(0)).progress(), 0);
  // The time is now just after the start, when a scheduled lesson would be live; the status alone
  // prevents it.
  const SessionTimelineCard cancelledNow(agendaLesson(u"a"_s, day(9), 60, u"cancelled"_s), u"Ali"_s, std::nullopt,
                                         context, day(0));
  EXPECT_FALSE(cancelledNow.isLive());

  EXPECT_EQ(BreakCard(75, context).text(), u"Break  ·  1 hour 15 minutes"_s);
  EXPECT_EQ(DashedLine(Qt::black).dashCount(0), 0);
  EXPECT_EQ(DashedLine(Qt::black).dashCount(87), 10);
  // The last row has nothing below it to be joined to, so it draws no connector.
  const TimelineRow last(card(u"scheduled"_s), day(9), TimelineNodeState::upcoming, true);
  const TimelineRow middle(card(u"scheduled"_s), day(9), TimelineNodeState::upcoming, false);
  EXPECT_FALSE(last.drawsConnector());
  EXPECT_TRUE(middle.drawsConnector());
}

class AgendaTodayTest : public ScheduleScreensFixture {};

TEST_F(AgendaTodayTest, TodayLoadsThatDaysLessonsOnTheMorningWithoutMidnight) {
  // Has to come before any date is built, so that the local times below are Cairo times.
  ScopedTimeZone cairo("Africa/Cairo");
  useScheduleLanguage("en");
  // Cairo's clocks jump from 00:00 to 01:00 on 24 April 2026.
  const QDateTime now = at(2026, 4, 24, 10, 0);
  // The early lesson lies in the first hour that exists that day and the last one late on the
  // evening before. Finding the day's start wrongly could lose the one or let in the other.
  lessons->lessons = {agendaLesson(u"early"_s, at(2026, 4, 24, 1, 30), 60),
                      agendaLesson(u"noon"_s, at(2026, 4, 24, 12, 0), 60),
                      agendaLesson(u"eve"_s, at(2026, 4, 23, 23, 0), 60)};
  ScheduleScreen screen(plannerDependencies([now] { return now; }));
  screen.resize(1000, 900);
  screen.show();
  processEvents();
  // The first read has to ask for the 24th. value(0) gives an invalid date when nothing was read,
  // so that case fails without a crash.
  EXPECT_EQ(lessons->reads.value(0), QDate(2026, 4, 24));
  ASSERT_NE(screen.agenda()->timelineModel(), nullptr);
  QStringList shown;
  for (const TimelineItem& i : screen.agenda()->timelineModel()->items()) {
    if (i.kind == TimelineItem::Kind::session) shown << i.session.id;
  }
  EXPECT_EQ(shown, (QStringList{"early", "noon"}));

  // Moves to the day before, since the button back to today is needed for the next step.
  screen.onDaySelected(at(2026, 4, 23, 9, 0));
  processEvents();
  ASSERT_NE(screen.agenda()->backToTodayButton(), nullptr);
  screen.agenda()->backToTodayButton()->click();
  processEvents();
  EXPECT_EQ(screen.selectedDate(), CalendarDate::dateOnly(now));
  // The selected day is held as its first valid moment, which here is 01:00 instead of midnight.
  EXPECT_EQ(screen.selectedDate().time(), QTime(1, 0));
  EXPECT_EQ(lessons->reads.last(), QDate(2026, 4, 24));
  EXPECT_EQ(screen.agenda()->heroTitle(), u"Today's Sessions"_s);
  // At 10:00 the rows are early, the marker, the break from 2:30 to 12:00 and noon.
  EXPECT_EQ(screen.agenda()->timelineModel()->items().size(), 4u) << "two lessons, a break and the marker";
}

}  // namespace
}  // namespace quorvi::testing
