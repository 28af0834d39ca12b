/*
 * Lays out a loaded month in one of two modes, a student list or the additional dues tab, with the
 * filters above either. Each new set of inputs goes through build, which updates the widgets in
 * place while the mode stays the same and makes them anew when it changes. In list mode the
 * summaries and filters sit in a header widget that is handed to the list and scrolls with it.
 */
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"

#include "core/widgets/clear_layout.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_filters.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_student_list.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_texts.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace quorvi {

namespace {

bool groupPayIsAdditional(const GroupPaymentsViewState& view) { return view.selectedFilter == u"additional"; }

}  // namespace

GroupMonthPaymentsContent::GroupMonthPaymentsContent(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("group-month-payments-content"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  build();
}

void GroupMonthPaymentsContent::update(Inputs inputs) {
  inputs_ = std::move(inputs);
  build();
}

void GroupMonthPaymentsContent::build() {
  // The counts follow the search text but not the selected filter, so choosing a chip doesn't
  // change the numbers on the chips.
  const GroupPaymentCounts counts =
      GroupPaymentRows::counts(inputs_.groupId, inputs_.view.searchQuery, inputs_.snapshots, inputs_.students);
  // Filled by position, so the order has to match the fields of the filters' Inputs.
  GroupMonthPaymentsFilters::Inputs filterInputs{inputs_.view.searchQuery,
                                                 inputs_.view.selectedFilter,
                                                 inputs_.onSearchChanged,
                                                 inputs_.onFilterChanged,
                                                 inputs_.view.showAllAdditionalDues,
                                                 inputs_.onShowAllAdditionalDuesChanged,
                                                 counts};
  const bool additional = groupPayIsAdditional(inputs_.view);
  // The values "all", "due" and "paid" share the list mode. Going from "due" to "paid" updates in
  // place, while going from "paid" to "additional" rebuilds the layout.
  const QString mode = additional ? QStringLiteral("additional") : QStringLiteral("list");
  auto* col = static_cast<QVBoxLayout*>(layout());

  // Same mode: everything is updated in place, so the search field keeps its
  // focus while the rows follow the text.
  if (mode == mode_ && filters_) {
    filters_->update(filterInputs);
    if (additional) {
      if (additional_) {
        // The old tab stays in the layout until the event loop deletes it; hidden, it takes no
        // room beside its successor.
        additional_->hide();
        additional_->deleteLater();
      }
      // A tab receives its search text and scope as values when it is made, so new inputs need a
      // new tab.
      additional_ = makeAdditionalDuesTab();
      col->addWidget(additional_, 1);
      return;
    }
    rebuildSummaries();
    list_->update(listInputs());
    return;
  }

  mode_ = mode;
  clearLayoutWidgets(col);
  // Cleared before the new widgets are made: rebuildSummaries below tests list_ and must not lay
  // out the list that has just been removed.
  list_ = nullptr;
  additional_ = nullptr;
  // The filters are made again in either direction, as in list mode they live inside the header
  // that goes away with the list.
  filters_ = new GroupMonthPaymentsFilters(filterInputs, this);
  if (additional) {
    col->addWidget(filters_);
    additional_ = makeAdditionalDuesTab();
    col->addWidget(additional_, 1);
    return;
  }
  header_ = new QWidget;
  header_->setObjectName(QStringLiteral("group-payments-header"));
  auto* headerCol = new QVBoxLayout(header_);
  headerCol->setContentsMargins(0, 0, 0, 0);
  headerCol->setSpacing(10);
  summaries_ = new QWidget;
  auto* sumCol = new QVBoxLayout(summaries_);
  sumCol->setContentsMargins(0, 0, 0, 0);
  sumCol->setSpacing(10);
  headerCol->addWidget(summaries_);
  headerCol->addWidget(filters_);
  rebuildSummaries();
  // The header must be filled by now, since the list measures it for the height of its first item.
  list_ = new GroupMonthPaymentsStudentList(listInputs(), header_, this);
  col->addWidget(list_, 1);
}

void GroupMonthPaymentsContent::rebuildSummaries() {
  auto* sumCol = static_cast<QVBoxLayout*>(summaries_->layout());
  clearLayoutWidgets(sumCol);
  // A card gets the month callback just when its figures ask for arrows; the others get an empty
  // function.
  for (const GroupPaymentSummaryFigures& figures :
       GroupPaymentRows::summaries(inputs_.snapshots, inputs_.students, inputs_.view.selectedMonth))
    sumCol->addWidget(new GroupMonthPaymentsSummary(
        figures, figures.withMonthArrows ? inputs_.onMonthChanged : std::function<void(const QDate&)>{}, this));
  // New cards can change the header's height, which the list reads only during layout. On the
  // first build there is no list yet.
  if (list_) list_->doItemsLayout();
}

GroupMonthPaymentsStudentList::Inputs GroupMonthPaymentsContent::listInputs() const {
  // Filled by position, in the field order of the list's Inputs.
  return {inputs_.groupId,      inputs_.groupName,           inputs_.students,          inputs_.snapshots,
          inputs_.view.searchQuery, inputs_.view.selectedFilter, inputs_.view.selectedMonth, inputs_.onRecorded,
          inputs_.openPayment};
}

QWidget* GroupMonthPaymentsContent::makeAdditionalDuesTab() {
  GroupAdditionalDuesTabInputs tab{inputs_.groupId, inputs_.groupName, inputs_.students, inputs_.view.searchQuery,
                                   inputs_.view.showAllAdditionalDues};
  if (inputs_.additionalDuesTab) return inputs_.additionalDuesTab(tab, this);
  auto* placeholder = new GroupPaymentsMessageState(QStringLiteral("🧾"),
                                                    AppLocalizations::of(this).text(
                                                        group_payments_texts::additionalSoon),
                                                    {}, {}, {}, this);
  placeholder->setObjectName(QStringLiteral("group-additional-dues-placeholder"));
  return placeholder;
}

}  // namespace quorvi
