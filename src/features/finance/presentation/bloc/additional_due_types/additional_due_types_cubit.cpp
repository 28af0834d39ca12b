/*
 * Runs reads and writes of due types against the repository and shows each outcome as a state. The
 * calls are synchronous, so the final state is out before a method returns. The four writes share
 * runWrite, which ends a successful write with load().
 */
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"

#include "features/finance/domain/repositories/additional_dues_repository.h"

namespace quorvi {

AdditionalDueTypesCubit::AdditionalDueTypesCubit(std::shared_ptr<AdditionalDuesRepository> repository)
    : SafeEmitMixin(AdditionalDueTypesInitial{}), repository_(std::move(repository)) {}

void AdditionalDueTypesCubit::load(bool includeInactive) {
  // Stored before the closed test, and read again by the reload after each write.
  includeInactive_ = includeInactive;
  if (isClosed()) return;
  emit(AdditionalDueTypesLoading{});
  auto read = includeInactive ? repository_->getAllTypes() : repository_->getActiveTypes();
  if (read) {
    emit(AdditionalDueTypesLoaded{std::move(*read)});
  } else {
    emit(AdditionalDueTypesError{read.error().message()});
  }
}

template <class Write>
bool AdditionalDueTypesCubit::runWrite(Write&& write) {
  if (isClosed()) return false;
  emit(AdditionalDueTypesLoading{});
  auto answer = write();
  // A failed write does not reload, so the error state stays as the last one.
  if (!answer) {
    emit(AdditionalDueTypesError{answer.error().message()});
    return false;
  }
  load(includeInactive_);
  // A write that succeeds can still answer false when nothing changed, and that answer is passed
  // on. It belongs to the write alone, even if the reload ended in an error state.
  if constexpr (std::is_same_v<std::decay_t<decltype(*answer)>, bool>) {
    return *answer;
  } else {
    return true;  // a create answers the new id
  }
}

bool AdditionalDueTypesCubit::createType(const AdditionalDueType& type) {
  return runWrite([&] { return repository_->createType(type); });
}

bool AdditionalDueTypesCubit::updateType(const AdditionalDueType& type) {
  return runWrite([&] { return repository_->updateType(type); });
}

bool AdditionalDueTypesCubit::deleteIfUnused(const QString& id) {
  return runWrite([&] { return repository_->deleteTypeIfUnused(id); });
}

bool AdditionalDueTypesCubit::setActive(const QString& id, bool isActive) {
  return runWrite([&] { return repository_->setTypeActive(id, isActive); });
}

}  // namespace quorvi
