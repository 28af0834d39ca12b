#include "features/reports/presentation/widgets/performance_report/performance_lessons_section.h"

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
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;
using perf_ui::pick;
using report_ui::scheme;

namespace {

StyledText* lessonsMuted(const QString& text, QWidget* parent, double size = 12, int maxLines = 2) {
  return report_ui::text(text, size, 400, themetext::color(&AppColorScheme::onSurfaceVariant), maxLines, parent);
}

StyledText* lessonsBold(const QString& text, QWidget* parent, double size = 14) {
  return report_ui::text(text, size, 700, themetext::color(&AppColorScheme::onSurface), 1, parent);
}

}  // namespace

PerformanceLessonsSection::PerformanceLessonsSection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                     QWidget* parent)
    : QWidget(parent) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  const auto& s = d.lessonStatistics;
  auto* column = perf_ui::sectionColumn(this);
  const bool hasLessons = s.total > 0;
  std::function<void()> openLog;
  if (hasLessons) {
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
      new PerformanceInlineStat(pick(this, u"تمت", u"Completed"), f.count(s.happened)),
      new PerformanceInlineStat(pick(this, u"ملغاة", u"Cancelled"), f.count(s.cancelled)),
      new PerformanceInlineStat(pick(this, u"مؤجلة", u"Postponed"), f.count(s.postponed)),
      new PerformanceInlineStat(pick(this, u"بدون تسجيل", u"Not recorded"), f.count(s.unrecorded)),
  };
  if (s.lessonsPerWeek) {
    cells.push_back(new PerformanceInlineStat(pick(this, u"حصص / أسبوع", u"Lessons / week"), f.decimal(*s.lessonsPerWeek)));
  }
  cells.push_back(new PerformanceInlineStat(
      pick(this, u"متوسط المدة", u"Avg. duration"),
      s.averageDurationMinutes ? f.count(int(std::llround(*s.averageDurationMinutes))) + pick(this, u" دقيقة", u" min")
                               : u"—"_s));
  if (s.upcoming > 0) cells.push_back(new PerformanceInlineStat(pick(this, u"قادمة", u"Upcoming"), f.count(s.upcoming)));
  grid_ = new PerformanceStatGrid(std::move(cells), body);
  inner->addWidget(grid_);

  if (d.trendGranularity == PerformanceTrendGranularity::day && !d.trendBuckets.empty()) {
    inner->addWidget(report_ui::text(pick(this, u"الحصص يوميًا", u"Lessons per day"), 12, 600,
                                     themetext::color(&AppColorScheme::onSurfaceVariant), 1, body));
    auto* strip = new QHBoxLayout();
    strip->setSpacing(4);
    const QString pattern = d.period.dayCount() > 7 ? u"d"_s : u"E"_s;
    for (const auto& b : d.trendBuckets) {
      auto* col = new QWidget(body);
      auto* c = perf_ui::sectionColumn(col, 2);
      const QString label = perf_ui::dateLabel(this, b.start.date(), pattern);
      const QString n = ReportFormatUtils::amount(b.lessonCount, f.languageCode());
      const int count = b.lessonCount;
      c->addWidget(new PerformanceFitText(n, 15, 700, [count] {
        return count == 0 ? scheme().onSurfaceVariant : scheme().onSurface;
      }, Qt::AlignHCenter, col));
      c->addWidget(new PerformanceFitText(label, 11, 400, [] { return scheme().onSurfaceVariant; }, Qt::AlignHCenter, col));
      col->setAccessibleName(label + u": "_s + n + u' ' + pick(this, u"الحصص", u"Lessons"));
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

struct LessonsLowRow {
  QString name;
  QString meta;
  std::optional<double> rate;
  std::function<void()> onTap;
};

QWidget* lessonsLowAttendanceList(const QString& title, const std::vector<LessonsLowRow>& rows, const QString& lang, QWidget* parent) {
  auto* body = new QWidget(parent);
  auto* c = perf_ui::sectionColumn(body, 8);
  c->addWidget(lessonsBold(title, body));
  for (const LessonsLowRow& r : rows) {
    auto* row = perf_ui::tapRow(r.onTap, body);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(4, 6, 4, 6);
    h->setSpacing(10);
    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    names->addWidget(lessonsBold(r.name, row, 14));
    names->addWidget(lessonsMuted(r.meta, row, 12, 1));
    h->addLayout(names, 1);
    h->addWidget(report_ui::text(r.rate ? ReportFormatUtils::percent(*r.rate, lang) : u"—"_s, 14, 700,
                                 [] { return PerformanceColors::caution(); }, 1, row));
    h->addWidget(new PerformanceRowChevron(row));
    c->addWidget(row);
  }
  return new PerformanceCard(body, {}, false, std::nullopt, parent);
}

}  // namespace

PerformanceAttendanceSection::PerformanceAttendanceSection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                           QWidget* parent)
    : QWidget(parent) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();
  const auto& a = d.attendance;
  auto* column = perf_ui::sectionColumn(this);
  column->addWidget(new PerformanceSectionHeader(pick(this, u"تحليل الحضور", u"Attendance analysis"), std::nullopt, {}, {}, this));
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
    for (std::size_t i = 0; i < d.lowAttendanceStudents.size() && i < 5; ++i) {
      const auto& s = d.lowAttendanceStudents[i];
      rows.push_back({s.studentName, f.groupOrPrivate(s), s.attendance.rate(), [nav, id = s.studentId] {
                        if (nav) PerformanceReportNavigation::openStudent(*nav, id);
                      }});
    }
    lowStudents_ = int(rows.size());
    const QString threshold = f.score(75);
    column->addWidget(lessonsLowAttendanceList(en ? u"Low attendance (below "_s + threshold + u')'
                                           : u"حضور منخفض (أقل من "_s + threshold + u')',
                                        rows, f.languageCode(), this));
  }
  if (!d.lowAttendanceGroups.empty()) {
    std::vector<LessonsLowRow> rows;
    const QString lang = f.languageCode();
    for (const auto& g : d.lowAttendanceGroups) {
      const QString sc = ReportFormatUtils::amount(g.studentCount, lang);
      const QString lc = ReportFormatUtils::amount(g.lessonCount, lang);
      rows.push_back({g.groupName, en ? sc + u" students · "_s + lc + u" lessons"_s : sc + u" طالب، "_s + lc + u" حصة"_s,
                      g.attendance.rate(), [nav, id = g.groupId] { PerformanceReportNavigation::openGroup(nav, id); }});
    }
    lowGroups_ = int(rows.size());
    column->addWidget(lessonsLowAttendanceList(pick(this, u"مجموعات بحضور منخفض", u"Groups with low attendance"), rows, lang, this));
  }
}

}  // namespace quorvi
