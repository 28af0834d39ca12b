// The weekly timetable's view: its three modes and the run-wide last mode,
// the count texts, the removal question, and what each mode places where.
#include "features/schedule/presentation/views/weekly_schedule_view.h"

#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/buttons/app_button.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_tab_marker.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/presentation/models/weekly_schedule_texts.h"
#include "features/schedule/presentation/widgets/add_recurring_slot_bottom_sheet.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_by_class.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_day_card.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_grid.h"
#include "features/schedule/presentation/widgets/weekly/weekly_week_strip.h"
#include "core/utils/app_date_formatter.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "schedule_screens_test_support.h"

#include <QListView>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <map>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

class WeeklyScheduleViewTest : public ScheduleScreensFixture {
protected:
  // Call it after loadAll so the view starts from loaded states; it keeps working on the fixture's
  // own state holders. The clock is set before the view is shown, so "today" does not depend on
  // the day the test runs. The default is Friday, 20 November 2026.
  std::unique_ptr<WeeklyScheduleView> makeView(const QDateTime& today = QDateTime(QDate(2026, 11, 20), QTime(9, 0))) {
    auto view = std::make_unique<WeeklyScheduleView>(*weekly, *groups, *students);
    view->setClock([today] { return today; });
    view->resize(900, 1400);
    view->show();
    processEvents();
    return view;
  }
  // Day numbers in the order on screen, where 0 is Sunday and 6 is Saturday.
  static QStringList dayOrder(const WeeklyScheduleView& view) {
    QStringList days;
    for (auto* card : view.dayCards()) days << QString::number(card->dayOfWeek());
    return days;
  }
};

TEST_F(WeeklyScheduleViewTest, ThreeModesShareTheLastModeOfTheRun) {
  useScheduleLanguage("en");
  addScheduleGroup(u"g1"_s, u"Maths"_s);
  addSlot(u"a"_s, 0, u"10:00"_s, 60, u"g1"_s);
  addSlot(u"b"_s, 6, u"18:00"_s, 90, u"g1"_s);
  loadAll();
  auto view = makeView();
  EXPECT_EQ(view->mode(), WeeklyScheduleViewMode::days);
  // The week on screen starts on Saturday, so day 6 comes first and Sunday second. Other tests
  // rely on this when they take dayCards().at(1) for Sunday and back() for Friday.
  EXPECT_EQ(dayOrder(*view), (QStringList{"6", "0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(view->overview()->title(), u"2 recurring appointments across 2 teaching days"_s);
  ASSERT_NE(view->weekStrip(), nullptr);
  EXPECT_EQ(view->modeSwitch()->objectName(), u"weekly-view-mode"_s);
  EXPECT_EQ(view->guideMarker()->label(), u"By day"_s);

  view->modeSwitch()->choose(WeeklyScheduleViewMode::grid);
  processEvents();
  EXPECT_NE(view->grid(), nullptr);
  // Changing the mode takes the old content away instead of hiding it, so the day cards are gone.
  EXPECT_TRUE(view->dayCards().empty());
  EXPECT_EQ(view->guideMarker()->label(), u"Week grid"_s);
  // The last mode is static, shared by all views, and is what a new view starts in.
  EXPECT_EQ(WeeklyScheduleView::lastMode(), WeeklyScheduleViewMode::grid);
  // Another view (the planner's tab) opens in the grid too.
  auto second = makeView();
  EXPECT_EQ(second->mode(), WeeklyScheduleViewMode::grid);
  EXPECT_NE(second->grid(), nullptr);

  second->modeSwitch()->choose(WeeklyScheduleViewMode::byClass);
  processEvents();
  ASSERT_NE(second->byClass(), nullptr);
  // Both slots belong to the same group, so they share one class card.
  EXPECT_EQ(second->byClass()->model()->rowCount(), 1);
  EXPECT_EQ(view->mode(), WeeklyScheduleViewMode::grid) << "a view keeps its own mode once built";
  EXPECT_EQ(WeeklyScheduleView::lastMode(), WeeklyScheduleViewMode::byClass);
}

TEST_F(WeeklyScheduleViewTest, WithoutSlotsEveryModeShowsSevenDaysOff) {
  useScheduleLanguage("ar");
  loadAll();
  // With nothing to place, the grid and class modes fall back to the day cards, and the week strip
  // is left out in all three.
  for (auto mode : {WeeklyScheduleViewMode::days, WeeklyScheduleViewMode::grid, WeeklyScheduleViewMode::byClass}) {
    auto view = makeView();
    view->chooseMode(mode);
    processEvents();
    EXPECT_EQ(view->overview()->title(), u"0 موعد ثابت خلال 0 أيام تدريس"_s);
    EXPECT_EQ(view->weekStrip(), nullptr);
    EXPECT_EQ(view->grid(), nullptr);
    EXPECT_EQ(view->byClass(), nullptr);
    ASSERT_EQ(view->dayCards().size(), 7u);
    for (auto* card : view->dayCards()) EXPECT_EQ(card->summaryText(), u"يوم راحة"_s);
  }
}

TEST(WeeklyScheduleTextsTest, CountTextsOfBothLanguages) {
  struct Row {
    int count;
    const char* slotsEn;
    const char* slotsAr;
    const char* timesEn;
    const char* timesAr;
  };
  // English singles out only 1. Arabic has separate words for 1 and 2 and then goes by the last
  // two digits: 3 to 10 take the plural and the rest the singular. So 103 reads like 3, 111 reads
  // like 11, and 0 takes the singular. A rule on the whole number would get 103 wrong.
  const Row rows[] = {
      {1, "One slot", "موعد واحد", "once a week", "مرة في الأسبوع"},
      {2, "2 slots", "موعدين", "2 times a week", "مرتين في الأسبوع"},
      {3, "3 slots", "3 مواعيد", "3 times a week", "3 مرات في الأسبوع"},
      {10, "10 slots", "10 مواعيد", "10 times a week", "10 مرات في الأسبوع"},
      {11, "11 slots", "11 موعد", "11 times a week", "11 مرة في الأسبوع"},
      {103, "103 slots", "103 مواعيد", "103 times a week", "103 مرات في الأسبوع"},
      {111, "111 slots", "111 موعد", "111 times a week", "111 مرة في الأسبوع"},
      {0, "0 slots", "0 موعد", "0 times a week", "0 مرة في الأسبوع"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(WeeklyScheduleTexts::slotCount(true, r.count), QString::fromUtf8(r.slotsEn)) << r.count;
    EXPECT_EQ(WeeklyScheduleTexts::slotCount(false, r.count), QString::fromUtf8(r.slotsAr)) << r.count;
    EXPECT_EQ(WeeklyScheduleTexts::timesPerWeek(true, r.count), QString::fromUtf8(r.timesEn)) << r.count;
    EXPECT_EQ(WeeklyScheduleTexts::timesPerWeek(false, r.count), QString::fromUtf8(r.timesAr)) << r.count;
  }
}

TEST_F(WeeklyScheduleViewTest, DeleteAsksAndOnlyAYesRemoves) {
  useScheduleLanguage("en");
  addScheduleGroup(u"g1"_s, u"Maths"_s);
  addSlot(u"a"_s, 0, u"10:00"_s, 60, u"g1"_s);
  loadAll();
  auto view = makeView();
  // Runs the whole exchange once: press the trash button, check the question, answer it. It
  // fetches the card and row afresh each time, so it can be repeated.
  auto answer = [&](bool confirm) {
    WeeklyScheduleDayCard* sunday = view->dayCards().at(1);
    ASSERT_EQ(sunday->dayOfWeek(), 0);
    // A press on the row's trash button.
    QListView* rows = sunday->rowsView();
    // The trash button is painted in the row and is not a widget of its own. Its place is
    // therefore computed from the row's rectangle and the direction, and the mouse events go to
    // the list's viewport.
    const QRect row = rows->visualRect(rows->model()->index(0, 0));
    const QPoint trash = WeeklyScheduleItemCard::deleteRect(row, rows->layoutDirection()).center().toPoint();
    QMouseEvent press(QEvent::MouseButtonPress, trash, rows->viewport()->mapToGlobal(trash), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, trash, rows->viewport()->mapToGlobal(trash), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rows->viewport(), &press);
    // A click needs both halves at the same point, so the release follows directly.
    QCoreApplication::sendEvent(rows->viewport(), &release);
    processEvents();
    auto* dialog = view->window()->findChild<ConfirmationDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->confirmButton()->text(), u"Delete"_s);
    EXPECT_EQ(dialog->cancelButton()->text(), u"Cancel"_s);
    (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
    processEvents();
    // Deletions asked for with deleteLater are not carried out by ordinary event processing here.
    // Without this step the second round could find the first dialog again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  answer(false);
  EXPECT_TRUE(stopped.isEmpty());
  answer(true);
  // Exactly one id after both rounds: the refusal added nothing and the yes removed the slot once.
  EXPECT_EQ(stopped, QStringList{u"a"_s});
}

TEST_F(WeeklyScheduleViewTest, ADayCardsAddButtonOpensTheSheetOnItsDay) {
  useScheduleLanguage("en");
  loadAll();
  auto view = makeView();
  ConflictDetector detector(ConflictDetector::Dependencies{.db = &c(), .teacherId = [] { return u"1"_s; }});
  // Set before the click, so the sheet opens with a checker available.
  view->setConflictChecker(std::make_shared<RecurringSessionConflictChecker>(detector));
  // In a week that starts on Saturday the last card is Friday, day 5.
  WeeklyScheduleDayCard* friday = view->dayCards().back();
  ASSERT_EQ(friday->dayOfWeek(), 5);
  EXPECT_EQ(friday->addButton()->toolTip(), u"Add"_s);
  friday->addButton()->click();
  processEvents();
  auto* sheet = view->window()->findChild<AddRecurringSlotBottomSheet*>();
  ASSERT_NE(sheet, nullptr);
  // The sheet starts on the day of the card that was pressed, which is neither today's default nor
  // the first day of the week by accident: the card's own number is compared.
  EXPECT_EQ(sheet->selectedDayOfWeek(), 5);
}

TEST_F(WeeklyScheduleViewTest, DayCardsAndClassCardsOrderTheirSlots) {
  useScheduleLanguage("en");
  addScheduleGroup(u"g1"_s, u"Maths"_s);
  addScheduleGroup(u"g0"_s, u"Art"_s);
  // The slots are added out of order on purpose, both by day and by time, so the order they were
  // added in cannot pass for a sorted one.
  addSlot(u"late"_s, 0, u"10:00"_s, 60, u"g1"_s);
  addSlot(u"sat18"_s, 6, u"18:00"_s, 60, u"g1"_s);
  addSlot(u"early"_s, 0, u"08:30"_s, 45, u"g0"_s);
  addSlot(u"sat09"_s, 6, u"09:00"_s, 60, u"g1"_s);
  loadAll();
  auto view = makeView();
  WeeklyScheduleDayCard* sunday = view->dayCards().at(1);
  ASSERT_EQ(sunday->rows().size(), 2u);
  EXPECT_EQ(sunday->rows()[0].slot.id, u"early"_s);
  EXPECT_EQ(sunday->rows()[1].slot.id, u"late"_s);
  // The card adds up its durations: 60 + 45 = 105 minutes, shown as 1 hour 45 minutes.
  EXPECT_EQ(sunday->summaryText(), u"2 slots  ·  1 hour 45 minutes"_s);

  view->chooseMode(WeeklyScheduleViewMode::byClass);
  processEvents();
  WeeklyClassCardsModel* model = view->byClass()->model();
  ASSERT_EQ(model->rowCount(), 2);
  // Class cards are sorted by name, so Art comes before Maths although Maths was added first.
  EXPECT_EQ(model->cardAt(0).name, u"Art"_s);
  QStringList maths;
  for (const WeeklySlotRow& row : model->cardAt(1).slots) maths << row.slot.id;
  // Within a class the days follow the week on screen, then the time. Sorting by the bare day
  // number would put Sunday's slot (0) before both of Saturday's (6).
  EXPECT_EQ(maths, (QStringList{"sat09", "sat18", "late"}));
}

TEST_F(WeeklyScheduleViewTest, GridStripAndBarGeometry) {
  useScheduleLanguage("en");
  addScheduleGroup(u"g1"_s, u"Maths"_s);
  addSlot(u"a"_s, 1, u"10:00"_s, 60, u"g1"_s);
  loadAll();
  auto view = makeView();
  const WeeklyStripWindow window = view->weekStrip()->window();
  // For the same slot from 10:00 to 11:00 the strip opens an hour early and spans twelve hours,
  // while the grid further down covers only the hours in use.
  EXPECT_EQ(window.firstHour, 9);
  EXPECT_EQ(window.spanMinutes, 12 * 60);
  view->chooseMode(WeeklyScheduleViewMode::grid);
  processEvents();
  const WeeklyGridGeometry& g = view->grid()->canvas()->geometry();
  EXPECT_EQ(g.firstHour, 10);
  EXPECT_EQ(g.lastHour, 11);
  // One hour, from 10 to 11, is 64 high; block heights in the grid follow from this.
  EXPECT_DOUBLE_EQ(g.gridHeight(), 64);

  // A 15-minute slot keeps the smallest block, one name line and no time.
  RecurringScheduleData shortSlot;
  shortSlot.dayOfWeek = 2;
  shortSlot.startTime = u"10:00"_s;
  // At 64 an hour, 15 minutes would be 16 high, which is less than the smallest block of 26
  // expected below.
  shortSlot.durationMinutes = 15;
  WeeklyGridCanvas canvas;
  canvas.setContent({shortSlot}, {{u"A rather long group name"_s, Qt::red, u"10:00 AM"_s}},
                    WeeklyScheduleTexts::dayNames(true), 0, {});
  // Block rectangles depend on the width, so the layout is done before any of them is read.
  canvas.relayout(1280);
  EXPECT_DOUBLE_EQ(canvas.blockRects()[0].height(), 26);
  EXPECT_EQ(canvas.nameLinesOf(0).size(), 1);
  EXPECT_FALSE(canvas.showsTimeOf(0));
  // The tooltip holds the full name and the time, so nothing is lost when a block is too small to
  // show them.
  EXPECT_EQ(canvas.tooltipAt(canvas.blockRects()[0].center()), u"A rather long group name · 10:00 AM"_s);
}

class WeeklyWeekStripTest : public ScheduleScreensFixture {};

// Slots at the same time and length are one bar, as dark as their copies
// laid over each other; a lone slot keeps the bar's own colour.
TEST_F(WeeklyWeekStripTest, CopiesOfABarAreAsDarkAsTheirLayers) {
  useScheduleLanguage("en");
  // Three identical slots on day 1 and a single one of the same time and length on day 2, so any
  // difference in shade comes from the number of copies alone.
  std::vector<WeeklyWeekStrip::Entry> entries(3, WeeklyWeekStrip::Entry{1, 10 * 60, 120});
  entries.push_back({2, 10 * 60, 120});
  WeeklyWeekStrip strip(entries, {0, 1, 2, 3, 4, 5, 6}, 6);
  // Fixed so that positions can be counted from the left; with the days listed from 0, position
  // and day number are then the same.
  strip.setLayoutDirection(Qt::LeftToRight);
  strip.resize(420, 172);
  const QImage picture = strip.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // On a high-density screen the grabbed picture has more pixels than the widget has units, so
  // every point is scaled before it is read.
  const double scale = picture.width() / 420.0;
  const auto [top, height] = strip.barSpan(entries.front());
  const double columnWidth = (420 - 24) / 7.0;
  const auto at = [&](int position, double y) {
    // The middle of a column inside a margin of 12 on each side. Columns are 396 / 7 = 56.6 wide,
    // so position 1 is read at about 12 + 56.6 * 1.5 = 96.9.
    const double cx = 12 + columnWidth * (position + 0.5);
    return QColor(picture.pixel(int(cx * scale), int(y * scale)));
  };
  // Bar positions are counted from 32 below the top of the strip. The middle of the bar is read to
  // stay clear of its edges.
  const double barY = 32 + top + height / 2;
  const QColor box = at(3, barY);  // a day without slots
  const QColor bar = AppColorScheme::withOpacity(AppTheme::current().scheme.primary, 0.55);
  // Lays the half-transparent bar colour over the background n times, as painting the copies one
  // by one would. At 0.55 opacity one layer leaves 45% of the background and three leave 0.45³,
  // about 9%.
  const auto layered = [&](int n) {
    double r = box.redF(), g = box.greenF(), b = box.blueF();
    for (int i = 0; i < n; ++i) {
      r = bar.redF() * bar.alphaF() + r * (1 - bar.alphaF());
      g = bar.greenF() * bar.alphaF() + g * (1 - bar.alphaF());
      b = bar.blueF() * bar.alphaF() + b * (1 - bar.alphaF());
    }
    return QColor::fromRgbF(float(r), float(g), float(b));
  };
  // Allows 3 steps per channel, since painting rounds to whole colour values while the calculation
  // above does not.
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
  };
  EXPECT_TRUE(near(at(1, barY), layered(3))) << at(1, barY).name().toStdString() << " " << layered(3).name().toStdString();
  EXPECT_TRUE(near(at(2, barY), layered(1))) << at(2, barY).name().toStdString() << " " << layered(1).name().toStdString();
}

TEST_F(WeeklyScheduleViewTest, GridSlotsAtTheSameTimeShareTheColumnAndEachShowsWhatFits) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    const bool english = QByteArray(lang) == "en";
    useScheduleLanguage(lang);
    const auto slotAt = [](int day, const QString& start, int minutes) {
      RecurringScheduleData slot;
      slot.dayOfWeek = day;
      slot.startTime = start;
      slot.durationMinutes = minutes;
      return slot;
    };
    // Monday: three slots chained by overlaps and one after them; Tuesday:
    // one 60-minute slot whose name needs two lines.
    const std::vector<RecurringScheduleData> slots{slotAt(1, u"16:00"_s, 60), slotAt(1, u"16:00"_s, 60),
                                                   slotAt(1, u"16:30"_s, 60), slotAt(1, u"17:30"_s, 60),
                                                   slotAt(2, u"16:00"_s, 60)};
    const QString longName = u"مجموعة الرياضيات للصف الثالث الإعدادي - المستوى المتقدم"_s;
    std::vector<WeeklyGridEntry> entries;
    // The shared time text need not match the slots' starts: the canvas shows what it is given,
    // and here only the space it takes matters.
    for (int i = 0; i < 5; ++i) entries.push_back({i == 4 ? longName : u"رياضيات %1"_s.arg(i), Qt::red, u"4:00 م"_s});
    WeeklyGridCanvas canvas;
    canvas.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    canvas.setContent(slots, entries, WeeklyScheduleTexts::dayNames(english), 0, {});
    canvas.relayout(1000);
    const std::vector<QRectF>& r = canvas.blockRects();
    // Columns go by their place on screen, so the day number is converted first: in a week from
    // Saturday, Monday (1) is the third column, index 2.
    const QRectF monday = canvas.geometry().columnRect(weeklyDisplayIndex(1));

    // The three that overlap stand side by side in thirds, inside the column.
    for (int i : {0, 1, 2}) {
      EXPECT_GE(r[size_t(i)].left(), monday.left());
      EXPECT_LE(r[size_t(i)].right(), monday.right());
      // The column loses 3 on each side and a gap between each pair of lanes; what is left is
      // split into three equal parts.
      EXPECT_NEAR(r[size_t(i)].width(), (monday.width() - 6 - 2 * WeeklyGridGeometry::kLaneGap) / 3, 0.01);
      for (int j : {0, 1, 2}) {
        if (i != j) { EXPECT_FALSE(r[size_t(i)].intersects(r[size_t(j)])) << i << " " << j; }
      }
    }
    // The first lane is at the start side.
    if (english) EXPECT_LT(r[0].left(), r[1].left());
    else EXPECT_GT(r[0].left(), r[1].left());
    // 17:30 starts when the last of the three ends: a run of its own.
    EXPECT_NEAR(r[3].width(), monday.width() - 6, 0.01);
    // Alone on its day: the column's whole width.
    EXPECT_NEAR(r[4].width(), monday.width() - 6, 0.01);

    // Every block keeps its time line inside itself; a name that does not
    // fit beside it is elided rather than pushing the time out.
    const QFontMetricsF timeMetrics(AppTheme::current().textTheme.labelSmall.font());
    // Checked for every block, including the narrow ones a third of a column wide, where space for
    // the time is tightest.
    for (size_t i = 0; i < r.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(canvas.showsTimeOf(int(i)));
      const QStringList lines = canvas.nameLinesOf(int(i));
      ASSERT_FALSE(lines.isEmpty());
      // Adds up what the block has to hold from its top: 10 of padding, its name lines and one
      // time line. The half unit allowed below is for rounding.
      const qreal bottom = r[i].top() + 10 + lines.size() * canvas.nameLineHeight() + canvas.timeLineHeight();
      EXPECT_LE(bottom, r[i].bottom() + 0.5);
      EXPECT_LE(timeMetrics.horizontalAdvance(canvas.shownTimeOf(int(i))), r[i].width() - 10 + 0.5);
    }
    // The name is longer than two lines can take, so the last line shown must end in an ellipsis
    // (U+2026).
    EXPECT_TRUE(canvas.nameLinesOf(4).last().endsWith(QChar(0x2026)));
    // An hour still holds two name lines over its time where the letters fit.
    EXPECT_EQ(canvas.nameLinesOf(4).size(), 2);
    QImage shot(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is filled before the grid is painted on it.
    shot.fill(AppTheme::current().scheme.surface);
    {
      // The painter lives in its own block so that it has finished with the image before it is
      // saved.
      QPainter painter(&shot);
      canvas.paintGrid(painter, canvas.rect());
    }
    ASSERT_TRUE(shot.save(screenshotPath(u"weekly_grid_same_time_%1.png"_s.arg(QLatin1String(lang)))));
  }
}

TEST(WeeklyGridLanesTest, RunsOfOverlappingSlotsShareTheirLaneCount) {
  const auto slotAt = [](int day, const QString& start, int minutes) {
    RecurringScheduleData slot;
    slot.dayOfWeek = day;
    slot.startTime = start;
    slot.durationMinutes = minutes;
    return slot;
  };
  // On day 2 the first slot lasts until 11:00 and holds lane 0, and the next two take lanes 1 and
  // 2. The slot at 10:30 still overlaps the first, so it joins the run, and it goes to lane 1, the
  // lowest one free since 10:00.
  const std::vector<RecurringScheduleData> slots{
      slotAt(1, u"10:00"_s, 60), slotAt(1, u"11:00"_s, 60),   // back to back: no overlap
      slotAt(2, u"09:00"_s, 120), slotAt(2, u"09:30"_s, 30),  // one run of three lanes...
      slotAt(2, u"09:45"_s, 30), slotAt(2, u"10:30"_s, 60),   // ...the last takes a freed lane
      slotAt(3, u"09:00"_s, 60), slotAt(4, u"09:00"_s, 60)};  // other days stay apart
  const std::vector<WeeklyGridLane> lanes = weeklyGridLanes(slots);
  // Each pair is the lane and the number of lanes in its run, in the order of the slots. The count
  // is the same for the whole run, so day 2 has 3 throughout, even for slots that never overlap
  // all the others.
  const std::vector<WeeklyGridLane> expected{{0, 1}, {0, 1}, {0, 3}, {1, 3}, {2, 3}, {1, 3}, {0, 1}, {0, 1}};
  EXPECT_EQ(lanes, expected);
}

TEST_F(WeeklyScheduleViewTest, GridMirrorsRightToLeft) {
  RecurringScheduleData saturday;
  saturday.dayOfWeek = 6;
  saturday.startTime = u"09:00"_s;
  saturday.durationMinutes = 60;
  // The geometry is computed without a widget, so both directions can be compared from the same
  // slot and width. Below, 540 is 09:00 in minutes after midnight.
  const auto ltr = WeeklyGridGeometry::compute({saturday}, 1280, Qt::LeftToRight);
  const auto rtl = WeeklyGridGeometry::compute({saturday}, 1280, Qt::RightToLeft);
  // Saturday is the first day column, next to the time column, on both sides.
  EXPECT_DOUBLE_EQ(ltr.blockRect(6, 540, 60).left(), WeeklyGridGeometry::kTimeColumn + 3);
  // The mirror image of the check above: the same distance of the time column plus 3, measured
  // from the right edge and to the block's right side.
  EXPECT_DOUBLE_EQ(rtl.blockRect(6, 540, 60).right(), rtl.width() - WeeklyGridGeometry::kTimeColumn - 3);
  EXPECT_DOUBLE_EQ(rtl.timeLabelRect(9).right(), rtl.width() - 4);
  EXPECT_DOUBLE_EQ(ltr.columnWidth, (1280 - 52) / 7.0);
  // An equal share of 300 would be (300 - 52) / 7, about 35, so the smallest column width of 96
  // applies and the grid becomes wider than the space it was offered.
  EXPECT_DOUBLE_EQ(WeeklyGridGeometry::compute({saturday}, 300, Qt::LeftToRight).columnWidth, 96);
}

TEST_F(WeeklyScheduleViewTest, HourLabelsFitTheTimeColumn) {
  useScheduleLanguage("ar");
  RecurringScheduleData slot;
  slot.dayOfWeek = 1;
  slot.startTime = u"09:00"_s;
  slot.durationMinutes = 240;
  QStringList hours;
  // Labels are looked up by hour of the day, so all 24 are supplied although only four rows are
  // shown.
  for (int h = 0; h < 24; ++h) hours << slotTimeText(u"ar", QTime(h, 0));
  WeeklyGridCanvas canvas;
  canvas.setLayoutDirection(Qt::RightToLeft);
  canvas.setContent({slot}, {{u"x"_s, Qt::red, u"x"_s}}, WeeklyScheduleTexts::dayNames(false), 0, hours);
  canvas.relayout(1000);
  // Four hours from 09:00 fill the rows 9 to 12, and the font and label width are taken from the
  // canvas itself.
  for (int h = 9; h < 13; ++h) {
    EXPECT_LE(QFontMetricsF(canvas.hourFont()).horizontalAdvance(hours[h]), canvas.geometry().timeLabelRect(h).width());
  }
  EXPECT_DOUBLE_EQ(canvas.geometry().timeLabelRect(9).right(), canvas.geometry().width() - 4);
}

TEST_F(WeeklyScheduleViewTest, GroupColoursFollowTheirAlpha) {
  useScheduleLanguage("en");
  // Six digits are red, green and blue, fully opaque. Eight digits start with the alpha, so
  // "80FF0000" is red at 0x80. A leading "#" is not accepted, and that group falls back to the
  // scheme's primary colour.
  addScheduleGroup(u"red"_s, u"Red"_s, u"FF0000"_s);
  addScheduleGroup(u"half"_s, u"Half"_s, u"80FF0000"_s);
  addScheduleGroup(u"bad"_s, u"Bad"_s, u"#FF0000"_s);
  addSlot(u"a"_s, 0, u"10:00"_s, 60, u"red"_s);
  addSlot(u"b"_s, 1, u"10:00"_s, 60, u"half"_s);
  addSlot(u"c"_s, 2, u"10:00"_s, 60, u"bad"_s);
  addSlot(u"d"_s, 3, u"10:00"_s, 60, std::nullopt, u"s1"_s);
  addScheduleStudent(u"s1"_s, u"Ali"_s);
  loadAll();
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const std::vector<RecurringScheduleData>* slots = loadedSchedulesOf(weekly->state());
  ASSERT_NE(slots, nullptr);
  const auto rows = weeklySlotRows(*slots, groups->state(), students->state(), AppLocalizations::current(), scheme);
  std::map<QString, WeeklySlotRow> byId;
  // Rows are looked up by slot id, so the checks do not depend on their order.
  for (const auto& r : rows) byId[r.slot.id] = r;
  EXPECT_EQ(byId[u"a"_s].ownerColor, QColor(255, 0, 0, 255));
  EXPECT_EQ(byId[u"b"_s].ownerColor.alpha(), 0x80);
  ASSERT_TRUE(byId[u"b"_s].dotColor.has_value());
  // The dot keeps full opacity even though the owner's colour is half transparent.
  EXPECT_EQ(byId[u"b"_s].dotColor->alpha(), 255);
  EXPECT_EQ(byId[u"c"_s].ownerColor, scheme.primary);
  EXPECT_FALSE(byId[u"c"_s].dotColor.has_value());
  // A slot owned by a student has no group colour to take and uses the scheme's tertiary colour.
  EXPECT_EQ(byId[u"d"_s].ownerColor, scheme.tertiary);
  EXPECT_EQ(byId[u"d"_s].subtitle, u"Student  ·  until 11:00 AM  ·  1 hour"_s);
}

TEST_F(WeeklyScheduleViewTest, TodayIsMarkedInEveryMode) {
  useScheduleLanguage("en");
  addScheduleGroup(u"g1"_s, u"Maths"_s);
  addSlot(u"a"_s, 5, u"10:00"_s, 60, u"g1"_s);
  loadAll();
  // 20 November 2026 is a Friday.
  auto view = makeView(QDateTime(QDate(2026, 11, 20), QTime(8, 0)));
  // Compares in both directions: Friday's card must be marked and the other six must not.
  for (auto* card : view->dayCards()) EXPECT_EQ(card->isToday(), card->dayOfWeek() == 5);
}

TEST_F(WeeklyScheduleViewTest, SlotTimesKeepTheirOwnClockOnClockChangeDays) {
  ScopedTimeZone cairo("Africa/Cairo");
  useScheduleLanguage("en");
  addScheduleGroup(u"g1"_s, u"Maths"_s);
  // Half past midnight on Friday falls in the hour that Cairo skips on 24 April 2026, and 23:30 on
  // Thursday in the hour it repeats on 29 October 2026. Working with real moments instead of plain
  // clock times would shift these texts by an hour.
  addSlot(u"skipped"_s, 5, u"00:30"_s, 60, u"g1"_s);
  addSlot(u"repeated"_s, 4, u"23:30"_s, 60, u"g1"_s);
  addSlot(u"odd"_s, 3, u"later"_s, 30, u"g1"_s);
  loadAll();
  // Each of the two change days serves as today once, and all three slots must read the same on
  // both.
  for (const QDateTime& today : {QDateTime(QDate(2026, 4, 24), QTime(9, 0)), QDateTime(QDate(2026, 10, 29), QTime(9, 0))}) {
    auto view = makeView(today);
    std::map<QString, WeeklySlotRow> byId;
    for (auto* card : view->dayCards()) {
      for (const auto& r : card->rows()) byId[r.slot.id] = r;
    }
    EXPECT_EQ(byId[u"skipped"_s].hourMinuteText, u"12:30"_s);
    EXPECT_EQ(byId[u"skipped"_s].periodText, u"AM"_s);
    EXPECT_EQ(byId[u"skipped"_s].subtitle, u"until 1:30 AM  ·  1 hour"_s);
    // The end wraps past midnight: 23:30 plus 60 minutes is 12:30 AM.
    EXPECT_EQ(byId[u"repeated"_s].subtitle, u"until 12:30 AM  ·  1 hour"_s);
    EXPECT_EQ(byId[u"odd"_s].hourMinuteText, u"later"_s);
    // A start that is not a time is shown as stored, and as no end can be worked out from it, the
    // subtitle gives only the length.
    EXPECT_EQ(byId[u"odd"_s].subtitle, u"30 minutes"_s);
  }
}

}  // namespace
}  // namespace quorvi::testing
