/*
 * Hosts AdditionalDueTypesTab as a page that owns the tab's cubit: the constructor keeps the given
 * cubit or creates one from the container, and the tab works on a plain pointer to it.
 */
#include "features/finance/presentation/pages/additional_due_types_management_screen.h"

#include "core/di/service_locator.h"
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/widgets/additional_due_types/additional_due_types_tab.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace quorvi {

AdditionalDueTypesManagementScreen::AdditionalDueTypesManagementScreen(std::unique_ptr<AdditionalDueTypesCubit> cubit,
                                                                       QWidget* parent)
    : QWidget(parent), cubit_(cubit ? std::move(cubit) : sl().create<AdditionalDueTypesCubit>()) {
  setObjectName(QStringLiteral("AdditionalDueTypesManagementScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new AdditionalDueTypesTab(cubit_.get(), this));
}

// close() runs while the cubit and the tab both exist. cubit_ is freed next and the tab last, by
// the QWidget base, so the tab's destructor must not use the cubit.
AdditionalDueTypesManagementScreen::~AdditionalDueTypesManagementScreen() {
  if (cubit_) cubit_->close();
}

void AdditionalDueTypesManagementScreen::push(QWidget* context) {
  const AppLocalizations& l10n = AppLocalizations::of(context);
  FinanceFullPage::push(context, l10n.pick(u"إدارة المستحقات المحفوظة", u"Manage saved dues"),
                        new AdditionalDueTypesManagementScreen());
}

}  // namespace quorvi
