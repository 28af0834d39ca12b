#pragma once

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 1, after ParentReportConfigurationDao: ParentDailyReportLocalDataSource.
void registerParentReportLocalData(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 6: ParentReportsOverviewRepository.
void registerParentReportsOverview(ServiceLocator& l);

/// Run 6, last: CanonicalParentDailyReportRepository.
void registerCanonicalParentReportRepository(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 9: BuildParentDailyReport, SaveParentDailyReportDraft,
/// ReopenParentDailyReportDraft, UpdateParentDailyReportPresentation,
/// ReviewParentDailyReport, PublishParentDailyReport,
/// GetParentDailyReportHistory, RecordParentReportDeliveryAttempt.
void registerParentReportUseCases(ServiceLocator& l);

}  // namespace quorvi
