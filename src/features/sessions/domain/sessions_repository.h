#pragma once

#include "core/error/result.h"
#include "core/usecases/result_stream.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Reads and writes single lessons. Writes check the workspace permission
/// first and then run the fixed chain of a shared write (dues, backup mark,
/// reminders, parent portal, outbox, sync). Nothing throws.
class SessionsRepository {
public:
  virtual ~SessionsRepository() = default;

  /// The day's live lessons, earliest first.
  [[nodiscard]] virtual Result<std::vector<Session>> getSessionsByDate(const QDateTime& date) = 0;
  /// The day's lessons again after every change; an error ends the stream
  /// after one failure holding the error's text.
  [[nodiscard]] virtual ResultStream<std::vector<Session>> watchSessionsByDate(const QDateTime& date) = 0;
  /// Deleted rows included; none when there is no row.
  [[nodiscard]] virtual Result<std::optional<Session>> getSessionById(const QString& id) = 0;
  /// The student's private lessons and/or the group lessons they attend, in
  /// start order.
  [[nodiscard]] virtual Result<std::vector<Session>> getSessionsByStudent(
      const QString& studentId, bool includeIndividualSessions = true, bool includeGroupSessions = true,
      const std::optional<QDateTime>& from = std::nullopt, const std::optional<QDateTime>& to = std::nullopt) = 0;
  /// The group lessons of the student's groups still "scheduled" in
  /// [from, to) that they have no attendance row on yet, so that
  /// getSessionsByStudent leaves them out; inside their membership periods,
  /// in start order.
  [[nodiscard]] virtual Result<std::vector<Session>> getScheduledGroupSessionsWithoutAttendance(
      const QString& studentId, const QDateTime& from, const QDateTime& to) = 0;

  /// An empty id is replaced by a new random id.
  [[nodiscard]] virtual Result<Unit> addSession(const Session& session) = 0;
  [[nodiscard]] virtual Result<Unit> updateSession(const Session& session) = 0;
  /// Absent extras keep their stored values.
  [[nodiscard]] virtual Result<Unit> updateSessionStatus(const QString& sessionId, const QString& status,
                                                         const std::optional<int>& performanceScore = std::nullopt,
                                                         const std::optional<QString>& notes = std::nullopt,
                                                         const std::optional<bool>& isHomeworkDone = std::nullopt) = 0;

  /// The lessons the unrecorded rule selects now, earliest first.
  [[nodiscard]] virtual Result<std::vector<Session>> getUnrecordedPastSessions() = 0;
  /// The same over a candidate range fixed when the stream is listened to,
  /// the rule applied at each emission.
  [[nodiscard]] virtual ResultStream<std::vector<Session>> watchUnrecordedSessions() = 0;
};

}  // namespace quorvi
