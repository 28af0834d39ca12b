/*
 * These tests cover how a report period is named on screen and how the user picks its type. The
 * label function is compared with fixed texts, the row of pills is clicked with real mouse events,
 * and the picker sheet is opened, answered and closed through a future. The pills only report
 * taps, while the sheet keeps the choice until it is confirmed. A closed sheet disappears later
 * and not at once, so each opening waits for the previous one to go.
 */
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"

#include "core/di/async_support.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_picker_sheet.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_range_label.h"

#include "report_screens_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace period_selector_test {

using T = ParentReportPeriodType;

// Gives the label whole days from the first start to the last end, built with the resolver's own
// dayEnd. The dates need not fit the type, as nothing is resolved here.
ParentReportPeriod period(T type, QDate from, QDate to) {
  return {type, from.startOfDay(), ParentReportPeriodResolver::dayEnd(to)};
}

TEST(ParentReportPeriodRangeLabelTest, LabelsEachPeriodInBothLanguages) {
  // What is shown depends on the type: a week names both ends with the year once, a month drops
  // its days, and the last 30 days show only their end, so 6 February to 7 March reads Mar 7,
  // 2026.
  struct Case {
    ParentReportPeriod period;
    const char* language;
    QString label;
  };
  const Case cases[] = {
      {period(T::thisWeek, {2026, 3, 1}, {2026, 3, 7}), "en", u"Mar 1 – Mar 7, 2026"_s},
      {period(T::thisMonth, {2026, 3, 1}, {2026, 3, 31}), "en", u"March 2026"_s},
      {period(T::today, {2026, 3, 7}, {2026, 3, 7}), "en", u"Mar 7, 2026"_s},
      {period(T::last30Days, {2026, 2, 6}, {2026, 3, 7}), "en", u"Mar 7, 2026"_s},
      // Across a year end the week names both years' days by its end.
      {period(T::thisWeek, {2025, 12, 29}, {2026, 1, 4}), "en", u"Dec 29 – Jan 4, 2026"_s},
      {period(T::thisMonth, {2026, 3, 1}, {2026, 3, 31}), "ar", u"مارس ٢٠٢٦"_s},
      {period(T::today, {2026, 3, 7}, {2026, 3, 7}), "ar", u"٧ مارس ٢٠٢٦"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.toStdString());
    EXPECT_EQ(parentReportPeriodRangeLabel(c.period, QString::fromLatin1(c.language)), c.label);
  }
  // The Arabic week: Arabic month names, Eastern digits, the same dash.
  const QString week = parentReportPeriodRangeLabel(period(T::thisWeek, {2026, 3, 1}, {2026, 3, 7}), u"ar");
  // The Arabic week is checked in parts, not as one fixed string. It ends on the 7th, so a plain 7
  // in the text would mean that the digits were not converted.
  EXPECT_TRUE(week.contains(u" – "_s)) << week.toStdString();
  EXPECT_TRUE(week.contains(u"مارس"_s)) << week.toStdString();
  EXPECT_TRUE(week.contains(u"٢٠٢٦"_s)) << week.toStdString();
  EXPECT_FALSE(week.contains(u'7')) << week.toStdString();
}

class ParentReportPeriodSelectorTest : public report_screens::ReportScreensTest {};

TEST_F(ParentReportPeriodSelectorTest, ShowsItsOptionsAndReportsEveryTap) {
  uikit::useTheme(true, false);
  std::vector<T> tapped;
  // The last argument adds the daily pill in front. The positions checked below rely on the order
  // daily, weekly, monthly.
  auto* withDaily = place(new ParentReportPeriodSelector(T::thisWeek, [&](T t) { tapped.push_back(t); }, true));
  ASSERT_EQ(withDaily->pills().size(), 3);
  EXPECT_EQ(withDaily->pills()[0]->label(), u"Daily"_s);
  EXPECT_EQ(withDaily->pills()[1]->label(), u"Weekly"_s);
  EXPECT_EQ(withDaily->pills()[2]->label(), u"Monthly"_s);
  EXPECT_EQ(withDaily->pills()[0]->glyph(), QuorviGlyph::todaySessions);
  EXPECT_EQ(withDaily->pills()[1]->glyph(), QuorviGlyph::schedule);
  EXPECT_EQ(withDaily->pills()[2]->glyph(), QuorviGlyph::reports);
  EXPECT_TRUE(withDaily->pill(T::thisWeek)->isSelected());
  EXPECT_FALSE(withDaily->pill(T::today)->isSelected());
  // Equal widths.
  EXPECT_EQ(withDaily->pills()[0]->width(), withDaily->pills()[2]->width());
  // The selected pill reports its tap too; the owner decides the selection.
  QTest::mouseClick(withDaily->pill(T::thisWeek), Qt::LeftButton);
  QTest::mouseClick(withDaily->pill(T::today), Qt::LeftButton);
  EXPECT_EQ(tapped, (std::vector<T>{T::thisWeek, T::today}));
  // Tapping today was reported but moved nothing: the selection stays as it was constructed until
  // the owner changes it.
  EXPECT_TRUE(withDaily->pill(T::thisWeek)->isSelected());

  // The selected type has no pill here, so the lookup gives null and no pill is marked; the
  // selector does not fall back to another type. The callback is left empty, as nothing is tapped.
  auto* noDaily = place(new ParentReportPeriodSelector(T::today, {}, false));
  ASSERT_EQ(noDaily->pills().size(), 2);
  EXPECT_EQ(noDaily->pill(T::today), nullptr);
  for (ParentReportPeriodPill* pill : noDaily->pills()) EXPECT_FALSE(pill->isSelected());

  // The language is switched while the widget exists, and the same pills have to change their
  // texts without being built again by the caller.
  uikit::useTheme(false, false);
  EXPECT_EQ(withDaily->pills()[0]->label(), u"يومي"_s);
  EXPECT_EQ(withDaily->pills()[1]->label(), u"أسبوعي"_s);
  EXPECT_EQ(withDaily->pills()[2]->label(), u"شهري"_s);
}

class ParentReportPeriodPickerSheetTest : public report_screens::ReportScreensTest {
protected:
  // Returns the sheet and hands its future back through answer. The result can be null, so callers
  // check it first. EXPECT is used here because ASSERT needs a function that returns void.
  ParentReportPeriodPickerSheet* openPicker(T initial, QFuture<std::optional<T>>& answer) {
    // A closed sheet is deleted later; wait for it so the new one is found.
    EXPECT_TRUE(uikit::waitUntil([&] { return window->findChild<ParentReportPeriodPickerSheet*>() == nullptr; }));
    answer = showParentReportPeriodPickerSheet(window, initial);
    settle();
    return window->findChild<ParentReportPeriodPickerSheet*>();
  }
};

TEST_F(ParentReportPeriodPickerSheetTest, ConfirmsTheChoiceAndDismissingGivesNone) {
  uikit::useTheme(true, false);
  struct Case {
    const char* what;
    T initial;
    // An empty tap means confirming without touching a pill, which must give back the initial
    // type.
    std::optional<T> tap;
    std::optional<T> answer;
  };
  const Case cases[] = {
      {"daily kept, unmarked", T::today, std::nullopt, T::today},
      {"weekly preselected", T::thisWeek, std::nullopt, T::thisWeek},
      {"monthly picked", T::today, T::thisMonth, T::thisMonth},
      {"weekly picked over monthly", T::thisMonth, T::thisWeek, T::thisWeek},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFuture<std::optional<T>> answer;
    ParentReportPeriodPickerSheet* sheet = openPicker(c.initial, answer);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleText()->text(), u"Choose report type"_s);
    EXPECT_EQ(sheet->confirmButton()->label(), u"Confirm"_s);
    // The sheet offers no daily pill. Opened with today it marks nothing, yet confirming still
    // answers today, as the first case expects.
    ASSERT_EQ(sheet->selector()->pills().size(), 2);
    for (ParentReportPeriodPill* pill : sheet->selector()->pills()) {
      EXPECT_EQ(pill->isSelected(), pill->type() == c.initial);
    }
    if (c.tap) QTest::mouseClick(sheet->selector()->pill(*c.tap), Qt::LeftButton);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    // QFuture::result blocks while there is no result, so the finish is awaited with a time limit
    // before the value is read.
    ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
    EXPECT_EQ(answer.result(), c.answer);
    ASSERT_TRUE(uikit::waitUntil([&] { return window->findChild<ParentReportPeriodPickerSheet*>() == nullptr; }));
  }

  QFuture<std::optional<T>> dismissed;
  ParentReportPeriodPickerSheet* sheet = openPicker(T::today, dismissed);
  ASSERT_NE(sheet, nullptr);
  // Dismissing also finishes the future, with an empty value. That differs from confirming an
  // untouched sheet, which would have answered today.
  AppBottomSheet::enclosing(sheet)->dismiss();
  ASSERT_TRUE(uikit::waitUntil([&] { return dismissed.isFinished(); }));
  EXPECT_EQ(dismissed.result(), std::nullopt);
}

// Nothing is compared with stored images: the test only requires that each picture can be
// rendered. The sheet is drawn in both languages and both themes, the bare selector in the light
// theme only.
TEST_F(ParentReportPeriodPickerSheetTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      window->resize(480, 420);
      QFuture<std::optional<T>> answer;
      ParentReportPeriodPickerSheet* sheet = openPicker(T::thisWeek, answer);
      ASSERT_NE(sheet, nullptr);
      settle();
      ASSERT_TRUE(testing::renderToPng(*window, report_screens::shot(u"period_picker"_s, english, dark)));
      // The sheet has to be dismissed before the next round, because openPicker waits for the old
      // one to be gone.
      AppBottomSheet::enclosing(sheet)->dismiss();
      ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
    }
  }
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    auto* selector = place(new ParentReportPeriodSelector(T::today, {}, true));
    window->resize(420, 120);
    settle();
    ASSERT_TRUE(testing::renderToPng(*selector, report_screens::shot(u"period_selector"_s, english, false)));
    // Deleted at once so that the next language's selector does not share the window with this
    // one.
    delete selector;
  }
}

}  // namespace period_selector_test
}  // namespace quorvi
