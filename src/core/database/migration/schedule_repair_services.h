#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace quorvi {

class DatabaseConnection;

/// Counts of the group lesson boundary repair.
struct GroupSessionBoundaryRepairResult {
  /// Lessons before a group's start day that were soft-deleted.
  int deletedCount = 0;
  /// Lessons before the start day kept because they carry recorded data.
  int protectedCount = 0;
  bool operator==(const GroupSessionBoundaryRepairResult&) const = default;
};

/// Soft-deletes the untouched generated lessons of a group that lie before
/// the group's start day. Errors propagate.
class GroupSessionBoundaryRepairService {
public:
  virtual ~GroupSessionBoundaryRepairService() = default;
  /// One group, with the local start of `startDate` as the boundary.
  virtual GroupSessionBoundaryRepairResult repairGroup(const QString& groupId, const QDate& startDate) = 0;
  /// Every group, deleted ones included, each at its own start day.
  virtual GroupSessionBoundaryRepairResult repairAllGroups() = 0;
};

/// The duplicate weekly slot repair reports nothing to its caller.
struct DuplicateScheduleRepairResult {
  bool operator==(const DuplicateScheduleRepairResult&) const = default;
};

/// Retires all but one of each set of identical active weekly slots of one
/// owner and day, moving their lessons to the kept slot; one transaction.
/// Errors propagate and then nothing is changed.
class DuplicateRecurringScheduleRepairService {
public:
  virtual ~DuplicateRecurringScheduleRepairService() = default;
  virtual DuplicateScheduleRepairResult repairAll() = 0;
};

/// The duplicate occurrence repair reports nothing to its caller.
struct DuplicateSessionRepairResult {
  bool operator==(const DuplicateSessionRepairResult&) const = default;
};

/// Merges the live lessons that share a weekly slot and a start time into
/// one and soft-deletes the others; one transaction. Errors propagate and
/// then nothing is changed.
class DuplicateSessionRepairService {
public:
  virtual ~DuplicateSessionRepairService() = default;
  virtual DuplicateSessionRepairResult repairAll() = 0;
};

/// How the upgrade builds the three repair services over the connection
/// being upgraded. An empty factory means "not available": the step logs
/// that it skipped the repair and goes on.
struct ScheduleRepairServiceFactories {
  std::function<std::unique_ptr<GroupSessionBoundaryRepairService>(DatabaseConnection&)> groupSessionBoundary;
  std::function<std::unique_ptr<DuplicateRecurringScheduleRepairService>(DatabaseConnection&)> duplicateRecurringSchedules;
  std::function<std::unique_ptr<DuplicateSessionRepairService>(DatabaseConnection&)> duplicateSessions;
};

/// The process-wide factories the account database's upgrade uses. The
/// schedule engine installs its services at start-up; until then every
/// factory is empty. Touched on the UI thread only, like the opening.
class ScheduleRepairServices {
public:
  ScheduleRepairServices() = delete;

  static void install(ScheduleRepairServiceFactories factories);
  [[nodiscard]] static const ScheduleRepairServiceFactories& installed();
  /// Back to empty factories.
  static void reset();
};

/// Installs factories for its lifetime and restores the previous ones after
/// (tests install stand-ins this way).
class ScopedScheduleRepairServices {
public:
  explicit ScopedScheduleRepairServices(ScheduleRepairServiceFactories factories);
  ~ScopedScheduleRepairServices();
  ScopedScheduleRepairServices(const ScopedScheduleRepairServices&) = delete;
  ScopedScheduleRepairServices& operator=(const ScopedScheduleRepairServices&) = delete;

private:
  ScheduleRepairServiceFactories previous_;
};

}  // namespace quorvi
