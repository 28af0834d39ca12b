#pragma once

#include "core/database/migration/schedule_repair_services.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class DatabaseConnection;

/// Soft-deletes the untouched lessons generated from a group's weekly slots
/// before the group's start day; lessons with attendance, a roster, money,
/// notes, a score or an end stay and are counted as protected. Its SQL
/// names only columns a file of version 41 has (it runs in the upgrade to
/// 42).
class GroupSessionBoundaryRepairServiceImpl final : public GroupSessionBoundaryRepairService {
public:
  struct Options {
    /// Queue the removed lessons for the workspace sync. Off inside the
    /// upgrade: files that old have no workspace lessons or outbox yet.
    bool queueForSync = true;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  GroupSessionBoundaryRepairServiceImpl(DatabaseConnection& db, Options options);
  explicit GroupSessionBoundaryRepairServiceImpl(DatabaseConnection& db)
      : GroupSessionBoundaryRepairServiceImpl(db, Options{}) {}

  GroupSessionBoundaryRepairResult repairGroup(const QString& groupId, const QDate& startDate) override;
  GroupSessionBoundaryRepairResult repairAllGroups() override;

private:
  DatabaseConnection& db_;
  Options options_;
};

}  // namespace quorvi
