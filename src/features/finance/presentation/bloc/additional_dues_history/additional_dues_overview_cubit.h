#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_state.h"

#include <memory>

namespace quorvi {

class GetAllAdditionalDues;

/// Every additional due on every student, with a status chip and a search
/// text. A new instance per view, closed by that view.
class AdditionalDuesOverviewCubit final : public SafeEmitMixin<Cubit<AdditionalDuesOverviewState>> {
public:
  explicit AdditionalDuesOverviewCubit(std::shared_ptr<GetAllAdditionalDues> getAll);

  /// Reads again; the result comes with the filter `all` and no query.
  void load();
  /// Only while loaded; elsewhere nothing.
  void setFilter(AdditionalDuesOverviewFilter filter);
  void setQuery(const QString& query);

private:
  std::shared_ptr<GetAllAdditionalDues> getAll_;
};

}  // namespace quorvi
