/*
 * Opens the date range picker over the test page in English and Arabic and checks that it fits,
 * that two clicks and Save return a range, and that the month arrows have names. open() sets the
 * language first, starts the picker on December 2026 and waits until it is visible. The tests then
 * reach its calendars and buttons as child widgets, and the callback leaves its answer in
 * `picked`. open() takes the first picker found under the window, so the layout and arrow tests
 * close theirs at the end of each pass.
 */
#include "core/widgets/pickers/date_range_picker.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace quorvi {
namespace {

class DateRangePickerTest : public uikit::UiKitTest {
protected:
  // The picker as the period selectors open it, over a window of the
  // smallest size the app is laid out for.
  DateRangePicker* open(bool english) {
    uikit::useTheme(english, false);
    window->resize(1280, 720);
    settle();
    // The initial range is the whole of December 2026. The click test counts on it to find a
    // calendar that shows month 12.
    DateRangePicker::pick(window, QDate(2020, 1, 1), QDate(2100, 1, 1),
                          DateRange{QDate(2026, 12, 1), QDate(2026, 12, 31)},
                          [this](std::optional<DateRange> r) { picked = r; });
    DateRangePicker* picker = nullptr;
    // Each look assigns `picker` again, so it is null when none was found before the time ran out.
    // The callers check for that.
    uikit::waitUntil([&] { return (picker = window->findChild<DateRangePicker*>()) && picker->isVisible(); });
    settle();
    return picker;
  }

  // Compares the month number only, not the year, and returns null when no calendar shows that
  // month.
  static QCalendarWidget* month(DateRangePicker* picker, int m) {
    for (QCalendarWidget* c : picker->findChildren<QCalendarWidget*>())
      if (c->monthShown() == m) return c;
    return nullptr;
  }

  // The cell of a day of the month the calendar shows.
  static QPoint cellOf(QCalendarWidget* calendar, QDate day) {
    auto* view = calendar->findChild<QTableView*>();
    QAbstractItemModel* model = view->model();
    // Searches from the top row down for the day's number in Western digits. For 7 and 13 December
    // the first match is the right one, as only the last days of November can come before the 1st.
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex index = model->index(r, c);
        // The first cell of the number (a late day of the month before
        // comes after it only past the 15th).
        if (model->data(index, Qt::DisplayRole).toString() == QString::number(day.day()))
          return view->visualRect(index).center();
      }
    // No cell shows the number. The point lies outside the viewport, so it stands for no day.
    return {-1, -1};
  }

  std::optional<DateRange> picked;
};

TEST_F(DateRangePickerTest, BothMonthsShowEveryDayOfTheWeekInsideTheSheet) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Arabic");
    DateRangePicker* picker = open(english);
    ASSERT_NE(picker, nullptr);
    // Everything is compared in window coordinates. Calendars and buttons report positions
    // relative to their own parents, so each one is mapped to the window first.
    const QRect sheet(picker->mapTo(window, QPoint(0, 0)), picker->size());
    EXPECT_TRUE(window->rect().contains(sheet));
    const QList<QCalendarWidget*> calendars = picker->findChildren<QCalendarWidget*>();
    ASSERT_EQ(calendars.size(), 2);
    for (QCalendarWidget* calendar : calendars) {
      auto* view = calendar->findChild<QTableView*>();
      ASSERT_NE(view, nullptr);
      // The month across the sheet's width, with its seven columns inside
      // the month's own view.
      const QRect shown(calendar->mapTo(window, QPoint(0, 0)), calendar->size());
      EXPECT_GE(shown.left(), sheet.left());
      EXPECT_LE(shown.right(), sheet.right());
      for (int c = 0; c < view->model()->columnCount(); ++c) {
        // Positions count from the left edge of the viewport in both directions. A negative one
        // would mean a column cut off on the left, and the second check allows one pixel on the
        // right.
        EXPECT_GE(view->columnViewportPosition(c), 0) << c;
        EXPECT_LE(view->columnViewportPosition(c) + view->columnWidth(c), view->viewport()->width() + 1) << c;
      }
    }
    // Direct children only: the buttons inside the calendars, such as the month arrows, are not
    // among them.
    for (QAbstractButton* button : picker->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(sheet.contains(QRect(button->mapTo(window, QPoint(0, 0)), button->size())))
          << button->text().toStdString();
    AppDialogOverlay::closeEnclosing(picker, QVariant());
    // Waits until the picker is really deleted, or the next open() could find this one.
    // waitUntil() also delivers deferred deletions, which the close may depend on.
    uikit::waitUntil([&] { return window->findChild<DateRangePicker*>() == nullptr; });
  }
}

TEST_F(DateRangePickerTest, ClickingTwoDaysOfAMonthPicksThemAndSaveHandsThemBack) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Arabic");
    // An answer left from the pass before would end the wait below at once and be compared in
    // place of the new one.
    picked.reset();
    DateRangePicker* picker = open(english);
    ASSERT_NE(picker, nullptr);
    QCalendarWidget* december = month(picker, 12);
    ASSERT_NE(december, nullptr);
    auto* view = december->findChild<QTableView*>();
    // Two clicks replace the range the picker opened with: 1 to 31 December becomes 7 to 13
    // December. The cell is looked up afresh for each click, after the page has settled.
    for (const QDate day : {QDate(2026, 12, 7), QDate(2026, 12, 13)}) {
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellOf(december, day));
      settle();
    }
    EXPECT_EQ(picker->range(), (DateRange{QDate(2026, 12, 7), QDate(2026, 12, 13)}));
    testing::renderToPng(*window, testing::screenshotPath(english ? QStringLiteral("date_range_picker_en.png")
                                                                  : QStringLiteral("date_range_picker_ar.png")));
    QAbstractButton* save = nullptr;
    // The button is found by its visible text, so the wording has to match the language of this
    // pass.
    for (QAbstractButton* b : picker->findChildren<QAbstractButton*>())
      if (b->text() == (english ? QStringLiteral("Save") : QStringLiteral(u"حفظ"))) save = b;
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    // Stops the test here when no answer came, as reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(uikit::waitUntil([&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, (DateRange{QDate(2026, 12, 7), QDate(2026, 12, 13)}));
  }
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// The toolkit leaves the month arrows nameless: they are named in the
// screen's language in both pickers.
TEST_F(DateRangePickerTest, TheMonthArrowsOfEveryCalendarAreNamed) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Arabic");
    DateRangePicker* picker = open(english);
    ASSERT_NE(picker, nullptr);
    const QList<QCalendarWidget*> calendars = picker->findChildren<QCalendarWidget*>();
    ASSERT_FALSE(calendars.isEmpty());
    for (QCalendarWidget* c : calendars) {
      // QCalendarWidget gives its arrow buttons these object names itself, which makes them the
      // way to reach buttons it has no accessor for.
      auto* prev = c->findChild<QToolButton*>(u"qt_calendar_prevmonth"_s);
      auto* next = c->findChild<QToolButton*>(u"qt_calendar_nextmonth"_s);
      ASSERT_TRUE(prev && next);
      EXPECT_EQ(prev->accessibleName(), english ? u"Previous month"_s : u"الشهر السابق"_s);
      EXPECT_EQ(next->accessibleName(), english ? u"Next month"_s : u"الشهر التالي"_s);
      EXPECT_EQ(next->toolTip(), next->accessibleName());
    }
    // Closed before the language changes, so that the next open() finds a picker built in the new
    // one.
    AppDialogOverlay::topmost(window)->dismiss();
    settle();
  }
}

}  // namespace
}  // namespace quorvi
