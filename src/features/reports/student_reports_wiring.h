#pragma once

namespace quorvi {

class ServiceLocator;

/// StudentDetailedReportCubit, a factory: one per student report page; the
/// detailed report's PDF export.
void registerStudentReportStateHolders(ServiceLocator& l);

}  // namespace quorvi
