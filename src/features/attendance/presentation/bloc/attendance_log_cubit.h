#pragma once

#include "core/bloc/cubit.h"
#include "features/attendance/domain/attendance_record.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace quorvi {

class AttendanceRepository;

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

/// The attendance log's state holder: reads today's and the full log
/// together and shows both, or the failure (the full log's when both fail).
class AttendanceLogCubit final : public SafeEmitMixin<Cubit<AttendanceLogState>> {
public:
  explicit AttendanceLogCubit(std::shared_ptr<AttendanceRepository> repository);

  void loadLogs();

private:
  std::shared_ptr<AttendanceRepository> repository_;
};

}  // namespace quorvi
