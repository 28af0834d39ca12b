#pragma once

#include "core/database/database_accessor.h"
#include "core/database/query_stream.h"
#include "core/database/tables/scheduling_tables.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class GroupOperationalSessionFilter;

/// The optional parts of a status change: an absent slot keeps the stored
/// column, a present null clears it. Homework yes/no is stored as
/// "done" / "not_done".
struct SessionStatusExtras {
  Value<std::optional<qint64>> performanceScore;
  Value<std::optional<QString>> notes;
  std::optional<bool> isHomeworkDone;
};

/// The data-access object of `sessions`: validated writes (one owner, group
/// lessons inside their group's window, attendance statuses only once the
/// lesson started, make-ups with an origin), and the lesson lists, which
/// pass through the group operational filter. Day bounds are local calendar
/// days, half-open. No write opens a transaction of its own.
class SessionDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The source of "now" (local time); the system clock by default.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  // Writes.
  void insertSession(const SessionsCompanion& session);
  /// Replaces the whole row by id: absent columns with a default take it
  /// again, absent columns without one keep the stored value.
  bool updateSession(const SessionsCompanion& session);
  qint64 updateSessionStatus(const QString& id, const QString& status, const SessionStatusExtras& extras = {});
  void insertOccurrenceTombstone(const QString& tombstoneId, const SessionData& moved);
  QStringList deleteFutureUncompletedSessionsForStudent(const QString& studentId);
  QStringList deleteFutureUncompletedSessionsForSchedule(const QString& scheduleId,
                                                         const std::optional<QDateTime>& now = std::nullopt);
  /// A pulled workspace row: inserted, or its present columns replace the
  /// stored ones.
  void applyRemoteUpsert(const SessionsCompanion& session);

  // Reads.
  [[nodiscard]] std::optional<SessionData> getSessionById(const QString& id);
  /// The lesson's workspace (deleted lessons included); none when the lesson
  /// is missing or belongs to no workspace.
  [[nodiscard]] std::optional<QString> workspaceIdOf(const QString& id);
  [[nodiscard]] std::vector<SessionData> getSessionsByDate(const QDateTime& date);
  [[nodiscard]] std::vector<SessionData> getSessionsByDateRange(const QDateTime& firstDay, const QDateTime& lastDay);
  [[nodiscard]] QueryStream<std::vector<SessionData>> watchSessionsByDate(const QDateTime& date);
  [[nodiscard]] std::vector<SessionData> getSessionsByGroup(const QString& groupId);
  [[nodiscard]] std::vector<SessionData> getSessionsByStudentId(const QString& studentId,
                                                                const std::optional<QDateTime>& from = std::nullopt,
                                                                const std::optional<QDateTime>& to = std::nullopt);
  /// The student's view of group lessons they have a live attendance row
  /// on: the attendance status, score, notes and homework replace the
  /// lesson's.
  [[nodiscard]] std::vector<SessionData> getGroupSessionsForStudent(const QString& studentId,
                                                                    const std::optional<QDateTime>& start,
                                                                    const std::optional<QDateTime>& end);
  /// The group lessons still "scheduled" in [start, end) of the groups the
  /// student belongs to, inside one of their membership periods, on which
  /// they have no live attendance row yet (so getGroupSessionsForStudent
  /// leaves them out); earliest first, each carrying the student's id.
  [[nodiscard]] std::vector<SessionData> getScheduledGroupSessionsWithoutAttendance(const QString& studentId,
                                                                                    const QDateTime& start,
                                                                                    const QDateTime& end);
  /// "scheduled" lessons in [start, end]: private ones always, group ones
  /// only without any live attendance row.
  [[nodiscard]] std::vector<SessionData> getUnrecordedSessionCandidates(const QDateTime& end, const QDateTime& start);
  [[nodiscard]] QueryStream<std::vector<SessionData>> watchUnrecordedSessionCandidates(const QDateTime& end,
                                                                                        const QDateTime& start);
  /// `endsAfter` also drops the rows that end (a missing or non-positive
  /// duration counting as 60 minutes) at or before it, before they are read.
  [[nodiscard]] std::vector<SessionData> getConflictCandidates(const std::optional<QString>& excludeId,
                                                               const std::optional<QString>& teacherId,
                                                               const QDateTime& end, const QDateTime& start,
                                                               const std::optional<QDateTime>& endsAfter = std::nullopt);
  [[nodiscard]] QHash<QString, SessionData> getMakeupsForOrigins(const QStringList& originIds);
  /// Throws LessonStateError when more than one active make-up shares the origin.
  [[nodiscard]] std::optional<SessionData> getActiveMakeupForOrigin(const QString& originId);
  [[nodiscard]] std::vector<SessionData> getEligibleMakeupOriginals();
  [[nodiscard]] std::optional<qint64> lastPrivateLessonPrice(const QString& studentId, const QDateTime& before,
                                                             const QString& billingType);
  [[nodiscard]] std::optional<SessionData> getRecordableIndividualSession(const QString& studentId);
  [[nodiscard]] std::optional<SessionData> getRecordableGroupSession(const QString& groupId);
  [[nodiscard]] std::vector<SessionData> getTodayIndividualAttendanceSessions();
  [[nodiscard]] std::vector<SessionData> getAllIndividualAttendanceSessions();
  /// The newest `limit` of getAllIndividualAttendanceSessions, in its order.
  [[nodiscard]] std::vector<SessionData> getLatestIndividualAttendanceSessions(int limit);

  /// Start of the local calendar day of `d` and start of the next one (a
  /// skipped local midnight gives the first valid instant of the day).
  [[nodiscard]] static QDateTime startOfDay(const QDateTime& d);
  [[nodiscard]] static QDateTime endOfDay(const QDateTime& d);
  [[nodiscard]] static bool isRecordingStatus(QStringView status);

private:
  [[nodiscard]] QDateTime now() const { return clock_(); }
  [[nodiscard]] GroupOperationalSessionFilter operationalFilter() const;
  void validateGroupBoundary(const SessionsCompanion& session);
  void validateStartedFor(const QString& status, const QDateTime& scheduledAt,
                          const std::optional<qint64>& durationMinutes) const;
  /// The candidate rows of the range before the group filter.
  [[nodiscard]] std::vector<SessionData> unrecordedRaw(const QDateTime& end, const QDateTime& start);

  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace quorvi
