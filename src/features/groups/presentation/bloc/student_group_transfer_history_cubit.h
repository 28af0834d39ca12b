#pragma once

#include "core/bloc/cubit.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

namespace quorvi {

enum class StudentGroupTransferFinancialMode { moveCurrentPeriod, startNextPeriod };

/// One recorded move of a student between groups, with the names the groups
/// had at the time.
struct StudentGroupTransferHistoryEntry {
  QString id;
  QString fromGroupNameSnapshot;
  QString toGroupNameSnapshot;
  QDateTime membershipTransferDate;
  QDateTime financialEffectiveDate;
  StudentGroupTransferFinancialMode financialMode = StudentGroupTransferFinancialMode::startNextPeriod;
  qint64 reallocatedAmount = 0;
  QString currency;
  friend bool operator==(const StudentGroupTransferHistoryEntry&, const StudentGroupTransferHistoryEntry&) = default;
};

struct StudentGroupTransferHistoryInitial {
  friend bool operator==(const StudentGroupTransferHistoryInitial&, const StudentGroupTransferHistoryInitial&) = default;
};
/// Newest transfer first.
struct StudentGroupTransferHistoryLoaded {
  std::vector<StudentGroupTransferHistoryEntry> entries;
  friend bool operator==(const StudentGroupTransferHistoryLoaded&, const StudentGroupTransferHistoryLoaded&) = default;
};
struct StudentGroupTransferHistoryFailure {
  QString message;
  friend bool operator==(const StudentGroupTransferHistoryFailure&, const StudentGroupTransferHistoryFailure&) = default;
};

using StudentGroupTransferHistoryState =
    std::variant<StudentGroupTransferHistoryInitial, StudentGroupTransferHistoryLoaded,
                 StudentGroupTransferHistoryFailure>;

/// A student's group transfers; read on `load`, not refreshed by finance
/// changes.
class StudentGroupTransferHistoryCubit final : public SafeEmitMixin<Cubit<StudentGroupTransferHistoryState>> {
public:
  /// The student's stored transfers in any order, as entries; may throw.
  using Read = std::function<std::vector<StudentGroupTransferHistoryEntry>(const QString& studentId)>;

  explicit StudentGroupTransferHistoryCubit(Read read);

  void load(const QString& studentId);

  /// "move_current_period" moves the current period; anything else starts
  /// with the next one.
  [[nodiscard]] static StudentGroupTransferFinancialMode modeFromStorage(const QString& stored);

private:
  Read read_;
};

}  // namespace quorvi
