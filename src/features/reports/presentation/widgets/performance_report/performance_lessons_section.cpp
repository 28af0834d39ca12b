/*
 * Provides two sections of the performance report, lesson statistics and attendance analysis. Each
 * constructor reads the dashboard once, shows an empty note and stops when there is nothing
 * recorded, and otherwise fills a card whose tap opens the attendance log for the same period. The
 * attendance section can add lists of students and groups with low attendance, built from light,
 * hand-painted lines. Such a list may be very long, so its first lines are made at once and the
 * rest in batches from the event loop, all reading one shared set of rows.
 */
#include "features/reports/presentation/widgets/performance_report/performance_lessons_section.h"

#include "core/utils/text_side.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_colors.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "features/reports/presentation/widgets/performance_report/performance_overview_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_section_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_stat_grid.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quorvi {

using namespace Qt::StringLiterals;
using perf_ui::pick;
using report_ui::scheme;

namespace {

// Secondary text in the muted surface colour.
StyledText* lessonsMuted(const QString& text, QWidget* parent, double size = 12, int maxLines = 2) {
  return report_ui::text(text, size, 400, themetext::color(&AppColorScheme::onSurfaceVariant), maxLines, parent);
}

StyledText* lessonsBold(const QString& text, QWidget* parent, double size = 14) {
  return report_ui::text(text, size, 700, themetext::color(&AppColorScheme::onSurface), 1, parent);
}

}  // namespace

// Builds the header, the grid of figures, an optional strip of days and a closing line that splits
// group and private lessons.
PerformanceLessonsSection::PerformanceLessonsSection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                     QWidget* parent)
    : QWidget(parent) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  const auto& s = d.lessonStatistics;
  auto* column = perf_ui::sectionColumn(this);
  const bool hasLessons = s.total > 0;
  // Serves both the header's link and the tap on the card. It stays empty without lessons, when
  // the link's label is empty as well.
  std::function<void()> openLog;
  if (hasLessons) {
    // The period is copied, since the action can run long after the dashboard reference has gone.
    openLog = [nav, period = d.period] {
      if (nav) PerformanceReportNavigation::openAttendance(*nav, period);
    };
  }
  column->addWidget(new PerformanceSectionHeader(pick(this, u"إحصائيات الحصص", u"Lesson statistics"), std::nullopt,
                                                 hasLessons ? pick(this, u"فتح سجل الحصص", u"Open session log") : QString(),
                                                 openLog, this));
  if (!hasLessons) {
    column->addWidget(new PerformanceEmptyNote(
        pick(this, u"لا توجد حصص مسجلة خلال هذه الفترة.", u"No lessons recorded during this period."), {}, this));
    return;
  }
  auto* body = new QWidget(this);
  auto* inner = perf_ui::sectionColumn(body, 14);
  std::vector<QWidget*> cells{
      // Lessons whose time has passed, recorded or not (the unrecorded ones
      // are counted apart below).
      new PerformanceInlineStat(pick(this, u"مضى موعدها", u"Past lessons"), f.count(s.happened)),
      new PerformanceInlineStat(pick(this, u"ملغاة", u"Cancelled"), f.count(s.cancelled)),
      new PerformanceInlineStat(pick(this, u"مؤجلة", u"Postponed"), f.count(s.postponed)),
      new PerformanceInlineStat(pick(this, u"بدون تسجيل", u"Not recorded"), f.count(s.unrecorded)),
  };
  // Some cells depend on the data: lessons per week and upcoming lessons are left out when absent
  // or zero, while the average duration keeps its cell and shows a dash. The grid therefore
  // receives five to seven cells.
  if (s.lessonsPerWeek) {
    cells.push_back(new PerformanceInlineStat(pick(this, u"حصص / أسبوع", u"Lessons / week"), f.decimal(*s.lessonsPerWeek)));
  }
  // Rounded to whole minutes, halves away from zero: 52.5 is shown as 53.
  cells.push_back(new PerformanceInlineStat(
      pick(this, u"متوسط المدة", u"Avg. duration"),
      s.averageDurationMinutes ? f.count(int(std::llround(*s.averageDurationMinutes))) + pick(this, u" دقيقة", u" min")
                               : u"—"_s));
  if (s.upcoming > 0) cells.push_back(new PerformanceInlineStat(pick(this, u"قادمة", u"Upcoming"), f.count(s.upcoming)));
  grid_ = new PerformanceStatGrid(std::move(cells), body);
  inner->addWidget(grid_);

  // The strip makes sense just for daily buckets; with coarser ones a column would not stand for a
  // day.
  if (d.trendGranularity == PerformanceTrendGranularity::day && !d.trendBuckets.empty()) {
    inner->addWidget(report_ui::text(pick(this, u"الحصص يوميًا", u"Lessons per day"), 12, 600,
                                     themetext::color(&AppColorScheme::onSurfaceVariant), 1, body));
    auto* strip = new QHBoxLayout();
    strip->setSpacing(4);
    // Up to seven days the weekday names a column without doubt. Beyond that weekdays repeat, so
    // the day of the month is used: a period of 30 days gets numbers.
    const QString pattern = d.period.dayCount() > 7 ? u"d"_s : u"E"_s;
    for (const auto& b : d.trendBuckets) {
      auto* col = new QWidget(body);
      auto* c = perf_ui::sectionColumn(col, 2);
      const QString label = perf_ui::dateLabel(this, b.start.date(), pattern);
      const QString n = ReportFormatUtils::amount(b.lessonCount, f.languageCode());
      // Copied for the colour function below, which outlives this turn of the loop and must not
      // refer to the bucket.
      const int count = b.lessonCount;
      c->addWidget(new PerformanceFitText(n, 15, 700, [count] {
        // Days without lessons are muted so that the busy ones stand out.
        return count == 0 ? scheme().onSurfaceVariant : scheme().onSurface;
      }, Qt::AlignHCenter, col));
      c->addWidget(new PerformanceFitText(label, 11, 400, [] { return scheme().onSurfaceVariant; }, Qt::AlignHCenter, col));
      // Joins day and count into one spoken text, as the two separate labels say little on their
      // own.
      col->setAccessibleName(label + u": "_s + n + u' ' + pick(this, u"الحصص", u"Lessons"));
      // Collected in the order of the columns, as they are shown.
      stripLabels_ << label;
      strip->addWidget(col, 1);
    }
    inner->addLayout(strip);
  }
  inner->addWidget(lessonsMuted(f.isEnglish() ? f.count(s.groupLessons) + u" group · "_s + f.count(s.privateLessons) + u" private"_s
                                       : f.count(s.groupLessons) + u" مجموعة، "_s + f.count(s.privateLessons) + u" خاصة"_s,
                         body));
  column->addWidget(new PerformanceCard(body, openLog, false, std::nullopt, this));
}

namespace {

// The data of one low-attendance line, used for students and groups alike: `meta` holds the
// student's group or the group's size and lesson count. An absent rate is shown as a dash.
struct LessonsLowRow {
  QString name;
  QString meta;
  std::optional<double> rate;
  std::function<void()> onTap;
};

// One painted line (the group list can hold every group of the account).
class LessonsLowLine final : public QWidget {
public:
  LessonsLowLine(LessonsLowRow row, QString rate, QWidget* parent)
      : QWidget(parent), row_(std::move(row)), rate_(std::move(rate)) {
    setFixedHeight(48);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Painted text is invisible to assistive tools, so name and rate are given to them here.
    setAccessibleName(row_.name + u' ' + rate_);
    setAccessibleDescription(u"button"_s);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = scheme();
    if (underMouse()) p.fillRect(rect(), report_ui::alpha(s.onSurface, 0.04));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QFont rateFont = themetext::roleFont(&AppTextTheme::bodyMedium, 14, 700);
    const int rateW = QFontMetrics(rateFont).horizontalAdvance(rate_) + 8;
    // What remains for the texts after the margins, the rate and the chevron. With a width of 400
    // and a rate 50 wide it is 302: the texts cover 4 to 306, the rate 316 to 366 and the chevron
    // 376 to 396.
    const int textW = width() - 8 - 20 - 10 - rateW - 10;
    // Takes left-to-right positions and mirrors them across the widget when the layout runs the
    // other way.
    auto at = [&](int x, int y, int w, int h) { return rtl ? QRect(width() - x - w, y, w, h) : QRect(x, y, w, h); };
    const Qt::Alignment start = startSide(rtl);
    const QFont nameFont = themetext::roleFont(&AppTextTheme::bodyMedium, 14, 700);
    p.setFont(nameFont);
    p.setPen(s.onSurface);
    p.drawText(at(4, 6, textW, 18), int(start | Qt::AlignVCenter), QFontMetrics(nameFont).elidedText(row_.name, Qt::ElideRight, textW));
    const QFont metaFont = themetext::roleFont(&AppTextTheme::bodySmall, 12, 400);
    p.setFont(metaFont);
    p.setPen(s.onSurfaceVariant);
    p.drawText(at(4, 25, textW, 16), int(start | Qt::AlignVCenter), QFontMetrics(metaFont).elidedText(row_.meta, Qt::ElideRight, textW));
    p.setFont(rateFont);
    p.setPen(PerformanceColors::caution());
    p.drawText(at(4 + textW + 10, 0, rateW, height()), Qt::AlignCenter, rate_);
    MaterialIconPainter::paint(p, QRectF(at(width() - 24, (height() - 20) / 2, 20, 20)), PerformanceIcons::chevronRight,
                               report_ui::alpha(s.onSurfaceVariant, 0.6), layoutDirection());
  }
  // QWidget would ignore the press and let it pass to the parent. Accepting it makes this line the
  // receiver of the release that follows.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release has to fall inside the line, so dragging away before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && row_.onTap) {
      // The call may open another page and destroy this line together with its row. The local copy
      // keeps the function alive until it returns, and no member is used afterwards.
      const auto action = row_.onTap;
      action();
    }
  }
  // The hover tint depends on underMouse() at the time of painting, so entering and leaving each
  // ask for a repaint.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

private:
  LessonsLowRow row_;
  QString rate_;
};

// A long list (a large account's groups) would hold the page's first turn
// for thousands of lines it shows far below: the first lines come with the
// page, the others follow a batch per turn of the event loop.
constexpr std::size_t kLowLinesAtOnce = 20;
constexpr std::size_t kLowLinesPerTurn = 100;

// Adds one batch of lines and schedules the next. A `from` of 0 marks the first, smaller batch:
// 450 rows come as 20 with the page, then four times 100 and a last 30 over five turns. Each call
// moves `end` forward, so the chain stops by itself when it reaches the size; an empty list adds
// nothing and schedules nothing.
void lessonsAddLowLines(QWidget* body, const std::shared_ptr<const std::vector<LessonsLowRow>>& rows, std::size_t from,
                        const QString& lang) {
  const std::size_t end = std::min(rows->size(), from + (from == 0 ? kLowLinesAtOnce : kLowLinesPerTurn));
  // Unchecked cast: `body` must already have the vertical layout that the list builder gives it.
  auto* c = static_cast<QVBoxLayout*>(body->layout());
  for (std::size_t i = from; i < end; ++i) {
    const LessonsLowRow& r = (*rows)[i];
    // The line receives its own copy of the row, so it does not depend on the shared vector once
    // the last batch is done.
    c->addWidget(new LessonsLowLine(r, r.rate ? ReportFormatUtils::percent(*r.rate, lang) : u"—"_s, body));
  }
  // `body` is the timer's context object, so a pending batch is dropped if the list is destroyed
  // first. The lambda holds the shared pointer, which keeps the rows alive between batches without
  // copying them.
  if (end < rows->size())
    QTimer::singleShot(0, body, [body, rows, end, lang] { lessonsAddLowLines(body, rows, end, lang); });
}

// The title goes in before the first batch, as later lines are appended below whatever is there.
// The card gets no action of its own because the lines handle their taps themselves.
QWidget* lessonsLowAttendanceList(const QString& title, std::vector<LessonsLowRow> rows, const QString& lang, QWidget* parent) {
  auto* body = new QWidget(parent);
  auto* c = perf_ui::sectionColumn(body, 2);
  c->addWidget(lessonsBold(title, body));
  lessonsAddLowLines(body, std::make_shared<const std::vector<LessonsLowRow>>(std::move(rows)), 0, lang);
  return new PerformanceCard(body, {}, false, std::nullopt, parent);
}

}  // namespace

// Shows the overall rate with its bar and the four counts, followed by the low-attendance lists
// that have entries.
PerformanceAttendanceSection::PerformanceAttendanceSection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                           QWidget* parent)
    : QWidget(parent) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();
  const auto& a = d.attendance;
  auto* column = perf_ui::sectionColumn(this);
  column->addWidget(new PerformanceSectionHeader(pick(this, u"تحليل الحضور", u"Attendance analysis"), std::nullopt, {}, {}, this));
  // Without a recorded attendance there is no rate to show; returning here also skips both lists.
  if (a.recorded() == 0) {
    column->addWidget(new PerformanceEmptyNote(
        pick(this, u"لا يوجد حضور مسجل خلال هذه الفترة.", u"No attendance recorded during this period."), {}, this));
    return;
  }
  auto* body = new QWidget(this);
  auto* inner = perf_ui::sectionColumn(body, 12);
  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  head->addWidget(report_ui::text(f.score(a.rate()), 26, 800, themetext::color(&AppColorScheme::onSurface), 1, body));
  head->addWidget(lessonsMuted(pick(this, u"نسبة الحضور", u"Attendance rate"), body, 13, 1), 1, Qt::AlignVCenter);
  inner->addLayout(head);
  inner->addWidget(new PerformanceScoreBar(a.rate(), [] { return PerformanceColors::positive(); }, {}, 6, body));
  auto* counts = new QHBoxLayout();
  counts->addWidget(new PerformanceInlineStat(pick(this, u"حاضر", u"Present"), f.count(a.attended), body), 1);
  counts->addWidget(new PerformanceInlineStat(pick(this, u"متأخر", u"Late"), f.count(a.late), body), 1);
  counts->addWidget(new PerformanceInlineStat(pick(this, u"غائب", u"Absent"), f.count(a.absent), body), 1);
  counts->addWidget(new PerformanceInlineStat(pick(this, u"بعذر", u"Excused"), f.count(a.excused), body), 1);
  inner->addLayout(counts);
  column->addWidget(new PerformanceCard(body, [nav, period = d.period] {
    if (nav) PerformanceReportNavigation::openAttendance(*nav, period);
  }, false, std::nullopt, this));

  if (!d.lowAttendanceStudents.empty()) {
    std::vector<LessonsLowRow> rows;
    // At most five students are listed, in the order the dashboard gives them.
    for (std::size_t i = 0; i < d.lowAttendanceStudents.size() && i < 5; ++i) {
      const auto& s = d.lowAttendanceStudents[i];
      // The action copies the id, because `s` refers into the dashboard, which the lines may
      // outlive.
      rows.push_back({s.studentName, f.groupOrPrivate(s), s.attendance.rate(), [nav, id = s.studentId] {
                        if (nav) PerformanceReportNavigation::openStudent(*nav, id);
                      }});
    }
    // Counted before the rows are moved into the list below; afterwards the vector could no longer
    // be relied on.
    lowStudents_ = int(rows.size());
    // For the title only. The students were already selected in the dashboard, so changing this
    // number would alter the wording and not the list.
    const QString threshold = f.score(75);
    column->addWidget(lessonsLowAttendanceList(en ? u"Low attendance (below "_s + threshold + u')'
                                           : u"حضور منخفض (أقل من "_s + threshold + u')',
                                        std::move(rows), f.languageCode(), this));
  }
  if (!d.lowAttendanceGroups.empty()) {
    std::vector<LessonsLowRow> rows;
    const QString lang = f.languageCode();
    // Unlike the students, the groups are not cut off at five, which is why the lines are added in
    // batches.
    for (const auto& g : d.lowAttendanceGroups) {
      rows.push_back({g.groupName, f.students(g.studentCount) + (en ? u" · "_s : u"، "_s) + f.lessons(g.lessonCount),
                      g.attendance.rate(), [nav, id = g.groupId] { PerformanceReportNavigation::openGroup(nav, id); }});
    }
    // The number of groups in the list, including those whose lines are still to be added; like
    // the students' count, it is taken before the move.
    lowGroups_ = int(rows.size());
    column->addWidget(
        lessonsLowAttendanceList(pick(this, u"مجموعات بحضور منخفض", u"Groups with low attendance"), std::move(rows), lang, this));
  }
}

}  // namespace quorvi
