#include "features/finance/presentation/pages/additional_due_types_management_screen.h"

#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"

namespace quorvi {

AdditionalDueTypesManagementScreen::AdditionalDueTypesManagementScreen(std::unique_ptr<AdditionalDueTypesCubit> cubit,
                                                                       QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {}

AdditionalDueTypesManagementScreen::~AdditionalDueTypesManagementScreen() {
  if (cubit_) cubit_->close();
}

void AdditionalDueTypesManagementScreen::push(QWidget*) {}

}  // namespace quorvi
