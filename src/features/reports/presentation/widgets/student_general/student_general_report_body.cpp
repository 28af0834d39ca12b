/*
 * Turns one set of report values into a column of cards: header, metrics, finance, performance and
 * academic. The constructor and setValues both store the values and call rebuild, which derives
 * the session and exam lists afresh and replaces the upper cards. The academic card is created
 * once and then only fed new inputs. Resizing rebuilds nothing; it only lets arrangeMetrics move
 * the metric cards to another number of columns. The static helpers compute the header's text and
 * the month choices from their arguments alone.
 */
#include "features/reports/presentation/widgets/student_general/student_general_report_body.h"

#include "core/theme/screen_scaling.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_general/student_financial_summary_card.h"
#include "features/reports/presentation/widgets/student_general/student_performance_summary_card.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"
#include "features/reports/presentation/widgets/student_general/student_report_header_card.h"
#include "features/reports/presentation/widgets/student_general/student_report_view_data.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace quorvi {

using namespace Qt::StringLiterals;

// Joins the names of the student's own groups first, then of groups found only in the recorded
// rows. Ids a and b with rows in b and c, and names known for a and c only, give the names of a
// and c: b is listed once but dropped for want of a name.
QString StudentGeneralReportBody::groupLabel(const QStringList& groupIds, const std::vector<SessionData>& recordedRows,
                                             const QMap<QString, QString>& groupNames) {
  QStringList ids;
  std::set<QString> seen;
  // The set answers whether an id was seen, while the list keeps the order of first appearance,
  // which the set would lose by sorting.
  auto add = [&](const QString& id) {
    if (id.isEmpty() || seen.count(id)) return;
    seen.insert(id);
    ids << id;
  };
  for (const QString& id : groupIds) add(id);
  for (const SessionData& row : recordedRows) {
    if (row.groupId) add(*row.groupId);
  }
  QStringList names;
  for (const QString& id : ids) {
    const auto it = groupNames.constFind(id);
    if (it != groupNames.cend()) names << *it;
  }
  return names.join(u" · "_s);
}

// Missing group or grade parts leave no stray separator, since only present parts are joined. The
// payment part is added in each case, so the result is not empty; a payment type matching neither
// constant reads as per session.
QString StudentGeneralReportBody::headerSubtitle(const Student& student, const QString& groupLabel, bool en) {
  QStringList parts;
  if (!groupLabel.isEmpty()) parts << groupLabel;
  if (student.grade && !student.grade->isEmpty()) parts << *student.grade;
  if (student.paymentType == student_values::kMonthly) {
    parts << (en ? u"Monthly subscription"_s : u"اشتراك شهري"_s);
  } else if (student.paymentType == student_values::kSpecificSessions) {
    parts << (en ? u"Every N sessions"_s : u"كل عدد حصص"_s);
  } else {
    parts << (en ? u"Per session"_s : u"بالحصة"_s);
  }
  return parts.join(u" — "_s);
}

// Returns one or two months, newest first. On 17 March with 1 January selected, the result is 1
// March, then 1 January. The selection is compared by full date, so it merges with the current
// month only when it is that month's first day.
std::vector<QDateTime> StudentGeneralReportBody::performanceMonths(const QDateTime& now,
                                                                   const std::optional<QDateTime>& selectedMonth) {
  const QDate first(now.date().year(), now.date().month(), 1);
  std::vector<QDateTime> months{first.startOfDay()};
  if (selectedMonth && selectedMonth->date() != first) months.push_back(*selectedMonth);
  std::sort(months.begin(), months.end(), [](const QDateTime& a, const QDateTime& b) { return a > b; });
  return months;
}

StudentGeneralReportBody::StudentGeneralReportBody(StudentGeneralReportValues values, QWidget* parent)
    : QWidget(parent), values_(std::move(values)) {
  setObjectName(u"studentGeneralReportBody"_s);
  setMaximumWidth(kMaxWidth);
  column_ = new QVBoxLayout(this);
  const int gap = int(ScreenScaling::instance().w(14) + 0.5);
  column_->setContentsMargins(16, 16, 16, 24);
  column_->setSpacing(gap);
  rebuild();
}

// Replaces the whole set of values; nothing from the earlier set is merged in.
void StudentGeneralReportBody::setValues(StudentGeneralReportValues values) {
  values_ = std::move(values);
  rebuild();
}

void StudentGeneralReportBody::rebuild() {
  const StudentGeneralReportValues& v = values_;
  // Without a report the widgets of the last build, if there was one, stay as they are.
  if (!v.report) return;
  const StudentDetailedReportLoaded& report = *v.report;
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  // The clock can be supplied in the values; the system time is the fallback. The same clock
  // serves the recorded sessions and the month list.
  const auto clock = v.clock ? v.clock : [] { return QDateTime::currentDateTime(); };

  // Derived on every build.
  std::vector<SessionData> recorded = StudentReportViewData::recordedSessions(report.periodSessions, clock);
  std::vector<SessionData> homework = StudentReportViewData::homeworkSessions(report.periodSessions);
  std::vector<SessionData> evaluated = StudentReportViewData::evaluatedSessions(report.periodSessions);
  std::vector<StudentExamResult> exams = StudentReportViewData::sortedExams(report.examResults);

  // Everything but the academic card is made anew; the card keeps its tab.
  // Later: a rebuild may start from a tap on one of them.
  for (QWidget* w : {static_cast<QWidget*>(header_), metrics_, finance_, performance_}) {
    if (!w) continue;
    column_->removeWidget(w);
    // Hidden at once because deleteLater keeps the widget alive until control returns to the event
    // loop, and out of the layout it would still be painted over the new cards.
    w->hide();
    w->deleteLater();
  }
  header_ = nullptr;
  metrics_ = finance_ = performance_ = nullptr;
  metricsGrid_ = nullptr;
  // The cards are children of the old metrics_ widget and go with it, so these pointers must be
  // dropped before anything arranges them again.
  metricCards_.clear();
  // Counts the insert position from the top, so the new cards land above the academic card that is
  // already in the column. With all four present they take 0 to 3; when embedded, the performance
  // card takes 0.
  int at = 0;
  if (!v.embedded) {
    header_ = new StudentReportHeaderCard(
        {.studentName = report.student.name,
         .subtitle = headerSubtitle(report.student, groupLabel(report.student.groupIds, recorded, v.groupNames), en),
         .isActive = report.student.status == student_values::kActive,
         .isExporting = v.isExporting,
         .isSharing = v.isSharing,
         .onExport = v.onExport,
         .onShare = v.onShare},
        this);
    column_->insertWidget(at++, header_);

    metrics_ = new QWidget(this);
    metrics_->setObjectName(u"studentReportMetrics"_s);
    metricsGrid_ = new QGridLayout(metrics_);
    metricsGrid_->setContentsMargins(0, 0, 0, 0);
    const int gap = int(ScreenScaling::instance().w(10) + 0.5);
    metricsGrid_->setHorizontalSpacing(gap);
    metricsGrid_->setVerticalSpacing(gap);
    const QString session = en ? u"session"_s : u"حصة"_s;
    metricCards_ = {
        new StudentReportMetricCard(en ? u"Attended"_s : u"حضور"_s,
                                    ReportFormatUtils::amount(report.sessionsReport.attendedCount, lang), session,
                                    HugeIcons::userCheck01, [] { return StudentReportViewData::kGreen; }, {}, metrics_),
        new StudentReportMetricCard(en ? u"Absence"_s : u"غياب"_s,
                                    ReportFormatUtils::amount(report.sessionsReport.absentCount, lang), session,
                                    HugeIcons::calendarRemove01, themetext::color(&AppColorScheme::error), {}, metrics_),
        new StudentReportMetricCard(en ? u"Sessions Count"_s : u"عدد الحصص"_s,
                                    ReportFormatUtils::amount(report.sessionsReport.totalSessions, lang), session,
                                    HugeIcons::calendar03, [] { return StudentReportViewData::kAmber; }, {}, metrics_),
        new StudentReportMetricCard(en ? u"Commitment Rate"_s : u"نسبة الالتزام"_s,
                                    ReportFormatUtils::percent(report.attendanceReport.attendanceRate, lang),
                                    en ? u"of total sessions"_s : u"من إجمالي الحصص"_s, HugeIcons::analytics01,
                                    themetext::color(&AppColorScheme::primary), themetext::color(&AppColorScheme::primary),
                                    metrics_),
    };
    // Zero forces arrangeMetrics to fill the new, empty grid. With the old count kept, an
    // unchanged width would look already arranged and the cards would stay out of the grid.
    perRow_ = 0;
    arrangeMetrics();
    column_->insertWidget(at++, metrics_);

    // A missing row becomes hasData false with zero amounts and no status, which makes the finance
    // card show its message instead of figures.
    const std::optional<StudentFinanceReportRow>& line = v.financeRow;
    StudentFinancialSummaryCard::Figures figures{
        .hasData = line.has_value(),
        .totalPaid = line ? line->paid : 0,
        .totalDue = line ? line->amount : 0,
        .remaining = line ? line->remaining : 0,
        .currency = v.currency,
        .status = line ? std::optional<PaymentStatus>(line->status) : std::nullopt,
    };
    finance_ = new StudentFinancialSummaryCard(std::move(figures), v.onViewPayments, this);
    column_->insertWidget(at++, finance_);
  }
  // The overall result decides whether the card appears, although the card itself is given the
  // period's result. It is independent of embedded.
  if (v.overallPerformance) {
    performance_ = new StudentPerformanceSummaryCard(v.periodPerformance, v.selectedMonth,
                                                     performanceMonths(clock(), v.selectedMonth), v.onMonthChanged,
                                                     v.periodUnavailable, this);
    column_->insertWidget(at++, performance_);
  }

  // The callbacks below own copies of the handler, rows and names. They don't refer to values_,
  // which setValues may replace while the academic card still holds them.
  auto onSessions = v.onViewAllSessions;
  auto onHomework = v.onViewAllHomework;
  // The recorded and homework rows are copied because the View all callbacks need them too; the
  // evaluated rows and exams have their last use here and are moved.
  StudentAcademicPerformanceCard::Inputs inputs{
      .student = report.student,
      .attendanceRate = report.attendanceReport.attendanceRate,
      .overallPerformance = v.overallPerformance,
      .recordedRows = recorded,
      .homeworkRows = homework,
      .evaluatedRows = std::move(evaluated),
      .exams = std::move(exams),
      .groupNames = v.groupNames,
      .onViewAllSessions = [onSessions, recorded, names = v.groupNames] {
        if (onSessions) onSessions(recorded, names);
      },
      .onViewAllExams = v.onViewAllExams,
      .onViewAllHomework = [onHomework, homework, names = v.groupNames] {
        if (onHomework) onHomework(homework, names);
      },
      .notesEditor = v.notesEditor,
  };
  // On the first build the card goes below the cards inserted above, followed by a stretch that
  // takes spare height. Both are added only once, so later builds must go through setInputs to
  // keep the open tab.
  if (!academic_) {
    academic_ = new StudentAcademicPerformanceCard(std::move(inputs), this);
    column_->addWidget(academic_);
    column_->addStretch(1);
  } else {
    academic_->setInputs(std::move(inputs));
  }
}

// Picks the column count from the width inside the column's margins: with 16 on each side, a width
// of 400 leaves 368 for cardsPerRow. Does nothing while no metrics grid exists, as when embedded
// or before the first report.
void StudentGeneralReportBody::arrangeMetrics() {
  if (!metricsGrid_) return;
  const QMargins m = column_->contentsMargins();
  const int width = this->width() - m.left() - m.right();
  const int perRow = cardsPerRow(width);
  // Most resizes keep the count, and this avoids laying the grid out again for them.
  if (perRow == perRow_) return;
  perRow_ = perRow;
  for (QWidget* card : metricCards_) metricsGrid_->removeWidget(card);
  // The count is used as a divisor, so cardsPerRow must return at least 1. With two per row, the
  // card at index 3 goes to row 1, column 1.
  for (int i = 0; i < int(metricCards_.size()); ++i)
    metricsGrid_->addWidget(metricCards_[std::size_t(i)], i / perRow, i % perRow);
  // All four columns are set each time, so a stretch left from a wider arrangement does not hold
  // space for an empty column.
  for (int c = 0; c < 4; ++c) metricsGrid_->setColumnStretch(c, c < perRow ? 1 : 0);
}

void StudentGeneralReportBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrangeMetrics();
}

}  // namespace quorvi
