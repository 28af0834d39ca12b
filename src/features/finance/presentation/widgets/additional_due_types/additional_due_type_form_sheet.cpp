#include "features/finance/presentation/widgets/additional_due_types/additional_due_type_form_sheet.h"

namespace quorvi {

AdditionalDueTypeFormSheet::AdditionalDueTypeFormSheet(AdditionalDueTypesCubit* cubit,
                                                       std::optional<AdditionalDueType> existing, QWidget* parent)
    : QWidget(parent), cubit_(cubit), existing_(std::move(existing)) {}

QStringList AdditionalDueTypeFormSheet::currencyChoices(const QString&) { return {}; }
void AdditionalDueTypeFormSheet::submit() {}
void AdditionalDueTypeFormSheet::setError(const QString& message) { error_ = message; }

QFuture<std::optional<bool>> showAdditionalDueTypeFormSheet(QWidget*, AdditionalDueTypesCubit*,
                                                            std::optional<AdditionalDueType>) {
  return QtFuture::makeReadyFuture(std::optional<bool>{});
}

}  // namespace quorvi
