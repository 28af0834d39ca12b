#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "features/groups/domain/entities/student_group_transfer.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace quorvi {

class StudentGroupTransferRepository;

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
  /// Reads through the repository's getTransfersForStudent.
  explicit StudentGroupTransferHistoryCubit(std::shared_ptr<StudentGroupTransferRepository> repository);

  void load(const QString& studentId);

  /// "move_current_period" moves the current period; anything else starts
  /// with the next one.
  [[nodiscard]] static StudentGroupTransferFinancialMode modeFromStorage(const QString& stored);

private:
  Read read_;
};

}  // namespace quorvi
