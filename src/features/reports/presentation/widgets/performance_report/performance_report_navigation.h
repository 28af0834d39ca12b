#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_report_period.h"

#include <QFuture>
#include <QString>

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class GroupsRepository;

/// How a student row presents its student.
enum class PerformanceStudentRowMode { score, change, attention };

/// One row of a student list of the report.
struct PerformanceStudentListItem {
  StudentPeriodPerformance performance;
  std::vector<AttentionReason> reasons;
  /// Absent: the page or section showing the item chooses.
  std::optional<PerformanceStudentRowMode> mode;
  friend bool operator==(const PerformanceStudentListItem&, const PerformanceStudentListItem&) = default;
};

/// What the full student list page shows.
struct PerformanceStudentListArgs {
  QString title;
  std::vector<PerformanceStudentListItem> items;
  std::optional<QString> footnote;
  bool ranked = false;
};

/// The moves the report can make: the app's is over the router, tests record.
class PerformanceReportNavigator {
public:
  virtual ~PerformanceReportNavigator() = default;
  virtual void push(const QString& location, std::any extra = {}) = 0;
  /// Opens the full student list page on top of the report; closed by back.
  virtual void openStudentList(PerformanceStudentListArgs args) = 0;
  /// Whether the view that asked is still on screen.
  [[nodiscard]] virtual bool isShown() const = 0;
  [[nodiscard]] virtual std::shared_ptr<GroupsRepository> groups() const = 0;
};

using PerformanceNavigatorPtr = std::shared_ptr<PerformanceReportNavigator>;

/// Every move out of the performance report.
class PerformanceReportNavigation final {
public:
  static void openStudentList(PerformanceReportNavigator& nav, std::vector<PerformanceStudentListItem> items,
                              QString title, std::optional<QString> footnote = std::nullopt, bool ranked = false);
  [[nodiscard]] static std::vector<PerformanceStudentListItem> attentionItems(
      const std::vector<AttentionStudent>& attentionStudents);
  /// Items of `students` in order, each with `mode`.
  [[nodiscard]] static std::vector<PerformanceStudentListItem> items(
      const std::vector<StudentPeriodPerformance>& students,
      std::optional<PerformanceStudentRowMode> mode = std::nullopt);
  /// "/reports/attendance?from=yyyy-MM-dd&to=yyyy-MM-dd", always Western digits.
  [[nodiscard]] static QString attendanceLocation(const PerformanceReportPeriod& period);
  static void openAttendance(PerformanceReportNavigator& nav, const PerformanceReportPeriod& period);
  /// Reads the group on the next turn of the event loop and pushes its page
  /// with the group handed over; gives up silently on a failed read or when
  /// the view has left the screen meanwhile.
  static QFuture<void> openGroup(const PerformanceNavigatorPtr& nav, const QString& groupId);
  static void openStudent(PerformanceReportNavigator& nav, const QString& studentId);
};

}  // namespace quorvi
