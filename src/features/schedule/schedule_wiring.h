#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 3: RecurringScheduleWriteService (also as RecurringScheduleWriter).
void registerScheduleWrites(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db, const UidReader& uid);

/// Run 4: ConflictDetector, RecurringSessionConflictChecker, ScheduleEngine
/// (also as MaintenanceScheduleEngine and ScheduleSessionService),
/// ScheduleOccurrenceDstRepairService (also as MaintenanceScheduleDstRepair),
/// SessionCycleRenewalService, SessionCycleRoundService (also as
/// SessionCycleRoundUpdater), HistoricalSessionBackfillService,
/// GroupSessionBoundaryRepairService, GroupScheduleReconciler.
void registerScheduleEngine(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 8: WeeklySchedulePdfService, WeeklySchedulePrintRepository,
/// PrintWeeklySchedule, WeeklyScheduleCubit (long-lived).
void registerScheduleStateHolders(ServiceLocator& l);

/// Run 10: ScheduleCubit (factory).
void registerScheduleCubit(ServiceLocator& l);

}  // namespace quorvi
