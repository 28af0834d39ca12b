#pragma once

#include "core/database/query_stream.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class SessionDao;
struct SessionStatusExtras;

/// The lesson rows of the account database, as the sessions repository
/// reads and writes them. Errors reach the caller.
class SessionLocalDataSource {
public:
  virtual ~SessionLocalDataSource() = default;

  [[nodiscard]] virtual std::vector<SessionData> getSessionsByDate(const QDateTime& date) = 0;
  [[nodiscard]] virtual QueryStream<std::vector<SessionData>> watchSessionsByDate(const QDateTime& date) = 0;
  [[nodiscard]] virtual std::optional<SessionData> getSessionById(const QString& id) = 0;
  [[nodiscard]] virtual std::vector<SessionData> getSessionsByStudentId(const QString& studentId,
                                                                        const std::optional<QDateTime>& from,
                                                                        const std::optional<QDateTime>& to) = 0;
  [[nodiscard]] virtual std::vector<SessionData> getGroupSessionsForStudent(const QString& studentId,
                                                                            const std::optional<QDateTime>& from,
                                                                            const std::optional<QDateTime>& to) = 0;
  [[nodiscard]] virtual std::vector<SessionData> getScheduledGroupSessionsWithoutAttendance(
      const QString& studentId, const QDateTime& from, const QDateTime& to) = 0;
  /// "scheduled" lessons that started in [start, end] (the DAO's order of arguments).
  [[nodiscard]] virtual std::vector<SessionData> getUnrecordedSessionCandidates(const QDateTime& end,
                                                                                const QDateTime& start) = 0;
  [[nodiscard]] virtual QueryStream<std::vector<SessionData>> watchUnrecordedSessionCandidates(
      const QDateTime& end, const QDateTime& start) = 0;

  /// Inserts the lesson (its id must be set) for the account's teacher.
  virtual void addSession(const Session& session, const std::optional<QString>& workspaceId,
                          const std::optional<QString>& modifiedByUserId) = 0;
  /// Replaces the stored lesson, keeping the columns the entity does not
  /// carry; throws "Session not found: <id>" when there is no row.
  virtual void updateSession(const Session& session) = 0;
  virtual void updateSessionStatus(const QString& id, const QString& status, const SessionStatusExtras& extras) = 0;
};

/// The data source over `SessionDao`. Writes stamp the "teacher_id" setting
/// (read through `teacherId`).
class SessionLocalDataSourceImpl final : public SessionLocalDataSource {
public:
  SessionLocalDataSourceImpl(DatabaseConnection& db, SessionDao& dao, std::function<QString()> teacherId,
                             std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  [[nodiscard]] std::vector<SessionData> getSessionsByDate(const QDateTime& date) override;
  [[nodiscard]] QueryStream<std::vector<SessionData>> watchSessionsByDate(const QDateTime& date) override;
  [[nodiscard]] std::optional<SessionData> getSessionById(const QString& id) override;
  [[nodiscard]] std::vector<SessionData> getSessionsByStudentId(const QString& studentId,
                                                                const std::optional<QDateTime>& from,
                                                                const std::optional<QDateTime>& to) override;
  [[nodiscard]] std::vector<SessionData> getGroupSessionsForStudent(const QString& studentId,
                                                                    const std::optional<QDateTime>& from,
                                                                    const std::optional<QDateTime>& to) override;
  [[nodiscard]] std::vector<SessionData> getScheduledGroupSessionsWithoutAttendance(const QString& studentId,
                                                                                    const QDateTime& from,
                                                                                    const QDateTime& to) override;
  [[nodiscard]] std::vector<SessionData> getUnrecordedSessionCandidates(const QDateTime& end,
                                                                        const QDateTime& start) override;
  [[nodiscard]] QueryStream<std::vector<SessionData>> watchUnrecordedSessionCandidates(const QDateTime& end,
                                                                                        const QDateTime& start) override;

  void addSession(const Session& session, const std::optional<QString>& workspaceId,
                  const std::optional<QString>& modifiedByUserId) override;
  void updateSession(const Session& session) override;
  void updateSessionStatus(const QString& id, const QString& status, const SessionStatusExtras& extras) override;

private:
  /// Keeps the schedule engine from laying an occurrence again whose lesson
  /// (with an older, random id) was moved away from it.
  void tombstoneMovedLegacyOccurrence(const SessionData& stored, const QDateTime& newStart);

  DatabaseConnection& db_;
  SessionDao& dao_;
  std::function<QString()> teacherId_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
