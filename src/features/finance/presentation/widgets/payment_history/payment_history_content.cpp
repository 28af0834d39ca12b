/*
 * Builds the scrolling page of a loaded payment history and keeps its chips and list in step with
 * the state it is given. The constructor creates the widgets once and ends by calling setState,
 * the same path later states take. A tap on a chip only reports the filter through the callback;
 * the list changes when the owner passes a new state back. setState rebuilds the rows, shows
 * either the list or the empty view, and then fits the list's height, so the outer area does the
 * scrolling. Clicks on a card come back through the delegate's callback and open the details.
 */
#include "features/finance/presentation/widgets/payment_history/payment_history_content.h"

#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "features/finance/presentation/bloc/payment_history/payment_history_rows.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_card.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_details.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_summary.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The order fixes the order of the chips. setState pairs chips_[i] with entry i here, so the
// constructor must add one chip per entry, in this order.
constexpr StudentPaymentHistoryFilter kHistoryFilters[] = {
    StudentPaymentHistoryFilter::all, StudentPaymentHistoryFilter::monthly, StudentPaymentHistoryFilter::sessions,
    StudentPaymentHistoryFilter::additional};

}  // namespace

// The switch has no default branch; a value outside the four gives an empty string.
QString PaymentHistoryContent::filterLabel(StudentPaymentHistoryFilter filter, bool english) {
  switch (filter) {
    case StudentPaymentHistoryFilter::all:
      return english ? QStringLiteral("All") : QStringLiteral("الكل");
    case StudentPaymentHistoryFilter::monthly:
      return english ? QStringLiteral("Monthly subscriptions") : QStringLiteral("اشتراكات شهرية");
    case StudentPaymentHistoryFilter::sessions:
      return english ? QStringLiteral("Sessions") : QStringLiteral("حصص");
    case StudentPaymentHistoryFilter::additional:
      return english ? QStringLiteral("Additional fees") : QStringLiteral("رسوم إضافية");
  }
  return {};
}

PaymentHistoryContent::PaymentHistoryContent(const QString& studentName, const QString& currency,
                                             QHash<QString, QString> groupNames,
                                             const StudentPaymentHistoryLoaded& state, SelectFilter onSelect,
                                             QWidget* parent)
    : QWidget(parent), currency_(currency), groupNames_(std::move(groupNames)) {
  setObjectName(QStringLiteral("PaymentHistoryContent"));
  const bool english = AppLocalizations::of(this).isEnglish();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // An always visible bar keeps the viewport's width the same when a filter makes the page longer
  // or shorter.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  outer->addWidget(scroll);
  auto* page = new QWidget(scroll);
  auto* centre = new QHBoxLayout(page);
  // The foot keeps the margin of the other sides: the list ends with its
  // last card, with no room of its own under it.
  centre->setContentsMargins(16, 16, 16, 16);
  column_ = new QWidget(page);
  column_->setMaximumWidth(kMaxWidth);
  centre->addWidget(column_);
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  summary_ = new PaymentHistorySummary(studentName, state.snapshot->totalsFor(currency), currency, column_);
  column->addWidget(summary_);

  QList<QWidget*> chipWidgets;
  for (StudentPaymentHistoryFilter filter : kHistoryFilters) {
    auto* chip = new FilterChoiceChip({.label = filterLabel(filter, english),
                                       .selected = filter == state.filter,
                                       .onTap =
                                           [onSelect, filter] {
                                             // The filter is captured by value, as the loop
                                             // variable is gone by the time of a tap. An empty
                                             // callback makes the tap do nothing here.
                                             if (onSelect) onSelect(filter);
                                           }},
                                      nullptr);
    chip->setObjectName(QStringLiteral("payment-history-filter-%1").arg(int(filter)));
    chips_.push_back(chip);
    chipWidgets.push_back(chip);
  }
  column->addWidget(new FilterChipRow(chipWidgets, int(state.filter), column_));

  model_ = new StudentPaymentHistoryListModel(this);
  // The pointer turns null when this widget is destroyed, so the callback tests it before it reads
  // the group names. The member is used because the constructor's parameter has been moved from.
  QPointer<PaymentHistoryContent> self(this);
  card_ = new PaymentHistoryCard(
      model_, currency_, groupNames_,
      [self](const StudentPaymentHistoryEntry& entry) {
        if (self) showPaymentHistoryDetails(self, self->groupNames_, entry);
      },
      this);
  list_ = new QListView(column_);
  list_->setObjectName(QStringLiteral("payment-history-list"));
  list_->setModel(model_);
  list_->setItemDelegate(card_);
  list_->setFrameShape(QFrame::NoFrame);
  // The list never scrolls by itself: fitList makes it as tall as its rows, and the bars would
  // only take up width.
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setMouseTracking(true);
  list_->setUniformItemSizes(false);
  list_->viewport()->setAutoFillBackground(false);
  list_->setAttribute(Qt::WA_TranslucentBackground);
  column->addWidget(list_);
  empty_ = new AppEmptyState(EmptyIllustrationType::payments,
                             english ? QStringLiteral("No payments match this filter")
                                     : QStringLiteral("لا توجد مدفوعات مطابقة لهذا التصنيف"),
                             column_);
  empty_->setObjectName(QStringLiteral("payment-history-empty"));
  column->addWidget(empty_, 1);
  column->addStretch();
  scroll->setWidget(page);
  // Has to come last, since it uses the chips, the model, the delegate, the list and the empty
  // view.
  setState(state);
}

// The rows are built from the same snapshot that goes to the model with them, which keeps their
// pointers valid. The row count is read only after the model has the new rows.
void PaymentHistoryContent::setState(const StudentPaymentHistoryLoaded& state) {
  for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(kHistoryFilters[i] == state.filter);
  shown_ = state.snapshot;
  model_->setHistory(state.snapshot, buildPaymentHistoryRows(state, currency_));
  const bool none = model_->rowCount() == 0;
  list_->setVisible(!none);
  empty_->setVisible(none);
  fitList();
}

void PaymentHistoryContent::fitList() {
  // The page scrolls as a whole: the list is as tall as its rows.
  QStyleOptionViewItem option;
  // initFrom also fills in the rectangle, so `rect` is set after it. `widget` is set by hand
  // because sizeHint looks up the localization through it.
  option.initFrom(list_);
  option.widget = list_;
  // The viewport may still be narrow or not laid out, hence the floor of 320. It does not alter
  // the sum, as the delegate's heights do not depend on the width.
  option.rect = QRect(0, 0, std::max(list_->viewport()->width(), 320), 0);
  int height = 0;
  // Each row is measured by itself because headers, cards with lines and the last card differ in
  // height. No rows give a height of 0.
  for (int row = 0; row < model_->rowCount(); ++row) height += card_->sizeHint(option, model_->index(row)).height();
  list_->setFixedHeight(height);
}

}  // namespace quorvi
