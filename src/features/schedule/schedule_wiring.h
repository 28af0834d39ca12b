#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 3: RecurringScheduleWriteService.
void registerScheduleWrites(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db, const UidReader& uid);

/// Run 4: ConflictDetector, RecurringSessionConflictChecker, ScheduleEngine
/// (also as MaintenanceScheduleEngine), ScheduleOccurrenceDstRepairService
/// (also as MaintenanceScheduleDstRepair), SessionCycleRenewalService,
/// SessionCycleRoundService, HistoricalSessionBackfillService,
/// GroupSessionBoundaryRepairService, GroupScheduleReconciler.
void registerScheduleEngine(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 8: WeeklySchedulePdfService, WeeklySchedulePrintRepository,
/// PrintWeeklySchedule, WeeklyScheduleCubit (long-lived).
void registerScheduleStateHolders(ServiceLocator& l);

/// Run 10: ScheduleCubit (factory).
void registerScheduleCubit(ServiceLocator& l);

}  // namespace quorvi
