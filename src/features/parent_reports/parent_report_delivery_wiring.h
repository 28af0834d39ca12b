#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// The account scope's ReportShareService and the ParentReportPdfBuilder
/// that shared PDFs are made with (run 4, lazy singles).
void registerReportShareService(ServiceLocator& l);

/// The account scope's ParentReportPortalPublisher, bound to the scope's
/// uid (run 6, after ParentReportConfigurationRepository).
void registerParentReportPortalPublisher(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db,
                                         const UidReader& uid);

/// ParentReportCenterCubit (long-lived, closed with the scope),
/// ParentReportGroupPeriodSummaryService and ParentReportGroupSummaryCache
/// (lazy singles), ParentDailyReportCubit and ParentReportGroupBatchCubit
/// (run 10, factories: the requester closes each).
void registerParentReportStateHolders(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

}  // namespace quorvi
