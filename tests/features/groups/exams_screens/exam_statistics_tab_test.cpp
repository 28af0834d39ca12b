// The exam summary views: the statistics tab's panel over nothing graded
// and over a tie, the tile layout by width, and the overview's reading of
// typed scores.
#include "features/groups/presentation/widgets/exams/exam_statistics_tab.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "features/groups/presentation/widgets/exams/exam_scores_overview.h"

#include "exams_screens_test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks the figures the exam widgets work out from scores, with widgets built directly over
// values in memory; the tests add no exam or score rows to the account file. The small builders
// make the input: one roster, one exam and rows that all point at exam "e1". The results are read
// back by object name as shown text, or from the widget's own accessors. Expected strings are
// English, which the base fixture sets before each test.
class ExamStatisticsTabTest : public testing::ExamsScreensFixture {
public:
  // Score and absence are set independently, so a test can build a row that carries both. Two rows
  // for one student also share an id, "r-s1" for s1.
  static ExamScoreData row(const QString& student, std::optional<double> score, bool absent = false) {
    ExamScoreData r;
    r.id = u"r-"_s + student;
    r.examId = u"e1"_s;
    r.studentId = student;
    r.score = score;
    r.isAbsent = absent;
    return r;
  }
  static ExamData exam(qint64 max) {
    ExamData e;
    e.id = u"e1"_s;
    e.name = u"Quiz"_s;
    e.maxScore = max;
    return e;
  }
  // Relies on Zed being last in roster(); a student added after him there would be dropped in his
  // place.
  static std::vector<Student> groupRoster() {
    std::vector<Student> r = roster();
    r.pop_back();  // Zed is not of the group
    return r;
  }
  static QString textOf(const QWidget& w, const QString& name) {
    const auto* t = w.findChild<StyledText*>(name);
    return t ? t->text() : u"<none>"_s;
  }
  // Left-to-right marks are invisible but count in a comparison, so they are removed before the
  // text is compared.
  static QString pillOf(const QWidget& w, const QString& name) {
    const auto* p = w.findChild<ExamPanelPill*>(name);
    return p ? QString(p->text()).remove(QChar(0x200E)) : u"<none>"_s;
  }
};

TEST_F(ExamStatisticsTabTest, PanelOverNothingGradedAndOverATie) {
  {
    // s1 has a score of 15 and is marked absent: the absence must win, or the average would read
    // 15. s2 and s3 have no row at all, so nobody is graded.
    ExamStatisticsTab tab(group(), exam(20), groupRoster(), {row(u"s1"_s, 15.0, true)}, {});
    EXPECT_EQ(textOf(tab, u"exam-stats-average-value"_s), u"—"_s);
    // Without an average, the "/ 20" beside it and the passed/failed split are left out
    // altogether, not shown empty.
    EXPECT_EQ(textOf(tab, u"exam-stats-average-max"_s), u"<none>"_s);
    EXPECT_EQ(pillOf(tab, u"exam-stats-pass-rate"_s), u"Pass rate: —"_s);
    EXPECT_EQ(pillOf(tab, u"exam-stats-pass-split"_s), u"<none>"_s);
    for (const QWidget* bar : tab.findChildren<QWidget*>(u"exam-stats-band-bar"_s))
      EXPECT_EQ(bar->property("fill").toDouble(), 0.0);
    EXPECT_EQ(tab.statistics().absentCount, 1);
  }
  // 2 of 3 passed: 66.7 % shows 67 %.
  ExamStatisticsTab tab(group(), exam(20),
                        groupRoster(), {row(u"s1"_s, 20.0), row(u"s2"_s, 20.0), row(u"s3"_s, 9.0), row(u"s9"_s, 1.0)}, {});
  // (20 + 20 + 9) / 3 = 16.33. The row of s9 is ignored because Zed is not in the group; counted,
  // it would give 50 / 4 = 12.5 and a second failure.
  EXPECT_EQ(textOf(tab, u"exam-stats-average-value"_s), u"16.3"_s);
  EXPECT_EQ(textOf(tab, u"exam-stats-average-max"_s), u"  / 20"_s);
  EXPECT_EQ(pillOf(tab, u"exam-stats-pass-rate"_s), u"Pass rate: 67%"_s);
  EXPECT_EQ(pillOf(tab, u"exam-stats-pass-split"_s), u"2 passed · 1 failed"_s);
  // A tie shares its rank and uses up the next one: two students at 20 are both first, and 9 is
  // third, not second.
  QStringList ranks;
  for (const RankedExamStudent& r : tab.statistics().topStudents)
    ranks << r.student.studentId + u":"_s + QString::number(r.rank) + u":"_s +
                 ExamStatisticsTab::placeText(r.rank, true);
  EXPECT_EQ(ranks, (QStringList{u"s1:1:1st place"_s, u"s2:1:1st place"_s, u"s3:3:3rd place"_s}));
}

TEST_F(ExamStatisticsTabTest, ARowLaterInTheListWinsAndAPercentTakesItsBand) {
  // One entry comes back per roster student, in roster order, whether or not a row exists: s1
  // takes 17 from the later row, and s2 is present without a score.
  const auto entries = ExamStatisticsTab::entries(groupRoster(), {row(u"s1"_s, 3.0), row(u"s1"_s, 17.0)});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].score, 17.0);
  EXPECT_FALSE(entries[1].score.has_value());
  struct Case {
    double percent;
    QString text;
    QRgb colour;  // 0: the theme's primary
  };
  // One value from each band, then 12.5, which must round up to 13 and still take the colour of
  // the band 45 is in.
  const Case cases[] = {{85, u"85%"_s, 0xFF1C9A66}, {55, u"55%"_s, 0}, {45, u"45%"_s, 0xFFD33A3A}, {12.5, u"13%"_s, 0xFFD33A3A}};
  for (const Case& k : cases) {
    ExamPercentBadge badge(k.percent);
    EXPECT_EQ(badge.text(), k.text);
    EXPECT_EQ(badge.color(), k.colour ? QColor::fromRgba(k.colour) : AppTheme::current().scheme.primary) << k.percent;
  }
}

TEST_F(ExamStatisticsTabTest, ExamScoresOverviewReadsTypedScoresLeniently) {
  struct Case {
    QString typed;
    std::optional<double> read;
  };
  // Arabic digits are read like Latin ones and outer spaces are dropped. Both U+066B in the first
  // case and U+066C in the second act as the decimal point, while a Latin comma makes the text
  // unreadable as a score.
  const Case cases[] = {{u"١٧٫٥"_s, 17.5}, {u" 18٬5 "_s, 18.5}, {u"12"_s, 12.0}, {u"abc"_s, std::nullopt},
                        {u""_s, std::nullopt}, {u"18,5"_s, std::nullopt}};
  for (const Case& k : cases) EXPECT_EQ(ExamScoresOverview::parseScore(k.typed), k.read) << k.typed.toStdString();

  // The fields are declared before the overview, so they outlive it; it reaches them through the
  // pointers its lookup returns.
  QLineEdit a(u"١٧٫٥"_s), b(u"x"_s);
  bool cAbsent = true;
  ExamScoresOverview overview(exam(20), {u"a"_s, u"b"_s, u"c"_s},
                              [&](const QString& id) { return id == u"a" ? &a : id == u"b" ? &b : nullptr; },
                              [&](const QString& id) { return id == u"c" && cAbsent; });
  // a has a readable score and c is absent, so two are recorded; "x" in b counts as nothing. The
  // average is over a alone, since an absence adds no score.
  EXPECT_EQ(overview.recordedText(), u"2 / 3"_s);
  EXPECT_EQ(overview.averageText(), u"17.5 / 20"_s);
  EXPECT_FALSE(overview.isComplete());
  // No refresh() follows: the overview has to notice the edited field by itself.
  b.setText(u"20"_s);
  EXPECT_EQ(overview.recordedText(), u"3 / 3"_s);
  EXPECT_TRUE(overview.isComplete());
  cAbsent = false;
  // cAbsent is a plain bool that announces no change, so the overview must be told to read it
  // again. c then has neither a score nor an absence, leaving a and b recorded.
  overview.refresh();
  EXPECT_EQ(overview.figures().absent, 0);
  EXPECT_EQ(overview.recordedText(), u"2 / 3"_s);
}

}  // namespace
}  // namespace quorvi
