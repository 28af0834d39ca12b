/*
 * Reads one group's dues through the use case and emits loading, then the list or an error; a
 * silent load skips the loading state but still replaces the list with an error when the read
 * fails.
 */
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"

#include "features/finance/domain/usecases/get_group_additional_dues.h"

#include <exception>

namespace quorvi {

GroupAdditionalDuesCubit::GroupAdditionalDuesCubit(QString groupId, std::shared_ptr<GetGroupAdditionalDues> getDues)
    : SafeEmitMixin(GroupAdditionalDuesInitial{}), groupId_(std::move(groupId)), getDues_(std::move(getDues)) {}

void GroupAdditionalDuesCubit::load(bool silent) {
  if (isClosed()) return;
  if (!silent) emit(GroupAdditionalDuesLoading{});
  // Starts as a failure, so without a use case the load ends in the error state.
  Result<std::vector<StudentAdditionalDueView>> read = failed<std::vector<StudentAdditionalDueView>>(
      DatabaseFailure(QStringLiteral("The group's additional dues cannot be read.")));
  try {
    if (getDues_) read = getDues_->call(groupId_);
  } catch (const std::exception& e) {
    read = failed<std::vector<StudentAdditionalDueView>>(DatabaseFailure(QString::fromUtf8(e.what())));
  }
  // A closed holder drops the answer (the safe emit does).
  if (read) {
    emit(GroupAdditionalDuesLoaded{std::move(*read)});
  } else {
    emit(GroupAdditionalDuesError{read.error()});
  }
}

}  // namespace quorvi
