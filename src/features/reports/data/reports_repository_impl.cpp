/*
 * Assembles the finance, students, sessions, attendance, exams and performance reports from the
 * local data source, the finance repository and the callbacks in deps_. Each public report runs
 * its body inside guardedReport, so an exception thrown while reading or counting comes back as a
 * DatabaseFailure instead of reaching the caller. The bodies can therefore use plain reads without
 * checking each one. Small helpers above the methods hold the shared rules for rates, rankings,
 * trends and subject names.
 */
#include "features/reports/data/reports_repository_impl.h"

#include "core/di/async_support.h"
#include "core/error/failures.h"
#include "core/policies/attendance_status_values.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/performance/domain/performance_dashboard_calculator.h"
#include "features/reports/data/reports_local_data_source.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

namespace quorvi {

namespace {

// Shared bucket for subject ids that have no row: two different unknown ids are counted together
// under this text. Records without any subject id do not come here; they are left out of the
// subject counts.
const QString kUnknownSubject = QStringLiteral("مادة غير معروفة");

// A failed finance report fails the whole dashboard, under the text form of
// a state error.
class FinanceReportError : public std::runtime_error {
public:
  // The message "x" becomes "Bad state: x", and guardedReport later copies that text into the
  // failure.
  explicit FinanceReportError(const QString& message)
      : std::runtime_error(QStringLiteral("Bad state: %1").arg(message).toStdString()) {}
};

// T cannot be deduced and has to be named by the caller. The body returns a plain T, which
// converts to a successful Result, and signals failure by throwing.
template <class T, class Body>
Result<T> guardedReport(Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    // Read as UTF-8 because toStdString() in FinanceReportError writes UTF-8, so Arabic messages
    // survive the round trip.
    return std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
  } catch (...) {
    // Catches thrown values that do not derive from std::exception, which carry no text to pass
    // on.
    return std::unexpected(DatabaseFailure(QStringLiteral("unknown error")));
  }
}

// Turns the empty text of a log entry into an explicit "no group" for the report.
std::optional<QString> logGroupName(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return text;
}

// A percentage: 3 of 4 gives 75.0. An empty total gives 0.0 instead of a division by zero.
double reportRateOf(int part, int total) { return total < 1 ? 0.0 : double(part) / double(total) * 100.0; }

QHash<QString, QString> reportSubjectNames(ReportsLocalDataSource& reports) {
  QHash<QString, QString> names;
  for (const Subject& subject : reports.getAllSubjects()) {
    // The first row wins when an id repeats; a bare insert would let the last one replace it.
    if (!names.contains(subject.id)) names.insert(subject.id, subject.name);
  }
  return names;
}

// The row as the students feature carries a student; memberships are not
// part of a report row.
Student reportStudentOf(const StudentData& row) {
  Student s;
  s.id = row.id;
  s.teacherId = row.teacherId;
  s.code = row.code;
  s.name = row.name;
  s.phone = row.phone;
  s.parentName = row.parentName;
  s.parentPhone = row.parentPhone;
  s.grade = row.grade;
  s.subjectId = row.subjectId;
  s.sessionPrice = row.sessionPrice;
  s.sessionDuration = int(row.sessionDuration);
  s.educationType = row.educationType;
  s.platform = row.platform;
  s.address = row.address;
  s.avatarPath = row.avatarPath;
  s.status = row.status;
  s.paymentType = row.paymentType;
  s.currency = row.currency;
  s.notes = row.notes;
  s.startDate = row.startDate;
  s.createdAt = row.createdAt;
  s.updatedAt = row.updatedAt;
  s.enrollmentType = row.enrollmentType;
  s.billingAdjustment = row.billingAdjustment;
  s.discountType = row.discountType;
  s.discountValue = row.discountValue;
  s.billingAdjustmentReason = row.billingAdjustmentReason;
  return s;
}

// Largest amount first. The map iterates by id and the sort is stable, so equal amounts stay in id
// order and the ranking does not change between runs. An id without a known name is shown as the
// id itself.
std::vector<TopGroupMetric> reportRankedByAmount(const std::map<QString, qint64>& amounts,
                                           const QHash<QString, QString>& names) {
  std::vector<TopGroupMetric> out;
  out.reserve(amounts.size());
  for (const auto& [id, amount] : amounts) out.push_back(TopGroupMetric{names.value(id, id), amount});
  std::stable_sort(out.begin(), out.end(),
                   [](const TopGroupMetric& a, const TopGroupMetric& b) { return a.amount > b.amount; });
  return out;
}

// The three points are computed from the value alone, not read from data: 200 against 100 before
// gives a change of 100 percent and the points 0, 100 and 200.
TrendMetric reportTrendOf(double value, double previous) {
  return TrendMetric{value, ReportsRepositoryImpl::calcChange(value, previous), {0.0, value * 0.5, value}};
}

}  // namespace

// Change in percent: 150 after 100 gives 50. With a previous value of zero there is no ratio, so a
// positive current value counts as 100 and anything else as 0.
double ReportsRepositoryImpl::calcChange(double current, double previous) {
  if (previous != 0) return (current - previous) / previous * 100.0;
  return current > 0 ? 100.0 : 0.0;
}

// Reads the finance report and the expenses for both the chosen window and the one before it,
// since each trend needs a current and a previous value.
Result<FinancialDashboardData> ReportsRepositoryImpl::getFinancialDashboardReport(const ReportParams& params) {
  return guardedReport<FinancialDashboardData>([&] {
    ReportsLocalDataSource& reports = *deps_.reports;
    const QDateTime& s = params.startDate();
    const QDateTime& e = params.endDate();
    // The window of the same length that ends where this one starts; the
    // instant s lies in both.
    const QDateTime previousStart = s.addMSecs(-s.msecsTo(e));

    // Turns an error Result into an exception, so that guardedReport ends the whole dashboard at
    // the first failed read, whichever window it belongs to.
    auto report = [&](const QDateTime& from, const QDateTime& to) {
      auto r = deps_.finance->getPeriodReport(from, to);
      if (!r) throw FinanceReportError(r.error().message());
      return std::move(*r);
    };
    const FinancePeriodReport current = report(s, e);
    const FinancePeriodReport previous = report(previousStart, s);

    auto expensesOf = [&](const QDateTime& from, const QDateTime& to) {
      double sum = 0;
      for (const ExpenseCategoryTotal& c : reports.getExpensesByCategory(from, to)) sum += c.totalExpenses;
      return sum;
    };
    const double expenses = expensesOf(s, e);
    const double previousExpenses = expensesOf(previousStart, s);
    // Cash received less refunds and corrections: 1000 with 100 refunded and 50 corrected counts
    // as 850. The same rule serves both windows, which keeps the trend comparable.
    auto revenueOf = [](const FinancePeriodReport& r) {
      return double(r.cash.total - r.refundTotal - r.correctionTotal);
    };
    const double revenue = revenueOf(current);
    const double previousRevenue = revenueOf(previous);

    QHash<QString, QString> studentNames;
    for (const StudentData& row : reports.getAllStudents()) studentNames.insert(row.id, row.name);
    QHash<QString, QString> groupNames;
    for (const StudentGroupData& row : reports.getAllGroups()) groupNames.insert(row.id, row.name);

    FinancialDashboardData data;
    data.revenue = reportTrendOf(revenue, previousRevenue);
    data.expenses = reportTrendOf(expenses, previousExpenses);
    data.netProfit = reportTrendOf(revenue - expenses, previousRevenue - previousExpenses);
    data.expectedRevenue = double(current.expectedTotal);
    // Adds debts from before the window to those of the window: 300 and 200 older give 500.
    data.outstanding = double(current.outstandingTotal + current.previousArrears);
    data.overdueCount = current.overdueCount();
    data.topStudents = reportRankedByAmount(current.cash.byStudent, studentNames);
    data.topGroups = reportRankedByAmount(current.cash.byGroup, groupNames);
    // The amounts are whole numbers here, so a fraction in a category total is dropped, while the
    // expenses trend above keeps it.
    for (const ExpenseCategoryTotal& c : reports.getExpensesByCategory(s, e))
      data.expenseCategories.push_back(TopGroupMetric{c.category, qint64(c.totalExpenses)});
    // Only the two ends are given: zero at the start and the full amount at the end, which says
    // nothing about the days between.
    data.revenueSeries = {{s, 0.0}, {e, revenue}};
    data.expenseSeries = {{s, 0.0}, {e, expenses}};
    return data;
  });
}

Result<StudentReportData> ReportsRepositoryImpl::getStudentsReport(const ReportParams& params) {
  return guardedReport<StudentReportData>([&] {
    ReportsLocalDataSource& reports = *deps_.reports;
    // A deleted student is no longer the teacher's: counted nowhere.
    std::vector<StudentData> rows = reports.getAllStudents();
    // Has to happen before any counting and before byId takes pointers into rows.
    std::erase_if(rows, [](const StudentData& row) { return row.isDeleted; });

    StudentReportData data;
    data.totalStudents = int(rows.size());
    const QHash<QString, QString> subjects = reportSubjectNames(reports);
    for (const StudentData& row : rows) {
      // A status other than these three adds to the total only, so the three counts may sum to
      // less than totalStudents.
      if (row.status == u"active") ++data.activeStudents;
      else if (row.status == u"paused") ++data.pausedStudents;
      else if (row.status == u"stopped") ++data.stoppedStudents;
      ++data.studentsByEducationType[row.educationType];
      // Students without a grade or a subject are left out of the respective breakdown, so its
      // counts need not add up to the total.
      if (row.grade) ++data.studentsByGrade[*row.grade];
      if (row.subjectId) ++data.studentsBySubject[subjects.value(*row.subjectId, kUnknownSubject)];
    }

    std::vector<StudentAttendanceStat> stats;
    stats.reserve(rows.size());
    // Points into rows, so rows must not grow, shrink or be reordered until the top performers are
    // done.
    QHash<QString, const StudentData*> byId;
    QStringList ids;
    for (const StudentData& row : rows) {
      // One read per student: a teacher with 200 students causes 200 calls. The total is taken
      // from the counts as given, not computed as attended plus absent.
      const AttendanceCounts counts = reports.dao().getAttendanceCountByStudent(row.id, params.startDate(),
                                                                                params.endDate());
      stats.push_back(StudentAttendanceStat{.student = reportStudentOf(row),
                                            .attended = counts.attended,
                                            .absent = counts.absent,
                                            .attendanceRate = reportRateOf(counts.attended, counts.total),
                                            .total = counts.total});
      byId.insert(row.id, &row);
      ids << row.id;
    }

    // Sorts a copy, because stats is needed in its original order for the absence list. Equal
    // rates keep the order in which the students were read.
    std::vector<StudentAttendanceStat> byRate = stats;
    std::stable_sort(byRate.begin(), byRate.end(), [](const auto& a, const auto& b) {
      return a.attendanceRate > b.attendanceRate;
    });
    if (byRate.size() > 5) byRate.resize(5);
    data.topAttendance = std::move(byRate);

    std::vector<StudentAttendanceStat> byAbsence;
    for (const auto& stat : stats) {
      // Students with no absence never enter this list, so it can hold fewer than five or be
      // empty.
      if (stat.absent >= 1) byAbsence.push_back(stat);
    }
    std::stable_sort(byAbsence.begin(), byAbsence.end(),
                     [](const auto& a, const auto& b) { return a.absent > b.absent; });
    if (byAbsence.size() > 5) byAbsence.resize(5);
    data.mostAbsent = std::move(byAbsence);

    // Only the ids of students that are not deleted are passed, and the order of the answer is
    // kept as the ranking.
    for (const auto& [studentId, r] : deps_.topPerformers(params.startDate(), ids, params.endDate())) {
      const auto row = byId.constFind(studentId);
      // Skips an id that is not among the rows, since there would be no student to show for it.
      if (row == byId.cend()) continue;
      std::optional<PerformanceCategory> category;
      if (r.overallScore) category = performanceCategoryOf(*r.overallScore);
      // The rating maps a daily score of 0 to 100 onto 1 to 5: 75 gives 75 / 100 * 4 + 1 = 4.0. A
      // missing daily score counts as 0 and gives 1.0.
      data.topPerformers.push_back(StudentPerformanceStat{
          .student = reportStudentOf(**row),
          .averageRating = r.dailyPerformanceScore.value_or(0.0) / 100.0 * 4.0 + 1.0,
          .evaluatedSessionsCount = r.evaluatedSessionsCount,
          .overallScore = r.overallScore,
          .dataCompleteness = r.dataCompleteness,
          .hasEnoughData = r.hasEnoughData,
          .category = category,
      });
    }
    return data;
  });
}

Result<SessionsReportData> ReportsRepositoryImpl::getSessionsReport(const ReportParams& params) {
  return guardedReport<SessionsReportData>([&] {
    ReportsLocalDataSource& reports = *deps_.reports;
    const QDateTime& s = params.startDate();
    const QDateTime& e = params.endDate();
    const std::optional<QString>& student = params.studentId();
    // Group lessons are asked for only when the report is about one student. The four lesson reads
    // below share this flag.
    const bool withGroups = student.has_value();
    const std::vector<SessionData> sessions = reports.getSessionsInPeriod(s, e, student, withGroups, std::nullopt);

    SessionsReportData data;
    data.totalSessions = int(sessions.size());
    QList<QString> statuses;
    statuses.reserve(qsizetype(sessions.size()));
    qint64 scoreSum = 0;
    int scoreCount = 0;
    for (const SessionData& session : sessions) {
      statuses << session.status;
      if (session.status == u"postponed") ++data.postponedCount;
      if (session.status == u"cancelled") ++data.cancelledCount;
      // Each lesson with a duration adds to totalMinutes, but only attended, late and completed
      // ones add to completedMinutes: 60 attended and 90 cancelled minutes give 150 and 60.
      if (session.durationMinutes) {
        data.totalMinutes += int(*session.durationMinutes);
        if (session.status == u"attended" || session.status == u"late" || session.status == u"completed")
          data.completedMinutes += int(*session.durationMinutes);
      }
      if (session.performanceScore) {
        scoreSum += *session.performanceScore;
        ++scoreCount;
      }
    }
    // The attendance counts and the rate come from the shared summary, so the meaning of a status
    // is decided in one place; only postponed and cancelled are counted by hand above.
    const AttendanceSummary summary = AttendanceStatusValues::summarize(statuses);
    data.attendedCount = summary.attended;
    data.absentCount = summary.absent;
    data.excusedCount = summary.excused;
    data.lateCount = summary.late;
    data.attendanceRate = summary.rate;
    // Averages over the scored lessons only: scores of 80 and 90 beside one unscored lesson give
    // 85.0.
    data.averageScore = scoreCount == 0 ? 0.0 : double(scoreSum) / double(scoreCount);

    data.sessionsByWeekday = reports.getSessionsByDayOfWeek(s, e, withGroups, student);
    const QMap<int, int> byHour = reports.getSessionsByHour(s, e, params.groupId(), withGroups, student);
    for (auto it = byHour.cbegin(); it != byHour.cend(); ++it) data.sessionsByHour.emplace(it.key(), it.value());
    // The map runs in date order, so dailyCounts is ascending, each day given as its first moment
    // in local time.
    const QMap<QDate, int> byDay = reports.getSessionsGroupedByDay(s, e, withGroups, student);
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it)
      data.dailyCounts.push_back(DailySessionCount{it.key().startOfDay(), it.value()});

    // The subjects are read at the first lesson that has one, and not at all otherwise. A separate
    // flag is needed because an empty table would look unread and be queried again for each
    // lesson.
    bool subjectsRead = false;
    QHash<QString, QString> subjects;
    for (const SessionData& session : sessions) {
      if (!session.subjectId) continue;
      if (!subjectsRead) {
        subjects = reportSubjectNames(reports);
        subjectsRead = true;
      }
      ++data.sessionsBySubject[subjects.value(*session.subjectId, kUnknownSubject)];
    }
    data.range = ReportDateRange{s, e};
    return data;
  });
}

Result<AttendanceReportData> ReportsRepositoryImpl::getAttendanceReport(const ReportParams& params) {
  return guardedReport<AttendanceReportData>([&] {
    ReportsLocalDataSource& reports = *deps_.reports;
    const QDateTime& s = params.startDate();
    const QDateTime& e = params.endDate();
    const std::optional<QString>& student = params.studentId();
    const bool withGroups = student.has_value();
    const std::vector<SessionData> sessions =
        reports.getSessionsInPeriod(s, e, student, withGroups, params.groupId());
    const std::vector<AttendanceLogEntry> entries = reports.getDetailedAttendanceLogs(s, e, params.groupId(), student);

    AttendanceReportData data;
    data.logs.reserve(entries.size());
    for (const AttendanceLogEntry& entry : entries) {
      data.logs.push_back(DetailedAttendanceLog{
          .id = entry.id,
          .date = entry.date,
          .studentName = entry.studentName,
          .studentId = entry.studentId,
          .groupName = logGroupName(entry.groupName),
          .status = entry.status,
          .notes = entry.notes,
      });
      // Keyed by id, so two students with the same name stay apart. The name is overwritten each
      // time, leaving the one from the last absent entry.
      if (entry.status == u"absent") {
        StudentAbsences& absences = data.absencesByStudent[entry.studentId];
        absences.studentName = entry.studentName;
        ++absences.count;
      }
    }

    // For one student the lessons carry that student's own status. Without
    // one, a group lesson's own status says only that attendance was taken,
    // so each student's mark in the log counts instead, beside the private
    // lessons' statuses.
    QList<QString> statuses;
    if (student) {
      for (const SessionData& session : sessions) statuses << session.status;
    } else {
      statuses.reserve(qsizetype(entries.size()));
      for (const AttendanceLogEntry& entry : entries) statuses << entry.status;
      // Group lessons are skipped because their students are already counted from the log: a group
      // lesson with 20 marks adds 20 statuses, a private lesson adds one.
      for (const SessionData& session : sessions) {
        if (!session.groupId) statuses << session.status;
      }
    }
    const AttendanceSummary summary = AttendanceStatusValues::summarize(statuses);
    data.attendanceRate = summary.rate;
    // Absent and excused rates share the summary's total as their base and are 0.0 when nothing
    // was counted.
    data.absenceRate = reportRateOf(summary.absent, summary.total);
    data.excusedRate = reportRateOf(summary.excused, summary.total);
    data.longestStreak = reports.getLongestAttendanceStreak(params.groupId(), withGroups, student);
    return data;
  });
}

Result<ExamsReportData> ReportsRepositoryImpl::getExamsReport(const ReportParams& params) {
  return guardedReport<ExamsReportData>([&] {
    // Not const, so that the exam can be moved out below; the scores are a separate member and
    // stay readable afterwards.
    LatestExamWithScores latest =
        deps_.reports->getLatestExamWithScores(params.startDate(), params.endDate(), params.groupId());
    ExamsReportData data;
    data.exam = std::move(latest.exam);
    data.scores.reserve(latest.scores.size());
    for (const LatestExamScore& score : latest.scores)
      data.scores.push_back(ExamScoreItem{score.studentName, score.score, score.isAbsent});
    return data;
  });
}

Result<PerformanceDashboard> ReportsRepositoryImpl::getPerformanceDashboard(const PerformanceReportPeriod& period) {
  return guardedReport<PerformanceDashboard>([&] {
    // Taken once, so the input and the calculation agree on the same instant; a clock in deps_
    // replaces the system time.
    const QDateTime now = deps_.clock ? deps_.clock() : QDateTime::currentDateTime();
    // When this callback is set it supplies the whole dashboard, and dashboardInput and the
    // calculator are not used.
    if (deps_.dashboard) return deps_.dashboard(period, now);
    // Held by a shared pointer so that ownership can pass to the worker's lambda. The dashboard
    // must be built before that move, which leaves this pointer null.
    auto input = std::make_shared<const PerformanceDashboardInput>(deps_.dashboardInput(period, now));
    PerformanceDashboard dashboard = PerformanceDashboardCalculator::build(*input, now);
    // A long period holds hundreds of thousands of projections: they are
    // freed beside, not before the dashboard goes out.
    (void)runOnWorkerThread([input = std::move(input)]() mutable { input.reset(); });
    return dashboard;
  });
}

}  // namespace quorvi
