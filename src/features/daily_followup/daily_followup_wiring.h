#pragma once

namespace quorvi {

class ServiceLocator;

/// The services step, after ContactPickerService: DailyFollowUpReportService,
/// DailyFollowUpDraftLoader, DailyFollowUpHomeService and the
/// DailyParentReportLauncher over them.
void registerDailyFollowUpServices(ServiceLocator& l);

/// The state holders step, after ExamsCubit: FollowUpFieldSettingsCubit
/// (a factory over the open database).
void registerFollowUpFieldSettingsCubit(ServiceLocator& l);

}  // namespace quorvi
