#include "features/groups/presentation/bloc/student_group_transfer_history_cubit.h"

#include <algorithm>
#include <exception>

namespace quorvi {

StudentGroupTransferHistoryCubit::StudentGroupTransferHistoryCubit(Read read)
    : SafeEmitMixin(StudentGroupTransferHistoryInitial{}), read_(std::move(read)) {}

StudentGroupTransferFinancialMode StudentGroupTransferHistoryCubit::modeFromStorage(const QString& stored) {
  return stored == u"move_current_period" ? StudentGroupTransferFinancialMode::moveCurrentPeriod
                                           : StudentGroupTransferFinancialMode::startNextPeriod;
}

void StudentGroupTransferHistoryCubit::load(const QString& studentId) {
  try {
    std::vector<StudentGroupTransferHistoryEntry> entries = read_ ? read_(studentId)
                                                                  : std::vector<StudentGroupTransferHistoryEntry>{};
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StudentGroupTransferHistoryEntry& a, const StudentGroupTransferHistoryEntry& b) {
                       return a.membershipTransferDate > b.membershipTransferDate;
                     });
    emit(StudentGroupTransferHistoryLoaded{std::move(entries)});
  } catch (const std::exception& e) {
    emit(StudentGroupTransferHistoryFailure{QString::fromUtf8(e.what())});
  } catch (...) {
    emit(StudentGroupTransferHistoryFailure{QStringLiteral("The transfer history cannot be read.")});
  }
}

}  // namespace quorvi
