/*
 * Runs the performance tab of a private student against faked lessons and checks what it shows:
 * average, homework and scored figures, lesson cards, chart and exams section. Tests write lessons
 * as short rows, which become sessions and reach the tab as the host list; months outside that
 * list go through a fake reader that logs each request and answers from the fixture. The fixture
 * also fixes the clock, so the month shown first is known. Reads finish in the event loop, so a
 * test must process events between changing the month and checking the result. The score chart and
 * the comparison text are also tested on their own.
 */
#include "features/private_students/presentation/widgets/performance/private_student_performance_tab.h"

#include "core/access/workspace_session_service.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "features/private_students/data/private_exam_service.h"
#include "features/private_students/presentation/widgets/performance/private_performance_figures.h"
#include "features/private_students/presentation/widgets/performance/private_score_chart.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Rows are filled by position, so the order of the fields is part of every test: {3, 9, 5} is 9
// March 2026 with a score of 5. The year comes last so that a row can leave it out; the December
// 2025 row has to spell out every field before it.
struct PerfLesson {
  int month;
  int day;
  std::optional<int> score = std::nullopt;
  std::optional<QString> homework = std::nullopt;
  QString status = u"attended"_s;
  std::optional<QString> notes = std::nullopt;
  int year = 2026;
};

// The lesson starts at 17:00 local time, well away from midnight, so it can't slip into a
// neighbouring day or month. The number becomes the id ("L7" for 7); the on-demand lessons use 90
// and 91 to stay apart from the host list, which counts from 1.
Session perfSession(const PerfLesson& l, int n) {
  Session s;
  s.id = u"L"_s + QString::number(n);
  s.studentId = u"s1"_s;
  s.scheduledAt = QDateTime(QDate(l.year, l.month, l.day), QTime(17, 0));
  s.durationMinutes = 60;
  s.status = l.status;
  s.performanceScore = l.score;
  s.homework = l.homework;
  s.notes = l.notes;
  return s;
}

// Ids follow the order of the rows, not their dates, so a test may list lessons out of order to
// check the sorting.
QList<Session> perfSessions(const std::vector<PerfLesson>& lessons) {
  QList<Session> out;
  int n = 0;
  for (const PerfLesson& l : lessons) out << perfSession(l, ++n);
  return out;
}

// The workspace of Ali (s1) on 15 March 2026: February to April come from
// the host list, other months are read on demand.
class PrivateStudentPerformanceTabTest : public testing::LedgerFixture {
protected:
  // The look and the reduced motion are set through static calls and outlive a test, so TearDown
  // has to put both back or later tests in the same run would inherit them.
  void SetUp() override {
    LedgerFixture::SetUp();
    testing::usePrivateScreenLook({.english = true});
    ReduceMotion::setEnabled(true);
    student.id = u"s1"_s;
    student.name = u"Ali"_s;
  }
  void TearDown() override {
    testing::usePrivateScreenLook({});
    ReduceMotion::setEnabled(false);
    LedgerFixture::TearDown();
  }

  // The caller owns the tab, but its reader captures this fixture, so the tab must be gone before
  // the fixture is. Without a window the tab works out from the clock which months the host list
  // covers; with one, the given bounds decide.
  std::unique_ptr<PrivateStudentPerformanceTab> tab(const QList<Session>& lessons, QDateTime now = {},
                                                    std::optional<LessonWindow> window = std::nullopt) {
    // A default QDateTime is invalid, and that stands for "the usual day".
    if (!now.isValid()) now = QDateTime(QDate(2026, 3, 15), QTime(12, 0));
    PrivateStudentPerformanceTab::Dependencies d;
    d.readLessons = [this](const GetStudentSessionsParams& p) -> Result<std::vector<Session>> {
      // Logged before the failure check, so a failed read counts as a request too.
      reads.push_back(p);
      // The flag is looked at on each call, so a test can turn failures on after the tab has been
      // built.
      if (failReads) return std::unexpected(DatabaseFailure(u"database is locked"_s));
      std::vector<Session> out;
      for (const Session& s : onDemand) {
        // Half-open range: a lesson at 00:00 on 1 May belongs to May, not April. Both bounds are
        // dereferenced, so a request has to carry both.
        if (s.scheduledAt >= *p.from && s.scheduledAt < *p.to) out.push_back(s);
      }
      return out;
    };
    // Null in every test but Screenshots, which fills the member before it calls this helper. The
    // fixture keeps ownership.
    d.exams = exams.get();
    d.openExamSheet = [](QWidget*, const Student&, std::optional<StudentExamResult>) {};
    // The time is captured by value, so it stands still for the whole life of the tab.
    d.now = [now] { return now; };
    auto t = std::make_unique<PrivateStudentPerformanceTab>(u"s1"_s, student, lessons, std::move(d), nullptr, window);
    t->resize(420, 900);
    t->show();
    // Lets work queued during building and showing run, so an empty read log afterwards means that
    // opening the tab really asked for nothing.
    testing::processEvents();
    return t;
  }
  // A missing figure gives a marker text and a figure without the wanted part gives a null string,
  // so a comparison with an empty expectation can't pass just because the whole figure is gone.
  static QString figure(QWidget* tab, const char* key, const char* part = "performance-figure-value") {
    auto* f = tab->findChild<QWidget*>(QString::fromLatin1(key));
    if (!f) return u"<no figure>"_s;
    auto* t = f->findChild<StyledText*>(QString::fromLatin1(part));
    return t ? t->text() : QString();
  }
  // Null when the average has no note, for example when there is no earlier month to compare with;
  // callers check before they dereference.
  static StyledText* note(QWidget* tab) {
    auto* f = tab->findChild<QWidget*>(u"performance-figure-average"_s);
    return f ? f->findChild<StyledText*>(u"performance-figure-note"_s) : nullptr;
  }

  Student student;
  std::unique_ptr<PrivateExamService> exams;
  std::vector<Session> onDemand;
  std::vector<GetStudentSessionsParams> reads;
  bool failReads = false;
};

// Each row gives the lessons of one or two months and what March should show. An empty note means
// no comparison, and the card count covers March only: the 4.4 row has seven lessons but five
// cards.
TEST_F(PrivateStudentPerformanceTabTest, MonthsAsTheTeacherSeesThem) {
  struct Case {
    const char* name;
    std::vector<PerfLesson> lessons;
    QString part;
    QString average;
    QString note;
    QString homework;
    QString scored;
    bool chart;
    int cards;
  };
  const QString dash = u"—"_s;
  // Worked figures: 5+4+4+5+4 is 22, over 5 lessons 4.4, against February's 4.0 gives +0.4. Scores
  // 3 and 4 average 3.5, against 5.0 gives −1.5. Homework counts only lessons that have any, so
  // one done of three is 33% although there are four lessons; with none at all the figure is a
  // dash. The chart needs two scored lessons.
  const Case cases[] = {
      {"only lessons still scheduled without score or homework",
       {{3, 2, std::nullopt, std::nullopt, u"scheduled"_s}, {3, 20, std::nullopt, std::nullopt, u"scheduled"_s}},
       u"empty"_s, {}, {}, {}, {}, false, 0},
      {"one scored lesson: no chart", {{3, 2, 4}, {3, 9, std::nullopt, u"done"_s}}, u"month"_s, u"4.0/5"_s, {},
       u"100%"_s, u"1"_s, false, 2},
      {"two scored lessons: the chart", {{3, 2, 4}, {3, 9, 5}}, u"month"_s, u"4.5/5"_s, {}, dash, u"2"_s, true, 2},
      {"above last month's 4.0",
       {{2, 10, 4}, {2, 17, 4}, {3, 2, 5}, {3, 4, 4}, {3, 6, 4}, {3, 9, 5}, {3, 11, 4}},
       u"month"_s, u"4.4/5"_s, u"+0.4 vs last month"_s, dash, u"5"_s, true, 5},
      {"the same as last month", {{2, 10, 3}, {2, 17, 5}, {3, 2, 4}, {3, 9, 4}}, u"month"_s, u"4.0/5"_s,
       u"±0.0 vs last month"_s, dash, u"2"_s, true, 2},
      {"below last month", {{2, 10, 5}, {3, 2, 3}, {3, 9, 4}}, u"month"_s, u"3.5/5"_s, u"−1.5 vs last month"_s, dash,
       u"2"_s, true, 2},
      {"homework 1 of 3, a lesson without homework left out",
       {{3, 2, std::nullopt, u"done"_s}, {3, 4, std::nullopt, u"not_done"_s}, {3, 6, std::nullopt, u"not_done"_s},
        {3, 9, 3}},
       u"month"_s, u"3.0/5"_s, {}, u"33%"_s, u"1"_s, false, 4},
      {"an absent lesson counts, with its score", {{3, 2, 2, std::nullopt, u"absent"_s}, {3, 9, 4}}, u"month"_s,
       u"3.0/5"_s, {}, dash, u"2"_s, true, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto t = tab(perfSessions(k.lessons));
    EXPECT_EQ(t->shownPart(), k.part);
    // A chart that was never made and one that is hidden both count as no chart.
    EXPECT_EQ(t->chart() != nullptr && t->chart()->isVisibleTo(t.get()), k.chart);
    EXPECT_EQ(t->findChildren<QWidget*>(u"private-performance-card"_s).size(), k.cards);
    // An empty month has no figures to compare, so the row ends here once its message is checked.
    if (k.part == u"empty") {
      EXPECT_EQ(t->findChild<StyledText*>(u"performance-empty"_s)->text(), u"No performance recorded in March 2026"_s);
      continue;
    }
    EXPECT_EQ(figure(t.get(), "performance-figure-average"), k.average);
    EXPECT_EQ(note(t.get()) ? note(t.get())->text() : QString(), k.note);
    EXPECT_EQ(figure(t.get(), "performance-figure-homework"), k.homework);
    EXPECT_EQ(figure(t.get(), "performance-figure-scored"), k.scored);
    // The exams section is there even though no exam service was handed over.
    EXPECT_NE(t->examsSection(), nullptr);
  }
}

// One row for each trend: up is green, level takes the muted text colour, down the error colour.
// Only the sign matters, as each row has a single lesson per month.
TEST_F(PrivateStudentPerformanceTabTest, TheComparisonNoteTakesItsColourFromTheTrend) {
  struct Case {
    std::vector<PerfLesson> lessons;
    QColor colour;
  };
  // Read after SetUp has chosen the look, so the expected colours come from the scheme the tabs
  // are built with.
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const Case cases[] = {{{{2, 10, 4}, {3, 2, 5}}, QColor::fromRgba(0xFF1C9A66)},
                        {{{2, 10, 4}, {3, 2, 4}}, scheme.onSurfaceVariant},
                        {{{2, 10, 5}, {3, 2, 4}}, scheme.error}};
  for (const Case& k : cases) {
    auto t = tab(perfSessions(k.lessons));
    ASSERT_NE(note(t.get()), nullptr);
    EXPECT_EQ(note(t.get())->currentColor(), k.colour);
  }
  // The minus is U+2212, never a hyphen.
  const auto down = PrivatePerformanceFigures::compare(3.0, 4.0, true);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->text.at(0), QChar(0x2212));
  // Without an earlier average there is nothing to compare, which is why months standing alone
  // carry no note.
  EXPECT_EQ(PrivatePerformanceFigures::compare(3.0, std::nullopt, true), std::nullopt);
  // 4.4 − 4.0 is not exactly 0.4 in floating point, so this also holds the rounding to one
  // decimal. The Arabic text uses Eastern digits but keeps the plain dot.
  EXPECT_EQ(PrivatePerformanceFigures::compare(4.4, 4.0, false)->text, u"+٠.٤ عن الشهر السابق"_s);
}

TEST_F(PrivateStudentPerformanceTabTest, CardsShowDotsAndHomeworkUnlessAbsent) {
  auto t = tab(perfSessions({{3, 2, 3, u"done"_s, u"attended"_s, u"Read page 4"_s},
                             {3, 4, std::nullopt, std::nullopt},
                             {3, 6, 5, u"not_done"_s, u"absent"_s}}));
  const auto cards = t->findChildren<QWidget*>(u"private-performance-card"_s);
  // The checks below index the cards by position, so a wrong number must stop the test here. The
  // order is that of the child widgets.
  ASSERT_EQ(cards.size(), 3);
  // Newest first: the absent lesson of the 6th has neither dots nor homework.
  EXPECT_EQ(cards[0]->findChild<QWidget*>(u"private-score-dots"_s), nullptr);
  // This lesson was given a score of 5 and homework that was not done, so it is the absence that
  // hides them, not a lack of data.
  EXPECT_EQ(cards[0]->findChild<StyledText*>(u"performance-homework"_s), nullptr);
  // An attended lesson without a score still has the dots widget, which then says so to screen
  // readers.
  EXPECT_EQ(cards[1]->findChild<QWidget*>(u"private-score-dots"_s)->accessibleName(), u"Not recorded"_s);
  EXPECT_EQ(cards[1]->findChild<StyledText*>(u"performance-homework"_s)->text(), u"Not recorded"_s);
  auto* dots = cards[2]->findChild<QWidget*>(u"private-score-dots"_s);
  EXPECT_EQ(dots->accessibleName(), u"Performance: 3/5"_s);
  auto* done = cards[2]->findChild<StyledText*>(u"performance-homework"_s);
  EXPECT_EQ(done->text(), u"Completed"_s);
  EXPECT_EQ(done->currentColor(), QColor::fromRgba(0xFF1C9A66));
  EXPECT_EQ(cards[2]->findChild<StyledText*>(u"performance-card-notes"_s)->text(), u"Read page 4"_s);
  EXPECT_EQ(cards[2]->findChild<StyledText*>(u"performance-card-date"_s)->text(), u"Monday, March 2"_s);
  const auto inCard = cards[2]->findChildren<QWidget*>();
  // The chip is found by its type, so the test doesn't depend on an object name.
  EXPECT_TRUE(std::any_of(inCard.begin(), inCard.end(),
                          [](QWidget* w) { return dynamic_cast<PrivateSessionStatusChip*>(w) != nullptr; }));
}

// The lessons are passed as the 9th, 2nd and 5th, so the chart has to sort them itself. One chart
// is used for both directions, so its geometry must follow a later change of direction as well.
TEST_F(PrivateStudentPerformanceTabTest, TheChartRunsInTheReadingDirection) {
  const auto lessons = perfSessions({{3, 9, 5}, {3, 2, 3}, {3, 5, 4}});
  PrivateScoreChart chart(std::vector<Session>(lessons.begin(), lessons.end()));
  chart.resize(360, 230);
  ASSERT_EQ(chart.points().size(), 3u);
  EXPECT_EQ(chart.points().front().scheduledAt.date().day(), 2) << "oldest first";
  EXPECT_EQ(chart.accessibleValue(), u"3/5, 4/5, 5/5"_s);
  EXPECT_EQ(chart.accessibleName(), u"Lesson scores"_s);
  for (const Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(dir == Qt::RightToLeft ? "right to left" : "left to right");
    chart.setLayoutDirection(dir);
    // Fetched again after each change of direction. The index follows age, not the place on
    // screen: 0 is the oldest lesson in both directions.
    const auto at = chart.pointPositions();
    const QRectF plot = chart.plotRect();
    const bool rtl = dir == Qt::RightToLeft;
    EXPECT_DOUBLE_EQ(at[0].x(), rtl ? plot.right() : plot.left()) << "the oldest at the start";
    EXPECT_DOUBLE_EQ(at[2].x(), rtl ? plot.left() : plot.right());
    // The scale runs from 0 at the bottom to 5 at the top: in a plot 200 high, a score of 3 lies
    // 120 above the bottom. Direction doesn't touch the height.
    EXPECT_DOUBLE_EQ(at[0].y(), plot.bottom() - 3.0 / 5.0 * plot.height());
    EXPECT_EQ(chart.yLabelsOnRight(), rtl);
    EXPECT_EQ(rtl ? plot.right() < chart.width() - 30 : plot.left() > 30, true) << "the y labels' gutter";
  }
}

TEST_F(PrivateStudentPerformanceTabTest, OtherMonthsAreReadOnDemandAndJanuaryComparesWithDecember) {
  // In January the month before is December of the year before, inside the window.
  auto jan = tab(perfSessions({{12, 10, 3, std::nullopt, u"attended"_s, std::nullopt, 2025}, {1, 5, 4}, {1, 12, 4}}),
                 QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
  // January averages 4.0 and December 3.0; both come from the host list, so no read is needed.
  EXPECT_EQ(note(jan.get())->text(), u"+1.0 vs last month"_s);
  EXPECT_TRUE(reads.empty());
  // December itself is in the list, but its comparison needs November, and that is the one month
  // that gets read.
  jan->navigator()->bar()->previousButton()->click();
  EXPECT_EQ(jan->month(), QDate(2025, 12, 1));
  testing::processEvents();
  ASSERT_EQ(reads.size(), 1u) << "November is outside the window";
  EXPECT_EQ(reads[0].from, QDate(2025, 11, 1).startOfDay());
  EXPECT_EQ(reads[0].to, QDate(2025, 12, 1).startOfDay());
  // The tab asks for individual lessons only.
  EXPECT_TRUE(reads[0].includeIndividualSessions);
  EXPECT_FALSE(reads[0].includeGroupSessions);

  // A month read on demand: loading first, then its lessons; a failed read reads as no lessons.
  reads.clear();
  // 5 and 3 average 4.0, the figure expected once May has arrived.
  onDemand = {perfSession({5, 4, 5}, 90), perfSession({5, 11, 3}, 91)};
  auto t = tab({});
  t->setMonth(QDate(2026, 5, 1));
  // Checked before events are processed, as the answer only arrives through the event loop.
  EXPECT_EQ(t->shownPart(), u"loading"_s);
  testing::processEvents();
  EXPECT_EQ(t->shownPart(), u"month"_s);
  EXPECT_EQ(figure(t.get(), "performance-figure-average"), u"4.0/5"_s);
  // Counted from here, since opening May has already caused reads; going to April and back must
  // add none.
  const int readsBefore = t->readCount();
  t->setMonth(QDate(2026, 4, 1));
  t->setMonth(QDate(2026, 5, 1));
  testing::processEvents();
  EXPECT_EQ(t->readCount(), readsBefore) << "a month read once is kept";
  failReads = true;
  t->setMonth(QDate(2026, 7, 1));
  testing::processEvents();
  EXPECT_EQ(t->shownPart(), u"empty"_s);
  EXPECT_EQ(t->findChild<StyledText*>(u"performance-empty"_s)->text(), u"No performance recorded in July 2026"_s);
}

// The host list was read on 31 March (February to April); the clock has
// passed midnight into April. May lies outside what was read, so it is read.
TEST_F(PrivateStudentPerformanceTabTest, TheMonthsOfTheReadListDecideNotTheClock) {
  // The end is exclusive: 1 May at 00:00 means April is the last month covered.
  const LessonWindow read{QDate(2026, 2, 1).startOfDay(), QDate(2026, 5, 1).startOfDay()};
  // Going by this clock, the list would seem to reach from March to May, and May would wrongly
  // count as already read.
  const QDateTime afterMidnight(QDate(2026, 4, 1), QTime(0, 10));
  onDemand = {perfSession({5, 4, 5}, 90), perfSession({5, 11, 3}, 91)};
  auto t = tab(perfSessions({{3, 30, 4}, {4, 2, 5}}), afterMidnight, read);
  EXPECT_EQ(t->month(), QDate(2026, 4, 1));
  EXPECT_EQ(t->shownPart(), u"month"_s);
  EXPECT_TRUE(reads.empty()) << "April is in the list";
  t->setMonth(QDate(2026, 5, 1));
  testing::processEvents();
  // Just one read: April, which May is compared with, is in the list.
  ASSERT_EQ(reads.size(), 1u) << "May was never read";
  EXPECT_EQ(reads[0].from, QDate(2026, 5, 1).startOfDay());
  EXPECT_EQ(t->shownPart(), u"month"_s);
  EXPECT_EQ(figure(t.get(), "performance-figure-average"), u"4.0/5"_s);
  // A new list for a new window: its months come from the list again.
  reads.clear();
  // The new list gives May one lesson with a score of 2, while the earlier read gave 4.0. Seeing
  // 2.0 below proves that the list replaces what had been read for that month.
  t->setData(student, perfSessions({{5, 20, 2}}),
             LessonWindow{QDate(2026, 3, 1).startOfDay(), QDate(2026, 6, 1).startOfDay()});
  t->setMonth(QDate(2026, 5, 1));
  testing::processEvents();
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(figure(t.get(), "performance-figure-average"), u"2.0/5"_s);
}

TEST_F(PrivateStudentPerformanceTabTest, Screenshots) {
  WorkspaceSessionService session;
  // Has to be in place before the tab is built, because the helper hands over the pointer the
  // fixture holds at that moment.
  exams = std::make_unique<PrivateExamService>(PrivateExamService::Dependencies{.database = db.get(), .session = &session});
  ASSERT_TRUE(exams->save(u"s1"_s, std::nullopt, u"Unit 1"_s, 20, QDateTime(QDate(2026, 3, 3), QTime(10, 0)), 17.5, false));
  ASSERT_TRUE(exams->save(u"s1"_s, std::nullopt, u"Unit 2"_s, 20, QDateTime(QDate(2026, 3, 10), QTime(10, 0)), 9, false));
  // Chosen to fill every part of the picture: a February score for the comparison, several March
  // scores for the chart, homework done and not done, an absence and a note.
  const auto lessons = perfSessions({{2, 12, 4, u"done"_s},
                                     {3, 2, 3, u"done"_s, u"attended"_s, u"Revised chapter 2"_s},
                                     {3, 4, 5, u"not_done"_s},
                                     {3, 6, std::nullopt, std::nullopt, u"absent"_s},
                                     {3, 9, 4, u"done"_s},
                                     {3, 11, 5}});
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    // Built anew for each look, so that no colours or texts of the look before remain.
    auto t = tab(lessons);
    t->setLayoutDirection(look.direction());
    testing::renderToPng(*t, testing::screenshotPath(u"private_performance_tab_"_s + look.suffix() + u".png"_s),
                         QSize(440, 1500));
  });
}

}  // namespace
}  // namespace quorvi
