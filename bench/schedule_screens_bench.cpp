// The weekly timetable with 700 slots (200 groups with two, 300 private
// students with one; Arabic and Latin names), 1280 wide, from the loaded
// states: the week grid (rows resolved, blocks laid out, one offscreen
// paint), and for comparison the By day cards and the By class list built
// and painted the same way. Prints each median against the 50 ms target.
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/schedule/presentation/models/weekly_schedule_layout.h"
#include "features/schedule/presentation/models/weekly_schedule_texts.h"
#include "features/schedule/presentation/views/weekly_slot_rows.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_by_class.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_day_card.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_grid.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

namespace {

using namespace quorvi;

constexpr int kBenchGroups = 200;
constexpr int kBenchPrivateStudents = 300;
constexpr qreal kBenchWidth = 1280;

/// The loaded states of a teacher with 700 weekly slots.
struct LoadedWeek {
  LoadedWeek() {
    // Values of eight and of six digits, so resolving the rows meets both lengths.
    const char* colours[] = {"FF254F9D", "FFE91E63", "FF1C9A66", "80E08E0B", "7D5BA6", "FF00897B"};
    GroupsLoaded g;
    for (int i = 0; i < kBenchGroups; ++i) {
      StudentGroup group;
      group.id = QStringLiteral("g%1").arg(i);
      group.name = i % 2 == 0 ? QStringLiteral("مجموعة رياضيات الصف الثالث %1").arg(i)
                              : QStringLiteral("Physics group %1").arg(i);
      group.color = QString::fromLatin1(colours[i % 6]);
      g.groups.push_back(group);
      // Group i takes the numbers 2i and 2i + 1, which slot() turns into neighbouring weekdays.
      // Group 5 has 10 and 11: day 3 at 12:30 for 75 minutes, and day 4 at 14:15 for 90.
      for (int k = 0; k < 2; ++k) slots.push_back(slot(QStringLiteral("%1-%2").arg(group.id).arg(k), i * 2 + k, group.id, {}));
    }
    groups = g;
    StudentsLoaded s;
    for (int i = 0; i < kBenchPrivateStudents; ++i) {
      Student student;
      student.id = QStringLiteral("s%1").arg(i);
      student.name = i % 3 == 0 ? QStringLiteral("Omar Khaled %1").arg(i) : QStringLiteral("أحمد محمود %1").arg(i);
      s.students.push_back(student);
      // Private slots take the numbers 400 to 699, right after the last group slot (199 * 2 + 1 =
      // 399). The 400 is twice kBenchGroups, so the two have to change together to keep the
      // numbers free of gaps and repeats.
      slots.push_back(slot(QStringLiteral("p%1").arg(i), 400 + i, {}, student.id));
    }
    students = s;
  }

  // A weekly slot whose day, start and length all follow from n, so every run lays out the same
  // week. Callers give either a group or a student and leave the other empty.
  static RecurringScheduleData slot(const QString& id, int n, std::optional<QString> group,
                                    std::optional<QString> student) {
    RecurringScheduleData row;
    row.id = id;
    row.teacherId = QStringLiteral("1");
    row.groupId = std::move(group);
    row.studentId = std::move(student);
    // 700 consecutive numbers put exactly 100 slots on each weekday. As 7 and 52 share no factor,
    // day and start repeat together only after 364 numbers: slots 0 and 364 fall on the same day
    // and time, so the layouts also have to deal with overlapping lessons.
    row.dayOfWeek = n % 7;
    // Lessons start on the quarter hour, from 08:00 to 20:45.
    const int start = 8 * 60 + ((n * 7) % 52) * 15;
    // Both parts are padded to two digits: n = 15 gives 105 % 52 = 1, one quarter after eight,
    // written "08:15".
    row.startTime = QStringLiteral("%1:%2").arg(start / 60, 2, 10, QChar(u'0')).arg(start % 60, 2, 10, QChar(u'0'));
    // 45 to 90 minutes. Together with the start times above, the latest lesson ends at 21:45, so
    // none runs past midnight.
    row.durationMinutes = 45 + (n % 4) * 15;
    return row;
  }

  std::vector<RecurringScheduleData> slots;
  GroupsState groups;
  StudentsState students;
};

const LoadedWeek& loadedWeek() {
  static const LoadedWeek week;
  return week;
}

// Joins the slots with their groups and students again on each call. The benchmarks call it inside
// their loops, so this work counts in every median. It reads the current language and theme, which
// main has to set first.
std::vector<WeeklySlotRow> resolvedRows() {
  const LoadedWeek& week = loadedWeek();
  return weeklySlotRows(week.slots, week.groups, week.students, AppLocalizations::current(),
                        AppTheme::current().scheme);
}

void BM_WeekGrid700Slots(benchmark::State& state) {
  // Fetched ahead of the loop, so building the 700 slots is not timed here.
  const LoadedWeek& week = loadedWeek();
  const QString lang = AppLocalizations::current().localeName();
  const QStringList dayNames = WeeklyScheduleTexts::dayNames(false);
  // One image serves all iterations, which keeps its allocation out of the timing. The
  // premultiplied format is the one Qt's raster painting handles fastest.
  QImage frame(int(kBenchWidth), 1400, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const std::vector<WeeklySlotRow> rows = resolvedRows();
    std::vector<WeeklyGridEntry> entries;
    entries.reserve(rows.size());
    // An entry gets a name, a colour and a start text but no slot id, so it can be matched to its
    // slot only by position. Keep the entries in the order of the rows.
    for (const WeeklySlotRow& r : rows) entries.push_back({r.name, r.ownerColor, r.startText});
    QStringList hours;
    for (int h = 0; h < 24; ++h) hours << slotTimeText(lang, QTime(h, 0));
    // A new canvas each time, so no layout is carried over from the iteration before. It is never
    // shown, so the width is given by hand, after the content and before the paint.
    WeeklyGridCanvas canvas;
    canvas.setContent(week.slots, std::move(entries), dayNames, 5, hours);
    canvas.relayout(kBenchWidth);
    QPainter painter(&frame);
    canvas.paintGrid(painter, canvas.rect());
    benchmark::DoNotOptimize(canvas.blockRects().size());
  }
}

void BM_ByDayCards700Slots(benchmark::State& state) {
  const QStringList dayNames = WeeklyScheduleTexts::dayNames(false);
  QImage frame(int(kBenchWidth), 1400, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const std::vector<WeeklySlotRow> rows = resolvedRows();
    QWidget page;
    page.setAttribute(Qt::WA_DontShowOnScreen, true);
    auto* column = new QVBoxLayout(&page);
    for (int day : kWeeklyDisplayOrder) {
      // Each day picks its rows out of the full list; the copies are then moved into the card.
      std::vector<WeeklySlotRow> ofDay;
      for (const WeeklySlotRow& r : rows) {
        if (r.slot.dayOfWeek == day) ofDay.push_back(r);
      }
      // The page owns its cards and is destroyed at the end of the iteration, so taking them down
      // is timed as well.
      column->addWidget(new WeeklyScheduleDayCard(day, dayNames.value(day), day == 5, std::move(ofDay), &page));
    }
    // The full height the cards ask for, so the layout doesn't squeeze them into the 1400 pixels
    // that are painted.
    page.resize(int(kBenchWidth), page.sizeHint().height());
    // Shown offscreen, its layouts run; the one paint is the render below
    // (no event loop turns, so no second paint through the backing store).
    page.show();
    QPainter painter(&frame);
    // What the page's viewport shows: its top 1400 pixels.
    page.render(&painter, QPoint(), QRegion(0, 0, int(kBenchWidth), 1400));
  }
}

void BM_ByClassCards700Slots(benchmark::State& state) {
  const QStringList dayNames = WeeklyScheduleTexts::dayNames(false);
  QImage frame(int(kBenchWidth), 1400, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    WeeklyScheduleByClass list(resolvedRows(), dayNames);
    list.setAttribute(Qt::WA_DontShowOnScreen, true);
    // Unlike the page of day cards, the list gets the height of the frame itself and not that of
    // its size hint.
    list.resize(int(kBenchWidth), 1400);
    list.show();
    QPainter painter(&frame);
    list.render(&painter, QPoint(), QRegion(0, 0, int(kBenchWidth), 1400));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the application object, which picks its platform plugin while it is
  // constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AppFonts::registerBundledFonts();
  // No event loop turns during the runs, so an animation started on show would not advance. Motion
  // is off before the first widget is built.
  ReduceMotion::setEnabled(true);
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  app.setLayoutDirection(Qt::RightToLeft);
  return quorvi::bench::runAgainstTarget(argc, argv, "Weekly timetable, 700 slots, 1280 wide",
                                         {{"BM_WeekGrid700Slots", BM_WeekGrid700Slots},
                                          {"BM_ByDayCards700Slots", BM_ByDayCards700Slots},
                                          {"BM_ByClassCards700Slots", BM_ByClassCards700Slots}},
                                         50.0);
}
