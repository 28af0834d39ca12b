#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"
#include "features/performance/domain/performance_report_period.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace quorvi {

/// One lesson of a report period, of any status.
struct PerformanceLessonFact {
  QString sessionId;
  /// Absent for a private lesson.
  std::optional<QString> groupId;
  QDateTime scheduledAt;
  QString status;
  std::optional<qint64> durationMinutes;
  /// Fixed against the load's now: scheduled no later and neither cancelled nor postponed.
  bool hasHappened = false;

  [[nodiscard]] bool isCancelled() const { return status == u"cancelled"; }
  [[nodiscard]] bool isPostponed() const { return status == u"postponed"; }
  friend bool operator==(const PerformanceLessonFact&, const PerformanceLessonFact&) = default;
};

/// Everything the dashboard calculator reads for one period.
struct PerformanceDashboardInput {
  PerformanceReportPeriod period;
  /// Every student that is not deleted.
  std::map<QString, QString> studentNames;
  /// Every group, deleted ones included.
  std::map<QString, QString> groupNames;
  /// An entry (maybe empty) for every student that is not deleted.
  std::map<QString, std::vector<StudentSessionFollowUpProjection>> projections;
  std::map<QString, std::vector<StudentSessionFollowUpProjection>> previousProjections;
  /// Every lesson of the period that is not deleted, in the order read.
  std::vector<PerformanceLessonFact> lessons;
  /// The earliest start after the load's now of a live lesson of either
  /// period that is neither cancelled nor postponed: when it happens.
  std::optional<QDateTime> nextLessonStart;
};

}  // namespace quorvi
