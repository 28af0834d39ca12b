// The designed report image: which cards it draws, in which order and
// grouping, that it stays a 360 × 360 right-to-left square, and how it
// looks in every design.
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"

#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_cards.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_frame.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_text.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_message_bubble.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_square_fit.h"
#include "features/parent_reports/domain/messages/parent_report_message_renderer.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "../parent_report_delivery_fixtures.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace report_image_test {

using S = ParentReportSection;
using delivery_fixtures::at;

// Baseline for a one-day report. Start and end are the same moment, and labels, score, exams,
// notes and finance lines stay unset, so each test adds just the values its cards need. The order
// of `sections` is the order asked of the image.
ParentReportImageData daily(std::vector<S> sections) {
  ParentReportImageData d;
  d.periodKind = ParentReportImagePeriodKind::daily;
  d.periodStart = d.periodEnd = at(2026, 3, 4, 17, 30);
  d.studentName = u"Omar Hassan"_s;
  d.signOffName = u"Quorvi Daily Report"_s;
  d.showAttendance = true;
  d.attendanceStatus = ParentReportImageAttendanceStatus::attended;
  d.presentCount = 1;
  d.sessionTime = at(2026, 3, 4, 17, 30);
  d.sections = std::move(sections);
  return d;
}

// Turns the daily baseline into a weekly one. The status and the session time describe a single
// day, so they are cleared and counts take their place. The numbers agree with each other: 3
// present + 1 late + 0 absent = 4 sessions, and since late counts as attended the rate is 4 / 4 =
// 100%.
ParentReportImageData period(std::vector<S> sections) {
  ParentReportImageData d = daily(std::move(sections));
  d.periodKind = ParentReportImagePeriodKind::weekly;
  d.periodStart = at(2026, 3, 1);
  d.periodEnd = at(2026, 3, 7);
  d.attendanceStatus.reset();
  d.sessionTime.reset();
  d.presentCount = 3;
  d.lateCount = 1;
  d.absentCount = 0;
  d.sessionsCount = 4;
  d.summaryStats = {{u"Sessions"_s, u"4"_s}, {u"Attendance rate"_s, u"100%"_s}, {u"Homework done"_s, u"75%"_s}};
  return d;
}

/// Names of the body's entries, top to bottom.
std::vector<QString> entryNames(const ParentReportImage& image) {
  // Order and grouping are checked through object names, so renaming a card's object breaks these
  // tests. Cards that share a row show up as one entry, for example attendanceScoreRow instead of
  // two names.
  std::vector<QString> names;
  for (const QWidget* e : image.bodyEntries()) names.push_back(e->objectName());
  return names;
}

template <class W>
std::vector<W*> all(const QWidget* root, const QString& name = {}) {
  // The search goes through all levels below `root` and returns matches in child order. Tests that
  // use rows[0] as the first exam therefore rely on rows being added from top to bottom.
  QList<W*> found = root->findChildren<W*>(name);
  return {found.begin(), found.end()};
}

ParentReportImageText* textNamed(const QWidget* root, const QString& name) {
  // Gives the first match, or null when there is none. Tests for a hidden text compare the result
  // with nullptr, and where several tiles share a name this is the first one's text.
  return root->findChild<ParentReportImageText*>(name);
}

class ParentReportImageTest : public uikit::UiKitTest {
protected:
  // English unless a test says otherwise, so the texts read as written.
  void SetUp() override {
    uikit::UiKitTest::SetUp();
    // The arguments are English and dark, in that order; tests for Arabic call this again with
    // false before they build an image.
    uikit::useTheme(true, false);
  }

  /// Built and laid out, as the preview shows it.
  ParentReportImage* show(ParentReportImageData data) {
    // The data is taken by value, so a test can keep its own copy, change a field and show it
    // again, as the exam and footer tests do.
    auto* image = place(new ParentReportImage(std::move(data)));
    // The content side starts at 360 and only grows: taller content is laid out in a larger square
    // and then drawn smaller. A side below 360 would mean the page was enlarged.
    EXPECT_GE(image->squareFit()->contentSide(), 360);
    return image;
  }
};

TEST_F(ParentReportImageTest, AttendanceAndScoreShareARowUnlessHomeworkLiesBetween) {
  ParentReportImageData together = daily({S::attendance, S::performance});
  // The score decides the card: with it the performance section is a score card that can pair with
  // attendance, without it the section gives only a rating tile, as the last case here shows.
  together.overallScore = 88;
  ParentReportImage* a = show(together);
  ASSERT_EQ(entryNames(*a), (std::vector<QString>{u"attendanceScoreRow"_s}));
  QWidget* row = a->bodyEntries()[0];
  auto* attendance = row->findChild<ParentReportAttendanceSection*>();
  auto* score = row->findChild<ParentReportScoreCard*>();
  ASSERT_TRUE(attendance && score);
  // The layout follows the place: stacked in the narrow share beside attendance, horizontal when
  // the score card has the full width to itself, as in the third case.
  EXPECT_EQ(score->layoutKind(), ParentReportScoreCardLayout::stacked);
  // Block order from the right, 3 parts to 2, of one height.
  EXPECT_GT(attendance->x(), score->x());
  // 3 parts to 2 is 1.5. The tolerance leaves room for whole-pixel widths: 194 beside 130, for
  // example, gives 1.49.
  EXPECT_NEAR(double(attendance->width()) / score->width(), 1.5, 0.05);
  EXPECT_EQ(attendance->height(), score->height());

  // Score first: it takes the right.
  ParentReportImageData scoreFirst = daily({S::performance, S::attendance});
  scoreFirst.overallScore = 40;
  ParentReportImage* b = show(scoreFirst);
  ASSERT_EQ(entryNames(*b), (std::vector<QString>{u"attendanceScoreRow"_s}));
  EXPECT_GT(b->bodyEntries()[0]->findChild<ParentReportScoreCard*>()->x(),
            b->bodyEntries()[0]->findChild<ParentReportAttendanceSection*>()->x());

  // Homework between the two breaks the pair, because sharing a row must not change the order of
  // the sections. Each part becomes an entry of its own.
  ParentReportImageData apart = daily({S::attendance, S::homework, S::performance});
  apart.overallScore = 88;
  apart.homeworkLabel = u"Completed"_s;
  ParentReportImage* c = show(apart);
  EXPECT_EQ(entryNames(*c), (std::vector<QString>{u"attendanceCard"_s, u"metricTiles"_s, u"scoreCard"_s}));
  EXPECT_EQ(static_cast<ParentReportScoreCard*>(c->bodyEntries()[2])->layoutKind(),
            ParentReportScoreCardLayout::horizontal);

  // Without a score the rating is a tile.
  ParentReportImageData rated = daily({S::performance});
  rated.performanceLabel = u"Excellent"_s;
  ParentReportImage* d = show(rated);
  EXPECT_EQ(entryNames(*d), (std::vector<QString>{u"metricTiles"_s}));
  EXPECT_EQ(textNamed(d->page(), u"metricValue"_s)->text(), u"Excellent"_s);
}

TEST_F(ParentReportImageTest, TilesPerRowForOneToSixTiles) {
  // Indexed by the tile count minus one. Four tiles split 2 + 2 and not 3 + 1, so a tile stands
  // alone in a row only when it is the only one.
  const std::vector<std::vector<int>> rows = {{1}, {2}, {3}, {2, 2}, {3, 2}, {3, 3}};
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    ParentReportImageData data = daily({S::homework});
    data.homeworkLabel = u"Completed"_s;
    // Homework gives the first tile and the custom fields the other n - 1. For n = 5 that is
    // homework and four fields, expected as rows of 3 and 2.
    for (int i = 1; i < n; ++i) data.customFields.push_back({u"Field %1"_s.arg(i), u"Value"_s});
    ParentReportImage* image = show(data);
    ASSERT_EQ(image->bodyEntries().size(), 1u);
    // The object name would not prove the type, and rows() exists only on the grid class, so a
    // failed cast has to stop the test here.
    auto* grid = dynamic_cast<ParentReportAcademicSection*>(image->bodyEntries()[0]);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), rows[std::size_t(n - 1)]);
    // A shorter last row shares the whole width; tiles of a row are as tall.
    for (QWidget* row : all<QWidget>(grid, u"metricRow"_s)) {
      const std::vector<QWidget*> tiles = all<QWidget>(row, u"metricTile"_s);
      // Begins with the gaps: a row has one gap of 8 less than it has tiles, so three tiles start
      // at 16 and a single tile at 0. The tile widths are added below.
      int width = 8 * int(tiles.size() - 1);
      for (QWidget* t : tiles) {
        width += t->width();
        EXPECT_EQ(t->height(), tiles.front()->height());
      }
      // The sum may differ by 2 because the tiles' widths are whole pixels and the grid's width
      // need not divide evenly.
      EXPECT_NEAR(width, grid->width(), 2);
    }
  }
}

TEST_F(ParentReportImageTest, FollowUpTilesJoinTheLastTileOrGoLast) {
  // The note stands between the two tile sections, so homework and recitation cannot share a grid
  // and two grids are expected, one on each side of the note.
  ParentReportImageData withTiles = daily({S::homework, S::teacherNote, S::recitation, S::finance});
  withTiles.homeworkLabel = u"Completed"_s;
  withTiles.recitationLabel = u"9/10"_s;
  withTiles.teacherNote = u"Well done"_s;
  withTiles.financeDueLine = u"Due now: 500 EGP"_s;
  withTiles.customFields = {{u"Behaviour"_s, u"Calm"_s}};
  ParentReportImage* a = show(withTiles);
  EXPECT_EQ(entryNames(*a),
            (std::vector<QString>{u"metricTiles"_s, u"teacherNoteCard"_s, u"metricTiles"_s, u"detailsList"_s}));
  // The field follows the recitation tile, in the second grid.
  const auto* second = static_cast<ParentReportAcademicSection*>(a->bodyEntries()[2]);
  // One row of two, recitation and Behaviour. Had the field joined the first grid, this would be a
  // single tile.
  EXPECT_EQ(second->rows(), (std::vector<int>{2}));

  // None of these sections makes a tile, so the custom fields have no grid to join. They get one
  // of their own after the last card, here behind the parent note.
  ParentReportImageData noTiles = daily({S::teacherNote, S::finance, S::parentNote});
  noTiles.teacherNote = u"Well done"_s;
  noTiles.parentNote = u"Please revise"_s;
  noTiles.financeDueLine = u"Due now: 500 EGP"_s;
  // The overdue line does not become a second entry; it is shown as the sub-value inside the
  // details list that also holds the amount due.
  noTiles.financeArrearsLine = u"Overdue: 100 EGP"_s;
  noTiles.customFields = {{u"Behaviour"_s, u"Calm"_s}, {u"Focus"_s, u"High"_s}};
  ParentReportImage* b = show(noTiles);
  EXPECT_EQ(entryNames(*b), (std::vector<QString>{u"teacherNoteCard"_s, u"detailsList"_s, u"parentNoteCard"_s,
                                                  u"metricTiles"_s}));
  EXPECT_EQ(textNamed(b->page(), u"detailSubValue"_s)->text(), u"Overdue: 100 EGP"_s);
}

TEST_F(ParentReportImageTest, ExamsAndGradesMakeOneExamCard) {
  // Homework lies between exams and grades on purpose: there is still just one exam card, at the
  // place of whichever of the two sections comes first.
  ParentReportImageData data = daily({S::exams, S::homework, S::grades});
  data.homeworkLabel = u"Completed"_s;
  for (int i = 1; i <= 6; ++i) {
    // Exam 1 has a text but no fraction, which is what marks it as not taken. Exams 2 to 6 run
    // from 14/20 to 18/20, so the second row has the fraction 0.7.
    data.exams.push_back({u"Exam %1"_s.arg(i), i == 1 ? u"Not taken"_s : u"%1/20"_s.arg(12 + i),
                          i == 1 ? std::nullopt : std::optional<double>((12 + i) / 20.0)});
  }
  ParentReportImage* image = show(data);
  EXPECT_EQ(entryNames(*image), (std::vector<QString>{u"examCard"_s, u"metricTiles"_s}));
  const std::vector<QWidget*> rows = all<QWidget>(image->page(), u"examRow"_s);
  // The card shows at most four rows. With six exams the other two are only counted, in the
  // overflow text checked next.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(textNamed(image->page(), u"examOverflow"_s)->text(), u"+2 more exams"_s);
  // Not taken: grey dot and text, empty bar; a score takes its scale colour.
  const QColor grey = QColor::fromRgba(0xFF8A94A6);
  EXPECT_EQ(rows[0]->findChild<ParentReportImageShape*>()->color(), grey);
  EXPECT_EQ(rows[0]->findChild<ParentReportGradientBar*>()->value(), 0.0);
  EXPECT_EQ(textNamed(rows[0], u"examScore"_s)->style().color, grey);
  EXPECT_EQ(textNamed(rows[1], u"examScore"_s)->style().color, QColor::fromRgba(0xFF2F6FED));  // 14/20 = 70
  // The page runs right to left, so the score needs its own direction; otherwise 14/20 could be
  // reordered and read as 20/14.
  EXPECT_EQ(textNamed(rows[1], u"examScore"_s)->effectiveTextDirection(), Qt::LeftToRight);
  // Neither exams nor grades visible: no card even with exams.
  data.sections = {S::homework};
  EXPECT_EQ(entryNames(*show(data)), (std::vector<QString>{u"metricTiles"_s}));
}

TEST_F(ParentReportImageTest, TheSummaryStripHidesTheRateRowAndLessonCount) {
  ParentReportImage* withStrip = show(period({S::summary, S::attendance}));
  EXPECT_EQ(entryNames(*withStrip), (std::vector<QString>{u"summaryStrip"_s, u"attendanceCard"_s}));
  // The strip's figures already hold the attendance rate and the number of sessions, so the card
  // drops both and keeps its three counters for present, late and absent.
  EXPECT_EQ(withStrip->page()->findChild<QWidget*>(u"attendanceRateRow"_s), nullptr);
  EXPECT_EQ(textNamed(withStrip->page(), u"attendanceSessionsLine"_s), nullptr);
  EXPECT_EQ(all<QWidget>(withStrip->page(), u"attendanceCounter"_s).size(), 3u);

  ParentReportImage* without = show(period({S::attendance}));
  EXPECT_EQ(entryNames(*without), (std::vector<QString>{u"attendanceCard"_s}));
  ASSERT_NE(textNamed(without->page(), u"attendanceRate"_s), nullptr);
  // Worked out from the counters: (3 present + 1 late) / 4 = 100%. Counting late as missed would
  // give 75%.
  EXPECT_EQ(textNamed(without->page(), u"attendanceRate"_s)->text(), u"100%"_s);
  EXPECT_EQ(textNamed(without->page(), u"attendanceSessionsLine"_s)->text(), u"4 sessions"_s);

  // A daily report's summary adds nothing.
  ParentReportImageData day = daily({S::summary, S::attendance});
  EXPECT_EQ(entryNames(*show(day)), (std::vector<QString>{u"attendanceCard"_s}));

  // No lessons at all: three zero counters, no rate row.
  ParentReportImageData empty = period({S::attendance});
  // Only the three counters are cleared, sessionsCount stays at 4. The rate row must go all the
  // same, since a rate over zero counted lessons has no value.
  empty.presentCount = empty.lateCount = empty.absentCount = 0;
  ParentReportImage* none = show(empty);
  EXPECT_EQ(none->page()->findChild<QWidget*>(u"attendanceRateRow"_s), nullptr);
  for (ParentReportImageText* count : all<ParentReportImageText>(none->page(), u"counterValue"_s)) {
    EXPECT_EQ(count->text(), u"0"_s);
  }
}

TEST_F(ParentReportImageTest, ScoreColoursAndRing) {
  // Each threshold is tested on both sides: 85, 65 and 50 belong to the better colour, while 84.9,
  // 64.9 and 49.9 fall to the next one down. The score is therefore compared as it is, not rounded
  // first; 84.9 rounded to 85 would turn green.
  const std::pair<double, QRgb> cases[] = {{85, 0xFF12A150}, {84.9, 0xFF2F6FED}, {65, 0xFF2F6FED},
                                           {64.9, 0xFFE08A00}, {50, 0xFFE08A00}, {49.9, 0xFFE5484D},
                                           {120, 0xFF12A150}, {0, 0xFFE5484D}};
  for (const auto& [score, colour] : cases) {
    SCOPED_TRACE(score);
    ParentReportImageData data = daily({S::performance});
    data.overallScore = score;
    ParentReportImage* image = show(data);
    auto* ring = image->page()->findChild<ParentReportScoreRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->color(), QColor::fromRgba(colour));
    // The ring takes a fraction from 0 to 1. A score of 84.9 gives 0.849, and 120 is limited to
    // 1.0 so that the arc cannot run past a full turn.
    EXPECT_DOUBLE_EQ(ring->progress(), std::clamp(score, 0.0, 100.0) / 100.0);
  }
  ParentReportImageData over = daily({S::performance});
  over.overallScore = 120;
  // The label is limited like the arc, so the number and the ring agree.
  EXPECT_EQ(show(over)->page()->findChild<ParentReportScoreRing*>()->label(), u"100%"_s);
}

TEST_F(ParentReportImageTest, EnglishIsStillRightToLeftAndDigitsFollowTheLanguage) {
  ParentReportImageData data = period({S::attendance, S::homework});
  data.homeworkLabel = u"3 of 4 done"_s;
  data.subject = u"Math"_s;
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english);
    // Has to come before show(), as the image takes its language from the current theme.
    uikit::useTheme(english, false);
    ParentReportImage* image = show(data);
    EXPECT_EQ(image->page()->layoutDirection(), Qt::RightToLeft);
    // The header's title ends at the right edge, inside the side padding.
    ParentReportImageText* title = textNamed(image->page(), u"headerTitle"_s);
    // Mapped to the page and not to the image, so the numbers are in the page's own layout units
    // and the drawing scale plays no part.
    const QRect box(title->mapTo(image->page(), QPoint(0, 0)), title->size());
    // QRect::right() is the last column inside the box, x + width - 1, so one is added to get the
    // real edge before it is compared with the 18 of padding.
    EXPECT_EQ(box.right() + 1, image->page()->width() - 18);
    EXPECT_EQ(title->text(), english ? u"Weekly Follow-up Report"_s : u"تقرير المتابعة الأسبوعي"_s);
    EXPECT_EQ(textNamed(image->page(), u"attendanceSessionsLine"_s)->text(),
              english ? u"4 sessions"_s : u"٤ حصص"_s);
    // Only digits are converted in text that comes from the data; words stay as given. In Arabic
    // the expected value is the English phrase with ٣ and ٤ in it.
    EXPECT_EQ(textNamed(image->page(), u"metricValue"_s)->text(), english ? u"3 of 4 done"_s : u"3 of 4 done"_s.replace(u'3', u'٣').replace(u'4', u'٤'));
  }
}

TEST_F(ParentReportImageTest, ArabicDigitsReachThePhoneAndTheDecimalSeparator) {
  uikit::useTheme(false, false);
  ParentReportImageData data = period({S::summary, S::attendance});
  // The point in 17.5 must become the Arabic decimal separator, not just stay between converted
  // digits.
  data.summaryStats = {{u"التسميع"_s, u"17.5"_s}};
  data.teacherPhone = u"01001234567"_s;
  ParentReportImage* image = show(data);
  EXPECT_EQ(textNamed(image->page(), u"footerPhone"_s)->text(), u"٠١٠٠١٢٣٤٥٦٧"_s);
  // Converted digits still have to read from left to right, or the parts of the number could
  // change places in the right-to-left footer.
  EXPECT_EQ(textNamed(image->page(), u"footerPhone"_s)->effectiveTextDirection(), Qt::LeftToRight);
  EXPECT_EQ(textNamed(image->page(), u"summaryValue"_s)->text(), u"١٧٫٥"_s);
}

/// The ink of `text` (summed darkness) as the image draws it in one line of `style`.
int reportImageInk(const QString& text, const AppTextStyle& style) {
  ParentReportImageText line(text, style, 1);
  // No layout gives this line a size, so it takes its own hint; with less width the text could be
  // shortened and lose the very letters being compared.
  line.resize(line.sizeHint());
  const QImage drawn = line.grab().toImage();
  // A white pixel adds 0, a black one 255, and the grey edges of smoothed letters something in
  // between, so small marks count even when no pixel is fully black.
  int ink = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) ink += 255 - qGray(drawn.pixel(x, y));
  return ink;
}

TEST_F(ParentReportImageTest, ALineKeepsTheDotsUnderAFinalYeh) {
  uikit::useTheme(false, false);
  // The same word with and without the two dots: the line must draw them.
  for (const double size : {10.0, 12.0, 15.0}) {
    SCOPED_TRACE(size);
    const AppTextStyle style = ParentReportImageStyle::text(size, QColor(Qt::black), 1.35, 700);
    // The two words differ only in their last letter, so extra ink can come only from its dots.
    // The margin of 255 * 2 = 510 equals two fully black pixels, which keeps slight differences in
    // smoothing from passing as dots.
    const int dotted = reportImageInk(u"عمر علي"_s, style);
    const int dotless = reportImageInk(u"عمر على"_s, style);
    // Two dots are a few pixels' worth of ink at these sizes.
    EXPECT_GT(dotted, dotless + 255 * 2) << dotted << " " << dotless;
    // The hamza under an alef as well.
    EXPECT_GT(reportImageInk(u"إلى"_s, style), reportImageInk(u"الى"_s, style));
  }
  ParentReportImageText sample(u"علي ى ة ك إلى مصطفى"_s, ParentReportImageStyle::text(15, QColor(Qt::black), 1.35, 700));
  sample.resize(sample.sizeHint());
  // Four times larger, so a person can see each dot.
  QImage big(sample.size() * 4, QImage::Format_ARGB32);
  // With a ratio of 4 the painter works in the widget's own units while the image holds four
  // pixels for each, so the letters are drawn in finer detail and not stretched afterwards.
  big.setDevicePixelRatio(4);
  big.fill(Qt::white);
  sample.render(&big);
  ASSERT_TRUE(big.save(testing::screenshotPath(u"parent_report_image_final_letters.png"_s)));
}

TEST_F(ParentReportImageTest, FollowsALanguageSwitch) {
  ParentReportImage* image = show(daily({S::attendance}));
  EXPECT_EQ(textNamed(image->page(), u"headerTitle"_s)->text(), u"Daily Follow-up Report"_s);
  uikit::useTheme(false, false);
  testing::processEvents();
  // processEvents() does not carry out deletions asked for with deleteLater(). Without this call a
  // replaced page would still be a child, and the checks below could find the old title or count
  // two square fits.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(textNamed(image->page(), u"headerTitle"_s)->text(), u"تقرير المتابعة اليومي"_s);
  EXPECT_EQ(image->findChildren<ParentReportSquareFit*>().size(), 1);
  // The rebuilt content must leave the image's own size as it was.
  EXPECT_EQ(image->grab().size(), QSize(360, 360));
}

TEST_F(ParentReportImageTest, FooterSignsOffWithBrandAndOnlyAnExistingSignature) {
  QTemporaryDir dir;
  // A real file is needed, because the signature is shown only when its path leads to an existing
  // image; the second half sets a path with no file behind it.
  QImage sign(140, 52, QImage::Format_ARGB32);
  sign.fill(Qt::darkBlue);
  const QString signPath = dir.filePath(u"sign.png"_s);
  ASSERT_TRUE(sign.save(signPath));
  ParentReportImageData data = daily({S::attendance});
  data.signaturePath = signPath;
  data.teacherPhone = u"01001234567"_s;
  ParentReportImage* signedImage = show(data);
  EXPECT_EQ(textNamed(signedImage->page(), u"footerSignOff"_s)->text(), u"Quorvi Daily Report"_s);
  EXPECT_NE(signedImage->page()->findChild<ParentReportSignature*>(), nullptr);
  EXPECT_NE(textNamed(signedImage->page(), u"footerBrand"_s), nullptr);
  EXPECT_EQ(textNamed(signedImage->page(), u"footerPhone"_s)->effectiveTextDirection(), Qt::LeftToRight);

  data.signaturePath = dir.filePath(u"missing.png"_s);
  data.showBranding = false;
  // Without a number the footer leaves its phone text out altogether; it does not keep an empty
  // one.
  data.teacherPhone.reset();
  ParentReportImage* plain = show(data);
  EXPECT_EQ(plain->page()->findChild<ParentReportSignature*>(), nullptr);
  EXPECT_EQ(textNamed(plain->page(), u"footerBrand"_s), nullptr);
  EXPECT_EQ(textNamed(plain->page(), u"footerPhone"_s), nullptr);
}

TEST_F(ParentReportImageTest, DesignsDrawTheirHeaderBand) {
  for (const ParentReportTemplate design :
       {ParentReportTemplate::professional, ParentReportTemplate::formalAcademic, ParentReportTemplate::minimal}) {
    SCOPED_TRACE(int(design));
    ParentReportImageData data = daily({S::attendance});
    data.reportTemplate = design;
    ParentReportImage* image = show(data);
    // No accent of its own is passed, as the report sets none, so the expected colours are the
    // design's defaults.
    const auto style = ParentReportImageStyle::of(std::nullopt, design);
    const QImage shot = image->grab().toImage();
    auto* header = image->page()->findChild<ParentReportImageHeader*>();
    ASSERT_NE(header, nullptr);
    // Two opposite looks: the professional header is a filled band and needs no divider, while the
    // other two designs set the header off with a line.
    EXPECT_EQ(header->inverted(), design == ParentReportTemplate::professional);
    EXPECT_EQ(header->hasDivider(), design != ParentReportTemplate::professional);
    const double scale = image->squareFit()->scale();
    // Top rows: the top bar's colour, else the band.
    const QColor top = shot.pixelColor(180, 1);
    if (design == ParentReportTemplate::formalAcademic) {
      EXPECT_EQ(top.rgb(), style.accentDeep().rgb());
      // The bar must still be there at page row 6. The row is multiplied by the scale because the
      // sample is taken from the drawn square, where a shrunken page has its rows closer together.
      EXPECT_EQ(shot.pixelColor(180, int(6 * scale)).rgb(), style.accentDeep().rgb());
    } else if (design == ParentReportTemplate::professional) {
      EXPECT_EQ(top.rgb(), style.accentDeep().rgb());
    } else {
      EXPECT_EQ(top.rgb(), QColor(Qt::white).rgb());
    }
  }
}

// A weekly report with every section used in these tests except grades, filled until it is much
// taller than 360. The scaling test depends on that: if the content were cut down until it fits,
// the scale would be 1 and its check would fail.
ParentReportImageData longReport() {
  ParentReportImageData d = period({S::summary, S::attendance, S::performance, S::homework, S::recitation, S::exams,
                                    S::teacherNote, S::parentNote, S::finance, S::nextSession});
  d.title = u"Weekly report"_s;
  d.subject = u"Mathematics"_s;
  d.groupName = u"Third secondary, group A"_s;
  d.teacherName = u"Mr. Samir Adel"_s;
  d.centerName = u"Nile Center"_s;
  d.performanceLabel = u"Very good"_s;
  d.homeworkLabel = u"3 of 4 done"_s;
  d.recitationLabel = u"90%"_s;
  // Seven fields and the three labels above make ten tiles, more than the six whose rows are
  // tested one by one.
  for (int i = 1; i <= 7; ++i) d.customFields.push_back({u"Field %1"_s.arg(i), u"Value of the field %1"_s.arg(i)});
  for (int i = 1; i <= 6; ++i) d.exams.push_back({u"Unit %1 test"_s.arg(i), u"%1/20"_s.arg(10 + i), (10 + i) / 20.0});
  // The sentence has 80 characters, so sixteen of them make 1280, far more than the four lines a
  // note may show. This is what forces the ellipsis.
  d.teacherNote = QString(u"A long note about the week's work, what went well and what needs more practice. "_s).repeated(16);
  d.teacherNoteDate = at(2026, 3, 6);
  d.parentNote = QString(u"Please revise the last two lessons at home every evening. "_s).repeated(3);
  d.financeDueLine = u"Due now: 500 EGP"_s;
  d.financeArrearsLine = u"Overdue: 150 EGP"_s;
  d.nextSessionAt = at(2026, 3, 9, 17, 30);
  d.customFooter = u"Thank you for following up"_s;
  d.teacherPhone = u"01001234567"_s;
  d.signOffName = u"Mr. Samir Adel"_s;
  return d;
}

TEST_F(ParentReportImageTest, AlwaysA360SquareEvenForALongReport) {
  for (const ParentReportImageData& data : {daily({S::attendance}), longReport()}) {
    ParentReportImage* image = show(data);
    EXPECT_EQ(image->size(), QSize(360, 360));
    EXPECT_EQ(image->squareFit()->size(), QSize(360, 360));
    const int side = image->squareFit()->contentSide();
    EXPECT_GE(side, 360);
    // The page fits its square whole.
    EXPECT_LE(image->page()->heightForWidth(side), side);
    // Three pixels for each of the 360 units, 1080 in all. The image is drawn straight at that
    // size, so small text stays sharp.
    QImage shot(QSize(1080, 1080), QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(3);
    // Starts out transparent, so a strip the page does not cover cannot pass for the footer colour
    // checked below.
    shot.fill(Qt::transparent);
    image->render(&shot);
    EXPECT_EQ(shot.size(), QSize(1080, 1080));
    // Footer band drawn at the very bottom.
    EXPECT_EQ(shot.pixelColor(540, 1077).rgb(), QColor::fromRgba(0xFFF5F7FA).rgb());
  }
  ParentReportImage* longOne = show(longReport());
  // The scale is 360 divided by the content side, so any side above 360 brings it under 1; a side
  // of 450, for example, gives 0.8.
  EXPECT_LT(longOne->squareFit()->scale(), 1.0);
  // Notes longer than their line limit end with an ellipsis.
  EXPECT_TRUE(textNamed(longOne->page(), u"noteText"_s)->isElided());
  EXPECT_EQ(textNamed(longOne->page(), u"noteText"_s)->shownLines().size(), 4);
  // All four lines get their height.
  const ParentReportImageText* note = textNamed(longOne->page(), u"noteText"_s);
  // Four lines of 11.5 * 1.6 = 18.4 make 73.6, cut to 73. A smaller height would mean the layout
  // squeezed the note and cut into its last line.
  EXPECT_GE(note->height(), int(4 * 11.5 * 1.6));
}

// Looked at: the five designs side by side, Arabic and English, light and dark.
TEST_F(ParentReportImageTest, RendersEveryDesign) {
  // The order matters: the position in this list picks the report that is drawn and becomes the
  // number in the file name.
  const ParentReportTemplate designs[] = {ParentReportTemplate::cleanModern, ParentReportTemplate::professional,
                                          ParentReportTemplate::compact, ParentReportTemplate::formalAcademic,
                                          ParentReportTemplate::minimal};
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Must match the theme set just above: the report's texts come from here, but the image's
      // own labels follow the theme.
      const auto& l10n = english ? delivery_fixtures::english() : delivery_fixtures::arabic();
      std::vector<ParentReportImageData> reports;
      ParentReportImageData one = daily({S::attendance, S::performance, S::homework, S::recitation, S::exams,
                                         S::teacherNote, S::finance, S::nextSession});
      one.studentName = l10n.pick(u"أحمد محمد", u"Ahmed Mohamed");
      one.groupName = l10n.pick(u"الصف الثالث الثانوي", u"Third secondary");
      one.teacherName = l10n.pick(u"أ. سمير عادل", u"Mr. Samir Adel");
      one.signOffName = *one.teacherName;
      one.overallScore = 88;
      one.performanceLabel = l10n.pick(u"ممتاز", u"Excellent");
      one.homeworkLabel = l10n.pick(u"تم الحل", u"Completed");
      one.recitationLabel = u"9/10"_s;
      one.exams = {{l10n.pick(u"اختبار الوحدة الأولى", u"Unit 1 test"), u"18/20"_s, 0.9}};
      one.teacherNote = l10n.pick(u"أداء ممتاز اليوم، استمر على هذا المستوى.", u"Excellent work today, keep it up.");
      one.teacherNoteDate = at(2026, 3, 4);
      one.financeDueLine = l10n.pick(u"المستحق الآن: 500 ج.م", u"Due now: 500 EGP");
      one.nextSessionAt = at(2026, 3, 11, 17, 30);
      one.teacherPhone = u"01001234567"_s;
      ParentReportImageData week = period({S::summary, S::attendance, S::homework, S::exams, S::parentNote});
      week.studentName = one.studentName;
      week.subject = l10n.pick(u"الرياضيات", u"Mathematics");
      week.summaryStats = {{l10n.pick(u"الحصص", u"Sessions"), u"4"_s},
                           {l10n.pick(u"نسبة الحضور", u"Attendance rate"), u"100%"_s},
                           {l10n.pick(u"إنجاز الواجب", u"Homework done"), u"75%"_s}};
      week.homeworkLabel = l10n.pick(u"تم 3 من 4", u"3 of 4 done");
      // The quiz has no fraction, so the pictures also show the look of an exam that was not
      // taken.
      week.exams = {{l10n.pick(u"اختبار الوحدة الأولى", u"Unit 1 test"), u"18/20"_s, 0.9},
                    {l10n.pick(u"اختبار قصير", u"Quiz"), l10n.pick(u"لم يؤدَ", u"Not taken"), std::nullopt}};
      week.parentNote = l10n.pick(u"برجاء متابعة مراجعة الدرس في البيت.", u"Please revise the lesson at home.");
      week.customFields = {{l10n.pick(u"السلوك", u"Behaviour"), l10n.pick(u"ممتاز (3)، جيد (1)", u"Calm")}};
      // Only the weekly report has its own accent colour, so the designs at positions 1 and 3 are
      // drawn with it and the others with their defaults.
      week.accentColorValue = 0xFF0F766E;
      int i = 0;
      for (const ParentReportTemplate design : designs) {
        // Positions 0 and 2 get the daily report, 1 and 3 the weekly one, and 4 the long one,
        // whose texts are English in both languages.
        ParentReportImageData data = (i == 1 || i == 3) ? week : one;
        if (i == 4) data = longReport();
        data.reportTemplate = design;
        // Never shown on screen: render() does the pending layout of a hidden widget itself.
        ParentReportImage image(data);
        // Twice the size, as a phone shows it.
        QImage shot(QSize(720, 720), QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(2);
        shot.fill(Qt::transparent);
        image.render(&shot);
        const QString name = u"parent_report_image_%1_%2_%3.png"_s.arg(
            english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s, QString::number(i));
        // The test checks only that the picture was written; how it looks is for a person to
        // judge. Two languages, two themes and five designs give 20 files.
        EXPECT_TRUE(shot.save(testing::screenshotPath(name)));
        ++i;
      }
    }
  }
}

class ParentReportMessageBubbleTest : public uikit::UiKitTest {};

TEST_F(ParentReportMessageBubbleTest, ShowsTheMessageAsSentInTheWidgetsLanguage) {
  const ParentDailyReport report = delivery_fixtures::dailyReport();
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Created after the theme is set, because the bubble takes no language argument and must
      // write its message in the current one.
      auto* bubble = place(new ParentReportMessageBubble(report));
      const auto& l10n = english ? delivery_fixtures::english() : delivery_fixtures::arabic();
      // Compared with the renderer's own output for the same report, so the bubble cannot show a
      // wording that differs from the message.
      EXPECT_EQ(bubble->message(), ParentReportMessageRenderer::render(l10n, l10n.localeName(), report));
      EXPECT_TRUE(bubble->label()->textInteractionFlags() & Qt::TextSelectableByMouse);
      // As tall as its width needs: no line is cut.
      ASSERT_GT(bubble->heightForWidth(380), 0);
      bubble->resize(380, bubble->heightForWidth(380));
      // Lets the layout pass the new size on to the label, whose height and width are read next.
      testing::processEvents();
      EXPECT_GE(bubble->label()->height(), bubble->label()->heightForWidth(bubble->label()->width()));
      testing::renderToPng(*bubble, testing::screenshotPath(u"parent_report_message_bubble_%1_%2.png"_s.arg(
                                        english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s)));
      // Removed before the next round, so that only one bubble exists when the language and theme
      // change.
      delete bubble;
    }
  }
}

}  // namespace report_image_test
}  // namespace quorvi
