#include "core/widgets/pickers/date_picker.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <optional>
#include <string>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

class DatePickerTest : public uikit::UiKitTest {
protected:
  // The picker as the payment sheets open it: nothing after `last`.
  QCalendarWidget* open(QDate initial, QDate last) {
    showDatePicker(window, initial, QDate(2020, 1, 1), last, [this](std::optional<QDate> day) {
      closed = true;
      picked = day;
    });
    AppDialog* dialog = nullptr;
    uikit::waitUntil([&] {
      return (dialog = window->findChild<AppDialog*>(u"date-picker"_s)) && dialog->isVisible();
    });
    settle();
    return dialog ? dialog->findChild<QCalendarWidget*>(u"date-picker-calendar"_s) : nullptr;
  }

  // The cell of a day on the month's page, from where the shown month's
  // first day lies (the page's first row holds at most a week before it).
  static QModelIndex cellOf(QCalendarWidget* calendar, QDate day) {
    QAbstractItemModel* model = calendar->findChild<QTableView*>()->model();
    const QStringList one{QStringLiteral("1"), calendar->locale().toString(1)};
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    for (int r = 1; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c) {
        if (!one.contains(model->index(r, c).data(Qt::DisplayRole).toString())) continue;
        const int offset = int(first.daysTo(day)) + c + 7;  // from the row before, for the week before
        return model->index(r - 1 + offset / 7, offset % 7);
      }
    return {};
  }

  // The colour a day's number is drawn in, as the calendar paints it now.
  static std::string drawnColorOf(QCalendarWidget* calendar, QDate day) {
    (void)calendar->grab();
    return hex(cellOf(calendar, day).data(Qt::ForegroundRole).value<QColor>());
  }
  static std::string hex(const QColor& color) { return color.name(QColor::HexArgb).toStdString(); }

  bool closed = false;
  std::optional<QDate> picked;
};

// The weekend is the one of the app's locale (Friday and Saturday in
// Egypt), in the theme's colours, also after the look switches.
TEST_F(DatePickerTest, MarksTheWeekendOfTheAppsLocale) {
  const struct {
    bool english;
    QList<Qt::DayOfWeek> weekend;
  } cases[] = {
      {false, {Qt::Friday, Qt::Saturday}},
      {true, {Qt::Saturday, Qt::Sunday}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english ? "English" : "Arabic");
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(dark ? "dark" : "light");
      uikit::useTheme(c.english, false);
      QCalendarWidget* calendar = open(QDate(2026, 3, 4), QDate(2026, 3, 31));
      ASSERT_NE(calendar, nullptr);
      (void)calendar->grab();
      if (dark) uikit::useTheme(c.english, true);
      const AppTheme& theme = AppTheme::current();
      // 1 to 7 March 2026: one day of each weekday, all of them in range.
      for (int d = 1; d <= 7; ++d) {
        const QDate day(2026, 3, d);
        const bool weekend = c.weekend.contains(Qt::DayOfWeek(day.dayOfWeek()));
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(drawnColorOf(calendar, day),
                  hex(weekend ? theme.scheme.error : theme.palette().color(QPalette::Active, QPalette::Text)));
      }
      if (!dark)
        testing::renderToPng(*window, testing::screenshotPath(c.english ? u"date_picker_en.png"_s
                                                                        : u"date_picker_ar.png"_s));
      AppDialogOverlay::topmost(window)->dismiss();
      settle();
    }
  }
}

// A day after the last it takes looks unavailable, in the theme shown, and
// a click on it picks nothing.
TEST_F(DatePickerTest, ADayItRefusesLooksUnavailableAndAClickOnItPicksNothing) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Arabic");
    uikit::useTheme(english, false);
    QCalendarWidget* calendar = open(QDate(2026, 3, 4), QDate(2026, 3, 10));
    ASSERT_NE(calendar, nullptr);
    const QDate refused(2026, 3, 17);
    const QDate taken(2026, 3, 9);  // a Monday, a working day in both
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(dark ? "dark" : "light");
      uikit::useTheme(english, dark);
      const QPalette palette = AppTheme::current().palette();
      // A refused day of the month shown, and one of the next month's week.
      for (const QDate day : {refused, QDate(2026, 4, 2)})
        EXPECT_EQ(drawnColorOf(calendar, day), hex(palette.color(QPalette::Disabled, QPalette::Text)))
            << day.toString(Qt::ISODate).toStdString();
      EXPECT_EQ(drawnColorOf(calendar, taken), hex(palette.color(QPalette::Active, QPalette::Text)));
      testing::renderToPng(*window, testing::screenshotPath(u"date_picker_refused_%1_%2.png"_s.arg(
                                        english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s)));
    }
    auto* view = calendar->findChild<QTableView*>();
    QSignalSpy clicks(calendar, &QCalendarWidget::clicked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cellOf(calendar, refused)).center());
    settle();
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 4));
    // The days it takes are still taken.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cellOf(calendar, taken)).center());
    settle();
    EXPECT_EQ(calendar->selectedDate(), taken);
    AppDialogOverlay::topmost(window)->dismiss();
    settle();
  }
}

}  // namespace
}  // namespace quorvi
