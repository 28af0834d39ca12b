/*
 * Keeps one follow-up row per lesson and student. Local writes pass through validateLevels first
 * and then, inside a transaction, through upsert, which looks the pair up and either inserts or
 * updates. Pulled rows take a separate path that matches by id and uses neither the name check nor
 * the clock. Deleted rows stay in the table: the reads filter them out, but the local write still
 * finds them.
 */
#include "core/database/daos/daily_follow_up_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/identity/session_child_identity.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

const DailyFollowUpsTable& followUps() { return DailyFollowUpsTable::instance(); }

// Readers treat an unknown name as "not recorded", so a wrong name would be
// lost silently: it is refused instead.
void checkName(const Value<std::optional<QString>>& v, std::initializer_list<QStringView> names, QStringView what) {
  // An absent value and a present null both pass, as neither carries a name to check.
  if (!v.present() || !v.value()) return;
  for (QStringView n : names)
    if (*v.value() == n) return;
  throw LessonArgumentError(u"Unknown "_s + what.toString() + u": "_s + *v.value());
}

}  // namespace

// Each level has its own list, so "weak" passes for memorization but not for homework. The note is
// free text and is not checked.
void DailyFollowUpDao::validateLevels(const DailyFollowUpUpsert& u) {
  checkName(u.memorization, {u"excellent", u"good", u"fair", u"weak"}, u"memorization level");
  checkName(u.homework, {u"done", u"partial", u"notDone"}, u"homework status");
  checkName(u.interaction, {u"active", u"average", u"weak"}, u"interaction level");
}

// The lookup does not filter on is_deleted, so a tombstoned row is found and revived rather than
// inserted a second time under the same derived id. On an update the id and created_at stay absent
// from the companion and so keep their stored values.
void DailyFollowUpDao::upsert(const DailyFollowUpUpsert& u) {
  const auto stored = db().query("SELECT id, updated_at FROM daily_follow_ups WHERE session_id = ? AND student_id = ?",
                                 {u.sessionId, u.studentId});
  const QDateTime now = clock_();
  DailyFollowUpsCompanion c;
  c.memorization = u.memorization;
  c.homework = u.homework;
  c.interaction = u.interaction;
  c.note = u.note;
  c.isDeleted = false;
  // This is a present null, which clears the column; left unassigned, the old deletion time would
  // survive the revival.
  c.deletedAt = std::optional<QDateTime>();
  if (stored.empty()) {
    c.id = SessionChildIdentity::followUpId(u.sessionId, u.studentId);
    c.sessionId = u.sessionId;
    c.studentId = u.studentId;
    c.createdAt = now;
    c.updatedAt = now;
    db().insert(followUps(), c);
    return;
  }
  // Every local write moves updated_at forward by a whole second at least,
  // even within one second or under a clock behind the stored value.
  const qint64 previous = stored.front().at(1).toInt64();
  const qint64 nowSecs = toUnixSeconds(now);
  // With 1000 stored, a clock at 1000 or 990 gives 1001, and a clock at 1005 gives 1005.
  c.updatedAt = nowSecs > previous + 1 ? fromUnixSeconds(nowSecs) : fromUnixSeconds(previous + 1);
  db().update(followUps(), c, "id = ?", {stored.front().at(0)});
}

void DailyFollowUpDao::upsertFollowUp(const QString& sessionId, const QString& studentId,
                                      const Value<std::optional<QString>>& homework) {
  const DailyFollowUpUpsert u{.sessionId = sessionId, .studentId = studentId, .homework = homework};
  validateLevels(u);
  db().transaction([&] { upsert(u); });
}

void DailyFollowUpDao::upsertFollowUpsBulk(const std::vector<DailyFollowUpUpsert>& upserts) {
  if (upserts.empty()) return;
  // The whole list is checked before the transaction opens, so a wrong name in the last element
  // stops the batch before its first write. If a pair occurs twice, the second element updates the
  // row the first one wrote.
  for (const auto& u : upserts) validateLevels(u);
  db().transaction([&] {
    for (const auto& u : upserts) upsert(u);
  });
}

std::vector<DailyFollowUpData> DailyFollowUpDao::getFollowUpsForSession(const QString& sessionId) {
  return db().select(followUps(), "SELECT * FROM daily_follow_ups WHERE session_id = ? AND is_deleted = 0",
                     {sessionId});
}

std::vector<DailyFollowUpData> DailyFollowUpDao::getFollowUpsForStudent(const QString& studentId) {
  return db().select(followUps(), "SELECT * FROM daily_follow_ups WHERE student_id = ? AND is_deleted = 0",
                     {studentId});
}

qint64 DailyFollowUpDao::applyRemoteUpsert(const DailyFollowUpsCompanion& row) {
  db().insertOnConflictUpdate(followUps(), row);
  return db().lastInsertRowId();
}

}  // namespace quorvi
