#pragma once

#include "core/database/migration/schedule_repair_services.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class DatabaseConnection;

/// Keeps one of each set of equal active weekly slots of one owner and day
/// (the one with most live lessons, then the oldest), retires the others
/// and moves their lessons to it. An owner-day whose different slots
/// overlap is left as it is otherwise. Runs inside the upgrade to version
/// 47, so its SQL names only columns a file of version 46 has.
class DuplicateRecurringScheduleRepairServiceImpl final : public DuplicateRecurringScheduleRepairService {
public:
  explicit DuplicateRecurringScheduleRepairServiceImpl(DatabaseConnection& db,
                                                       std::function<QDateTime()> clock = [] {
                                                         return QDateTime::currentDateTime();
                                                       });

  DuplicateScheduleRepairResult repairAll() override;

private:
  DatabaseConnection& db_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
