#pragma once

namespace quorvi {

class ServiceLocator;

/// StudentDetailedReportCubit, a factory: one per student report page.
void registerStudentReportStateHolders(ServiceLocator& l);

}  // namespace quorvi
