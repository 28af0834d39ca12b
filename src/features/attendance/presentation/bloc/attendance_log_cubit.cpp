#include "features/attendance/presentation/bloc/attendance_log_cubit.h"

#include "core/database/database_read_worker.h"
#include "features/attendance/domain/attendance_repository.h"

namespace quorvi {

AttendanceLogLoaded prepareAttendanceLog(AttendanceLogLists lists) {
  AttendanceLogLoaded loaded;
  loaded.today = std::make_shared<const AttendanceLogIndex>(std::move(lists.today));
  loaded.totals = std::make_shared<const GroupAttendanceTotalsIndex>(lists.all);
  loaded.all = std::make_shared<const AttendanceLogIndex>(std::move(lists.all));
  return loaded;
}

AttendanceLogCubit::AttendanceLogCubit(std::shared_ptr<AttendanceRepository> repository)
    : SafeEmitMixin(AttendanceLogState(AttendanceLogInitial{})), repository_(std::move(repository)) {}

AttendanceLogCubit::AttendanceLogCubit(std::shared_ptr<DatabaseReadWorker> worker, WorkerRead read)
    : SafeEmitMixin(AttendanceLogState(AttendanceLogInitial{})),
      channel_(std::make_unique<DatabaseReadChannel>(std::move(worker))),
      read_(std::move(read)) {}

AttendanceLogCubit::~AttendanceLogCubit() = default;

void AttendanceLogCubit::loadLogs() {
  if (isClosed()) return;
  emit(AttendanceLogLoading{});
  if (channel_) {
    // The page holds on to this object; a result that lands after it went
    // away is dropped with the channel.
    channel_->read<AttendanceLogLoaded>(
        [read = read_](DatabaseConnection& db) -> Result<AttendanceLogLoaded> {
          auto lists = read(db);
          if (!lists) return std::unexpected(lists.error());
          return prepareAttendanceLog(std::move(*lists));
        },
        [this](Result<AttendanceLogLoaded> loaded) { show(std::move(loaded)); });
    return;
  }
  // Both reads run on the one database connection; the full log's failure
  // is the one shown when both fail.
  auto all = repository_->getAllAttendanceLog();
  auto today = repository_->getTodayAttendanceLog();
  if (!all) return show(std::unexpected(all.error()));
  if (!today) return show(std::unexpected(today.error()));
  show(prepareAttendanceLog(AttendanceLogLists{std::move(*today), std::move(*all)}));
}

void AttendanceLogCubit::show(Result<AttendanceLogLoaded> loaded) {
  if (!loaded) {
    emit(AttendanceLogError{loaded.error().message()});
    return;
  }
  emit(std::move(*loaded));
}

void AttendanceLogCubit::close() {
  if (channel_) channel_->cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
