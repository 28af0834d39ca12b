/*
 * Supplies the groups tests with a repository and schedule steps that write their calls, in order,
 * into one shared list and answer with whatever the test has set. `GroupsCubitHarness` owns that
 * list, the settings, the manual timers and a fixed clock, and `dependencies()` wires them into
 * what a `GroupsCubit` takes. The cubit holds pointers into the harness, so the harness must
 * outlive it and must not move. Reads meant for another thread work on copies and wait at a shared
 * gate, which lets a test change the repository while one is in flight.
 */
#pragma once

// A groups state holder over a recording repository and recording schedule
// steps, with its reload timer driven by the test.
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/bloc/groups_cubit.h"

#include "../../core/startup/manual_delay_scheduler.h"
#include "test_support.h"

#include <QSettings>


#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quorvi::testing {

/// Answers what the test sets and writes one line per call into `calls`.
class RecordingGroupsRepository final : public GroupsRepository {
public:
  // Keeps a reference to the caller's list, which must outlive the repository.
  explicit RecordingGroupsRepository(QStringList& calls) : calls_(calls) {}

  Result<std::vector<StudentGroup>> getGroups(const QString& teacherId) override {
    calls_ << QStringLiteral("getGroups(%1)").arg(teacherId);
    // The call is recorded before the outcome is decided, so failed calls appear in the list too.
    if (groupsFailure) return failed<std::vector<StudentGroup>>(*groupsFailure);
    return groups;
  }
  /// Only with `readsElsewhere`: the groups and failure as they are now,
  /// answered unless they are held (holdReads).
  std::function<Result<std::vector<StudentGroup>>(DatabaseConnection&)> groupsReadElsewhere(
      const QString& teacherId) override {
    if (!readsElsewhere) return {};
    calls_ << QStringLiteral("groupsReadElsewhere(%1)").arg(teacherId);
    // The copies are made now, on the calling thread. The returned function touches no member of
    // the repository, so the test may change `groups` or `groupsFailure` while it runs, and it
    // still answers with the old values.
    return [release = release, groups = groups, failure = groupsFailure](DatabaseConnection&) {
      // Blocks while the gate is false and returns at once when it is already open.
      release->wait(false);
      return failure ? failed<std::vector<StudentGroup>>(*failure) : Result<std::vector<StudentGroup>>(groups);
    };
  }
  Result<StudentGroup> getGroupById(const QString& groupId) override {
    calls_ << QStringLiteral("getGroupById(%1)").arg(groupId);
    for (const StudentGroup& g : groups) {
      if (g.id == groupId) return g;
    }
    // Not affected by `groupsFailure`; only an id that is not in `groups` fails.
    return failed<StudentGroup>(DatabaseFailure(QStringLiteral("Failed to fetch group: no row")));
  }
  Result<QStringList> getActiveStudentIdsForGroup(const QString& groupId) override {
    calls_ << QStringLiteral("getActiveStudentIdsForGroup(%1)").arg(groupId);
    return QStringList();
  }
  Result<StudentGroup> createGroup(const StudentGroup& group, const QStringList& studentIds) override {
    calls_ << QStringLiteral("createGroup(%1)").arg(studentIds.join(u','));
    // Recorded even when the write is then refused, so `created` holds the groups that were passed
    // in, not those accepted.
    created.push_back(group);
    if (writeFailure) return failed<StudentGroup>(*writeFailure);
    return group;
  }
  Result<Unit> deleteGroup(const QString& groupId) override {
    calls_ << QStringLiteral("deleteGroup(%1)").arg(groupId);
    if (writeFailure) return failed<Unit>(*writeFailure);
    return Unit{};
  }
  Result<Unit> addStudentToGroup(const QString& groupId, const QString& studentId) override {
    calls_ << QStringLiteral("addStudentToGroup(%1,%2)").arg(groupId, studentId);
    return Unit{};
  }
  Result<GroupMembershipBatchResult> addStudentsToGroup(const QString& groupId, const QStringList& studentIds,
                                                        const GroupEnrollment&) override {
    calls_ << QStringLiteral("addStudentsToGroup(%1,%2)").arg(groupId, studentIds.join(u','));
    // Runs while the caller is still inside its own addition, which lets a test try a second one.
    // The exception comes next and takes precedence over `writeFailure`.
    if (duringAdd) duringAdd();
    if (addThrows) throw std::runtime_error("disk I/O error");
    if (writeFailure) return failed<GroupMembershipBatchResult>(*writeFailure);
    return GroupMembershipBatchResult{.added = int(studentIds.size())};
  }
  Result<GroupUpdate> updateGroup(const StudentGroup& group) override {
    calls_ << QStringLiteral("updateGroup(%1)").arg(group.id);
    updated.push_back(group);
    if (writeFailure) return failed<GroupUpdate>(*writeFailure);
    // The save counts as successful even with `repricingFailure` set; that failure travels inside
    // the answer.
    return GroupUpdate{group, repricingFailure};
  }
  Result<Unit> repriceUpcomingDues(const QString& groupId) override {
    calls_ << QStringLiteral("repriceUpcomingDues(%1)").arg(groupId);
    if (repricingFailure) return failed<Unit>(*repricingFailure);
    return Unit{};
  }
  // Reported by `updateGroup` next to a successful save, and returned by `repriceUpcomingDues` as
  // a plain failure.
  std::optional<Failure> repricingFailure;

  std::vector<StudentGroup> groups;
  std::optional<Failure> groupsFailure;
  // Refuses create, delete, update and the batch addition until it is reset. Reads,
  // `addStudentToGroup` and `repriceUpcomingDues` ignore it.
  std::optional<Failure> writeFailure;
  bool addThrows = false;
  std::function<void()> duringAdd;
  std::vector<StudentGroup> created;
  std::vector<StudentGroup> updated;
  bool readsElsewhere = false;
  /// Holds the reads elsewhere where they stand, or lets them go.
  void holdReads(bool held) {
    // The value is stored before the waiters are woken, because they look at it again on waking.
    // With `held` true they find it false and go on waiting.
    release->store(!held);
    release->notify_all();
  }

private:
  QStringList& calls_;
  // Shared with the reads in flight; set through holdReads, which wakes them.
  std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(true);
};

/// Everything a `GroupsCubit` is given, recording the schedule steps in the
/// same call list as the repository.
struct GroupsCubitHarness {
  GroupsCubitHarness() {
    repository = std::make_shared<RecordingGroupsRepository>(calls);
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  }

  // The functions capture `this` and read `backfilled` and `schedulesThrow` when they run, so a
  // test may set those after the cubit is built. Each result shares the same repository, settings
  // and timers.
  [[nodiscard]] GroupsCubit::Dependencies dependencies() {
    GroupsCubit::Dependencies deps;
    deps.roundSettingsSaved = [this](bool previousAutoRenew, const QString& groupId) {
      calls << QStringLiteral("onSettingsSaved(%1,%2)").arg(previousAutoRenew ? 1 : 0).arg(groupId);
    };
    deps.createInitialSchedules = [this](const QString& currency, const QString& groupId, const QDate& start,
                                         qint64 price, const std::vector<WeeklyScheduleSlot>& slots,
                                         const QString& teacherId) {
      // Recorded before the possible exception, so a failing step still appears in the list. The
      // price is a number and gets its own `arg`, between the groups of strings that fill the
      // markers before and after it.
      calls << QStringLiteral("createInitial(%1,%2,%3,%4,%5,%6)")
                   .arg(currency, groupId, start.toString(Qt::ISODate))
                   .arg(price)
                   .arg(describeSlots(slots), teacherId);
      if (schedulesThrow) throw std::runtime_error("UNIQUE constraint failed");
    };
    deps.reconcileSchedules = [this](const QString& currency, const QString& groupId, const QDate& newStart,
                                     const QDate& previousStart, qint64 price,
                                     const std::vector<WeeklyScheduleSlot>& slots, const QString& teacherId) {
      // Writes the new start before the previous one, for example
      // `reconcile(USD,g1,2026-03-01,2026-02-01,300,[1@18:30/90],1)`.
      calls << QStringLiteral("reconcile(%1,%2,%3,%4,%5,%6,%7)")
                   .arg(currency, groupId, newStart.toString(Qt::ISODate), previousStart.toString(Qt::ISODate))
                   .arg(price)
                   .arg(describeSlots(slots), teacherId);
      if (schedulesThrow) throw std::runtime_error("UNIQUE constraint failed");
    };
    deps.backfillGroup = [this](const QDate& start, const QString& groupId) {
      calls << QStringLiteral("backfillGroup(%1,%2)").arg(start.toString(Qt::ISODate), groupId);
      return backfilled;
    };
    // A plain pointer; the harness keeps ownership of the settings.
    deps.settings = settings.get();
    deps.repository = repository;
    deps.generateSessionsForMonth = [this] { calls << QStringLiteral("generateSessionsForMonth"); };
    deps.delay = timers.scheduler();
    deps.clock = clock.fn();
    return deps;
  }

  // Writes day, start time and minutes for a slot, separated by spaces: two slots give
  // `[1@18:30/90 3@09:05/90]` and none give `[]`.
  static QString describeSlots(const std::vector<WeeklyScheduleSlot>& slots) {
    QStringList out;
    for (const WeeklyScheduleSlot& s : slots) {
      out << QStringLiteral("%1@%2/%3").arg(s.dayOfWeek).arg(s.startTime).arg(s.durationMinutes);
    }
    return u'[' + out.join(u' ') + u']';
  }

  // Declared first, so the directory is removed only after the settings that write into it are
  // gone. `calls` likewise outlives the repository that refers to it.
  TempDir dir;
  QStringList calls;
  std::shared_ptr<RecordingGroupsRepository> repository;
  std::unique_ptr<QSettings> settings;
  ManualDelayScheduler timers;
  // Stands still, so tests can compare stored creation and update times with `clock.now()`
  // exactly.
  FixedClock clock{QDateTime(QDate(2026, 3, 18), QTime(10, 30))};
  int backfilled = 0;
  bool schedulesThrow = false;
};

// Uses teacher "1", the id the cubit falls back to when the settings name none. The start date of
// 1 February is what an edit reports as the previous start. Fields not set here keep the defaults
// of `StudentGroup`.
inline StudentGroup sampleGroup(const QString& id, const QString& name) {
  StudentGroup g;
  g.id = id;
  g.teacherId = QStringLiteral("1");
  g.name = name;
  g.paymentType = QStringLiteral("monthly");
  g.groupStartDate = QDate(2026, 2, 1).startOfDay();
  g.createdAt = QDateTime(QDate(2026, 1, 20), QTime(9, 0));
  g.updatedAt = g.createdAt;
  return g;
}

}  // namespace quorvi::testing
