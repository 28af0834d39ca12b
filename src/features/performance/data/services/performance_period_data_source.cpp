#include "features/performance/data/services/performance_period_data_source.h"

#include "core/database/app_database.h"
#include "core/database/database_exceptions.h"
#include "core/di/app_shutdown.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/row_reader.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/utils/group_operational_boundary.h"
#include "features/daily_followup/domain/follow_up_projection_reader.h"
#include "features/parent_reports/domain/parent_report_period.h"

#include <QHash>
#include <QSet>

#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <stdexcept>
#include <system_error>

namespace quorvi {

namespace {

// What a projection takes from its lesson. Only these columns are read: a
// whole row would turn each of its stored times into a local one, the
// largest cost of a long read.
const QString kPeriodLessonColumns = QStringLiteral(
    "s.id, s.student_id, s.group_id, s.subject_id, s.scheduled_at, s.status, s.performance_score, s.homework, "
    "s.notes, s.recitation_score, s.recitation_max_score, s.is_deleted");

// The live lessons of `sql` (over kPeriodLessonColumns) that `keep` accepts.
// Deletion is read rather than filtered on: a condition on the sessions
// alone makes SQLite scan all of them into a bloom filter on every run.
template <class Keep>
std::vector<SessionData> readPeriodLessons(DatabaseConnection& db, const QString& sql, const SqlArgs& args, Keep keep) {
  std::vector<SessionData> lessons;
  db.forEachRow(sql, args, [&](const RowReader& r) {
    if (r.get<bool>(11)) return;
    SessionData s;
    s.id = r.get<QString>(0);
    s.studentId = r.get<std::optional<QString>>(1);
    s.groupId = r.get<std::optional<QString>>(2);
    s.subjectId = r.get<std::optional<QString>>(3);
    s.scheduledAt = r.get<QDateTime>(4);
    s.status = r.get<QString>(5);
    s.performanceScore = r.get<std::optional<qint64>>(6);
    s.homework = r.get<std::optional<QString>>(7);
    s.notes = r.get<std::optional<QString>>(8);
    s.recitationScore = r.get<std::optional<qint64>>(9);
    s.recitationMaxScore = r.get<std::optional<qint64>>(10);
    if (keep(s)) lessons.push_back(std::move(s));
  });
  return lessons;
}

}  // namespace

PerformancePeriodDataSource::PerformancePeriodDataSource(AppDatabase& database,
                                                         std::shared_ptr<const FollowUpProjectionReader> followUps,
                                                         Clock clock)
    : connection_(database.connection()), followUps_(std::move(followUps)), clock_(std::move(clock)) {}

std::vector<StudentSessionFollowUpProjection> PerformancePeriodDataSource::projectionsForStudent(
    const QDateTime& from, const QString& studentId, const QDateTime& to) const {
  const QDateTime now = clock_();
  // A group lesson with the student's attendance row counts, even outside
  // their membership (taken before they joined or after they left): the
  // teacher recorded it for them.
  const auto lessons = connection_.dao<ReportsDao>().getRecordedSessionsOfStudentInPeriod(from, to, studentId);
  auto& sessions = connection_.dao<SessionDao>();

  std::vector<StudentSessionFollowUpProjection> result;
  for (const auto& lesson : lessons) {
    // Group lessons come back carrying the student's attendance status; whether
    // the lesson was held is a matter of the lesson's own stored status.
    QString status = lesson.status;
    if (lesson.groupId) {
      const auto stored = sessions.getSessionById(lesson.id);
      if (!stored) continue;
      status = stored->status;
    }
    if (!SessionHappenedPredicate::hasHappened(lesson.scheduledAt, status, now)) continue;
    if (auto projection = followUps_->resolveProjection(connection_, lesson.id, studentId))
      result.push_back(std::move(*projection));
  }
  return result;
}

std::map<QString, std::vector<StudentSessionFollowUpProjection>> PerformancePeriodDataSource::projectionsForStudents(
    const QDateTime& from, const QStringList& studentIds, const QDateTime& to,
    const std::optional<QDateTime>& now) const {
  if (studentIds.isEmpty()) return {};
  return std::move(projectionsForStudentsInRanges({{from, to}}, studentIds, now ? *now : clock_()).front());
}

std::vector<std::map<QString, std::vector<StudentSessionFollowUpProjection>>>
PerformancePeriodDataSource::projectionsForStudentsInRanges(const std::vector<std::pair<QDateTime, QDateTime>>& ranges,
                                                            const QStringList& studentIds, const QDateTime& now) const {
  using Projections = std::map<QString, std::vector<StudentSessionFollowUpProjection>>;
  std::vector<Projections> results(ranges.size());
  if (studentIds.isEmpty() || ranges.empty()) return results;
  for (auto& result : results)
    for (const auto& id : studentIds) result.try_emplace(id);
  forEachProjectionInRanges(ranges, studentIds, now, [&](size_t range, StudentSessionFollowUpProjection&& p) {
    const auto target = results[range].find(p.studentId);
    if (target != results[range].end()) target->second.push_back(std::move(p));
  });
  return results;
}

void PerformancePeriodDataSource::forEachProjectionInRanges(
    const std::vector<std::pair<QDateTime, QDateTime>>& ranges, const QStringList& studentIds, const QDateTime& now,
    const std::function<void(size_t range, StudentSessionFollowUpProjection&& projection)>& take) const {
  using namespace Qt::StringLiterals;
  if (studentIds.isEmpty() || ranges.empty()) return;
  QStringList ids;
  {
    QSet<QString> seen;
    for (const auto& id : studentIds)
      if (!seen.contains(id)) {
        seen.insert(id);
        ids << id;
      }
  }
  std::sort(ids.begin(), ids.end());  // distinct, in the order of a map's keys
  const QSet<QString> wanted(ids.cbegin(), ids.cend());
  // Lessons by owner as IN lists: joined to a list of ids, the period's bound
  // on the sessions alone makes SQLite scan all of them into a bloom filter
  // on every run.
  constexpr qsizetype kPerRead = 500;
  const auto lessonsOf = [&](const QStringList& owners, const QString& ownerColumn, const QDateTime& from,
                             const QDateTime& to, auto keep) {
    std::vector<SessionData> lessons;
    for (qsizetype at = 0; at < owners.size(); at += kPerRead) {
      const QStringList part = owners.mid(at, kPerRead);
      SqlArgs args;
      appendTextArgs(args, part);
      args.emplace_back(from);
      args.emplace_back(to);
      auto read = readPeriodLessons(connection_,
                                    u"SELECT "_s + kPeriodLessonColumns + u" FROM sessions s WHERE s."_s + ownerColumn +
                                        u" IN ("_s + sqlPlaceholders(part.size()) +
                                        u") AND s.scheduled_at BETWEEN ? AND ?"_s,
                                    args, keep);
      lessons.insert(lessons.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    }
    return lessons;
  };

  // Each student's membership rows by group. Students mostly join together,
  // so each join time is made local once.
  QHash<qint64, QDateTime> localTimes;
  const auto localTime = [&](qint64 secs) {
    const auto found = localTimes.constFind(secs);
    return found != localTimes.cend() ? *found : *localTimes.insert(secs, fromUnixSeconds(secs));
  };
  struct MembershipSpan {
    QDateTime joinedAt;
    std::optional<QDateTime> leftAt;
  };
  QHash<QString, QHash<QString, std::vector<MembershipSpan>>> membersOf;  // group -> student -> rows
  QStringList groupIds;
  const auto takeMembership = [&](const RowReader& r) {
    const QString group = r.get<QString>(0);
    auto found = membersOf.find(group);
    if (found == membersOf.end()) {
      groupIds << group;
      found = membersOf.insert(group, {});
    }
    (*found)[r.get<QString>(1)].push_back(
        {localTime(r.get<qint64>(2)), r.isNull(3) ? std::nullopt : std::optional(localTime(r.get<qint64>(3)))});
  };

  // For many students (a dashboard asks for all of them) the ranges'
  // lessons are read by date, and only the memberships of their groups:
  // by owner, a short range would cost a read of every student's
  // memberships and a statement per few hundred students.
  const bool byDate = ids.size() > kPerRead;
  std::vector<std::vector<SessionData>> datedLessons;
  if (byDate) {
    QStringList lessonGroups;
    QSet<QString> seenGroups;
    for (const auto& [from, to] : ranges) {
      datedLessons.push_back(readPeriodLessons(
          connection_, u"SELECT "_s + kPeriodLessonColumns + u" FROM sessions s WHERE s.scheduled_at BETWEEN ? AND ?"_s,
          {from, to}, [&](const SessionData& s) {
            if (!s.groupId) return s.studentId && wanted.contains(*s.studentId);
            if (!seenGroups.contains(*s.groupId)) {
              seenGroups.insert(*s.groupId);
              lessonGroups << *s.groupId;
            }
            return true;
          }));
    }
    for (qsizetype at = 0; at < lessonGroups.size(); at += kPerRead) {
      const QStringList part = lessonGroups.mid(at, kPerRead);
      SqlArgs args;
      appendTextArgs(args, part);
      connection_.forEachRow(sqlIdsTable(part.size()) + u"SELECT m.group_id, m.student_id, m.joined_at, m.left_at "
                                                        "FROM ids CROSS JOIN group_members m ON m.group_id = ids.id"_s,
                             args, [&](const RowReader& r) {
                               if (wanted.contains(r.get<QString>(1))) takeMembership(r);
                             });
    }
  } else {
    SqlArgs idArgs;
    appendTextArgs(idArgs, ids);
    connection_.forEachRow(sqlIdsTable(ids.size()) + u"SELECT m.group_id, m.student_id, m.joined_at, m.left_at FROM ids "
                                                     "CROSS JOIN group_members m ON m.student_id = ids.id"_s,
                           idArgs, takeMembership);
  }

  // Each member group's start (group_start_date, else created_at). Deleted
  // groups stay: their lessons still count.
  QHash<QString, QDateTime> groupStartOf;
  if (!groupIds.isEmpty()) {
    SqlArgs groupArgs;
    appendTextArgs(groupArgs, groupIds);
    connection_.forEachRow(sqlIdsTable(groupIds.size()) + u"SELECT g.id, g.group_start_date, g.created_at FROM ids "
                                                          "CROSS JOIN student_groups g ON g.id = ids.id"_s,
                           groupArgs, [&](const RowReader& r) {
                             groupStartOf.insert(r.get<QString>(0), localTime(r.get<qint64>(r.isNull(1) ? 2 : 1)));
                           });
  }

  // Per range, private lessons first, then group ones, each as the database
  // returned them; all ranges' lessons are projected in one pass, so the
  // students, rosters and follow-up rows are read once.
  std::vector<SessionData> happened;
  std::vector<size_t> rangeEnds;
  const auto keepHappened = [&](std::vector<SessionData>& lessons) {
    for (auto& lesson : lessons)
      if (SessionHappenedPredicate::hasHappened(lesson.scheduledAt, lesson.status, now))
        happened.push_back(std::move(lesson));
  };
  for (size_t range = 0; range < ranges.size(); ++range) {
    const auto& [from, to] = ranges[range];
    std::vector<SessionData> privateLessons, groupLessons;
    if (byDate) {
      // The lessons of groups with a member asked for, as by owner: a
      // group's together, by date. A part of the projection then covers a
      // few groups and reads only their students and members, not every
      // group's, as a part of a few days would.
      QHash<QString, size_t> slotOf;
      std::vector<std::vector<SessionData>> byGroup;
      for (auto& lesson : datedLessons[range]) {
        if (!lesson.groupId) {
          privateLessons.push_back(std::move(lesson));
        } else if (membersOf.contains(*lesson.groupId)) {
          const auto slot = slotOf.constFind(*lesson.groupId);
          const size_t at = slot != slotOf.cend() ? *slot : *slotOf.insert(*lesson.groupId, byGroup.size());
          if (at == byGroup.size()) byGroup.emplace_back();
          byGroup[at].push_back(std::move(lesson));
        }
      }
      datedLessons[range] = {};
      for (auto& lessons : byGroup)
        groupLessons.insert(groupLessons.end(), std::make_move_iterator(lessons.begin()),
                            std::make_move_iterator(lessons.end()));
    } else {
      privateLessons = lessonsOf(ids, u"student_id"_s, from, to, [](const SessionData& s) { return !s.groupId; });
      if (!groupIds.isEmpty())
        groupLessons = lessonsOf(groupIds, u"group_id"_s, from, to, [](const SessionData&) { return true; });
    }
    keepHappened(privateLessons);
    keepHappened(groupLessons);
    rangeEnds.push_back(happened.size());
  }

  // Projected a part at a time: a part's rows (rosters, attendance,
  // follow-ups, exams) and projections are let go before the next is read.
  // Up to 2,000 lessons a part; a shorter read is cut into about eight, so
  // the helpers share it.
  const size_t lessonsPerPart = std::clamp<size_t>(happened.size() / 8, 250, 2000);
  const size_t partCount = (happened.size() + lessonsPerPart - 1) / lessonsPerPart;
  const auto lessonsOfPart = [&](size_t part) {
    const size_t from = part * lessonsPerPart;
    const size_t to = std::min(happened.size(), from + lessonsPerPart);
    return std::vector<SessionData>(happened.begin() + static_cast<qsizetype>(from),
                                    happened.begin() + static_cast<qsizetype>(to));
  };
  size_t range = 0;
  const auto takePart = [&](size_t part, std::vector<std::vector<StudentSessionFollowUpProjection>>& projected) {
    const size_t first = part * lessonsPerPart;
    for (size_t i = 0; i < projected.size(); ++i) {
      const size_t lessonAt = first + i;
      while (range < rangeEnds.size() && lessonAt >= rangeEnds[range]) ++range;
      const auto& lesson = happened[lessonAt];
      const QHash<QString, std::vector<MembershipSpan>>* members = nullptr;
      QDateTime groupStart;
      if (lesson.groupId) {
        const auto start = groupStartOf.constFind(*lesson.groupId);
        const auto found = membersOf.constFind(*lesson.groupId);
        if (start == groupStartOf.cend() || found == membersOf.cend()) continue;
        groupStart = *start;
        members = &*found;
      }
      for (auto& projection : projected[i]) {
        if (!wanted.contains(projection.studentId)) continue;
        if (members != nullptr) {
          const auto rows = members->constFind(projection.studentId);
          if (rows == members->cend()) continue;
          const bool admitted = std::ranges::any_of(*rows, [&](const MembershipSpan& m) {
            return GroupOperationalBoundary::allowsStudentDate(lesson.scheduledAt, groupStart, m.joinedAt, m.leftAt);
          });
          if (!admitted) continue;
        }
        take(range, std::move(projection));
      }
    }
  };
  // A year of a large account takes a while: at the application's end it
  // gives up rather than outlive the wait for the workers.
  const auto checkNotEnding = [] {
    if (workerPoolsDraining()) throw std::runtime_error("the application is ending");
  };

  // Over a file, further parts are projected ahead on threads of this call
  // with connections of their own, and taken here in order, so each
  // student's projections come as one pass would give them.
  const int helpers = partCount > 1 && helperThreads_ != 0 && connection_.openSibling()
                          ? (helperThreads_ > 0 ? helperThreads_ : std::clamp(QThread::idealThreadCount() - 1, 1, 4))
                          : 0;
  const auto readAlone = [&] {
    for (size_t part = 0; part < partCount; ++part) {
      checkNotEnding();
      auto projected = followUps_->projectionsForSessions(connection_, lessonsOfPart(part));
      takePart(part, projected);
    }
  };
  if (helpers == 0) return readAlone();
  struct Slot {
    bool ready = false;
    std::vector<std::vector<StudentSessionFollowUpProjection>> projected;
    std::exception_ptr error;
  };
  std::vector<Slot> slots(partCount);
  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0;
  size_t taken = 0;
  bool stop = false;
  // Parts projected but not yet taken stay few: memory for a handful.
  const size_t ahead = static_cast<size_t>(helpers) * 2;
  const auto project = [&] {
    std::unique_ptr<DatabaseConnection> own = connection_.openSibling();
    {
      for (;;) {
        size_t part = 0;
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return stop || next >= partCount || next < taken + ahead; });
          if (stop || next >= partCount) break;
          part = next++;
        }
        Slot done;
        // A part that writes missing rosters waits for the write lock with
        // the other parts' writers; one that waited past its time is rolled
        // back whole and read again.
        for (int attempt = 1;; ++attempt) {
          try {
            checkNotEnding();
            done.projected = followUps_->projectionsForSessions(*own, lessonsOfPart(part));
            done.error = nullptr;
            break;
          } catch (const SqliteException& e) {
            done.error = std::current_exception();
            if (e.primaryCode() != SQLITE_BUSY || attempt == 4) break;
          } catch (...) {
            done.error = std::current_exception();
            break;
          }
        }
        {
          const std::lock_guard lock(mutex);
          slots[part].projected = std::move(done.projected);
          slots[part].error = done.error;
          slots[part].ready = true;
        }
        changed.notify_all();
      }
    }
    own.reset();  // closed on the thread that used it
  };
  std::vector<std::thread> threads;
  // Every helper ends before this call does, also when a part failed.
  struct Joined {
    std::vector<std::thread>& threads;
    std::mutex& mutex;
    std::condition_variable& changed;
    bool& stop;
    ~Joined() {
      {
        const std::lock_guard lock(mutex);
        stop = true;
      }
      changed.notify_all();
      for (auto& t : threads) t.join();
    }
  } joined{threads, mutex, changed, stop};
  for (int i = 0; i < helpers; ++i) {
    // A machine out of threads reads with the helpers it gave, or alone.
    try {
      threads.emplace_back(project);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (threads.empty()) return readAlone();
  for (size_t part = 0; part < partCount; ++part) {
    Slot slot;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return slots[part].ready; });
      slot = std::move(slots[part]);
      taken = part + 1;
    }
    changed.notify_all();
    if (slot.error) std::rethrow_exception(slot.error);
    takePart(part, slot.projected);
  }
}

}  // namespace quorvi
