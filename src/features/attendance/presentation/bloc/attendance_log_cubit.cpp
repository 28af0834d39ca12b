#include "features/attendance/presentation/bloc/attendance_log_cubit.h"

#include "features/attendance/domain/attendance_repository.h"

namespace quorvi {

AttendanceLogCubit::AttendanceLogCubit(std::shared_ptr<AttendanceRepository> repository)
    : SafeEmitMixin(AttendanceLogState(AttendanceLogInitial{})), repository_(std::move(repository)) {}

void AttendanceLogCubit::loadLogs() {
  emit(AttendanceLogLoading{});
  // Both reads run on the one database connection; the full log's failure
  // is the one shown when both fail.
  auto all = repository_->getAllAttendanceLog();
  auto today = repository_->getTodayAttendanceLog();
  if (!all) {
    emit(AttendanceLogError{all.error().message()});
    return;
  }
  if (!today) {
    emit(AttendanceLogError{today.error().message()});
    return;
  }
  emit(AttendanceLogLoaded{std::move(*today), std::move(*all)});
}

}  // namespace quorvi
