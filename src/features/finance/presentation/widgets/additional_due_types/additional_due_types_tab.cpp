#include "features/finance/presentation/widgets/additional_due_types/additional_due_types_tab.h"

#include "features/finance/domain/entities/additional_due_entities.h"

namespace quorvi {

AdditionalDueTypesTab::AdditionalDueTypesTab(AdditionalDueTypesCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {}

void AdditionalDueTypesTab::setShowInactive(bool on) { showInactive_ = on; }
void AdditionalDueTypesTab::rebuild() {}
void AdditionalDueTypesTab::openCreateSheet() {}
void AdditionalDueTypesTab::openEditSheet(const AdditionalDueType&) {}
void AdditionalDueTypesTab::toggleActive(const AdditionalDueType&) {}
void AdditionalDueTypesTab::confirmDelete(const AdditionalDueType&) {}
QWidget* AdditionalDueTypesTab::makeCard(const AdditionalDueType&, QWidget*) { return nullptr; }

}  // namespace quorvi
