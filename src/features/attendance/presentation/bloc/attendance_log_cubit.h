#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/attendance/domain/attendance_record.h"

#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace quorvi {

class AttendanceRepository;
class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;

struct AttendanceLogInitial {
  friend bool operator==(const AttendanceLogInitial&, const AttendanceLogInitial&) = default;
};
struct AttendanceLogLoading {
  friend bool operator==(const AttendanceLogLoading&, const AttendanceLogLoading&) = default;
};
struct AttendanceLogLoaded {
  std::vector<AttendanceRecord> todayRecords;
  std::vector<AttendanceRecord> allRecords;
  friend bool operator==(const AttendanceLogLoaded&, const AttendanceLogLoaded&) = default;
};
struct AttendanceLogError {
  QString message;
  friend bool operator==(const AttendanceLogError&, const AttendanceLogError&) = default;
};

using AttendanceLogState = std::variant<AttendanceLogInitial, AttendanceLogLoading, AttendanceLogLoaded, AttendanceLogError>;

/// Both lists of the log, as one read gives them.
struct AttendanceLogLists {
  std::vector<AttendanceRecord> today;
  std::vector<AttendanceRecord> all;
};

/// The attendance log's state holder: reads today's and the full log
/// together and shows both, or the failure (the full log's when both fail).
///
/// The full log grows with the account, so the app reads it on the
/// database's read worker: loadLogs() shows the loading state at once and
/// the lists (or the failure) when the read lands through the event loop; a
/// later loadLogs() or close() drops the result of a read still in flight.
/// Made with a repository only, it reads synchronously inside loadLogs().
class AttendanceLogCubit final : public SafeEmitMixin<Cubit<AttendanceLogState>> {
public:
  /// Reads both lists over the worker's own connection, on its thread.
  using WorkerRead = std::function<Result<AttendanceLogLists>(DatabaseConnection&)>;

  explicit AttendanceLogCubit(std::shared_ptr<AttendanceRepository> repository);
  AttendanceLogCubit(std::shared_ptr<DatabaseReadWorker> worker, WorkerRead read);
  ~AttendanceLogCubit() override;

  void loadLogs();
  void close() override;

private:
  void show(Result<AttendanceLogLists> lists);

  std::shared_ptr<AttendanceRepository> repository_;
  std::unique_ptr<DatabaseReadChannel> channel_;
  WorkerRead read_;
};

}  // namespace quorvi
