#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 7: ScanBarcodeUseCase, SearchStudentByNameUseCase,
/// SearchStudentByPhoneUseCase, RecordAttendanceUseCase,
/// ResolveAttendanceScanUseCase, SessionHomeworkWriter,
/// RecordSessionHomeworkUseCase.
void registerAttendanceUseCases(ServiceLocator& l);

/// Run 8, first: AttendanceTotalsExporter, AttendanceLogCubit (factory).
void registerAttendanceStateHolders(ServiceLocator& l);

/// Run 10, last: AttendanceScanCubit (factory).
void registerAttendanceScanCubit(ServiceLocator& l);

}  // namespace quorvi
