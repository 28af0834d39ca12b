#include "core/widgets/pickers/calendar_day_marks.h"

#include "core/theme/app_theme.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QEvent>
#include <QTextCharFormat>

namespace quorvi {

namespace {

constexpr char kCalendarDayMarksName[] = "calendar-day-marks";
// A month page shows six weeks: at most this many days past either end of
// the range can be on screen, as the calendar shows no month outside it.
constexpr int kCalendarShownDays = 42;

class CalendarDayMarks final : public QObject {
public:
  CalendarDayMarks(QCalendarWidget& calendar, QAbstractItemView& month) : QObject(&calendar), calendar_(calendar) {
    setObjectName(QString::fromLatin1(kCalendarDayMarksName));
    month.viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) refresh();
    return false;
  }

private:
  struct Marks {
    QList<Qt::DayOfWeek> workingDays;
    QColor weekend;
    QColor refused;
    QDate first;
    QDate last;
    bool operator==(const Marks&) const = default;
  };

  // Read as the month is painted: the colours of the theme shown now. The
  // disabled text comes from the theme itself, as the style sheet's colour
  // for item views fills every group of the month's own palette.
  void refresh() {
    const AppTheme& theme = AppTheme::current();
    const Marks marks{calendar_.locale().weekdays(), theme.scheme.error,
                      theme.palette().color(QPalette::Disabled, QPalette::Text), calendar_.minimumDate(),
                      calendar_.maximumDate()};
    if (marks == marks_) return;
    marks_ = marks;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
      QTextCharFormat format;
      if (!marks.workingDays.contains(Qt::DayOfWeek(day))) format.setForeground(marks.weekend);
      calendar_.setWeekdayTextFormat(Qt::DayOfWeek(day), format);
    }
    for (const QDate& day : std::as_const(refusedDays_)) calendar_.setDateTextFormat(day, QTextCharFormat());
    refusedDays_.clear();
    QTextCharFormat refused;
    refused.setForeground(marks.refused);
    for (int n = 1; n <= kCalendarShownDays; ++n) {
      for (const QDate day : {marks.first.addDays(-n), marks.last.addDays(n)}) {
        // An invalid date would clear every date's format.
        if (!day.isValid()) continue;
        calendar_.setDateTextFormat(day, refused);
        refusedDays_ << day;
      }
    }
  }

  QCalendarWidget& calendar_;
  Marks marks_;
  QList<QDate> refusedDays_;
};

}  // namespace

void markCalendarDays(QCalendarWidget& calendar) {
  if (calendar.findChild<QObject*>(QString::fromLatin1(kCalendarDayMarksName), Qt::FindDirectChildrenOnly))
    return;
  auto* month = calendar.findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
  if (month == nullptr) return;
  new CalendarDayMarks(calendar, *month);
}

}  // namespace quorvi
