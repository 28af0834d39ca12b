#pragma once

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// The account scope's ParentReportConfigurationRepository (run 6, after
/// TeacherNotesRepository).
void registerParentReportConfiguration(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// The account scope's ParentReportConfigResolver (run 6, a lazy single).
void registerParentReportConfigResolver(ServiceLocator& l);

}  // namespace quorvi
