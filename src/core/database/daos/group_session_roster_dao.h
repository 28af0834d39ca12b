#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/scheduling_tables.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace quorvi {

/// The data-access object of `group_session_roster`: the roster of a group
/// lesson is taken once (from the lesson's live attendance, else from the
/// active members whose membership covers the lesson's day) and afterwards
/// only added to. Rows get the pair's deterministic id. A missing lesson,
/// a lesson outside its group's window or a missing group give an empty
/// list and write nothing.
class GroupSessionRosterDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The snapshot, then the group's current active members whose open
  /// membership covers the lesson's day; the roster after the call. Empty
  /// for a lesson of another group.
  QStringList ensureRosterWithCurrentMembers(const QString& groupId, const QString& sessionId);
  /// The same for many (group id, session id) pairs in one transaction, with
  /// a few reads per table however many lessons: each lesson's roster by its
  /// session id. A pair the single form answers with an empty list gives no
  /// entry, or an empty one.
  QHash<QString, QStringList> ensureRostersWithCurrentMembers(
      const std::vector<std::pair<QString, QString>>& groupAndSession);
  /// What ensureRostersWithCurrentMembers would answer, read without
  /// writing (a read-only connection will do): each lesson's roster with the
  /// students that call would add, and the (group id, session id) pairs of
  /// the lessons it would write to.
  struct RosterPreview {
    QHash<QString, QStringList> rosters;
    std::vector<std::pair<QString, QString>> lacking;
  };
  [[nodiscard]] RosterPreview previewRostersWithCurrentMembers(
      const std::vector<std::pair<QString, QString>>& groupAndSession);
  /// The same for group lessons already read, not deleted and inside their
  /// group's window (as SessionDao's day and range reads give them), without
  /// reading them again.
  [[nodiscard]] RosterPreview previewRostersWithCurrentMembers(const std::vector<SessionData>& lessons);
  /// Only the sizes of that preview (session id -> roster size, every
  /// lesson given) and its `lacking`, for distinct lessons of that form.
  /// Rosters are counted, not listed: only a lesson without one, or one
  /// an active open member is missing from, is planned in full.
  struct RosterSizes {
    QHash<QString, qsizetype> sizes;
    std::vector<std::pair<QString, QString>> lacking;
  };
  [[nodiscard]] RosterSizes previewRosterSizesWithCurrentMembers(const std::vector<SessionData>& lessons);
  /// The stored roster when there is one, else the students just inserted;
  /// one transaction.
  QStringList ensureRosterSnapshot(const QString& groupId, const QString& sessionId);
  /// The lesson's roster, in the database's order.
  [[nodiscard]] QStringList getRosterStudentIds(const QString& sessionId);
  /// A pulled row: inserted, or its columns replace the row with the same id.
  /// A pair stored under another id fails on the unique key.
  qint64 applyRemoteUpsert(const GroupSessionRosterCompanion& row);

private:
  // The lessons that may have rosters completed, their stored rosters and
  // the students each one lacks, in writing order.
  struct RosterPlan {
    QStringList lessonIds;
    QHash<QString, QString> groupOf;
    QHash<QString, QStringList> stored;
    QHash<QString, QStringList> missing;
  };
  [[nodiscard]] RosterPlan planRosters(const std::vector<std::pair<QString, QString>>& groupAndSession);
  [[nodiscard]] RosterPlan planRosters(const std::vector<SessionData>& lessons);
  [[nodiscard]] static RosterPreview preview(RosterPlan plan);
  // A lesson whose roster may be completed, with the start of the day after
  // its own (Unix seconds).
  struct RosterLesson {
    QString sessionId;
    QString groupId;
    qint64 dayEnd = 0;
  };
  /// The asked lessons of their group, on or after its start day, in the
  /// order asked.
  [[nodiscard]] std::vector<RosterLesson> rosterLessons(
      const std::vector<std::pair<QString, QString>>& groupAndSession);
  /// Writes the rows the lessons' rosters lack, planned by a few statements
  /// however many lessons.
  void writeMissingRosterRows(const std::vector<RosterLesson>& lessons);
  /// Insert-or-ignore of one roster row under the pair's id.
  void addToRoster(const QString& sessionId, const QString& studentId);
  /// Those of `ids` that are active students and not deleted.
  [[nodiscard]] QStringList activeStudents(const QStringList& ids);
  /// Session id -> its roster's student ids, in the database's order.
  [[nodiscard]] QHash<QString, QStringList> rostersOf(const QStringList& sessionIds);
};

}  // namespace quorvi
