#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"
#include "features/performance/domain/performance_period_projections.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class AppDatabase;
class DatabaseConnection;
class FollowUpProjectionReader;

/// Reads the follow-up projections of the lessons that count for
/// performance: scheduled no later than now and neither cancelled nor
/// postponed. Keeps nothing between calls. `followUps` projects the lessons
/// it reads, over this source's connection or a helper thread's own.
class PerformancePeriodDataSource final : public PerformancePeriodProjections {
public:
  using Clock = std::function<QDateTime()>;

  /// Over the account's UI connection. `clock` gives now (local time).
  PerformancePeriodDataSource(AppDatabase& database, std::shared_ptr<const FollowUpProjectionReader> followUps,
                              Clock clock = systemClock());
  /// Over the given connection, e.g. a worker's own.
  PerformancePeriodDataSource(DatabaseConnection& connection, std::shared_ptr<const FollowUpProjectionReader> followUps,
                              Clock clock = systemClock())
      : connection_(connection), followUps_(std::move(followUps)), clock_(std::move(clock)) {}

  [[nodiscard]] DatabaseConnection& connection() const { return connection_; }
  /// How many threads of its own a long read projects ahead on (each with a
  /// connection of its own to the file); by default as the machine's cores
  /// allow, up to four; 0 reads every part on the caller's connection.
  void setHelperThreads(int count) { helperThreads_ = count; }

  /// The student's counted lessons with from <= scheduledAt <= to, private
  /// ones and the group ones the student has a live attendance row on, by
  /// date. Database errors pass unchanged.
  [[nodiscard]] std::vector<StudentSessionFollowUpProjection> projectionsForStudent(const QDateTime& from,
                                                                                    const QString& studentId,
                                                                                    const QDateTime& to) const override;

  /// An entry for every given id. Private lessons, and group lessons on which
  /// the student is on the roster and one of the student's memberships of
  /// that group covers the lesson's date. `now` decides which lessons have
  /// happened; without it the clock is read once.
  [[nodiscard]] std::map<QString, std::vector<StudentSessionFollowUpProjection>> projectionsForStudents(
      const QDateTime& from, const QStringList& studentIds, const QDateTime& to,
      const std::optional<QDateTime>& now = std::nullopt) const;

  /// projectionsForStudents of each range (from, to), in one pass: what the
  /// ranges share (students, memberships, groups, rosters, follow-up rows)
  /// is read once. `now` decides which lessons have happened.
  [[nodiscard]] std::vector<std::map<QString, std::vector<StudentSessionFollowUpProjection>>>
  projectionsForStudentsInRanges(const std::vector<std::pair<QDateTime, QDateTime>>& ranges,
                                 const QStringList& studentIds, const QDateTime& now) const;

  /// What projectionsForStudentsInRanges returns, given one projection at a
  /// time as `take(range, projection)`: each student's in the order of the
  /// student's list, the lessons read and
  /// projected a part at a time, so a long range is never held whole.
  void forEachProjectionInRanges(
      const std::vector<std::pair<QDateTime, QDateTime>>& ranges, const QStringList& studentIds,
      const QDateTime& now,
      const std::function<void(size_t range, StudentSessionFollowUpProjection&& projection)>& take) const;

private:
  static Clock systemClock() {
    return [] { return QDateTime::currentDateTime(); };
  }

  DatabaseConnection& connection_;
  std::shared_ptr<const FollowUpProjectionReader> followUps_;
  Clock clock_;
  int helperThreads_ = -1;
};

}  // namespace quorvi
