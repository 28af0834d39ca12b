// The day list, its rows and the month summary: counts, order, grouping by
// local day, the rows' texts and hints, and the payment labels.
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"

#include "features/private_students/presentation/widgets/lessons/lesson_period_summary.h"
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"

#include "lesson_views_test_support.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

class LessonDayListTest : public ::testing::Test {
protected:
  // The look is shared state that the widgets read for their language; with true as its first
  // value the texts are English.
  void SetUp() override { testing::usePrivateScreenLook({true, false}); }
  // Puts the default look back, so the tests that follow do not inherit this one.
  void TearDown() override { testing::usePrivateScreenLook({}); }
  // Noon on 10 March 2026 is now for the whole fixture and decides which heading is today.
  testing::FixedClock clock{testing::lessonAt(2026, 3, 10, 12)};
};

TEST_F(LessonDayListTest, LessonsAreSortedAndGroupedByLocalDayEitherWay) {
  // Given out of order on purpose. The lessons at 23:59 on the 8th and 00:00 on the 10th lie at
  // the edges of their days and must not slip into the 9th.
  const QList<Session> lessons{
      testing::viewLesson(u"b"_s, testing::lessonAt(2026, 3, 9, 18)),
      testing::viewLesson(u"a"_s, testing::lessonAt(2026, 3, 9, 9)),
      testing::viewLesson(u"c"_s, testing::lessonAt(2026, 3, 10, 0, 0)),
      testing::viewLesson(u"z"_s, testing::lessonAt(2026, 3, 8, 23, 59)),
  };
  QStringList opened;
  // The callback keeps a reference to opened, which is therefore declared before the list. The
  // flag near the end chooses the order: false puts the oldest first.
  LessonDayList oldest(lessons, [&](const Session& s) { opened << s.id; }, {}, {}, false, clock.fn());
  EXPECT_EQ(oldest.days(), (QList<QDate>{{2026, 3, 8}, {2026, 3, 9}, {2026, 3, 10}}));
  ASSERT_EQ(oldest.rowsOfDay(1).size(), 2);
  EXPECT_EQ(oldest.rowsOfDay(1)[0]->lesson().id, u"a"_s);
  EXPECT_EQ(oldest.rowsOfDay(1)[1]->lesson().id, u"b"_s);
  // 10 March is today: its heading is in the primary colour.
  EXPECT_FALSE(oldest.headers()[1]->isToday());
  EXPECT_TRUE(oldest.headers()[2]->isToday());
  EXPECT_EQ(oldest.headers()[0]->text(), u"Sunday, March 8"_s);

  LessonDayList newest(lessons, {}, {}, {}, true, clock.fn());
  EXPECT_EQ(newest.days(), (QList<QDate>{{2026, 3, 10}, {2026, 3, 9}, {2026, 3, 8}}));
  // Newest first turns round the lessons within a day as well as the days: on 9 March the one at
  // 18:00 now leads the one at 9:00.
  EXPECT_EQ(newest.rowsOfDay(1)[0]->lesson().id, u"b"_s);
  // rows() runs over the days, so it counts lessons and not headings.
  EXPECT_EQ(newest.rows().size(), 4);

  // 00:00 on 1 January starts the new year's first day.
  LessonDayList turn({testing::viewLesson(u"old"_s, testing::lessonAt(2025, 12, 31, 23, 59)),
                      testing::viewLesson(u"new"_s, testing::lessonAt(2026, 1, 1, 0, 0))},
                     {}, {}, {}, true, clock.fn());
  EXPECT_EQ(turn.days(), (QList<QDate>{{2026, 1, 1}, {2025, 12, 31}}));

  // A tap reports its lesson.
  oldest.resize(600, 600);
  // Showing the list lays out its rows, so that the click below lands on a row with a real size.
  oldest.show();
  QTest::mouseClick(oldest.rowsOfDay(1)[1], Qt::LeftButton);
  // A list with exactly one id also shows that the click was reported once and for no other row.
  EXPECT_EQ(opened, QStringList{u"b"_s});
}

TEST_F(LessonDayListTest, ARowShowsItsStatusTimeGroupHintsAndPayment) {
  Session rated = testing::viewLesson(u"r"_s, testing::lessonAt(2026, 3, 2, 17, 30));
  rated.performanceScore = 3;
  rated.homework = u"not_done"_s;
  rated.notes = u"   "_s;
  // This group id has no entry in the names passed to the list, unlike g1 below.
  Session group = testing::viewLesson(u"g"_s, testing::lessonAt(2026, 3, 3, 16), u"late"_s, u"g-missing"_s);
  Session named = testing::viewLesson(u"n"_s, testing::lessonAt(2026, 3, 4, 16), u"absent"_s, u"g1"_s);
  named.notes = u"Bring the atlas"_s;
  named.homework = u"done"_s;
  // Keyed by lesson id. The lesson g is left out, so its row has to do without a payment.
  const PrivateLessonPaymentStateMap states{{u"r"_s, {150, PaymentStatus::partial, u"EGP"_s}},
                                            {u"n"_s, {200, PaymentStatus::overdue, u"EGP"_s}}};
  // No callback is passed here, so a row has to be built without one.
  LessonDayList list({rated, group, named}, {}, states, {{u"g1"_s, u"Physics A"_s}}, false, clock.fn());
  const QList<LessonRow*> rows = list.rows();
  ASSERT_EQ(rows.size(), 3);

  EXPECT_EQ(rows[0]->timeText(), u"5:30 PM"_s);
  EXPECT_EQ(rows[0]->statusText(), u"Attended"_s);
  EXPECT_TRUE(rows[0]->groupText().isEmpty());
  // Three stars and the red homework hint; a blank note is no note.
  EXPECT_EQ(rows[0]->hintTexts(), (QStringList{u"3/5"_s, u"Homework"_s}));
  EXPECT_EQ(LessonFollowUpHints(rated).filledStars(), 3);
  EXPECT_EQ(rows[0]->paymentTexts(), (QStringList{u"150 EGP"_s, u"Partially paid"_s}));

  // A late lesson draws the late glyph, says "Completed" once over, and a
  // group missing from the names is "Group lesson".
  EXPECT_EQ(LessonRow::statusGlyph(group.status), QuorviGlyph::late);
  EXPECT_EQ(rows[1]->statusText(), u"Completed"_s);
  EXPECT_EQ(rows[1]->groupText(), u"Group lesson"_s);
  EXPECT_TRUE(rows[1]->hintTexts().isEmpty());
  EXPECT_FALSE(rows[1]->hasPayment());
  EXPECT_TRUE(rows[1]->paymentTexts().isEmpty());

  EXPECT_EQ(rows[2]->groupText(), u"Physics A"_s);
  // Without a rating there is no star text, and the homework hint comes before the note.
  EXPECT_EQ(rows[2]->hintTexts(), (QStringList{u"Homework"_s, u"Note"_s}));
  EXPECT_EQ(rows[2]->paymentTexts(), (QStringList{u"200 EGP"_s, u"Overdue"_s}));
  // The group name is also part of what a screen reader is told, not just of what is drawn.
  EXPECT_TRUE(rows[2]->accessibleName().contains(u"Physics A"_s));
}

// Both tables write out each expected pair, including values that share a result: pending and
// credit are both shown as due, and postponed uses the glyph of cancelled.
TEST_F(LessonDayListTest, PaymentWordsAndStatusGlyphsFollowTheirTables) {
  const struct {
    PaymentStatus status;
    const char16_t* english;
    const char16_t* arabic;
  } payments[] = {
      {PaymentStatus::paid, u"Paid", u"مدفوع"},
      {PaymentStatus::partial, u"Partially paid", u"مدفوع جزئيًا"},
      {PaymentStatus::overdue, u"Overdue", u"متأخر"},
      {PaymentStatus::exempt, u"Exempt", u"معفي"},
      {PaymentStatus::noDue, u"No dues", u"لا توجد مستحقات"},
      {PaymentStatus::pending, u"Due", u"مستحق"},
      {PaymentStatus::credit, u"Due", u"مستحق"},
  };
  for (const auto& c : payments) {
    // The label takes the language as an argument, so both languages can be checked under the
    // English look of the fixture.
    const LessonPaymentLabel label({1500, c.status, u"EGP"_s});
    EXPECT_EQ(label.statusText(true), QString::fromUtf16(c.english));
    EXPECT_EQ(label.statusText(false), QString::fromUtf16(c.arabic));
  }
  // In Arabic the digits, the thousands separator and the currency all change, not just the words.
  EXPECT_EQ(LessonPaymentLabel({1500, PaymentStatus::paid, u"EGP"_s}).amountText(u"ar"), u"١,٥٠٠ ج.م"_s);
  const struct {
    const char* status;
    QuorviGlyph glyph;
  } glyphs[] = {{"absent", QuorviGlyph::absent},   {"cancelled", QuorviGlyph::cancelled},
                {"postponed", QuorviGlyph::cancelled}, {"late", QuorviGlyph::late},
                {"excused", QuorviGlyph::excused}, {"attended", QuorviGlyph::present},
                {"scheduled", QuorviGlyph::schedule}, {"completed", QuorviGlyph::schedule}};
  // The status is a plain string here, and attended, scheduled and completed map to glyphs with
  // other names, so a match by name would not do.
  for (const auto& c : glyphs) EXPECT_EQ(LessonRow::statusGlyph(QString::fromLatin1(c.status)), c.glyph) << c.status;
}

// The rate is attended over attended plus absent, with late counted as attended. Excused,
// cancelled and postponed lessons stay out of it, so one attended lesson beside two that were
// called off is still 100%. One of eight is 12.5 and becomes 13%.
TEST(LessonPeriodSummaryTest, CountsEachLessonOnceAndRoundsTheRateHalfUp) {
  // A plain TEST has no SetUp of a fixture, so the look is set here.
  testing::usePrivateScreenLook({true, false});
  const QDateTime now = testing::lessonAt(2026, 3, 10, 12);
  const auto make = [&](std::initializer_list<const char*> statuses) {
    QList<Session> out;
    int i = 0;
    for (const char* status : statuses)
    {
      // Each lesson lies one more day in the past, so none of them can be counted as upcoming.
      out << testing::viewLesson(QString::number(i), now.addDays(-1 - i), QString::fromLatin1(status));
      ++i;
    }
    return out;
  };
  // The counts are attended, absent, cancelled and upcoming, in the order of the tiles. With
  // excused lessons alone there is nothing to divide by, and the rate is a dash instead of 0%.
  const struct {
    const char* name;
    QList<Session> lessons;
    LessonPeriodCounts counts;
    const char16_t* rate;
  } cases[] = {
      {"only excused", make({"excused", "excused"}), {0, 0, 0, 0}, u"—"},
      {"late counts as attended", make({"attended", "attended", "late", "absent"}), {3, 1, 0, 0}, u"75%"},
      {"a third", make({"attended", "absent", "absent"}), {1, 2, 0, 0}, u"33%"},
      {"12.5 rounds up", make({"attended", "absent", "absent", "absent", "absent", "absent", "absent", "absent"}),
       {1, 7, 0, 0}, u"13%"},
      {"cancelled and postponed", make({"cancelled", "postponed", "attended"}), {1, 0, 2, 0}, u"100%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is injected and copies now, so the boundary between past and upcoming does not
    // move while the test runs.
    LessonPeriodSummary summary(c.lessons, [now] { return now; });
    EXPECT_EQ(summary.counts(), c.counts);
    EXPECT_EQ(summary.rateText(), QString::fromUtf16(c.rate));
  }
  // Scheduled a minute behind: no tile; a minute ahead: upcoming.
  const QList<Session> edge{testing::viewLesson(u"p"_s, now.addSecs(-60), u"scheduled"_s),
                            testing::viewLesson(u"f"_s, now.addSecs(60), u"scheduled"_s)};
  LessonPeriodSummary summary(edge, [now] { return now; });
  // The lesson a minute behind is still marked scheduled, so it is neither attended nor absent and
  // appears in no count; the one ahead makes the single upcoming lesson.
  EXPECT_EQ(summary.counts(), (LessonPeriodCounts{0, 0, 0, 1}));
  EXPECT_EQ(summary.tileLabels(), (QStringList{u"Attended 0"_s, u"Absent 0"_s, u"Cancelled 0"_s, u"Upcoming 1"_s}));
  EXPECT_EQ(summary.ringLabel(), u"Attendance Rate —"_s);

  // Arabic digits in Arabic.
  testing::usePrivateScreenLook({false, false});
  // Built after the look has changed, so that its texts are Arabic. The counts are those of the
  // 75% case: three attended, one absent.
  LessonPeriodSummary arabic(make({"attended", "attended", "late", "absent"}), [now] { return now; });
  EXPECT_EQ(arabic.rateText(), u"٧٥%"_s);
  EXPECT_EQ(arabic.tileLabels()[0], u"تم الحضور ٣"_s);
}

// Renders the summary and the list together, once per look. The lessons cover attended, absent,
// late, cancelled and scheduled, and the last two lie after the clock's noon on 10 March, so they
// count as upcoming. The late one counts as attended, which makes two of three, or 67%.
TEST_F(LessonDayListTest, Screenshots) {
  Session rated = testing::viewLesson(u"r"_s, testing::lessonAt(2026, 3, 2, 17, 30));
  rated.performanceScore = 4;
  rated.homework = u"done"_s;
  rated.notes = u"Great focus"_s;
  const QList<Session> lessons{
      rated,
      testing::viewLesson(u"a"_s, testing::lessonAt(2026, 3, 4, 16), u"absent"_s),
      testing::viewLesson(u"g"_s, testing::lessonAt(2026, 3, 4, 18), u"late"_s, u"g1"_s),
      testing::viewLesson(u"c"_s, testing::lessonAt(2026, 3, 7, 16), u"cancelled"_s),
      testing::viewLesson(u"t"_s, testing::lessonAt(2026, 3, 10, 12, 30), u"scheduled"_s),
      testing::viewLesson(u"u"_s, testing::lessonAt(2026, 3, 14, 16), u"scheduled"_s),
  };
  // Three of the six lessons have a payment, so the picture holds rows with and without one.
  const PrivateLessonPaymentStateMap states{{u"r"_s, {150, PaymentStatus::paid, u"EGP"_s}},
                                            {u"a"_s, {150, PaymentStatus::overdue, u"EGP"_s}},
                                            {u"t"_s, {150, PaymentStatus::pending, u"EGP"_s}}};
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    // A new page for each look; it owns the widgets added below and destroys them with itself at
    // the end of the pass.
    QWidget page;
    // The look is applied before the widgets are made, so they are built in its language and
    // colours.
    look.dress(page);
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    column->addWidget(new LessonPeriodSummary(lessons, clock.fn(), &page));
    column->addWidget(new LessonDayList(lessons, {}, states, {{u"g1"_s, u"Physics A"_s}}, false, clock.fn(), &page));
    // Takes up the spare height, so the widgets stay at the top of the 900 pixels instead of being
    // stretched.
    column->addStretch(1);
    // Checks just that the picture could be written, not what it shows. The suffix of the look
    // goes into the file name to tell the pictures apart.
    EXPECT_TRUE(testing::renderToPng(page, testing::screenshotPath(u"lesson_day_list_"_s + look.suffix() + u".png"_s),
                                     QSize(560, 900)));
  });
}

}  // namespace
}  // namespace quorvi
