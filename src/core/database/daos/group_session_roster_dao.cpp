#include "core/database/daos/group_session_roster_dao.h"

#include "core/database/daos/session_dao.h"
#include "core/database/identity/session_child_identity.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/database/sql_lists.h"
#include "core/utils/group_operational_boundary.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

constexpr qsizetype kRosterInChunk = 500;

std::optional<QDateTime> optionalTime(const SqlValue& v) {
  return v.isNull() ? std::nullopt : std::optional(fromUnixSeconds(v.toInt64()));
}

void appendDistinct(QStringList& list, QSet<QString>& seen, const QString& id) {
  if (seen.contains(id)) return;
  seen.insert(id);
  list.push_back(id);
}

}  // namespace

QStringList GroupSessionRosterDao::getRosterStudentIds(const QString& sessionId) {
  QStringList ids;
  db().forEachRow("SELECT student_id FROM group_session_roster WHERE session_id = ?", {sessionId},
                  [&](const RowReader& r) { ids.push_back(r.value(0).toText()); });
  return ids;
}

void GroupSessionRosterDao::addToRoster(const QString& sessionId, const QString& studentId) {
  auto row = GroupSessionRosterCompanion::insert(sessionId, studentId);
  row.id = SessionChildIdentity::rosterId(sessionId, studentId);
  db().insert(GroupSessionRosterTable::instance(), row, InsertMode::insertOrIgnore);
}

QStringList GroupSessionRosterDao::activeStudents(const QStringList& ids) {
  QStringList active;
  for (qsizetype from = 0; from < ids.size(); from += kRosterInChunk) {
    const QStringList part = ids.mid(from, kRosterInChunk);
    SqlArgs args;
    appendTextArgs(args, part);
    db().forEachRow(u"SELECT id FROM students WHERE status = 'active' AND is_deleted = 0 AND id IN ("_s +
                        sqlPlaceholders(part.size()) + u')',
                    args, [&](const RowReader& r) { active.push_back(r.value(0).toText()); });
  }
  return active;
}

QStringList GroupSessionRosterDao::ensureRosterSnapshot(const QString& groupId, const QString& sessionId) {
  return db().transaction([&]() -> QStringList {
    const auto session = db().dao<SessionDao>().getSessionById(sessionId);
    if (!session || !GroupOperationalSessionFilter(db()).allowsGroupSession(*session)) return {};
    if (QStringList stored = getRosterStudentIds(sessionId); !stored.isEmpty()) return stored;

    // Undone (soft-deleted) rows do not make a student part of the lesson.
    QStringList source;
    QSet<QString> seen;
    db().forEachRow("SELECT student_id FROM group_session_attendance WHERE session_id = ? AND is_deleted = 0",
                    {sessionId}, [&](const RowReader& r) { appendDistinct(source, seen, r.value(0).toText()); });

    if (source.isEmpty()) {
      const auto group =
          db().query("SELECT group_start_date, created_at FROM student_groups WHERE id = ?", {groupId});
      if (group.empty()) return {};
      const QDateTime groupStart = *optionalTime(group.front().at(0).isNull() ? group.front().at(1)
                                                                              : group.front().at(0));
      QStringList covering;
      db().forEachRow("SELECT student_id, joined_at, left_at FROM group_members WHERE group_id = ?", {groupId},
                      [&](const RowReader& r) {
                        if (GroupOperationalBoundary::allowsStudentDate(session->scheduledAt, groupStart,
                                                                        fromUnixSeconds(r.value(1).toInt64()),
                                                                        optionalTime(r.value(2))))
                          appendDistinct(covering, seen, r.value(0).toText());
                      });
      if (!covering.isEmpty()) source = activeStudents(covering);
    }

    for (const QString& studentId : source) addToRoster(sessionId, studentId);
    return source;
  });
}

QStringList GroupSessionRosterDao::ensureRosterWithCurrentMembers(const QString& groupId, const QString& sessionId) {
  const auto session = db().dao<SessionDao>().getSessionById(sessionId);
  if (!session || session->groupId != groupId || !GroupOperationalSessionFilter(db()).allowsGroupSession(*session))
    return {};
  (void)ensureRosterSnapshot(groupId, sessionId);

  // Only members whose open membership covers the lesson's day: someone who
  // joined after a past lesson was not part of it.
  const auto group = db().query("SELECT group_start_date, created_at FROM student_groups WHERE id = ?", {groupId});
  if (group.empty()) return getRosterStudentIds(sessionId);
  const QDateTime groupStart =
      *optionalTime(group.front().at(0).isNull() ? group.front().at(1) : group.front().at(0));
  QStringList current;
  QSet<QString> seen;
  db().forEachRow("SELECT student_id, joined_at FROM group_members WHERE group_id = ? AND left_at IS NULL", {groupId},
                  [&](const RowReader& r) {
                    if (GroupOperationalBoundary::allowsStudentDate(
                            session->scheduledAt, groupStart, fromUnixSeconds(r.value(1).toInt64()), std::nullopt))
                      appendDistinct(current, seen, r.value(0).toText());
                  });
  if (!current.isEmpty())
    for (const QString& studentId : activeStudents(current)) addToRoster(sessionId, studentId);
  return getRosterStudentIds(sessionId);
}

qint64 GroupSessionRosterDao::applyRemoteUpsert(const GroupSessionRosterCompanion& row) {
  db().insertOnConflictUpdate(GroupSessionRosterTable::instance(), row);
  return db().lastInsertRowId();
}

}  // namespace quorvi
