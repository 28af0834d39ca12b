#pragma once

#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"

#include <memory>

namespace quorvi {

class DailyFollowUpHomeService;
class DatabaseReadWorker;
class ServiceLocator;

/// The home's reads over the follow-up home service; given a worker, its
/// lessons are read there.
[[nodiscard]] DailyFollowUpHomeReads dailyFollowUpHomeReads(std::shared_ptr<DailyFollowUpHomeService> service,
                                                            std::shared_ptr<DatabaseReadWorker> worker = nullptr);

/// The services step, after ContactPickerService: DailyFollowUpReportService,
/// DailyFollowUpDraftLoader, DailyFollowUpHomeService (also as
/// DailyFollowUpGroupOptions), FollowUpProjectionReader and the
/// DailyParentReportLauncher over them.
void registerDailyFollowUpServices(ServiceLocator& l);

/// The state holders step, after ExamsCubit: DailyFollowUpCubit and
/// DailyFollowUpHomeCubit (factories; the home reads its lessons on the
/// account's DatabaseReadWorker when one is registered).
void registerDailyFollowUpStateHolders(ServiceLocator& l);
/// The state holders step, after ExamsCubit: FollowUpFieldSettingsCubit
/// (a factory over the open database).
void registerFollowUpFieldSettingsCubit(ServiceLocator& l);

}  // namespace quorvi
