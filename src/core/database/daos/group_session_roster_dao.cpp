#include "core/database/daos/group_session_roster_dao.h"

#include "core/database/daos/session_dao.h"
#include "core/database/identity/session_child_identity.h"
#include "core/database/migration/lesson_day_versions.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/database/sql_lists.h"
#include "core/utils/group_operational_boundary.h"

#include <QByteArrayView>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <deque>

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

// Runs `select`, a statement over the `ids` table, once per chunk of the
// distinct `ids`.
void forEachIdChunk(DatabaseConnection& db, const QStringList& ids, const QString& select,
                    FunctionRef<void(const RowReader&)> onRow) {
  for (qsizetype from = 0; from < ids.size(); from += kRosterInChunk) {
    const QStringList part = ids.mid(from, kRosterInChunk);
    SqlArgs args;
    appendTextArgs(args, part);
    db.forEachRow(sqlIdsTable(part.size()) + select, args, onRow);
  }
}

struct Membership {
  QString studentId;
  QDateTime joinedAt;
  std::optional<QDateTime> leftAt;
  bool activeStudent = false;  // an active student, not deleted
};

// What a lesson may gain: students added whatever their status (the live
// attendance of a lesson without a roster) and members added when active.
struct RosterAdditions {
  QStringList anyStatus;
  QStringList ifActive;
};

// One statement plans the missing rows of a few hundred lessons, given as
// `lessons(n, id, group_id, day_end)`, day_end being the start of the day
// after the lesson's (a time is on or before the lesson's day exactly when
// it is earlier). A lesson without a roster takes its live attendance (undone
// rows aside, whatever the students' status); then the active members whose
// membership covers the lesson's day: every membership row when the lesson
// has neither roster nor attendance, else open ones only (someone who joined
// after a past lesson was not part of it). Rows go in lesson by lesson, the
// attendance in its order, then the members by student; the insert skips a
// student already on the roster or met before.
const QString kPlanMissingRosterRows = QStringLiteral(
    "l AS (SELECT lessons.n, lessons.id, lessons.group_id, lessons.day_end, "
    "EXISTS (SELECT 1 FROM group_session_roster r WHERE r.session_id = lessons.id) AS rostered, "
    "EXISTS (SELECT 1 FROM group_session_attendance a WHERE a.session_id = lessons.id AND a.is_deleted = 0) "
    "AS attended FROM lessons) "
    "SELECT c.session_id, c.student_id FROM ("
    "SELECT l.n, 0 AS source, a.rowid AS k, a.student_id, l.id AS session_id "
    "FROM l CROSS JOIN group_session_attendance a ON a.session_id = l.id "
    "WHERE NOT l.rostered AND a.is_deleted = 0 "
    "UNION ALL "
    "SELECT l.n, 1, NULL, m.student_id, l.id FROM l CROSS JOIN group_members m ON m.group_id = l.group_id "
    "CROSS JOIN students st ON st.id = m.student_id "
    "WHERE st.status = 'active' AND st.is_deleted = 0 AND m.joined_at < l.day_end "
    "AND (m.left_at IS NULL OR (NOT l.rostered AND NOT l.attended AND m.left_at >= l.day_end))"
    ") c ORDER BY c.n, c.source, c.k, c.student_id");

// Each asked lesson once, in the order first asked, with the group ids it
// was asked with.
struct AskedLessons {
  QHash<QString, QSet<QString>> groups;
  QStringList sessionIds;
};

AskedLessons askedLessons(const std::vector<std::pair<QString, QString>>& groupAndSession) {
  AskedLessons out;
  for (const auto& [groupId, sessionId] : groupAndSession) {
    auto it = out.groups.find(sessionId);
    if (it == out.groups.end()) {
      out.sessionIds.push_back(sessionId);
      it = out.groups.insert(sessionId, {});
    }
    it->insert(groupId);
  }
  return out;
}

// The text of a result column as stored, valid until the next step.
std::string_view rawText(const RowReader& r, int index) {
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(r.statement(), index));
  return data == nullptr ? std::string_view() : std::string_view(data, static_cast<size_t>(sqlite3_column_bytes(r.statement(), index)));
}

// Ids as small numbers, so tens of thousands of roster rows are matched
// without building a string for each.
class TextKeys {
public:
  // The key of `text`, or -1.
  [[nodiscard]] int find(std::string_view text) const { return keys_.value(view(text), -1); }
  int add(std::string_view text) {
    if (const int key = find(text); key >= 0) return key;
    const std::string& stored = texts_.emplace_back(text);
    const int key = static_cast<int>(texts_.size()) - 1;
    keys_.insert(view(stored), key);
    return key;
  }
  [[nodiscard]] QString text(int key) const {
    const std::string& t = texts_[static_cast<size_t>(key)];
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
  }
  [[nodiscard]] int size() const { return static_cast<int>(texts_.size()); }

private:
  static QByteArrayView view(std::string_view text) { return {text.data(), static_cast<qsizetype>(text.size())}; }
  std::deque<std::string> texts_;  // their characters stay put as it grows
  QHash<QByteArrayView, int> keys_;
};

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
    // Taken from the lesson's attendance or its covering members, not only
    // the current ones a read would add: what the lesson's records show moves.
    if (!source.isEmpty()) LessonDayVersions::touchLesson(db(), sessionId);
    return source;
  });
}

QHash<QString, QStringList> GroupSessionRosterDao::rostersOf(const QStringList& sessionIds) {
  QHash<QString, QStringList> rosters;
  forEachIdChunk(db(), sessionIds,
                 u"SELECT r.session_id, r.student_id FROM ids CROSS JOIN group_session_roster r "
                 u"ON r.session_id = ids.id"_s,
                 [&](const RowReader& r) { rosters[r.value(0).toText()].push_back(r.value(1).toText()); });
  return rosters;
}

QStringList GroupSessionRosterDao::ensureRosterWithCurrentMembers(const QString& groupId, const QString& sessionId) {
  return ensureRostersWithCurrentMembers({{groupId, sessionId}}).value(sessionId);
}

QHash<QString, QStringList> GroupSessionRosterDao::ensureRostersWithCurrentMembers(
    const std::vector<std::pair<QString, QString>>& groupAndSession) {
  if (groupAndSession.empty()) return {};
  return db().transaction([&]() -> QHash<QString, QStringList> {
    const std::vector<RosterLesson> lessons = rosterLessons(groupAndSession);
    writeMissingRosterRows(lessons);
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(lessons.size()));
    for (const RosterLesson& lesson : lessons) ids.push_back(lesson.sessionId);
    return rostersOf(ids);
  });
}

std::vector<GroupSessionRosterDao::RosterLesson> GroupSessionRosterDao::rosterLessons(
    const std::vector<std::pair<QString, QString>>& groupAndSession) {
  const AskedLessons asked = askedLessons(groupAndSession);
  const QHash<QString, QSet<QString>>& askedGroups = asked.groups;
  const QStringList& sessionIds = asked.sessionIds;
  // Soft-deleted lessons included; one asked for with another group, or
  // before its group's start day, is not.
  QHash<QString, RosterLesson> found;
  forEachIdChunk(db(), sessionIds,
                 u"SELECT s.id, s.group_id, s.scheduled_at, g.group_start_date, g.created_at FROM ids "
                 u"CROSS JOIN sessions s ON s.id = ids.id JOIN student_groups g ON g.id = s.group_id"_s,
                 [&](const RowReader& r) {
                   const QString sessionId = r.value(0).toText();
                   const QString groupId = r.value(1).toText();
                   if (!askedGroups.value(sessionId).contains(groupId)) return;
                   const QDateTime scheduledAt = fromUnixSeconds(r.value(2).toInt64());
                   const QDateTime groupStart = *optionalTime(r.value(3).isNull() ? r.value(4) : r.value(3));
                   if (!GroupOperationalBoundary::allowsGroupDate(scheduledAt, groupStart)) return;
                   found.insert(sessionId,
                                {sessionId, groupId, scheduledAt.date().addDays(1).startOfDay().toSecsSinceEpoch()});
                 });
  std::vector<RosterLesson> lessons;
  lessons.reserve(static_cast<size_t>(found.size()));
  for (const QString& id : sessionIds)
    if (const auto it = found.constFind(id); it != found.cend()) lessons.push_back(*it);
  return lessons;
}

void GroupSessionRosterDao::writeMissingRosterRows(const std::vector<RosterLesson>& lessons) {
  if (lessons.empty()) return;
  constexpr size_t kLessonsPerStatement = 250;
  for (size_t from = 0; from < lessons.size(); from += kLessonsPerStatement) {
    const size_t to = std::min(lessons.size(), from + kLessonsPerStatement);
    QString sql = u"WITH lessons(n, id, group_id, day_end) AS (VALUES "_s;
    SqlArgs args;
    args.reserve((to - from) * 4);
    for (size_t i = from; i < to; ++i) {
      sql += i == from ? u"(?, ?, ?, ?)"_s : u", (?, ?, ?, ?)"_s;
      args.emplace_back(static_cast<qint64>(i));
      args.emplace_back(lessons[i].sessionId);
      args.emplace_back(lessons[i].groupId);
      args.emplace_back(lessons[i].dayEnd);
    }
    sql += u"), "_s + kPlanMissingRosterRows;
    // Inserted one at a time: on a large account one INSERT ... SELECT of a
    // batch's rows took longer than the same rows inserted one by one.
    std::vector<std::pair<QString, QString>> rows;
    db().forEachRow(sql, args, [&](const RowReader& r) { rows.emplace_back(r.value(0).toText(), r.value(1).toText()); });
    for (const auto& [sessionId, studentId] : rows) addToRoster(sessionId, studentId);
  }
}

GroupSessionRosterDao::RosterPreview GroupSessionRosterDao::previewRostersWithCurrentMembers(
    const std::vector<std::pair<QString, QString>>& groupAndSession) {
  if (groupAndSession.empty()) return {};
  return preview(planRosters(groupAndSession));
}

GroupSessionRosterDao::RosterPreview GroupSessionRosterDao::previewRostersWithCurrentMembers(
    const std::vector<SessionData>& lessons) {
  return preview(planRosters(lessons));
}

GroupSessionRosterDao::RosterSizes GroupSessionRosterDao::previewRosterSizesWithCurrentMembers(
    const std::vector<SessionData>& lessons) {
  RosterSizes out;
  if (lessons.empty()) return out;
  QStringList groupIds;
  QHash<QString, int> groupIndex;
  std::vector<int> groupOfLesson;
  std::vector<qint64> dayEnds;
  groupOfLesson.reserve(lessons.size());
  dayEnds.reserve(lessons.size());
  // The local days met so far, as [start, end) in Unix seconds: a local
  // time conversion costs microseconds, and thousands of lessons share a
  // few days.
  std::vector<std::pair<qint64, qint64>> days;
  for (const auto& s : lessons) {
    auto it = groupIndex.constFind(*s.groupId);
    if (it == groupIndex.cend()) {
      it = groupIndex.insert(*s.groupId, static_cast<int>(groupIds.size()));
      groupIds.push_back(*s.groupId);
    }
    groupOfLesson.push_back(*it);
    // A time is on or before the lesson's day exactly when it is earlier
    // than the start of the next one.
    const qint64 at = s.scheduledAt.toSecsSinceEpoch();
    auto day = std::ranges::find_if(days, [&](const auto& d) { return d.first <= at && at < d.second; });
    if (day == days.end()) {
      const QDate date = s.scheduledAt.date();
      days.emplace_back(date.startOfDay().toSecsSinceEpoch(), date.addDays(1).startOfDay().toSecsSinceEpoch());
      day = days.end() - 1;
    }
    dayEnds.push_back(day->second);
  }

  // Each group's start and open memberships; a lesson gains only open
  // members once it has a roster.
  std::vector<std::optional<qint64>> groupStarts(groupIds.size());
  forEachIdChunk(db(), groupIds,
                 u"SELECT g.id, COALESCE(g.group_start_date, g.created_at) FROM ids CROSS JOIN student_groups g "
                 u"ON g.id = ids.id"_s,
                 [&](const RowReader& r) { groupStarts[groupIndex.value(r.value(0).toText())] = r.value(1).toInt64(); });
  struct OpenMember {
    int student = 0;
    qint64 joinedAt = 0;
  };
  TextKeys studentKeys;
  std::vector<std::vector<OpenMember>> openMembers(groupIds.size());
  const auto addOpenMember = [&](size_t group, std::string_view studentId, qint64 joinedAt) {
    openMembers[group].push_back({studentKeys.add(studentId), joinedAt});
  };
  // A few groups are sought by their index; for many, one pass over the
  // table is cheaper than a row lookup for every member.
  constexpr qsizetype kGroupsSought = 64;
  if (groupIds.size() <= kGroupsSought) {
    forEachIdChunk(db(), groupIds,
                   u"SELECT m.group_id, m.student_id, m.joined_at FROM ids CROSS JOIN group_members m "
                   u"ON m.group_id = ids.id WHERE m.left_at IS NULL"_s,
                   [&](const RowReader& r) {
                     addOpenMember(static_cast<size_t>(groupIndex.value(r.value(0).toText())), rawText(r, 1),
                                   sqlite3_column_int64(r.statement(), 2));
                   });
  } else {
    TextKeys groupKeys;
    for (const QString& id : groupIds) groupKeys.add(id.toStdString());
    db().forEachRow("SELECT group_id, student_id, joined_at FROM group_members WHERE left_at IS NULL", {},
                    [&](const RowReader& r) {
                      const int group = groupKeys.find(rawText(r, 0));
                      if (group < 0) return;
                      addOpenMember(static_cast<size_t>(group), rawText(r, 1), sqlite3_column_int64(r.statement(), 2));
                    });
  }

  // The stored rosters, counted, with the members already on them.
  std::vector<qsizetype> stored(lessons.size(), 0);
  std::vector<std::vector<int>> membersOnRoster(lessons.size());
  constexpr size_t kLessonsPerStatement = 500;
  for (size_t from = 0; from < lessons.size(); from += kLessonsPerStatement) {
    const size_t to = std::min(lessons.size(), from + kLessonsPerStatement);
    QString sql = u"WITH lessons(n, id) AS (VALUES "_s;
    SqlArgs args;
    args.reserve((to - from) * 2);
    for (size_t i = from; i < to; ++i) {
      sql += i == from ? u"(?, ?)"_s : u", (?, ?)"_s;
      args.emplace_back(static_cast<qint64>(i));
      args.emplace_back(lessons[i].id);
    }
    sql += u") SELECT lessons.n, r.student_id FROM lessons CROSS JOIN group_session_roster r "
           u"ON r.session_id = lessons.id"_s;
    db().forEachRow(sql, args, [&](const RowReader& r) {
      const auto n = static_cast<size_t>(sqlite3_column_int64(r.statement(), 0));
      ++stored[n];
      if (const int key = studentKeys.find(rawText(r, 1)); key >= 0) membersOnRoster[n].push_back(key);
    });
  }

  // Open members missing from a stored roster: only an active one would be
  // added, so their students' status decides.
  std::vector<std::vector<int>> missingMembers(lessons.size());
  QStringList candidates;
  std::vector<bool> asked(static_cast<size_t>(studentKeys.size()), false);
  for (size_t i = 0; i < lessons.size(); ++i) {
    if (stored[i] == 0) continue;
    const auto& start = groupStarts[groupOfLesson[i]];
    if (!start || *start >= dayEnds[i]) continue;
    std::vector<int>& onRoster = membersOnRoster[i];
    std::ranges::sort(onRoster);
    for (const OpenMember& m : openMembers[groupOfLesson[i]]) {
      if (m.joinedAt >= dayEnds[i] || std::ranges::binary_search(onRoster, m.student)) continue;
      missingMembers[i].push_back(m.student);
      if (!asked[m.student]) {
        asked[m.student] = true;
        candidates.push_back(studentKeys.text(m.student));
      }
    }
  }
  std::vector<bool> active(static_cast<size_t>(studentKeys.size()), false);
  forEachIdChunk(db(), candidates,
                 u"SELECT st.id FROM ids CROSS JOIN students st ON st.id = ids.id "
                 u"WHERE st.status = 'active' AND st.is_deleted = 0"_s,
                 [&](const RowReader& r) {
                   if (const int key = studentKeys.find(rawText(r, 0)); key >= 0) active[static_cast<size_t>(key)] = true;
                 });

  // The lessons that may gain students are planned as the full preview
  // plans them; every other one keeps its stored roster.
  std::vector<SessionData> toPlan;
  for (size_t i = 0; i < lessons.size(); ++i) {
    const bool gains = stored[i] == 0 || std::ranges::any_of(missingMembers[i], [&](int s) { return active[s]; });
    if (gains) toPlan.push_back(lessons[i]);
    else out.sizes.insert(lessons[i].id, stored[i]);
  }
  RosterPreview planned = preview(planRosters(toPlan));
  for (const auto& s : toPlan) out.sizes.insert(s.id, planned.rosters.value(s.id).size());
  out.lacking = std::move(planned.lacking);
  return out;
}

GroupSessionRosterDao::RosterPreview GroupSessionRosterDao::preview(RosterPlan plan) {
  RosterPreview preview;
  preview.rosters = std::move(plan.stored);
  for (const QString& sessionId : plan.lessonIds) {
    const auto add = plan.missing.constFind(sessionId);
    if (add == plan.missing.cend()) continue;
    preview.rosters[sessionId] += *add;
    preview.lacking.emplace_back(plan.groupOf.value(sessionId), sessionId);
  }
  return preview;
}

GroupSessionRosterDao::RosterPlan GroupSessionRosterDao::planRosters(
    const std::vector<std::pair<QString, QString>>& groupAndSession) {
  const AskedLessons asked = askedLessons(groupAndSession);
  const QHash<QString, QSet<QString>>& askedGroups = asked.groups;
  const QStringList& sessionIds = asked.sessionIds;
  // Soft-deleted lessons included; one asked for with another group is not.
  std::vector<SessionData> matching;
  forEachIdChunk(db(), sessionIds, u"SELECT s.* FROM ids CROSS JOIN sessions s ON s.id = ids.id"_s,
                 [&](const RowReader& r) {
                   SessionData s = SessionsTable::instance().map(r);
                   if (s.groupId && askedGroups.value(s.id).contains(*s.groupId)) matching.push_back(std::move(s));
                 });
  return planRosters(GroupOperationalSessionFilter(db()).groupEligible(matching));
}

GroupSessionRosterDao::RosterPlan GroupSessionRosterDao::planRosters(const std::vector<SessionData>& lessons) {
  RosterPlan plan;
  if (lessons.empty()) return plan;
  QStringList groupIds;
  QSet<QString> seenGroups;
  for (const auto& s : lessons) {
    plan.lessonIds.push_back(s.id);
    plan.groupOf.insert(s.id, *s.groupId);
    appendDistinct(groupIds, seenGroups, *s.groupId);
  }
  plan.stored = rostersOf(plan.lessonIds);

  // A lesson without a roster takes its live attendance; undone
  // (soft-deleted) rows do not make a student part of the lesson.
  QStringList unrostered;
  for (const QString& id : plan.lessonIds)
    if (!plan.stored.contains(id)) unrostered.push_back(id);
  QHash<QString, QStringList> attended;
  QHash<QString, QSet<QString>> attendedSeen;
  forEachIdChunk(db(), unrostered,
                 u"SELECT a.session_id, a.student_id FROM ids CROSS JOIN group_session_attendance a "
                 u"ON a.session_id = ids.id WHERE a.is_deleted = 0"_s,
                 [&](const RowReader& r) {
                   const QString sessionId = r.value(0).toText();
                   appendDistinct(attended[sessionId], attendedSeen[sessionId], r.value(1).toText());
                 });

  QHash<QString, QDateTime> groupStarts;
  forEachIdChunk(db(), groupIds,
                 u"SELECT g.id, g.group_start_date, g.created_at FROM ids CROSS JOIN student_groups g "
                 u"ON g.id = ids.id"_s,
                 [&](const RowReader& r) {
                   const SqlValue start = r.value(1);
                   groupStarts.insert(r.value(0).toText(), *optionalTime(start.isNull() ? r.value(2) : start));
                 });
  QHash<QString, std::vector<Membership>> members;
  forEachIdChunk(db(), groupIds,
                 u"SELECT m.group_id, m.student_id, m.joined_at, m.left_at, "
                 u"COALESCE(st.status = 'active' AND st.is_deleted = 0, 0) FROM ids CROSS JOIN group_members m "
                 u"ON m.group_id = ids.id LEFT JOIN students st ON st.id = m.student_id"_s,
                 [&](const RowReader& r) {
                   members[r.value(0).toText()].push_back({r.value(1).toText(), fromUnixSeconds(r.value(2).toInt64()),
                                                           optionalTime(r.value(3)), r.value(4).toInt64() != 0});
                 });

  // Without a roster or attendance, the members whose membership covered
  // the lesson's day, left ones included; afterwards only open memberships
  // that cover it: someone who joined after a past lesson was not part of it.
  QHash<QString, RosterAdditions> additions;
  QSet<QString> active;
  for (const auto& s : lessons) {
    const auto start = groupStarts.constFind(*s.groupId);
    if (start == groupStarts.cend()) continue;
    RosterAdditions& add = additions[s.id];
    const bool unrosteredLesson = !plan.stored.contains(s.id);
    if (unrosteredLesson) add.anyStatus = attended.value(s.id);
    const bool fromMembers = unrosteredLesson && add.anyStatus.isEmpty();
    const auto rows = members.constFind(*s.groupId);
    if (rows == members.cend()) continue;
    QSet<QString> seen;
    for (const Membership& m : *rows) {
      if (m.leftAt && !fromMembers) continue;
      if (!GroupOperationalBoundary::allowsStudentDate(s.scheduledAt, *start, m.joinedAt, m.leftAt)) continue;
      appendDistinct(add.ifActive, seen, m.studentId);
      if (m.activeStudent) active.insert(m.studentId);
    }
  }

  // In writing order: the live attendance, then the active members.
  for (const QString& sessionId : plan.lessonIds) {
    const auto add = additions.constFind(sessionId);
    if (add == additions.cend()) continue;
    const QStringList stored = plan.stored.value(sessionId);
    QSet<QString> onRoster(stored.cbegin(), stored.cend());
    QStringList missing;
    const auto addOnce = [&](const QString& studentId) {
      if (onRoster.contains(studentId)) return;
      onRoster.insert(studentId);
      missing.push_back(studentId);
    };
    for (const QString& studentId : add->anyStatus) addOnce(studentId);
    for (const QString& studentId : add->ifActive)
      if (active.contains(studentId)) addOnce(studentId);
    if (!missing.isEmpty()) plan.missing.insert(sessionId, std::move(missing));
  }
  return plan;
}

qint64 GroupSessionRosterDao::applyRemoteUpsert(const GroupSessionRosterCompanion& row) {
  db().insertOnConflictUpdate(GroupSessionRosterTable::instance(), row);
  const qint64 rowId = db().lastInsertRowId();
  if (row.sessionId.present()) LessonDayVersions::touchLesson(db(), row.sessionId.value());
  return rowId;
}

}  // namespace quorvi
