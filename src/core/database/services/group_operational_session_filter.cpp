/*
 * Filters sessions by the start date of their group and, for one student, by that student's
 * memberships. groupEligible is the first stage for the session lists: it drops group sessions
 * that the group's start rules out and lets private lessons through. studentEligible and
 * studentEligibleForEntry then narrow its result with the student's membership rows, each with its
 * own rule. The single-session checks wrap one session in a list and test whether it survives.
 * Dates are read from the database on each call and nothing is cached.
 */
#include "core/database/services/group_operational_session_filter.h"

#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"
#include "core/utils/group_operational_boundary.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Stays well below SQLite's bound-parameter limit.
constexpr qsizetype kInChunk = 500;

// One stay of a student in a group; an empty leftAt means the stay has not ended. A student who
// left and came back has several.
struct MembershipSpan {
  QDateTime joinedAt;
  std::optional<QDateTime> leftAt;
};

// Keeps first-seen order and skips private lessons. Each id appears once, so a group is not
// queried twice and its membership rows are not added twice.
QStringList distinctGroupIds(const std::vector<SessionData>& sessions) {
  QStringList ids;
  QSet<QString> seen;
  for (const auto& s : sessions) {
    if (s.groupId && !seen.contains(*s.groupId)) {
      seen.insert(*s.groupId);
      ids.push_back(*s.groupId);
    }
  }
  return ids;
}

// Group id -> start date (group_start_date, else created_at), soft-deleted
// and inactive groups included.
QHash<QString, QDateTime> readGroupStarts(DatabaseConnection& db, const QStringList& ids) {
  QHash<QString, QDateTime> starts;
  // Works in slices: 1200 ids make three queries, of 500, 500 and 200.
  for (qsizetype from = 0; from < ids.size(); from += kInChunk) {
    const QStringList part = ids.mid(from, kInChunk);
    SqlArgs args(part.begin(), part.end());
    // In SQLite, CROSS JOIN fixes the join order, so the short id list drives the lookup into
    // student_groups.
    db.forEachRow(sqlIdsTable(part.size()) +
                      u"SELECT g.id, g.group_start_date, g.created_at FROM ids CROSS JOIN student_groups g "
                      u"ON g.id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    const SqlValue start = r.value(1);
                    const qint64 secs = start.isNull() ? r.value(2).toInt64() : start.toInt64();
                    starts.insert(r.value(0).toText(), fromUnixSeconds(secs));
                  });
  }
  return starts;
}

// Group id -> the student's membership rows in that group, in read order.
QHash<QString, std::vector<MembershipSpan>> readMemberships(DatabaseConnection& db, const QString& studentId,
                                                            const QStringList& groupIds) {
  QHash<QString, std::vector<MembershipSpan>> spans;
  for (qsizetype from = 0; from < groupIds.size(); from += kInChunk) {
    const QStringList part = groupIds.mid(from, kInChunk);
    SqlArgs args(part.begin(), part.end());
    // The student id is bound last because its placeholder comes after those of the id list in the
    // statement.
    args.emplace_back(studentId);
    db.forEachRow(sqlIdsTable(part.size()) +
                      u"SELECT m.group_id, m.joined_at, m.left_at FROM ids CROSS JOIN group_members m "
                      u"ON m.group_id = ids.id WHERE m.student_id = ?"_s,
                  args, [&](const RowReader& r) {
                    const SqlValue left = r.value(2);
                    spans[r.value(0).toText()].push_back(
                        {fromUnixSeconds(r.value(1).toInt64()),
                         left.isNull() ? std::nullopt : std::optional(fromUnixSeconds(left.toInt64()))});
                  });
  }
  return spans;
}

// Used when no group session is left, so only the student on the session itself has to match.
std::vector<SessionData> ownPrivateLessons(const std::vector<SessionData>& sessions, const QString& studentId) {
  std::vector<SessionData> out;
  for (const auto& s : sessions)
    if (s.studentId == studentId) out.push_back(s);
  return out;
}

}  // namespace

// A list without group sessions comes back unchanged and without a query. Input order is kept.
std::vector<SessionData> GroupOperationalSessionFilter::groupEligible(const std::vector<SessionData>& sessions) const {
  const QStringList ids = distinctGroupIds(sessions);
  if (ids.isEmpty()) return sessions;
  const auto starts = readGroupStarts(db_, ids);
  std::vector<SessionData> out;
  out.reserve(sessions.size());
  for (const auto& s : sessions) {
    if (!s.groupId) {
      out.push_back(s);
      continue;
    }
    const auto it = starts.constFind(*s.groupId);
    // A group id with no row in student_groups has no start date, so its sessions are dropped.
    if (it != starts.cend() && GroupOperationalBoundary::allowsGroupDate(s.scheduledAt, *it)) out.push_back(s);
  }
  return out;
}

// A private lesson gives true here, since groupEligible does not test it.
bool GroupOperationalSessionFilter::allowsGroupSession(const SessionData& session) const {
  return !groupEligible({session}).empty();
}

// Strict rule: a group session needs a membership row that covers its date, and a private lesson
// must be the student's own.
std::vector<SessionData> GroupOperationalSessionFilter::studentEligible(const std::vector<SessionData>& sessions,
                                                                        const QString& studentId) const {
  const auto inWindow = groupEligible(sessions);
  const QStringList ids = distinctGroupIds(inWindow);
  if (ids.isEmpty()) return ownPrivateLessons(inWindow, studentId);
  // groupEligible returns only sessions, so the start dates are read again for the membership
  // check.
  const auto starts = readGroupStarts(db_, ids);
  const auto spans = readMemberships(db_, studentId, ids);
  std::vector<SessionData> out;
  for (const auto& s : inWindow) {
    if (!s.groupId) {
      if (s.studentId == studentId) out.push_back(s);
      continue;
    }
    const auto start = starts.constFind(*s.groupId);
    const auto rows = spans.constFind(*s.groupId);
    if (start == starts.cend() || rows == spans.cend()) continue;
    // One covering stay is enough, so sessions from before a break and after a return can both
    // pass.
    const bool covered = std::ranges::any_of(*rows, [&](const MembershipSpan& m) {
      return GroupOperationalBoundary::allowsStudentDate(s.scheduledAt, *start, m.joinedAt, m.leftAt);
    });
    if (covered) out.push_back(s);
  }
  return out;
}

// Looser than studentEligible, for entering attendance: joinedAt is not looked at, so a session
// dated before the student joined can still pass, provided the group's start allows it.
std::vector<SessionData> GroupOperationalSessionFilter::studentEligibleForEntry(
    const std::vector<SessionData>& sessions, const QString& studentId) const {
  const auto inWindow = groupEligible(sessions);
  const QStringList ids = distinctGroupIds(inWindow);
  if (ids.isEmpty()) return ownPrivateLessons(inWindow, studentId);
  const auto spans = readMemberships(db_, studentId, ids);
  std::vector<SessionData> out;
  for (const auto& s : inWindow) {
    if (!s.groupId) {
      if (s.studentId == studentId) out.push_back(s);
      continue;
    }
    const auto rows = spans.constFind(*s.groupId);
    // No membership row at all lets the session through, where studentEligible would drop it.
    if (rows == spans.cend()) {
      out.push_back(s);
      continue;
    }
    const QDate day = s.scheduledAt.date();
    const bool open = std::ranges::any_of(*rows, [&](const MembershipSpan& m) {
      // Whole days are compared and the leaving day is already closed: with leftAt on 10 March, a
      // session on 9 March passes and one on 10 March does not.
      return !m.leftAt || m.leftAt->date() > day;
    });
    if (open) out.push_back(s);
  }
  return out;
}

bool GroupOperationalSessionFilter::allowsStudentAttendanceEntry(const SessionData& session,
                                                                 const QString& studentId) const {
  return !studentEligibleForEntry({session}, studentId).empty();
}

// Sessions with a recorded id skip the membership and ownership checks but must still pass the
// group's start date. The result lists recorded sessions first, so input order is not kept: A, B,
// C with only B recorded gives B, A, C when all pass.
std::vector<SessionData> GroupOperationalSessionFilter::studentEligibleOrHistorical(
    const std::vector<SessionData>& sessions, const QString& studentId, const QSet<QString>& recordedSessionIds) const {
  std::vector<SessionData> recorded;
  std::vector<SessionData> others;
  for (const auto& s : sessions) (recordedSessionIds.contains(s.id) ? recorded : others).push_back(s);
  auto out = recorded.empty() ? recorded : groupEligible(recorded);
  const auto rest = others.empty() ? others : studentEligible(others, studentId);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// Tests only the group's start date, not membership. Private lessons yield no pair, and a repeated
// pair appears once in the set. Group ids are collected first so that the dates are read in bulk
// instead of once per pair.
std::set<AttendancePair> GroupOperationalSessionFilter::eligibleAttendancePairs(
    const std::vector<AttendancePairIn>& pairs) const {
  QStringList ids;
  QSet<QString> seen;
  for (const auto& p : pairs) {
    if (p.session.groupId && !seen.contains(*p.session.groupId)) {
      seen.insert(*p.session.groupId);
      ids.push_back(*p.session.groupId);
    }
  }
  std::set<AttendancePair> out;
  if (ids.isEmpty()) return out;
  const auto starts = readGroupStarts(db_, ids);
  for (const auto& p : pairs) {
    if (!p.session.groupId) continue;
    const auto it = starts.constFind(*p.session.groupId);
    if (it == starts.cend()) continue;
    if (GroupOperationalBoundary::allowsGroupDate(p.session.scheduledAt, *it))
      out.insert({p.session.id, p.studentId});
  }
  return out;
}

}  // namespace quorvi
