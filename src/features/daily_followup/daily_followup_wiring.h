#pragma once

namespace quorvi {

class ServiceLocator;

/// The services step, after ContactPickerService: DailyFollowUpReportService,
/// DailyFollowUpDraftLoader, DailyFollowUpHomeService.
void registerDailyFollowUpServices(ServiceLocator& l);

}  // namespace quorvi
