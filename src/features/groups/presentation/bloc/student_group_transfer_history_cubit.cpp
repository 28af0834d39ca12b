/*
 * Reads one student's transfers synchronously, sorts them newest first and emits them as a single
 * Loaded state. The repository constructor only wraps the repository in a Read function, so load()
 * has one path for both ways of construction. An exception from the read or the sort ends as a
 * Failure state and does not reach the caller of load().
 */
#include "features/groups/presentation/bloc/student_group_transfer_history_cubit.h"

#include "features/groups/domain/student_group_transfer_repository.h"

#include <algorithm>
#include <exception>

namespace quorvi {

StudentGroupTransferHistoryCubit::StudentGroupTransferHistoryCubit(Read read)
    : SafeEmitMixin(StudentGroupTransferHistoryInitial{}), read_(std::move(read)) {}

// A null repository gives an empty Read, which load() answers with an empty Loaded list, not with
// a failure.
StudentGroupTransferHistoryCubit::StudentGroupTransferHistoryCubit(
    std::shared_ptr<StudentGroupTransferRepository> repository)
    : StudentGroupTransferHistoryCubit(repository ? Read([repository](const QString& studentId) {
        return repository->getTransfersForStudent(studentId);
      })
                                                  : Read()) {}

StudentGroupTransferFinancialMode StudentGroupTransferHistoryCubit::modeFromStorage(const QString& stored) {
  return studentGroupTransferModeFromStorage(stored);
}

void StudentGroupTransferHistoryCubit::load(const QString& studentId) {
  try {
    std::vector<StudentGroupTransferHistoryEntry> entries = read_ ? read_(studentId)
                                                                  : std::vector<StudentGroupTransferHistoryEntry>{};
    // Stable, so transfers with an equal date keep the order in which the read returned them.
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
