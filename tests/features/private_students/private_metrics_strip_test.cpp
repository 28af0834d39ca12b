/*
 * Checks the four monthly figures and the strip that shows them, with the clock fixed so the
 * results do not depend on the day of the run. The static figures() is tested on a table of lesson
 * lists in English, and two of those lists are used again in Arabic. The widget is then built to
 * see how its metrics are arranged at two widths.
 */
#include "features/private_students/presentation/widgets/overview/private_metrics_strip.h"

#include "private_page_test_support.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using testing::privatePageLesson;

// Noon on the 20th: the helper below puts lessons at 17:00 from 1 March on, so up to 19 of them
// lie in the past and in the same month.
const QDateTime kMetricsNow(QDate(2026, 3, 20), QTime(12, 0));

QList<Session> metricsLessons(const QStringList& statuses, const QList<std::optional<int>>& scores = {}) {
  QList<Session> lessons;
  // value() gives no score past the end of the list, so scores may be left out or be fewer than
  // the statuses.
  for (int i = 0; i < statuses.size(); ++i)
    lessons << privatePageLesson(u"m%1"_s.arg(i), QDateTime(QDate(2026, 3, 1 + i), QTime(17, 0)), statuses[i], 60,
                                 scores.value(i));
  return lessons;
}

TEST(PrivateMetricsStripTest, RatesAndAveragesOfTheMonth) {
  struct Case {
    const char* what;
    QList<Session> lessons;
    // The expected texts in order: attendance rate, lessons held, absences, average score.
    PrivateMetricsStrip::Figures english;
  };
  QList<Session> outside = metricsLessons({u"absent"_s});
  outside[0].scheduledAt = QDateTime(QDate(2026, 2, 27), QTime(17, 0));
  // Today, not started yet, already marked attended: counts nowhere.
  QList<Session> later = metricsLessons({u"attended"_s});
  later[0].scheduledAt = kMetricsNow.addSecs(3600);
  // Late counts as present and excused is left out: 3 attended and 1 late of 5 held give 80%. 1 of
  // 8 is 12.5%, shown as 13%. The average takes only lessons with a score, an absent one included:
  // 3, 4 and 4 make 11/3, shown as 3.7. With nothing to divide by, a dash stands in.
  const std::vector<Case> cases = {
      {"3 attended, 1 late, 1 absent, 2 excused",
       metricsLessons({u"attended"_s, u"attended"_s, u"attended"_s, u"late"_s, u"absent"_s, u"excused"_s, u"excused"_s}),
       {u"80%"_s, u"5"_s, u"1"_s, u"—"_s}},
      {"2 attended and 1 absent", metricsLessons({u"attended"_s, u"attended"_s, u"absent"_s}), {u"67%"_s, u"3"_s, u"1"_s, u"—"_s}},
      {"a half rounds away from zero",
       metricsLessons({u"attended"_s, u"absent"_s, u"absent"_s, u"absent"_s, u"absent"_s, u"absent"_s, u"absent"_s,
                       u"absent"_s}),
       {u"13%"_s, u"8"_s, u"7"_s, u"—"_s}},
      {"scores 4, 5 and none", metricsLessons({u"attended"_s, u"late"_s, u"attended"_s}, {4, 5, std::nullopt}),
       {u"100%"_s, u"3"_s, u"0"_s, u"4.5/5"_s}},
      {"scores 3, 4 and 4", metricsLessons({u"attended"_s, u"attended"_s, u"absent"_s}, {3, 4, 4}),
       {u"67%"_s, u"3"_s, u"1"_s, u"3.7/5"_s}},
      {"scheduled, postponed and cancelled count nowhere",
       metricsLessons({u"scheduled"_s, u"postponed"_s, u"cancelled"_s}, {5, 5, 5}), {u"—"_s, u"0"_s, u"0"_s, u"—"_s}},
      {"last month's lesson", outside, {u"—"_s, u"0"_s, u"0"_s, u"—"_s}},
      {"a lesson still to come", later, {u"—"_s, u"0"_s, u"0"_s, u"—"_s}},
      {"loading: no lessons", {}, {u"—"_s, u"0"_s, u"0"_s, u"—"_s}},
  };
  for (const Case& c : cases) EXPECT_EQ(PrivateMetricsStrip::figures(c.lessons, kMetricsNow, u"en"), c.english) << c.what;

  // Arabic: Eastern digits and the Arabic percent sign.
  const auto arabic = PrivateMetricsStrip::figures(cases[0].lessons, kMetricsNow, u"ar");
  EXPECT_EQ(arabic.attendanceRate, u"٨٠٪"_s);
  EXPECT_EQ(arabic.held, u"٥"_s);
  // Cases are picked by position, so a row added above this one moves the index. The digits change
  // but the decimal point stays.
  EXPECT_EQ(PrivateMetricsStrip::figures(cases[4].lessons, kMetricsNow, u"ar").averagePerformance, u"٣.٧/٥"_s);
}

TEST(PrivateMetricsStripTest, TheFiguresStandTwoByTwoWhenNarrow) {
  testing::usePrivateScreenLook({true, false});
  bool opened = false;
  PrivateMetricsStrip strip(metricsLessons({u"attended"_s, u"absent"_s}), [&] { opened = true; }, kMetricsNow);
  strip.resize(280, 240);
  strip.show();
  // The new width reaches the layout only once events are processed, so this comes before each
  // look at the row count.
  testing::processEvents();
  EXPECT_EQ(strip.metricsPerRow(), 2);
  // One attended of two held.
  EXPECT_EQ(strip.accessibleTexts().value(0), u"Attendance Rate 50%"_s);
  strip.resize(420, 200);
  testing::processEvents();
  EXPECT_EQ(strip.metricsPerRow(), 4);
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    PrivateMetricsStrip shown(metricsLessons({u"attended"_s, u"late"_s, u"absent"_s}, {4, 5, 3}), {}, kMetricsNow);
    look.dress(shown);
    shown.resize(420, 220);
    EXPECT_TRUE(testing::renderToPng(shown, testing::screenshotPath(u"private_metrics_strip_%1.png"_s.arg(look.suffix()))));
  });
  (void)opened;
}

}  // namespace
}  // namespace quorvi
