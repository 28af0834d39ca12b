// The performance report's components, period bar and student lists, as a
// reader sees them.
#include "core/widgets/pickers/date_range_picker.h"
#include "features/reports/presentation/widgets/performance_report/performance_colors.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_dashboard_view.h"
#include "features/reports/presentation/widgets/performance_report/performance_highlights_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_lessons_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_overview_section.h"
#include "core/widgets/cards/styled_text.h"
#include "features/reports/presentation/widgets/performance_report/performance_period_bar.h"
#include "features/reports/presentation/widgets/performance_report/performance_stat_grid.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"
#include "features/reports/presentation/widgets/performance_report/performance_trend_section.h"

#include "../../../../../core/widgets/motion/ui_kit_test_support.h"
#include "text_ink.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace perf_widgets_test {

using namespace Qt::StringLiterals;

// Takes the place of real navigation: routes and student lists are stored in call order for the
// tests to read. The extra passed to push() is dropped, and groups() returns null, so nothing
// under test here may rely on a repository.
struct Recording final : PerformanceReportNavigator {
  void push(const QString& location, std::any) override { pushed << location; }
  void openStudentList(PerformanceStudentListArgs args) override { lists.push_back(std::move(args)); }
  [[nodiscard]] bool isShown() const override { return true; }
  [[nodiscard]] std::shared_ptr<GroupsRepository> groups() const override { return nullptr; }
  QStringList pushed;
  std::vector<PerformanceStudentListArgs> lists;
};

// A score also marks the result as having enough data, which makes the student rankable. Without
// one both fields keep their defaults, and the row shows a dash in place of a percentage.
StudentPeriodPerformance student(const QString& name, std::optional<double> score = std::nullopt, int lessons = 4) {
  StudentPeriodPerformance s;
  // The id differs from the name so that a route built from the wrong field shows up in the test.
  s.studentId = u"id-"_s + name;
  s.studentName = name;
  s.sessionCount = lessons;
  if (score) {
    s.result.overallScore = score;
    s.result.hasEnoughData = true;
  }
  return s;
}

class PerformanceChangeChipTest : public uikit::UiKitTest {};

TEST_F(PerformanceChangeChipTest, ColourArrowAndTextFollowTheRoundedChange) {
  uikit::useTheme(true, false);
  using Arrow = PerformanceChangeChip::Arrow;
  // Read after useTheme(), since the expected colours must come from the theme the chips are built
  // under.
  const auto& s = AppTheme::current().scheme;
  struct Case {
    std::optional<double> change;
    Arrow arrow;
    QString text;
    QColor color;
    QString spoken;
  };
  // Arrow, sign and colour follow the rounded value: 0.4 becomes 0 and is flat, 0.6 becomes +1,
  // and -0.5 becomes -1 because halves round away from zero. The spoken name adds the direction in
  // words, as an arrow cannot be read aloud.
  const Case cases[] = {
      {0.4, Arrow::flat, u"No change"_s, PerformanceColors::neutral(s), u"No change"_s},
      {0.6, Arrow::up, u"+1%"_s, PerformanceColors::positive(s), u"Up +1%"_s},
      {-0.5, Arrow::down, u"-1%"_s, s.error, u"Down -1%"_s},
  };
  for (const Case& c : cases) {
    auto* chip = place(new PerformanceChangeChip(c.change));
    EXPECT_EQ(chip->arrow(), c.arrow) << *c.change;
    EXPECT_EQ(chip->text(), c.text);
    EXPECT_EQ(chip->color(), c.color);
    EXPECT_EQ(chip->accessibleName(), c.spoken);
    delete chip;
  }
  // The second argument decides what a missing change looks like: true gives an explanatory text,
  // false gives a blank chip whose size hint is zero, so it asks for no room in a row.
  auto* empty = place(new PerformanceChangeChip(std::nullopt, true));
  EXPECT_EQ(empty->text(), u"No previous data to compare"_s);
  EXPECT_EQ(empty->color(), PerformanceColors::neutral(s));
  auto* blank = place(new PerformanceChangeChip(std::nullopt, false));
  EXPECT_TRUE(blank->isBlank());
  EXPECT_EQ(blank->sizeHint(), QSize(0, 0));
  // A colour callback wins over the derived colour: -3 would otherwise take the scheme's error
  // colour, as the -0.5 case does.
  auto* given = place(new PerformanceChangeChip(-3.0, false, [] { return QColor(Qt::white); }));
  EXPECT_EQ(given->color(), QColor(Qt::white));
  uikit::useTheme(false, false);
  // 12.6 rounds to 13. The digits turn Arabic while the plus sign stays in front of them.
  auto* arabic = place(new PerformanceChangeChip(12.6));
  EXPECT_EQ(arabic->text(), u"+١٣%"_s);
  EXPECT_EQ(arabic->accessibleName(), u"ارتفاع +١٣%"_s);
}

TEST_F(PerformanceChangeChipTest, ColourRulesAndBarsAndCards) {
  EXPECT_EQ(PerformanceColors::positive(AppColorScheme::light()), QColor(0xFF1C9A66u));
  EXPECT_EQ(PerformanceColors::positive(AppColorScheme::dark()), QColor(0xFF81C784u));
  EXPECT_EQ(PerformanceColors::caution(AppColorScheme::light()), QColor(0xFFFF6F00u));
  EXPECT_EQ(PerformanceColors::caution(AppColorScheme::dark()), QColor(0xFFFFD54Fu));
  // Scores run from 0 to 100 and the fraction is clamped: 130 fills the bar, -5 leaves it empty,
  // and 42 gives 0.42. A missing score draws like zero.
  const std::pair<std::optional<double>, double> bars[] = {{130, 1.0}, {-5, 0.0}, {std::nullopt, 0.0}, {42, 0.42}};
  for (const auto& [score, fraction] : bars) EXPECT_DOUBLE_EQ(PerformanceScoreBar(score).fraction(), fraction);
  PerformanceCard plain(new QWidget);
  PerformanceCard highlighted(new QWidget, {}, true);
  EXPECT_TRUE(plain.hasShadow());
  EXPECT_FALSE(highlighted.hasShadow());
  uikit::useTheme(true, true);
  // The same card loses its shadow when the theme turns dark, so hasShadow() depends on the
  // current theme and not on the one at construction.
  EXPECT_FALSE(plain.hasShadow());
  EXPECT_FALSE(plain.isTappable());
  PerformanceSectionHeader zero(u"T"_s, 0);
  // A count of zero gives no badge widget at all, so callers must expect null from badge().
  EXPECT_EQ(zero.badge(), nullptr);
  PerformanceSectionHeader some(u"T"_s, 1234);
  EXPECT_EQ(some.badgeText(), u"1,234"_s);
  auto* rtl = place(new PerformanceRowChevron);
  rtl->setLayoutDirection(Qt::RightToLeft);
  EXPECT_TRUE(rtl->pointsLeft());
}

class PerformancePeriodBarTest : public uikit::UiKitTest {
protected:
  // Ten minutes before midnight, so that a small step of the clock moves it to the next day.
  testing::FixedClock clock{QDateTime(QDate(2026, 3, 18), QTime(23, 50))};
  std::vector<PerformanceReportPeriod> chosen;
  struct PickerCall {
    QDate first, last;
    std::optional<DateRange> initial;
  };
  std::vector<PickerCall> pickerCalls;
  // What the next picker returns; nullopt stands for a dismissed picker.
  std::optional<DateRange> pickerAnswer;
  // Builds a bar with both outlets captured: chosen periods go to the chosen list, and the
  // injected picker replaces the real dialog. Bars from repeated calls share these lists, so sizes
  // add up within a test.
  PerformancePeriodBar* bar(const PerformanceReportPeriod& p) {
    return place(new PerformancePeriodBar(
        p, [this](const PerformanceReportPeriod& c) { chosen.push_back(c); }, clock.fn(),
        [this](QWidget*, QDate first, QDate last, std::optional<DateRange> initial,
               std::function<void(std::optional<DateRange>)> done) {
          // Recorded before answering, so a dismissed picker still counts as a call. done() runs
          // at once, so the result can be checked right after the click.
          pickerCalls.push_back({first, last, initial});
          done(pickerAnswer);
        }));
  }
};

TEST_F(PerformancePeriodBarTest, ChipsAreComputedAtBuildAndTap) {
  using Choice = PerformancePeriodBar::Choice;
  const auto today = PerformanceReportPeriod::today(clock.fn());
  // The selection is not stored with the period; it is worked out by comparing the period with the
  // clock's date.
  EXPECT_EQ(bar(today)->selectedChoice(), Choice::today);
  EXPECT_EQ(PerformancePeriodBar::choiceFor(PerformanceReportPeriod::currentMonth(clock.fn()), clock.fn()), Choice::thisMonth);
  EXPECT_EQ(PerformancePeriodBar::choiceFor(PerformanceReportPeriod::previousMonth(clock.fn()), clock.fn()), Choice::lastMonth);
  // Past midnight the day shown is yesterday: "Custom".
  clock.advanceSecs(20 * 60);
  // 23:50 plus 20 minutes is 00:10 on 19 March. The period still covers the 18th, which matches
  // neither today nor a whole month.
  EXPECT_EQ(PerformancePeriodBar::choiceFor(today, clock.fn()), Choice::custom);
  auto* b = bar(today);
  EXPECT_EQ(b->selectedChoice(), Choice::custom);
  // "Today" taps to the new day.
  b->chip(Choice::today)->click();
  ASSERT_EQ(chosen.size(), 1u);
  // The bar was given the 18th, yet the tap reports the 19th: the period is computed from the
  // clock, not taken from the one on show.
  EXPECT_EQ(chosen[0], PerformanceReportPeriod::today(clock.fn()));
  EXPECT_EQ(chosen[0].start().date(), QDate(2026, 3, 19));
  // A selected chip taps again.
  auto* m = bar(PerformanceReportPeriod::currentMonth(clock.fn()));
  m->chip(Choice::thisMonth)->click();
  m->chip(Choice::thisMonth)->click();
  // One tap on "Today" and two on the selected month make 3, so tapping the selected chip reports
  // its period again instead of being ignored.
  EXPECT_EQ(chosen.size(), 3u);
  EXPECT_EQ(m->chip(Choice::thisMonth)->text(), u"هذا الشهر"_s);
}

TEST_F(PerformancePeriodBarTest, TheCustomPickerHasBoundsAndClassifiesTheRange) {
  using Choice = PerformancePeriodBar::Choice;
  // The week around Tuesday 10 March runs from Saturday the 7th to Friday the 13th, which is the
  // range the picker is expected to open with.
  auto* b = bar(PerformanceReportPeriod::week(QDate(2026, 3, 10).startOfDay()));
  // The whole current month becomes a month period.
  pickerAnswer = DateRange{QDate(2026, 3, 31), QDate(2026, 3, 1)};
  // The answer is set before the click because the fake picker replies during it. Its ends are in
  // reverse order, and the range must still be recognised as the whole of March.
  b->chip(Choice::custom)->click();
  ASSERT_EQ(pickerCalls.size(), 1u);
  EXPECT_EQ(pickerCalls[0].first, QDate(2020, 1, 1));
  // The last selectable day is the end of the year after the clock's year: 2026 gives 31 December
  // 2027.
  EXPECT_EQ(pickerCalls[0].last, QDate(2027, 12, 31));
  EXPECT_EQ(pickerCalls[0].initial, (DateRange{QDate(2026, 3, 7), QDate(2026, 3, 13)}));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].kind(), PerformanceReportPeriodKind::month);
  EXPECT_EQ(PerformancePeriodBar::choiceFor(chosen[0], clock.fn()), Choice::thisMonth);
  // A single day becomes a day period; a dismissed picker does nothing.
  pickerAnswer = DateRange{QDate(2026, 3, 18), QDate(2026, 3, 18)};
  b->chip(Choice::custom)->click();
  // Equal ends give a day period, which then matches the "Today" chip because the clock is on the
  // 18th as well.
  EXPECT_EQ(chosen.back().kind(), PerformanceReportPeriodKind::day);
  EXPECT_EQ(PerformancePeriodBar::choiceFor(chosen.back(), clock.fn()), Choice::today);
  pickerAnswer.reset();
  b->chip(Choice::custom)->click();
  // The third tap opened the picker but added no period, so the call count is one ahead of the
  // choices.
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_EQ(pickerCalls.size(), 3u);
}

// The range the custom chip asks for, as the teacher sees it.
TEST_F(PerformancePeriodBarTest, TheCustomRangePickerInBothLanguagesAndThemes) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Created after the theme is set, so its texts and colours belong to the pair being drawn.
      auto* picker = place(new DateRangePicker(QDate(2020, 1, 1), QDate(2027, 12, 31),
                                               DateRange{QDate(2026, 3, 7), QDate(2026, 3, 13)}));
      picker->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      // Resized and then given a turn of the event loop, so that the grab below sees the final
      // layout.
      window->resize(420, 720);
      testing::processEvents();
      EXPECT_EQ(picker->range(), (DateRange{QDate(2026, 3, 7), QDate(2026, 3, 13)}));
      EXPECT_TRUE(picker->isPicked(QDate(2026, 3, 7)) && picker->isPicked(QDate(2026, 3, 13)));
      // The days next to both ends are checked, since a range that is one day too long would still
      // pass the test above.
      EXPECT_FALSE(picker->isPicked(QDate(2026, 3, 6)) || picker->isPicked(QDate(2026, 3, 14)));
      // The chosen week shows: its seven days are filled with the container colour.
      const QImage shown = picker->grab().toImage().convertToFormat(QImage::Format_RGB32);
      // The image was converted to RGB32, whose pixels have full alpha, so they can be compared
      // exactly with the scheme's opaque colour.
      const QRgb fill = AppTheme::current().scheme.primaryContainer.rgb();
      int filled = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) filled += shown.pixel(x, y) == fill;
      // More than 7 × 200 = 1,400 matching pixels are needed, about 200 for each day. This catches
      // a picker that knows its range but does not paint it.
      EXPECT_GT(filled, 7 * 200) << (english ? "en" : "ar") << (dark ? " dark" : " light");
      testing::renderToPng(*window, testing::screenshotPath(u"performance_custom_range_"_s + (english ? u"en"_s : u"ar"_s) +
                                                            (dark ? u"_dark.png"_s : u"_light.png"_s)));
      // Removed before the next turn so that one picker at a time stands in the shared window and
      // its screenshot.
      delete picker;
    }
  }
  // The loop ends in the dark theme, so the light one is put back.
  uikit::useTheme(true, false);
}

class PerformanceStudentListPageTest : public uikit::UiKitTest {
protected:
  std::shared_ptr<Recording> nav = std::make_shared<Recording>();
};

TEST_F(PerformanceStudentListPageTest, RanksOnlyRankableStudentsAndEndsWithTheFootnote) {
  uikit::useTheme(true, false);
  // Each item holds the performance, the reasons for follow-up and an optional row mode. Lina has
  // no score, which makes her the student who must stay without a rank.
  std::vector<PerformanceStudentListItem> items{{student(u"Sara"_s, 91), {}, std::nullopt},
                                                {student(u"Omar"_s, 78), {}, std::nullopt},
                                                {student(u"Lina"_s), {}, std::nullopt}};
  bool closed = false;
  auto* page = place(new PerformanceStudentListPage({u"All students"_s, items, u"Ranked after 3 lessons."_s, true}, nav,
                                                    [&] { closed = true; }));
  // The in-app guide finds the page on screen by this class name.
  EXPECT_STREQ(page->metaObject()->className(), "quorvi::PerformanceStudentListPage");
  const auto& model = page->model();
  // Three students and the footnote, which is a row of the model too. Code that walks the rows
  // must allow for it: rowAt() returns null there, and the text comes from DisplayRole.
  ASSERT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.rowAt(0)->rankText, u"1"_s);
  EXPECT_EQ(model.rowAt(1)->rankText, u"2"_s);
  // A missing score leaves the rank empty rather than giving a third place; the dash and the note
  // explain why.
  EXPECT_FALSE(model.rowAt(2)->rank.has_value());
  EXPECT_EQ(model.rowAt(2)->endScore, u"—"_s);
  EXPECT_EQ(model.rowAt(2)->endNote, u"Not enough data"_s);
  EXPECT_EQ(model.rowAt(3), nullptr);
  EXPECT_EQ(model.data(model.index(3), Qt::DisplayRole).toString(), u"Ranked after 3 lessons."_s);
  page->activateRow(1);
  // Activating a row opens the student by id: row 1 is Omar, so the route ends in "id-Omar" and
  // not in his name.
  EXPECT_EQ(nav->pushed, QStringList{u"/students/id-Omar"_s});
  // Escape must reach the close callback. Here the callback sets a flag and nothing else, which
  // leaves the page in place for the screenshot.
  QTest::keyClick(page, Qt::Key_Escape);
  EXPECT_TRUE(closed);
  testing::renderToPng(*window, testing::screenshotPath(u"performance_list_page_en.png"_s));
}

TEST_F(PerformanceStudentListPageTest, LooksInBothLanguagesAndThemes) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      std::vector<PerformanceStudentListItem> items{{student(u"سارة"_s, 91), {}, std::nullopt},
                                                    {student(u"عمر"_s, 78), {}, std::nullopt},
                                                    {student(u"لينا"_s), {}, std::nullopt}};
      auto* page = place(new PerformanceStudentListPage(
          {english ? u"All students"_s : u"كل الطلاب"_s, items, std::nullopt, true}, nav, [] {}));
      // No footnote was given, so the model has one row per student and no extra one.
      EXPECT_EQ(page->model().rowCount(), 3);
      testing::renderToPng(*window, testing::screenshotPath(u"performance_list_page_"_s + (english ? u"en"_s : u"ar"_s) +
                                                            (dark ? u"_dark.png"_s : u"_light.png"_s)));
      // The row's texts start beside the avatar: on the right in Arabic.
      auto* list = page->findChild<QListView*>();
      ASSERT_NE(list, nullptr);
      // The rectangle is in viewport coordinates, so the grab is taken from the viewport and holds
      // the first row alone.
      const QRect row = list->visualRect(list->model()->index(0, 0));
      const QImage shot = list->viewport()->grab(row).toImage();
      const QColor ink = AppTheme::current().scheme.onSurfaceVariant;
      int left = 0;
      int right = 0;
      for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
          const QColor c = shot.pixelColor(x, y);
          // The three channel differences are added and must stay under 30. This accepts slightly
          // blended text edges while leaving out the background and other colours. The pixel is
          // then counted for its half of the row.
          if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 30)
            (x < shot.width() / 2 ? left : right) += 1;
        }
      }
      // The expected side needs over three times the other side's ink plus 20. With 30 pixels on
      // the wrong side it must exceed 110, and the 20 makes a row with no ink fail instead of
      // passing as 0 against 0.
      EXPECT_GT(english ? left : right, 3 * (english ? right : left) + 20) << left << " / " << right;
      delete page;
    }
  }
  uikit::useTheme(true, false);
}

TEST_F(PerformanceStudentListPageTest, TheThreeRowForms) {
  uikit::useTheme(true, false);
  const PerformanceFormat en = PerformanceFormat::of(window);
  auto s = student(u"Omar"_s, 75, 4);  // no group: private lessons
  PerformanceTrend t;
  t.previousScore = 60;
  t.currentScore = 75;
  s.trend = t;
  // One student goes through the three modes, so differences between the rows come from the mode
  // and reasons alone. The change is 75 - 60 = 15.
  const auto score = PerformanceStudentRowData::of(s, PerformanceStudentRowMode::score, {}, std::nullopt, en);
  ASSERT_EQ(score.lines.size(), 1u);
  EXPECT_EQ(score.lines[0].text, u"Private lessons · 4 lessons"_s);
  EXPECT_EQ(score.endScore, u"75%"_s);
  EXPECT_EQ(score.change, 15.0);
  const auto change = PerformanceStudentRowData::of(s, PerformanceStudentRowMode::change, {}, std::nullopt, en);
  ASSERT_EQ(change.lines.size(), 2u);
  // The change form moves both scores into its second line and leaves the end score empty, so the
  // current score is not shown twice.
  EXPECT_EQ(change.lines[1].transition, (std::pair{u"60%"_s, u"75%"_s}));
  EXPECT_TRUE(change.endScore.isEmpty());
  const std::vector<AttentionReason> reasons{{AttentionReasonKind::lowAttendance, 60.0, 3},
                                             {AttentionReasonKind::missingEvaluations, std::nullopt, 4}};
  const auto attention = PerformanceStudentRowData::of(s, PerformanceStudentRowMode::attention, reasons, std::nullopt, en);
  ASSERT_EQ(attention.lines.size(), 2u);
  // In the follow-up form the first line is a reason, where the score form puts group and lessons.
  // The text is taken from the formatter, so the wording is not fixed here.
  EXPECT_EQ(attention.lines[0].text, en.reason(reasons[0]));
  // On the page an item without a mode takes the follow-up form when it has reasons.
  auto* page = place(new PerformanceStudentListPage(
      {u"Follow-up"_s, {{s, reasons, std::nullopt}, {s, {}, std::nullopt}}, std::nullopt, false}, nav, {}));
  // The same student appears twice and differs in the reasons alone, which shows that they decide
  // the mode when none is given.
  EXPECT_EQ(page->model().rowAt(0)->mode, PerformanceStudentRowMode::attention);
  EXPECT_EQ(page->model().rowAt(1)->mode, PerformanceStudentRowMode::score);
  EXPECT_EQ(page->model().rowCount(), 2);
}

TEST_F(PerformanceStudentListPageTest, SectionsShowTheirLimitAndSeeAll) {
  uikit::useTheme(true, false);
  PerformanceDashboard d{.period = PerformanceReportPeriod::month(QDate(2026, 3, 1).startOfDay())};
  d.overview.previousAverageScore = 70;
  // Four improved students are one over the limit of 3, three declined are exactly at it, and six
  // for follow-up are one over the limit of 5. "See all" must appear above the limit and not at
  // it.
  for (int i = 0; i < 4; ++i) d.mostImproved.push_back(student(u"Up"_s + QString::number(i), 80));
  for (int i = 0; i < 3; ++i) d.declined.push_back(student(u"Down"_s + QString::number(i), 50));
  for (int i = 0; i < 6; ++i) {
    d.attentionStudents.push_back({student(u"F"_s + QString::number(i), 40), {{AttentionReasonKind::lowPerformance, 40.0, {}}}});
  }
  auto* improved = place(new PerformanceMostImprovedSection(d, nav));
  EXPECT_EQ(improved->rows().size(), 3u);
  // A section within its limit has a null action button, so this check must come before the cast
  // and the click.
  ASSERT_NE(improved->header()->actionButton(), nullptr);
  auto* seeAll = static_cast<QAbstractButton*>(improved->header()->actionButton());
  EXPECT_EQ(seeAll->text(), u"See all (4)"_s);
  seeAll->click();
  ASSERT_EQ(nav->lists.size(), 1u);
  EXPECT_EQ(nav->lists[0].title, u"Most improved"_s);
  // The opened list holds all four students, not just the three shown, and is unranked because it
  // is ordered by change rather than by place.
  EXPECT_EQ(nav->lists[0].items.size(), 4u);
  EXPECT_FALSE(nav->lists[0].ranked);
  // The mode is set on the items, so the page keeps the before-and-after form; without it an item
  // that has no reasons would fall back to the score form.
  EXPECT_EQ(nav->lists[0].items[0].mode, PerformanceStudentRowMode::change);

  auto* declined = place(new PerformanceDeclineSection(d, nav));
  EXPECT_EQ(declined->rows().size(), 3u);
  EXPECT_EQ(declined->header()->actionButton(), nullptr);

  auto* attention = place(new PerformanceAttentionSection(d, nav));
  EXPECT_EQ(attention->rows().size(), 5u);
  EXPECT_EQ(static_cast<QAbstractButton*>(attention->header()->actionButton())->text(), u"See all (6)"_s);
  // Brings the list down to exactly 5 for the next section. The one above was built earlier, with
  // six.
  d.attentionStudents.pop_back();
  auto* five = place(new PerformanceAttentionSection(d, nav));
  EXPECT_EQ(five->header()->actionButton(), nullptr);
  EXPECT_EQ(five->rows().front()->data().mode, PerformanceStudentRowMode::attention);

  // Empty texts depend on whether there is a previous average.
  PerformanceDashboard none{.period = d.period};
  // With nothing to compare against, the section must not claim that nobody improved. Once a
  // previous average exists, an empty list is a real result and the text says so.
  EXPECT_EQ(PerformanceMostImprovedSection(none, nav).emptyText(), u"No previous data to compare"_s);
  none.overview.previousAverageScore = 60;
  EXPECT_EQ(PerformanceDeclineSection(none, nav).emptyText(), u"No significant decline compared with the previous period."_s);
}

// Sections given the shared dashboard copy only the rows they show; "See
// all" builds the whole list from it when tapped, as the copied form did.
TEST_F(PerformanceStudentListPageTest, SeeAllBuildsItsListFromTheSharedDashboardWhenTapped) {
  uikit::useTheme(true, false);
  PerformanceDashboard d{.period = PerformanceReportPeriod::month(QDate(2026, 3, 1).startOfDay())};
  // Eight students exceed the five rows shown. The reason's value falls from 40 to 33, so the
  // entries differ in more than their names when the lists are compared.
  for (int i = 0; i < 8; ++i)
    d.attentionStudents.push_back({student(u"F"_s + QString::number(i), 40),
                                   {{AttentionReasonKind::lowPerformance, 40.0 - i, {}}}});
  const auto shared = std::make_shared<const PerformanceDashboard>(d);
  // The two forms of construction are set side by side: one shares ownership of the dashboard, the
  // other receives it by reference. Both must show the same rows and open the same list.
  auto* attention = place(new PerformanceAttentionSection(shared, nav));
  auto* copied = place(new PerformanceAttentionSection(d, nav));
  ASSERT_EQ(attention->rows().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(attention->rows()[i]->data().name, copied->rows()[i]->data().name);
    EXPECT_EQ(attention->rows()[i]->data().mode, PerformanceStudentRowMode::attention);
  }
  // The click order matters: the shared section's list becomes lists[0] and the copied one's
  // lists[1].
  static_cast<QAbstractButton*>(attention->header()->actionButton())->click();
  static_cast<QAbstractButton*>(copied->header()->actionButton())->click();
  ASSERT_EQ(nav->lists.size(), 2u);
  ASSERT_EQ(nav->lists[0].items.size(), 8u);
  // Compares whole items, so reasons and modes have to match along with the names.
  EXPECT_EQ(nav->lists[0].items, nav->lists[1].items);
  // F7 lies beyond the five visible rows, so it can reach the list only from the dashboard itself.
  EXPECT_EQ(nav->lists[0].items[7].performance.studentName, u"F7"_s);
  EXPECT_EQ(nav->lists[0].items[7].mode, PerformanceStudentRowMode::attention);
  EXPECT_EQ(nav->lists[0].title, nav->lists[1].title);
}

class PerformanceAttendanceSectionTest : public uikit::UiKitTest {
protected:
  std::shared_ptr<Recording> nav = std::make_shared<Recording>();
};

// A list of many low-attendance groups shows its first lines with the
// section and the others over the next turns, all of them in order.
TEST_F(PerformanceAttendanceSectionTest, ManyLowAttendanceGroupsArriveInTurnsInOrder) {
  uikit::useTheme(true, false);
  PerformanceDashboard d{.period = PerformanceReportPeriod::month(QDate(2026, 3, 1).startOfDay())};
  d.attendance = {40, 4, 50, 2, 0};
  for (int i = 0; i < 250; ++i) {
    // 1 attended and 3 absent give 25% attendance for each group. The number in the name is what
    // lets the order be checked later.
    GroupPeriodPerformance g{u"g"_s + QString::number(i), u"Group "_s + QString::number(i), std::nullopt, 5, 3, 8};
    g.attendance.attended = 1;
    g.attendance.absent = 3;
    d.lowAttendanceGroups.push_back(g);
  }
  // Not placed in the window yet, so the first checks see what the constructor built before the
  // event loop has run.
  auto* section = new PerformanceAttendanceSection(d, nav);
  // Finds rows as assistive technology would: by the description "button" and a name starting with
  // "Group ". Keeping the first two words turns a longer spoken name into "Group 17". It is
  // evaluated anew at each call, so it can be polled.
  const auto lines = [&] {
    QStringList names;
    for (auto* w : section->findChildren<QWidget*>())
      if (w->accessibleDescription() == u"button"_s && w->accessibleName().startsWith(u"Group "_s))
        names << w->accessibleName().section(u' ', 0, 1);
    return names;
  };
  // The row count covers the full list at once, while the widgets lag behind it. Code that needs
  // the widgets cannot rely on this number.
  EXPECT_EQ(section->lowGroupRows(), 250);
  EXPECT_LT(lines().size(), 250);
  EXPECT_FALSE(lines().isEmpty());
  place(section);
  // The remaining rows arrive through the event loop, so the test polls for up to 5 seconds
  // instead of counting turns.
  ASSERT_TRUE(uikit::waitUntil([&] { return lines().size() == 250; }, 5000));
  QStringList expected;
  for (int i = 0; i < 250; ++i) expected << u"Group "_s + QString::number(i);
  // Equal lists rule out a group that is skipped, repeated or out of place where two batches meet.
  EXPECT_EQ(lines(), expected);
}

class PerformanceDashboardViewTest : public uikit::UiKitTest {};

TEST_F(PerformanceDashboardViewTest, AFullMonthAndDayRenderInBothLanguages) {
  const QDateTime now(QDate(2026, 3, 18), QTime(20, 0));
  // Makes a dashboard with most parts filled for the given period, so that the sections have
  // something to draw. The figures are samples for the picture and are not derived from one
  // another throughout.
  auto build = [&](const PerformanceReportPeriod& period) {
    PerformanceDashboard d{.period = period};
    PerformanceTrend t;
    t.previousScore = 71;
    t.currentScore = 78.4;
    // Filled by position: a field added or moved in the middle of this struct shifts the later
    // numbers, possibly without a compile error. The same holds for the other brace lists below.
    d.overview = {78.4, 71, t, 88, 84, 4, 3, 3, 24, 1, 1, 1};
    auto a = student(u"سارة أحمد"_s, 91, 8);
    a.groupName = u"مجموعة الفجر"_s;
    a.trend = t;
    a.attendance.attended = 7;
    a.attendance.absent = 1;
    auto b = student(u"عمر خالد"_s, 64, 6);
    // Current score first, then the previous one: 64 - 75 = -11, the same drop that the follow-up
    // reason below carries.
    b.trend = PerformanceTrend{64, 75};
    b.largestDecline = PerformanceDimensionChange{PerformanceDimension::homework, 80, 55};
    // No score and two lessons, to draw a student for whom there is not enough data.
    auto c = student(u"ليلى"_s, std::nullopt, 2);
    d.students = {a, b, c};
    d.studentOfThePeriod = a;
    GroupPeriodPerformance g1{u"g1"_s, u"مجموعة الفجر"_s, 86, 2, 2, 8};
    g1.attendance.attended = 14;
    g1.attendance.absent = 2;
    g1.trend = PerformanceTrend{86, 80};
    g1.topStudent = a;
    // A group without a score, so the missing value is drawn next to a complete group.
    GroupPeriodPerformance g2{u"g2"_s, u"مجموعة المساء"_s, std::nullopt, 1, 3, 8};
    d.groups = {g1, g2};
    d.bestGroup = g1;
    d.mostImproved = {a};
    d.declined = {b};
    d.attentionStudents = {{b, {{AttentionReasonKind::performanceDeclined, -11.0, std::nullopt}}}};
    d.lessonStatistics = {24, 20, 2, 1, 1, 0, 8, 12, 5.5, 58};
    d.attendance = {40, 4, 5, 2, 0};
    d.lowAttendanceStudents = {b};
    d.lowAttendanceGroups = {g2};
    d.activity = {30, 20, 14, 6, 2, {a, b}, {b}, {c}};
    // A single day has no course over time to draw, so its granularity is none; the month is split
    // into weeks.
    d.trendGranularity = period.kind() == PerformanceReportPeriodKind::day ? PerformanceTrendGranularity::none
                                                                           : PerformanceTrendGranularity::week;
    for (int w = 0; w < 5; ++w) {
      // Scores rise 60, 68, 76, 84, and the fifth week has none, which leaves a gap to draw. Weeks
      // are counted from the start of the period, so in March the fifth begins on the 29th and
      // runs past the month's end.
      d.trendBuckets.push_back({period.start().addDays(7 * w), period.start().addDays(7 * w + 6),
                                w == 4 ? std::nullopt : std::optional<double>(60 + 8 * w), 80.0 + w, 5});
    }
    return std::make_shared<const PerformanceDashboard>(d);
  };
  auto nav = std::make_shared<Recording>();
  // The period and the null dashboard are placeholders replaced in each turn; navigator and clock
  // stay shared. The clock is fixed so that the pictures do not change with the day.
  const PerformanceDashboardView::Inputs base{PerformanceReportPeriod::month(now), nullptr, {}, {}, false, std::nullopt,
                                              nav, [now] { return now; }, {}};
  for (const auto& [english, dark] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, false},
                                      std::pair{true, true}}) {
    uikit::useTheme(english, dark);
    for (const auto& period : {PerformanceReportPeriod::month(now), PerformanceReportPeriod::day(now)}) {
      auto in = base;
      in.period = period;
      in.dashboard = build(period);
      // Tied to the language so that both the refreshing and the idle state are drawn without
      // doubling the loops.
      in.refreshing = english;
      PerformanceDashboardView view(in);
      view.resize(1000, 900);
      view.show();
      testing::processEvents();
      // The content's height is known only after a layout at the real width, so the view is shown
      // first, measured and then made tall enough, with 80 px to spare, for the picture to hold
      // the whole page.
      const int h = view.content()->sizeHint().height() + 80;
      view.resize(1000, h);
      testing::processEvents();
      const QString kind = period.kind() == PerformanceReportPeriodKind::day ? u"day"_s : u"month"_s;
      testing::renderToPng(*view.content(), testing::screenshotPath(u"performance_view_"_s + kind +
                                                                    (english ? u"_en"_s : u"_ar"_s) +
                                                                    (dark ? u"_dark.png"_s : u"_light.png"_s)));
      // Pairs must stand side by side at 1000 px for a month. A day is exempt and may use either
      // arrangement.
      EXPECT_TRUE(view.pairSideBySide() || period.kind() == PerformanceReportPeriodKind::day);
      EXPECT_FALSE(view.summaryText().isEmpty());
      EXPECT_LE(view.content()->width(), PerformanceDashboardView::kMaxContentWidth);
    }
  }
}

// A month in which ratings were recorded but no student has the three rated
// lessons of the ranking, five students had lessons and 16 of the 17 past
// lessons were never recorded: each figure's label says which set it counts,
// so no two texts of the page contradict each other.
TEST_F(PerformanceDashboardViewTest, EachFigureSaysWhatItCounts) {
  const QDateTime now(QDate(2026, 12, 28), QTime(20, 0));
  const PerformanceReportPeriod period = PerformanceReportPeriod::month(now);
  PerformanceDashboard d{.period = period};
  // Five students with three lessons each but no score: they count as having lessons while none of
  // them can be ranked.
  for (int i = 0; i < 5; ++i) d.students.push_back(student(u"s"_s + QString::number(i), std::nullopt, 3));
  d.overview.studentCount = 5;
  d.overview.rankableCount = 0;
  d.overview.lessonCount = 17;
  d.lessonStatistics = {17, 17, 0, 0, 16, 0, 1, 16, 4.0, 60};
  // Three ratings beside a rankable count of 0 is the combination under test: "nothing recorded"
  // would be wrong here, although no score can be shown.
  d.activity.teacherRatingCount = 3;
  d.attendance = {3, 0, 0, 0, 0};
  const auto dashboard = std::make_shared<const PerformanceDashboard>(d);
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    PerformanceDashboardView view({period, dashboard, {}, {}, false, std::nullopt, std::make_shared<Recording>(),
                                   [now] { return now; }, {}});
    view.resize(1000, 900);
    view.show();
    testing::processEvents();
    QStringList texts;
    // Gathers the texts of StyledText widgets alone. Labels drawn by other widgets are not seen,
    // which is why the overview's figures are read from the section itself below.
    for (StyledText* t : view.findChildren<StyledText*>()) texts << t->text();
    const auto has = [&](const QString& text) { return texts.contains(text); };
    // Arabic comes first, matching the loop's order of languages; has() then needs the complete
    // text, not a part of it.
    const auto pick = [english](const char16_t* ar, const char16_t* en) {
      return QString::fromUtf16(english ? en : ar);
    };
    // Ratings were recorded: the note says why there is no score, not that
    // nothing was rated.
    EXPECT_FALSE(has(pick(u"لم تُسجَّل تقييمات أداء بعد.", u"No performance assessments recorded yet.")));
    EXPECT_TRUE(has(pick(u"لا يوجد طالب لديه حصص مقيّمة كافية لحساب درجة الأداء بعد.",
                         u"No student has enough rated lessons for a performance score yet.")));
    // The students counted are those with lessons in the period.
    const auto* overview = dynamic_cast<PerformanceOverviewSection*>(view.section(u"overview"_s));
    ASSERT_NE(overview, nullptr);
    QStringList figureLabels;
    // The figures are split between the lead row and the grid. Both are searched, so the label may
    // move from one to the other without failing the test.
    for (const auto& f : overview->leadFigures()) figureLabels << f.label;
    for (const auto& f : overview->gridFigures()) figureLabels << f.label;
    EXPECT_TRUE(figureLabels.contains(pick(u"طلاب لديهم حصص", u"Students with lessons"))) << figureLabels.join(u", ").toStdString();
    // Past lessons, recorded or not, beside the unrecorded ones.
    EXPECT_FALSE(has(pick(u"تمت", u"Completed")));
    EXPECT_TRUE(has(pick(u"مضى موعدها", u"Past lessons")));
    EXPECT_TRUE(has(pick(u"بدون تسجيل", u"Not recorded")));
    const int h = view.content()->sizeHint().height() + 80;
    view.resize(1000, h);
    testing::processEvents();
    testing::renderToPng(*view.content(), testing::screenshotPath(u"performance_labels_"_s + (english ? u"en.png"_s : u"ar.png"_s)));
  }
}

// A highlight's score stands at the end of its row: in its box, which is
// wider than a short score, its ink ends at the end edge (the left in Arabic).
class PerformanceHighlightsSectionTest : public uikit::UiKitTest {};

TEST_F(PerformanceHighlightsSectionTest, TheScoreEndsAtTheEndEdgeOfItsBox) {
  PerformanceDashboard d{.period = PerformanceReportPeriod::month(QDateTime(QDate(2026, 3, 18), QTime(20, 0)))};
  // Single-digit scores, 7 here and 9 for the group, leave free room in the box, so a text aligned
  // to the wrong edge can be told apart.
  d.studentOfThePeriod = student(u"سارة أحمد"_s, 7, 8);
  d.bestGroup = GroupPeriodPerformance{u"g1"_s, u"مجموعة الفجر"_s, 9, 2, 2, 8};
  for (const bool english : {false, true}) {
    const char* language = english ? "en" : "ar";
    uikit::useTheme(english, false);
    auto* section = place(new PerformanceHighlightsSection(d, std::make_shared<Recording>()));
    // The whole section is drawn into one image, and the boxes below are cut from it, so the ink
    // is measured where it really lands on the page.
    const QImage image = testing::renderAsOnScreen(*section);
    image.save(testing::screenshotPath(u"performance_highlights_"_s + QString::fromLatin1(language) + u".png"_s));
    int scores = 0;
    for (auto* text : section->findChildren<PerformanceFitText*>()) {
      // The section may hold other fitted texts; the spoken name picks out the scores in the
      // current language.
      if (!text->accessibleName().startsWith(english ? u"Performance "_s : u"الأداء "_s)) continue;
      ++scores;
      // Mapped into the section's coordinates, because those are the ones the image uses.
      const QRect box(text->mapTo(section, QPoint(0, 0)), text->size());
      const std::optional<testing::InkColumns> ink = testing::inkColumns(image, box);
      ASSERT_TRUE(ink) << language;
      // Room to stand on the wrong side, or the test tells nothing.
      ASSERT_GT(box.width() - (ink->right - ink->left + 1), 12) << language;
      // The flag selects the end edge: the right in English, the left in Arabic.
      const int gap = testing::inkGapFromEnd(image, box, !english);
      EXPECT_LE(gap, 4) << language << ": " << text->text().toStdString() << " ends " << gap
                        << " px from the end edge";
    }
    // One score for the student and one for the group. Without this count, a changed spoken name
    // would let the loop skip everything and pass.
    EXPECT_EQ(scores, 2) << language;
    delete section;
  }
}

TEST(PerformanceTrendSectionTest, BarsUseAnAbsoluteScale) {
  // Heights are 0.96 px per point with a floor of 2: 100 gives 96, 50 gives 48, and 1 would give
  // 0.96 but is raised to 2. A missing score has the same height as 0, so height alone cannot tell
  // them apart.
  const std::pair<std::optional<double>, double> cases[] = {{0, 2}, {100, 96}, {50, 48}, {std::nullopt, 2}, {1, 2}};
  for (const auto& [score, height] : cases) EXPECT_DOUBLE_EQ(PerformanceTrendSection::barHeight(score), height);
}

// A grid in a scrolled page holds it no taller than its rows at the width
// it has: its least height is that of its widest arrangement.
TEST(PerformanceStatGridTest, AScrolledPageEndsWithTheGridsRowsAtItsWidth) {
  std::vector<QWidget*> cells;
  for (int i = 0; i < 8; ++i) {
    auto* cell = new QLabel(u"Figure %1"_s.arg(i));
    // A fixed height makes the grid's height depend on the number of rows and nothing else in the
    // cells.
    cell->setFixedHeight(60);
    cells.push_back(cell);
  }
  QScrollArea page;
  // Lets show() run the real layout without a window appearing on the screen.
  page.setAttribute(Qt::WA_DontShowOnScreen);
  // The scroll area then sizes the content itself and will not go below its minimum height, which
  // is the value the grid influences.
  page.setWidgetResizable(true);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  auto* grid = new PerformanceStatGrid(std::move(cells));
  column->addWidget(grid);
  // Takes up spare height, so a content widget that is too tall shows as empty space below the
  // grid instead of a stretched grid.
  column->addStretch(1);
  page.setWidget(content);
  // The page is lower than two 60 px rows, so with the cells wrapped the content's height comes
  // from the grid and not from the viewport.
  page.resize(800, 100);
  page.show();
  testing::processEvents();
  EXPECT_EQ(grid->height(), grid->heightForWidth(grid->width()));
  // The page ends with the last row. If the grid reported the least height of a narrower
  // arrangement with more rows, the content would be taller and scroll into empty space.
  EXPECT_EQ(content->height(), grid->height());
}

}  // namespace perf_widgets_test
}  // namespace quorvi
