#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/attendance/domain/attendance_record.h"
#include "features/attendance/domain/group_attendance_totals.h"
#include "features/attendance/presentation/widgets/attendance_log_rows.h"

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
/// Both lists ready to show: each sorted newest first with its search keys
/// and rows, the full log's records split by group for the totals. Built
/// where the read ran (off the UI thread on the read worker), shared with
/// the page's lists and never changed.
///
/// On the worker the page's first view comes before the full log: today's
/// list whole, and only the newest records of the full log (`complete`
/// false, `all` without its strip of counts, no `totals`) until the full
/// log's read lands.
struct AttendanceLogLoaded {
  std::shared_ptr<const AttendanceLogIndex> today;
  std::shared_ptr<const AttendanceLogIndex> all;
  std::shared_ptr<const GroupAttendanceTotalsIndex> totals;
  bool complete = true;

  /// Today's records, newest first.
  [[nodiscard]] const std::vector<AttendanceRecord>& todayRecords() const { return today->records(); }
  /// The full log, newest first.
  [[nodiscard]] const std::vector<AttendanceRecord>& allRecords() const { return all->records(); }

  friend bool operator==(const AttendanceLogLoaded& a, const AttendanceLogLoaded& b) {
    return a.complete == b.complete && (a.today == b.today || a.todayRecords() == b.todayRecords()) &&
           (a.all == b.all || a.allRecords() == b.allRecords());
  }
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

/// The shown form of both lists (sorting, search keys, rows, totals by
/// group): work that grows with the log, done beside the read.
[[nodiscard]] AttendanceLogLoaded prepareAttendanceLog(AttendanceLogLists lists);
/// The first view's form: `lists.all` holds the newest records only.
[[nodiscard]] AttendanceLogLoaded prepareAttendanceLogFirstView(AttendanceLogLists lists);

/// The attendance log's state holder: reads today's and the full log
/// together and shows both, or the failure (the full log's when both fail).
///
/// The full log grows with the account, so the app reads it on the
/// database's read worker: loadLogs() shows the loading state at once and
/// the lists (or the failure) when the read lands through the event loop; a
/// later loadLogs() or close() drops the result of a read still in flight.
/// The lists are prepared for the page (prepareAttendanceLog) on the worker
/// too, so the UI thread only shares them. Given a first-view read as well,
/// loadLogs() posts it before the full one and shows its lists as soon as
/// they land (a first view bounded by a screen, so the page has today's
/// rows at once whatever the log's size), then the full log. Made with a
/// repository only, it reads and prepares synchronously inside loadLogs().
class AttendanceLogCubit final : public SafeEmitMixin<Cubit<AttendanceLogState>> {
public:
  /// Reads both lists over the worker's own connection, on its thread.
  using WorkerRead = std::function<Result<AttendanceLogLists>(DatabaseConnection&)>;

  explicit AttendanceLogCubit(std::shared_ptr<AttendanceRepository> repository);
  AttendanceLogCubit(std::shared_ptr<DatabaseReadWorker> worker, WorkerRead read, WorkerRead firstViewRead = {});
  ~AttendanceLogCubit() override;

  /// `full` false (a page that shows nothing of the log but its first
  /// view): the first-view read alone where there is one, so the whole log
  /// is not read for nothing.
  void loadLogs(bool full = true);
  void close() override;

private:
  void show(Result<AttendanceLogLoaded> loaded);

  std::shared_ptr<AttendanceRepository> repository_;
  std::unique_ptr<DatabaseReadChannel> channel_;
  std::unique_ptr<DatabaseReadChannel> firstViewChannel_;
  WorkerRead read_;
  WorkerRead firstViewRead_;
};

}  // namespace quorvi
