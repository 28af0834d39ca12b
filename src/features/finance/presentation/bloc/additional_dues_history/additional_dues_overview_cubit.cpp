/*
 * Loads all additional dues once and then narrows the loaded list by filter and query, each change
 * giving a new loaded state without another read.
 */
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"

#include "features/finance/domain/usecases/get_all_additional_dues.h"

#include <exception>

namespace quorvi {

AdditionalDuesOverviewCubit::AdditionalDuesOverviewCubit(std::shared_ptr<GetAllAdditionalDues> getAll)
    : SafeEmitMixin(AdditionalDuesOverviewInitial{}), getAll_(std::move(getAll)) {}

void AdditionalDuesOverviewCubit::load() {
  if (isClosed()) return;
  emit(AdditionalDuesOverviewLoading{});
  // Starts as a failure, so a missing use case ends in the error state without a branch of its
  // own.
  Result<std::vector<StudentAdditionalDueView>> read =
      failed<std::vector<StudentAdditionalDueView>>(DatabaseFailure(QStringLiteral("The additional dues cannot be read.")));
  try {
    if (getAll_) read = getAll_->call(NoParams{});
  } catch (const std::exception& e) {
    read = failed<std::vector<StudentAdditionalDueView>>(DatabaseFailure(QString::fromUtf8(e.what())));
  }
  if (read) {
    // Each load begins with every due shown and no query, dropping earlier choices.
    emit(AdditionalDuesOverviewLoaded(std::move(*read), AdditionalDuesOverviewFilter::all, QString()));
  } else {
    emit(AdditionalDuesOverviewError{read.error().message()});
  }
}

void AdditionalDuesOverviewCubit::setFilter(AdditionalDuesOverviewFilter filter) {
  const auto* loaded = std::get_if<AdditionalDuesOverviewLoaded>(&state());
  // Before a load has succeeded there is nothing to narrow, so the choice is ignored and not
  // remembered.
  if (!loaded) return;
  emit(loaded->copyWith(filter, std::nullopt));
}

void AdditionalDuesOverviewCubit::setQuery(const QString& query) {
  const auto* loaded = std::get_if<AdditionalDuesOverviewLoaded>(&state());
  if (!loaded) return;
  // An empty optional marks the filter as not given, while an empty query string is a value of its
  // own.
  emit(loaded->copyWith(std::nullopt, query));
}

}  // namespace quorvi
