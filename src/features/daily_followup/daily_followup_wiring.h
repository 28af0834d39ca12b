#pragma once

namespace quorvi {

class ServiceLocator;

/// The services step, after ContactPickerService: DailyFollowUpReportService,
/// DailyFollowUpDraftLoader, DailyFollowUpHomeService.
void registerDailyFollowUpServices(ServiceLocator& l);

/// The state holders step, after ExamsCubit: DailyFollowUpCubit and
/// DailyFollowUpHomeCubit (factories).
void registerDailyFollowUpStateHolders(ServiceLocator& l);

}  // namespace quorvi
