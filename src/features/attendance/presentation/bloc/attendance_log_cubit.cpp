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

AttendanceLogLoaded prepareAttendanceLogFirstView(AttendanceLogLists lists) {
  AttendanceLogLoaded loaded;
  loaded.today = std::make_shared<const AttendanceLogIndex>(std::move(lists.today));
  // Counts over a part of the log would mislead: the strip waits for all of it.
  loaded.all = std::make_shared<const AttendanceLogIndex>(std::move(lists.all), AttendanceLogIndex::Strip::none);
  loaded.complete = false;
  return loaded;
}

AttendanceLogCubit::AttendanceLogCubit(std::shared_ptr<AttendanceRepository> repository)
    : SafeEmitMixin(AttendanceLogState(AttendanceLogInitial{})), repository_(std::move(repository)) {}

AttendanceLogCubit::AttendanceLogCubit(std::shared_ptr<DatabaseReadWorker> worker, WorkerRead read,
                                       WorkerRead firstViewRead)
    : SafeEmitMixin(AttendanceLogState(AttendanceLogInitial{})),
      channel_(std::make_unique<DatabaseReadChannel>(worker)),
      firstViewChannel_(firstViewRead ? std::make_unique<DatabaseReadChannel>(worker) : nullptr),
      read_(std::move(read)),
      firstViewRead_(std::move(firstViewRead)) {}

AttendanceLogCubit::~AttendanceLogCubit() = default;

void AttendanceLogCubit::loadLogs(bool full) {
  if (isClosed()) return;
  emit(AttendanceLogLoading{});
  if (!full && firstViewChannel_) {
    channel_->cancel();
    firstViewChannel_->read<AttendanceLogLoaded>(
        [read = firstViewRead_](DatabaseConnection& db) -> Result<AttendanceLogLoaded> {
          auto lists = read(db);
          if (!lists) return std::unexpected(lists.error());
          return prepareAttendanceLogFirstView(std::move(*lists));
        },
        [this](Result<AttendanceLogLoaded> loaded) { show(std::move(loaded)); });
    return;
  }
  if (channel_) {
    // The page holds on to this object; a result that lands after it went
    // away is dropped with the channel. The worker runs reads in the order
    // posted, so the first view lands first; should the full log land
    // before it all the same, the first view is dropped.
    if (firstViewChannel_) {
      firstViewChannel_->read<AttendanceLogLoaded>(
          [read = firstViewRead_](DatabaseConnection& db) -> Result<AttendanceLogLoaded> {
            auto lists = read(db);
            if (!lists) return std::unexpected(lists.error());
            return prepareAttendanceLogFirstView(std::move(*lists));
          },
          [this](Result<AttendanceLogLoaded> loaded) {
            // A failed first view waits for the full read: it tells what to show.
            if (loaded && std::holds_alternative<AttendanceLogLoading>(state())) show(std::move(loaded));
          });
    }
    channel_->read<AttendanceLogLoaded>(
        [read = read_](DatabaseConnection& db) -> Result<AttendanceLogLoaded> {
          auto lists = read(db);
          if (!lists) return std::unexpected(lists.error());
          return prepareAttendanceLog(std::move(*lists));
        },
        [this](Result<AttendanceLogLoaded> loaded) {
          if (firstViewChannel_) firstViewChannel_->cancel();
          show(std::move(loaded));
        });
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
  if (firstViewChannel_) firstViewChannel_->cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
