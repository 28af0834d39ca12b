#include "features/daily_followup/data/daily_follow_up_home_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"
#include "core/di/async_support.h"
#include "core/error/current_exception_text.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvi {

namespace {

template <class T, class F>
Result<T> followUpHomeRead(F&& body) {
  try {
    return body();
  } catch (...) {
    return failed<T>(DatabaseFailure(currentExceptionText()));
  }
}

// Reads only: each group lesson counts its roster as it stands once the
// group's current members are added, and the lessons still lacking some are
// named for the account's connection to complete.
DailyFollowUpLessonsRead followUpSummaries(DatabaseConnection& db, std::vector<SessionData> sessions,
                                           const std::optional<QString>& groupId) {
  if (groupId) std::erase_if(sessions, [&](const SessionData& s) { return s.groupId != groupId; });
  if (sessions.empty()) return {};

  QHash<QString, QString> groupNames;
  QStringList groupSessionIds;
  QStringList studentIds;
  for (const auto& s : sessions) {
    if (s.groupId) {
      groupSessionIds << s.id;
      if (!groupNames.contains(*s.groupId)) {
        const auto group = db.selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?",
                                          {*s.groupId});
        groupNames.insert(*s.groupId, group ? group->name : QString());
      }
    } else if (s.studentId && !s.studentId->isEmpty() && !studentIds.contains(*s.studentId)) {
      studentIds << *s.studentId;
    }
  }
  const auto counts = db.dao<GroupSessionAttendanceDao>().getAttendanceSummaryForSessions(groupSessionIds);
  QHash<QString, QString> studentNames;
  if (!studentIds.isEmpty()) {
    for (const auto& st : db.dao<StudentDao>().getStudentsByIds(studentIds)) studentNames.insert(st.id, st.name);
  }

  // The day and range reads give live lessons inside their groups' windows.
  std::vector<SessionData> groupLessons;
  groupLessons.reserve(static_cast<size_t>(groupSessionIds.size()));
  for (const auto& s : sessions)
    if (s.groupId) groupLessons.push_back(s);
  GroupSessionRosterDao::RosterPreview rosters =
      db.dao<GroupSessionRosterDao>().previewRostersWithCurrentMembers(groupLessons);

  DailyFollowUpLessonsRead read;
  read.sessions.reserve(sessions.size());
  for (const auto& s : sessions) {
    DailyFollowUpSessionSummary summary{.sessionId = s.id, .groupId = s.groupId, .sessionDate = s.scheduledAt};
    if (s.groupId) {
      summary.title = groupNames.value(*s.groupId);
      summary.isGroupSession = true;
      summary.recordedCount = counts.contains(s.id) ? counts.value(s.id).total() : 0;
      summary.studentCount = rosters.rosters.value(s.id).size();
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
        followUpSummaries(db, db.dao<SessionDao>().getSessionsByDateRange(firstDay.startOfDay(), now), groupId);
    std::ranges::reverse(read.sessions);
    return read;
  });
}

Result<DailyFollowUpLessonsRead> DailyFollowUpHomeService::readSessions(DatabaseConnection& db, const QDate& date,
                                                                        const std::optional<QString>& groupId) {
  return followUpHomeRead<DailyFollowUpLessonsRead>(
      [&] { return followUpSummaries(db, db.dao<SessionDao>().getSessionsByDate(date.startOfDay()), groupId); });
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
    auto groups = database_.dao<ReportsDao>().getAllGroups();
    std::ranges::stable_sort(groups, [](const StudentGroupData& a, const StudentGroupData& b) { return a.name < b.name; });
    std::vector<std::pair<QString, QString>> options;
    for (const auto& g : groups) options.emplace_back(g.id, g.name);
    return options;
  });
}

}  // namespace quorvi
