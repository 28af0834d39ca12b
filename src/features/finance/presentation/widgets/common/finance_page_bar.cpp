/*
 * Builds a fixed-height title bar whose left-over width goes to the centred title, with a back
 * button on the start side only when a back callback is given.
 */
#include "features/finance/presentation/widgets/common/finance_page_bar.h"

#include "core/router/route_navigation.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace quorvi {

QWidget* makeFinancePageBar(QLabel* title, std::function<void()> onBack, QWidget* parent,
                            const QString& backObjectName) {
  auto* bar = new QWidget(parent);
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 0, 8, 0);
  if (onBack) {
    auto* back = new AppBackButton(std::move(onBack), bar, 24);
    if (!backObjectName.isEmpty()) back->setObjectName(backObjectName);
    setPageBackButton(back);
    row->addWidget(back);
  } else {
    // Matches the spacing after the title, so the title stays centred when there is no back
    // button.
    row->addSpacing(40);
  }
  // The bar becomes the title's owner and deletes it, so callers must not keep the label beyond
  // the bar's life.
  title->setParent(bar);
  title->setAlignment(Qt::AlignCenter);
  row->addWidget(title, 1);
  row->addSpacing(40);
  return bar;
}

}  // namespace quorvi
