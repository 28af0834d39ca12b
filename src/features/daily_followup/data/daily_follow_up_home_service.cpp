#include "features/daily_followup/data/daily_follow_up_home_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/tables/student_tables.h"
#include "core/di/async_support.h"
#include "core/error/current_exception_text.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace {


template <class T, class F>
Result<T> followUpHomeRead(F&& body) {
  try {
    return body();
  } catch (...) {
    return failed<T>(DatabaseFailure(currentExceptionText()));
  }
}

// The live lessons from `from` until before `to` as the day and range reads
// of SessionDao give them (group lessons on or after their group's start
// day, a lesson of an unknown group dropped; by time), with only the columns
// the summaries use and each group lesson's group name: a week of a large
// account is thousands of lessons. A local time conversion costs
// microseconds, so lessons at the same time share one, and days are
// compared as [start, end) in Unix seconds.
//
// Each group lesson's live attendance rows are counted in the same
// statement, one index probe per lesson: loading the rows to count them in
// the program read a table page or two per lesson besides the index.
struct LessonsRead {
  std::vector<SessionData> lessons;
  QHash<QString, QString> groupNames;
  QHash<QString, qint64> recorded;
};
LessonsRead lessonsBetween(DatabaseConnection& db, const QDateTime& from, const QDateTime& to,
                           const std::optional<QString>& groupId) {
  LessonsRead read;
  QHash<qint64, QDateTime> times;
  std::vector<std::pair<qint64, qint64>> days;
  const auto dayEndOf = [&](qint64 at, const QDateTime& time) {
    for (const auto& [start, end] : days)
      if (start <= at && at < end) return end;
    const QDate date = time.date();
    days.emplace_back(date.startOfDay().toSecsSinceEpoch(), date.addDays(1).startOfDay().toSecsSinceEpoch());
    return days.back().second;
  };
  QString sql = u"SELECT s.id, s.group_id, s.student_id, s.scheduled_at, s.status, g.id IS NOT NULL, "
                u"COALESCE(g.group_start_date, g.created_at), g.name, "
                u"CASE WHEN s.group_id IS NOT NULL THEN (SELECT COUNT(*) FROM group_session_attendance a "
                u"WHERE a.session_id = s.id AND a.is_deleted = 0) END FROM sessions s "
                u"LEFT JOIN student_groups g ON g.id = s.group_id "
                u"WHERE s.is_deleted = 0 AND s.scheduled_at >= ? AND s.scheduled_at < ?"_s;
  SqlArgs args{from, to};
  // One group's lessons only: the others would be counted for nothing.
  if (groupId) {
    sql += u" AND s.group_id = ?"_s;
    args.emplace_back(*groupId);
  }
  sql += u" ORDER BY s.scheduled_at ASC"_s;
  db.forEachRow(sql, args, [&](const RowReader& r) {
    const qint64 at = r.value(3).toInt64();
    auto time = times.constFind(at);
    if (time == times.cend()) time = times.insert(at, fromUnixSeconds(at));
    SessionData s;
    s.scheduledAt = *time;
    if (!r.isNull(1)) {
      if (r.value(5).toInt64() == 0 || r.value(6).toInt64() >= dayEndOf(at, *time)) return;
      s.groupId = r.value(1).toText();
      if (!read.groupNames.contains(*s.groupId)) read.groupNames.insert(*s.groupId, r.value(7).toText());
    }
    s.id = r.value(0).toText();
    if (s.groupId) read.recorded.insert(s.id, r.value(8).toInt64());
    if (!r.isNull(2)) s.studentId = r.value(2).toText();
    s.status = r.value(4).toText();
    read.lessons.push_back(std::move(s));
  });
  return read;
}

// Reads only: each group lesson counts its roster as it stands once the
// group's current members are added, and the lessons still lacking some are
// named for the account's connection to complete.
DailyFollowUpLessonsRead followUpSummaries(DatabaseConnection& db, LessonsRead lessons,
                                           const std::optional<QString>& groupId) {
  std::vector<SessionData>& sessions = lessons.lessons;
  const QHash<QString, QString>& groupNames = lessons.groupNames;
  if (groupId) std::erase_if(sessions, [&](const SessionData& s) { return s.groupId != groupId; });
  if (sessions.empty()) return {};

  QStringList studentIds;
  std::vector<SessionData> groupLessons;
  for (const auto& s : sessions) {
    if (s.groupId) {
      groupLessons.push_back(s);
    } else if (s.studentId && !s.studentId->isEmpty() && !studentIds.contains(*s.studentId)) {
      studentIds << *s.studentId;
    }
  }
  QHash<QString, QString> studentNames;
  if (!studentIds.isEmpty()) {
    for (const auto& st : db.dao<StudentDao>().getStudentsByIds(studentIds)) studentNames.insert(st.id, st.name);
  }

  // The day and range reads give live lessons inside their groups' windows;
  // the page shows only each roster's size.
  GroupSessionRosterDao::RosterSizes rosters =
      db.dao<GroupSessionRosterDao>().previewRosterSizesWithCurrentMembers(groupLessons);

  DailyFollowUpLessonsRead read;
  read.sessions.reserve(sessions.size());
  for (const auto& s : sessions) {
    DailyFollowUpSessionSummary summary{.sessionId = s.id, .groupId = s.groupId, .sessionDate = s.scheduledAt};
    if (s.groupId) {
      summary.title = groupNames.value(*s.groupId);
      summary.isGroupSession = true;
      summary.recordedCount = lessons.recorded.value(s.id);
      summary.studentCount = rosters.sizes.value(s.id);
    } else {
      summary.title = s.studentId ? studentNames.value(*s.studentId) : QString();
      summary.recordedCount = s.status == u"scheduled" ? 0 : 1;
      summary.studentCount = 1;
    }
    read.sessions.push_back(std::move(summary));
  }
  std::ranges::stable_sort(read.sessions, {}, &DailyFollowUpSessionSummary::sessionDate);
  read.rostersToComplete = std::move(rosters.lacking);
  return read;
}

}  // namespace

Result<DailyFollowUpLessonsRead> DailyFollowUpHomeService::readRecentSessions(DatabaseConnection& db,
                                                                              const QDateTime& now,
                                                                              const std::optional<QString>& groupId,
                                                                              int days) {
  return followUpHomeRead<DailyFollowUpLessonsRead>([&] {
    // By calendar days: some days have no local midnight (Cairo's spring
    // change), so the start is the day's first existing moment.
    const QDate firstDay = now.date().addDays(-(std::max(days, 1) - 1));
    DailyFollowUpLessonsRead read =
        followUpSummaries(db,
                          lessonsBetween(db, SessionDao::startOfDay(firstDay.startOfDay()), SessionDao::endOfDay(now), groupId),
                          groupId);
    std::ranges::reverse(read.sessions);
    return read;
  });
}

Result<DailyFollowUpLessonsRead> DailyFollowUpHomeService::readSessions(DatabaseConnection& db, const QDate& date,
                                                                        const std::optional<QString>& groupId) {
  return followUpHomeRead<DailyFollowUpLessonsRead>(
      [&] {
        const QDateTime day = date.startOfDay();
        return followUpSummaries(db, lessonsBetween(db, SessionDao::startOfDay(day), SessionDao::endOfDay(day), groupId), groupId);
      });
}

Result<std::vector<DailyFollowUpSessionSummary>> DailyFollowUpHomeService::completeRosters(
    DailyFollowUpLessonsRead read) {
  return completeRostersOn(database_.connection(), std::move(read));
}

QFuture<Result<std::vector<DailyFollowUpSessionSummary>>> DailyFollowUpHomeService::completeRostersOnWorker(
    DailyFollowUpLessonsRead read) {
  using Summaries = Result<std::vector<DailyFollowUpSessionSummary>>;
  if (read.rostersToComplete.empty()) return QtFuture::makeReadyFuture<Summaries>(std::move(read.sessions));
  std::unique_ptr<DatabaseConnection> connection;
  try {
    connection = database_.openWorkerConnection();
  } catch (...) {
    return QtFuture::makeReadyFuture<Summaries>(failed<std::vector<DailyFollowUpSessionSummary>>(
        DatabaseFailure(currentExceptionText())));
  }
  return runOnWorkerThread([connection = std::shared_ptr<DatabaseConnection>(std::move(connection)),
                            read = std::move(read)]() mutable -> Summaries {
    Summaries out = completeRostersOn(*connection, std::move(read));
    // Closed on the thread that used it.
    connection->close();
    return out;
  });
}

Result<std::vector<DailyFollowUpSessionSummary>> DailyFollowUpHomeService::completeRostersOn(
    DatabaseConnection& db, DailyFollowUpLessonsRead read) {
  return followUpHomeRead<std::vector<DailyFollowUpSessionSummary>>([&] {
    if (read.rostersToComplete.empty()) return std::move(read.sessions);
    // The rosters as written: a lesson that left its group's window
    // meanwhile has none.
    const QHash<QString, QStringList> rosters =
        db.dao<GroupSessionRosterDao>().ensureRostersWithCurrentMembers(read.rostersToComplete);
    QSet<QString> completed;
    for (const auto& [groupId, sessionId] : read.rostersToComplete) completed.insert(sessionId);
    for (auto& s : read.sessions)
      if (completed.contains(s.sessionId)) s.studentCount = rosters.value(s.sessionId).size();
    return std::move(read.sessions);
  });
}

Result<std::vector<DailyFollowUpSessionSummary>> DailyFollowUpHomeService::loadRecentSessions(
    const std::optional<QString>& groupId, int days) {
  Result<DailyFollowUpLessonsRead> read = readRecentSessions(database_.connection(), clock_(), groupId, days);
  if (!read) return std::unexpected(read.error());
  return completeRosters(std::move(*read));
}

Result<std::vector<DailyFollowUpSessionSummary>> DailyFollowUpHomeService::loadSessions(
    const QDate& date, const std::optional<QString>& groupId) {
  Result<DailyFollowUpLessonsRead> read = readSessions(database_.connection(), date, groupId);
  if (!read) return std::unexpected(read.error());
  return completeRosters(std::move(*read));
}

Result<std::vector<std::pair<QString, QString>>> DailyFollowUpHomeService::loadGroupOptions() {
  return followUpHomeRead<std::vector<std::pair<QString, QString>>>([&] {
    // Read on the window's connection at each opening: the two columns
    // shown, not every group's whole row.
    std::vector<std::pair<QString, QString>> options;
    database_.connection().forEachRow("SELECT id, name FROM student_groups WHERE is_deleted = 0 ORDER BY rowid", {},
                                      [&](const RowReader& r) { options.emplace_back(r.value(0).toText(), r.value(1).toText()); });
    std::ranges::stable_sort(options, {}, &std::pair<QString, QString>::second);
    return options;
  });
}

}  // namespace quorvi
