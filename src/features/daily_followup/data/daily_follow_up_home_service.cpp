#include "features/daily_followup/data/daily_follow_up_home_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/tables/student_tables.h"
#include "core/error/current_exception_text.h"

#include <QHash>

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

std::vector<DailyFollowUpSessionSummary> followUpSummaries(AppDatabase& database, std::vector<SessionData> sessions,
                                                           const std::optional<QString>& groupId) {
  if (groupId) std::erase_if(sessions, [&](const SessionData& s) { return s.groupId != groupId; });
  if (sessions.empty()) return {};
  auto& db = database.connection();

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
  const auto counts = database.dao<GroupSessionAttendanceDao>().getAttendanceSummaryForSessions(groupSessionIds);
  QHash<QString, QString> studentNames;
  if (!studentIds.isEmpty()) {
    for (const auto& st : database.dao<StudentDao>().getStudentsByIds(studentIds)) studentNames.insert(st.id, st.name);
  }

  std::vector<std::pair<QString, QString>> groupLessons;
  groupLessons.reserve(static_cast<size_t>(groupSessionIds.size()));
  for (const auto& s : sessions)
    if (s.groupId) groupLessons.emplace_back(*s.groupId, s.id);

  std::vector<DailyFollowUpSessionSummary> out;
  out.reserve(sessions.size());
  // One transaction for the roster steps and the rows they add.
  db.transaction([&] {
    const auto rosters = database.dao<GroupSessionRosterDao>().ensureRostersWithCurrentMembers(groupLessons);
    for (const auto& s : sessions) {
      DailyFollowUpSessionSummary summary{.sessionId = s.id, .groupId = s.groupId, .sessionDate = s.scheduledAt};
      if (s.groupId) {
        summary.title = groupNames.value(*s.groupId);
        summary.isGroupSession = true;
        summary.recordedCount = counts.contains(s.id) ? counts.value(s.id).total() : 0;
        summary.studentCount = rosters.value(s.id).size();
      } else {
        summary.title = s.studentId ? studentNames.value(*s.studentId) : QString();
        summary.recordedCount = s.status == u"scheduled" ? 0 : 1;
        summary.studentCount = 1;
      }
      out.push_back(std::move(summary));
    }
  });
  std::ranges::stable_sort(out, {}, &DailyFollowUpSessionSummary::sessionDate);
  return out;
}

}  // namespace

Result<std::vector<DailyFollowUpSessionSummary>> DailyFollowUpHomeService::loadRecentSessions(
    const std::optional<QString>& groupId, int days) {
  return followUpHomeRead<std::vector<DailyFollowUpSessionSummary>>([&] {
    const QDateTime now = clock_();
    // By calendar days: some days have no local midnight (Cairo's spring
    // change), so the start is the day's first existing moment.
    const QDate firstDay = now.date().addDays(-(std::max(days, 1) - 1));
    auto summaries = followUpSummaries(
        database_, database_.dao<SessionDao>().getSessionsByDateRange(firstDay.startOfDay(), now), groupId);
    std::ranges::reverse(summaries);
    return summaries;
  });
}

Result<std::vector<DailyFollowUpSessionSummary>> DailyFollowUpHomeService::loadSessions(
    const QDate& date, const std::optional<QString>& groupId) {
  return followUpHomeRead<std::vector<DailyFollowUpSessionSummary>>([&] {
    return followUpSummaries(database_, database_.dao<SessionDao>().getSessionsByDate(date.startOfDay()), groupId);
  });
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
