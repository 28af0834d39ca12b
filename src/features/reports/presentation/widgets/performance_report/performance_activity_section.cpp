/*
 * Builds the whole activity section once, in the constructor, from a dashboard snapshot. A period
 * with no attendance records and no evaluations gets a heading and a note. Otherwise a card of
 * figures, which opens the attendance page, is followed by a card of student counts, whose rows
 * open the matching student lists. The tap actions share ownership of the dashboard, so the lists
 * can be made long after construction. Later changes in the data need a new section.
 */
#include "features/reports/presentation/widgets/performance_report/performance_activity_section.h"

#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "features/reports/presentation/widgets/performance_report/performance_section_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_stat_grid.h"
#include "features/reports/presentation/widgets/performance_report/performance_summary_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using perf_ui::pick;
using report_ui::scheme;

// Copies the dashboard into shared ownership and hands over to the other constructor, so the
// caller's object may go away while the rows still need the data.
PerformanceActivitySection::PerformanceActivitySection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                       QWidget* parent)
    : PerformanceActivitySection(std::make_shared<const PerformanceDashboard>(d), std::move(nav), parent) {}

// The pointer must not be null, as it is dereferenced at once. A null navigator is accepted: each
// action tests it when tapped and then does nothing.
PerformanceActivitySection::PerformanceActivitySection(std::shared_ptr<const PerformanceDashboard> shared,
                                                       PerformanceNavigatorPtr nav, QWidget* parent)
    : QWidget(parent) {
  // This reference is for use during construction only. Actions that run later must capture
  // `shared` or a copy, never `d`.
  const PerformanceDashboard& d = *shared;
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();
  const auto& a = d.attendance;
  const auto& act = d.activity;
  auto* column = perf_ui::sectionColumn(this);
  // Only a single-day period is headed as today's activity; each other kind gets the general
  // wording.
  const QString title = d.period.kind() == PerformanceReportPeriodKind::day ? pick(this, u"نشاط اليوم", u"Today's activity")
                                                                            : pick(this, u"النشاط المسجل", u"Recorded activity");
  column->addWidget(new PerformanceSectionHeader(title, std::nullopt, {}, {}, this));
  const int evaluations = PerformanceSummaryText::evaluationsCount(act);
  // Both sources must be empty. With no attendance records but one evaluation, the full section is
  // still built.
  if (a.recorded() == 0 && evaluations == 0) {
    column->addWidget(new PerformanceEmptyNote(
        pick(this, u"لم يُسجَّل أي نشاط خلال هذه الفترة.", u"Nothing was recorded during this period."), {}, this));
    // Leaving here keeps grid_ null, which is what isEmptyCase() reports, and leaves countRows()
    // empty.
    return;
  }
  // Arriving late still counts as attending, so 12 on time and 3 late show as 15. Homework reads
  // as done out of recorded, such as "7 of 9". A dash for homework or recitations means that none
  // were recorded, which keeps it apart from homework that was recorded but not done, "0 of 9".
  std::vector<QWidget*> cells{
      new PerformanceInlineStat(pick(this, u"مرات الحضور", u"Attendances"), f.count(a.attended + a.late)),
      new PerformanceInlineStat(pick(this, u"مرات الغياب", u"Absences"), f.count(a.absent)),
      new PerformanceInlineStat(pick(this, u"التقييمات المسجلة", u"Evaluations recorded"), f.count(evaluations)),
      new PerformanceInlineStat(pick(this, u"تقييمات المعلم", u"Teacher ratings"), f.count(act.teacherRatingCount)),
      new PerformanceInlineStat(pick(this, u"الواجبات المنجزة", u"Homework done"),
                                act.homeworkRecordedCount == 0
                                    ? u"—"_s
                                    : f.count(act.homeworkDoneCount) + (en ? u" of "_s : u" من "_s) +
                                          f.count(act.homeworkRecordedCount)),
      new PerformanceInlineStat(pick(this, u"التسميع", u"Recitations"),
                                act.recitationCount == 0 ? u"—"_s : f.count(act.recitationCount)),
  };
  // Exams get a cell only when at least one was graded, so the grid holds six or seven cells.
  if (act.gradedExamCount > 0) {
    cells.push_back(new PerformanceInlineStat(pick(this, u"اختبارات مصححة", u"Graded exams"), f.count(act.gradedExamCount)));
  }
  auto* gridBody = new QWidget(this);
  auto* gb = perf_ui::sectionColumn(gridBody);
  grid_ = new PerformanceStatGrid(std::move(cells), gridBody);
  gb->addWidget(grid_);
  // The action takes its own copy of the period, so it does not depend on the dashboard staying
  // alive.
  column->addWidget(new PerformanceCard(gridBody, [nav, period = d.period] {
    if (nav) PerformanceReportNavigation::openAttendance(*nav, period);
  }, false, std::nullopt, this));

  auto* body = new QWidget(this);
  auto* inner = perf_ui::sectionColumn(body, 4);
  inner->addWidget(report_ui::text(pick(this, u"نشاط الطلاب", u"Student activity"), 14, 700,
                                   themetext::color(&AppColorScheme::onSurface), 1, body));
  // Each list is built from the shared dashboard when its row is tapped.
  using Items = std::vector<PerformanceStudentListItem> (*)(const PerformanceDashboard&);
  // Makes the tap action for one row. Each action holds a share of the dashboard and a plain
  // function pointer that picks the list, so the `items` functions must be lambdas without
  // captures. The list is not built until the tap.
  auto openList = [nav, shared](QString listTitle, Items items) {
    return [nav, shared, listTitle = std::move(listTitle), items] {
      if (nav) PerformanceReportNavigation::openStudentList(*nav, items(*shared), listTitle);
    };
  };
  struct CountRow {
    MaterialIcon icon;
    QString label;
    int count;
    std::function<void()> onTap;
  };
  // These three labels serve twice, as the row's text and as the title of the list it opens. The
  // follow-up row below uses different wording for each.
  const QString evaluated = pick(this, u"تم تقييمهم", u"Evaluated");
  const QString absent = pick(this, u"غابوا", u"Were absent");
  const QString unevaluated = pick(this, u"حضروا بلا تقييم", u"Attended, not evaluated");
  // The order here is the order on screen and in countRows(). Counts come straight from the sizes
  // of the lists that the rows open, so a row and its list agree.
  const CountRow rows[] = {
      {MaterialIcons::factCheckRounded, evaluated, int(act.evaluatedStudents.size()),
       openList(evaluated,
                [](const PerformanceDashboard& s) { return PerformanceReportNavigation::items(s.activity.evaluatedStudents); })},
      {MaterialIcons::eventBusyRounded, absent, int(act.absentStudents.size()),
       openList(absent,
                [](const PerformanceDashboard& s) { return PerformanceReportNavigation::items(s.activity.absentStudents); })},
      {MaterialIcons::pendingActionsRounded, unevaluated, int(act.attendedNotEvaluatedStudents.size()),
       openList(unevaluated,
                [](const PerformanceDashboard& s) {
                  return PerformanceReportNavigation::items(s.activity.attendedNotEvaluatedStudents);
                })},
      {MaterialIcons::flagRounded, pick(this, u"يحتاجون متابعة", u"Need follow-up"), int(d.attentionStudents.size()),
       openList(pick(this, u"متابعة مقترحة", u"Follow-up recommended"),
                [](const PerformanceDashboard& s) {
                  auto items = PerformanceReportNavigation::attentionItems(s.attentionStudents);
                  // Sets the attention mode on every item before the list is handed over, so this
                  // list does not depend on the mode the items came with.
                  for (auto& item : items) item.mode = PerformanceStudentRowMode::attention;
                  return items;
                })},
  };
  for (const CountRow& r : rows) {
    const bool active = r.count > 0;
    // A count of zero passes an empty action, because the list behind it would have nothing to
    // show. Such a row also gets a muted number and no chevron.
    auto* row = perf_ui::tapRow(active ? r.onTap : std::function<void()>(), body);
    // Label and number are separate child texts; this gives the row one spoken name, such as "Were
    // absent 3".
    row->setAccessibleName(r.label + u' ' + f.count(r.count));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(4, 8, 4, 8);
    h->setSpacing(10);
    h->addWidget(report_ui::materialIcon(r.icon, 22, themetext::color(&AppColorScheme::primary), row));
    h->addWidget(report_ui::text(r.label, 14, 400, themetext::color(&AppColorScheme::onSurface), 2, row), 1);
    h->addWidget(report_ui::text(f.count(r.count), 14, 700,
                                 active ? themetext::color(&AppColorScheme::onSurface)
                                        : themetext::color(&AppColorScheme::onSurfaceVariant),
                                 1, row));
    if (active) {
      h->addWidget(new PerformanceRowChevron(row));
    } else {
      h->addSpacing(20);
    }
    rows_.push_back(row);
    inner->addWidget(row);
  }
  // This card gets no action of its own: the rows inside it handle the taps, each for its own
  // list.
  column->addWidget(new PerformanceCard(body, {}, false, std::nullopt, this));
}

}  // namespace quorvi
