#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include "features/groups/domain/groups_repository.h"
#include "core/router/route_segment.h"

#include <QPromise>
#include <QTimer>

namespace quorvi {

void PerformanceReportNavigation::openStudentList(PerformanceReportNavigator& nav,
                                                  std::vector<PerformanceStudentListItem> items, QString title,
                                                  std::optional<QString> footnote, bool ranked) {
  nav.openStudentList({std::move(title), std::move(items), std::move(footnote), ranked});
}

std::vector<PerformanceStudentListItem> PerformanceReportNavigation::attentionItems(
    const std::vector<AttentionStudent>& attentionStudents) {
  std::vector<PerformanceStudentListItem> out;
  out.reserve(attentionStudents.size());
  for (const auto& a : attentionStudents) out.push_back({a.student, a.reasons, std::nullopt});
  return out;
}

std::vector<PerformanceStudentListItem> PerformanceReportNavigation::items(
    const std::vector<StudentPeriodPerformance>& students, std::optional<PerformanceStudentRowMode> mode) {
  std::vector<PerformanceStudentListItem> out;
  out.reserve(students.size());
  for (const auto& s : students) out.push_back({s, {}, mode});
  return out;
}

namespace {

// Built by hand so no locale can change the digits.
QString navIsoDate(const QDate& d) {
  return QString::number(d.year()) + u'-' + QString::number(d.month()).rightJustified(2, u'0') + u'-' +
         QString::number(d.day()).rightJustified(2, u'0');
}

}  // namespace

QString PerformanceReportNavigation::attendanceLocation(const PerformanceReportPeriod& period) {
  return QStringLiteral("/reports/attendance?from=") + navIsoDate(period.start().date()) + QStringLiteral("&to=") +
         navIsoDate(period.end().date());
}

void PerformanceReportNavigation::openAttendance(PerformanceReportNavigator& nav, const PerformanceReportPeriod& period) {
  nav.push(attendanceLocation(period));
}

QFuture<void> PerformanceReportNavigation::openGroup(const PerformanceNavigatorPtr& nav, const QString& groupId) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> future = promise->future();
  QTimer::singleShot(0, [nav, groupId, promise] {
    const auto repo = nav ? nav->groups() : nullptr;
    if (repo) {
      auto group = repo->getGroupById(groupId);
      if (group && nav->isShown()) nav->push(QStringLiteral("/groups/") + routeSegment(group->id), *group);
    }
    promise->finish();
  });
  return future;
}

void PerformanceReportNavigation::openStudent(PerformanceReportNavigator& nav, const QString& studentId) {
  nav.push(QStringLiteral("/students/") + routeSegment(studentId));
}

}  // namespace quorvi
