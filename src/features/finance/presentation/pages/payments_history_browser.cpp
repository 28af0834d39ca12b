/*
 * Builds the two-tab payment history sheet: a bar, a stack of pages under it, and the row actions
 * handed on to the history list. The constructor fills both pages in the order of the tab labels,
 * then lets the bar drive the stack. Later row changes reach the list through setRows(), while the
 * credit tab reads the credit holder that the browser owns, so the tab has to be destroyed before
 * that holder.
 */
#include "features/finance/presentation/pages/payments_history_browser.h"

#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/widgets/payments_tabs/credit_balances_tab.h"
#include "features/finance/presentation/widgets/payments_tabs/simple_payment_history.h"
#include "features/groups/domain/student_group.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Deleter of `credit_`: the cubit is closed before it is freed, which a plain unique_ptr would not
// do.
void closeCreditBalancesHolder(CreditBalancesCubit* cubit) {
  if (!cubit) return;
  cubit->close();
  delete cubit;
}

}  // namespace

QStringList PaymentsHistoryBrowser::tabLabels(const AppLocalizations& l10n) {
  return {l10n.pick(u"سجل المدفوعات", u"Payment History"), l10n.pick(u"الأرصدة الزائدة", u"Credit balances")};
}

PaymentsHistoryBrowser::PaymentsHistoryBrowser(std::vector<PaymentRow> rows, std::vector<StudentGroup> groups,
                                               Handlers handlers, std::unique_ptr<CreditBalancesCubit> credit,
                                               PaymentsManagementCubit* cubit, GroupsCubit* groupsCubit,
                                               std::function<std::vector<PaymentRow>()> allRows, QWidget* parent)
    : QWidget(parent), credit_(credit.release(), &closeCreditBalancesHolder) {
  setObjectName(QStringLiteral("PaymentsHistoryBrowser"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  followLanguageDirection(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(12);
  tabs_ = new QuorviSegmentedTabBar(tabLabels(l10n), this);
  auto* barRow = new QVBoxLayout();
  barRow->setContentsMargins(20, 0, 20, 0);
  barRow->addWidget(tabs_);
  column->addLayout(barRow);
  pages_ = new QStackedWidget(this);

  SimplePaymentHistory::Config config;
  config.onEdit = handlers.onEdit;
  config.onDelete = handlers.onDelete;
  config.onSettleCredit = handlers.onSettleCredit;
  config.onCorrect = handlers.onCorrect;
  config.onReceipt = handlers.onReceipt;
  config.onCreditAudit = handlers.onCreditAudit;
  config.cubit = cubit;
  config.groups = groupsCubit;
  config.allRows = std::move(allRows);
  history_ = new SimplePaymentHistory(std::move(config), pages_);
  history_->setRows(std::move(rows));
  auto* historyPage = new QWidget(pages_);
  auto* historyMargins = new QVBoxLayout(historyPage);
  historyMargins->setContentsMargins(20, 0, 20, 20);
  historyMargins->addWidget(history_);
  pages_->addWidget(historyPage);

  // Without a credit holder `creditTab_` stays null, so creditTab() and creditCubit() both return
  // null.
  if (credit_) {
    credit_->load();
    creditTab_ = new CreditBalancesTab(*credit_, std::move(groups), std::move(handlers.onOpenCredit), pages_);
    pages_->addWidget(creditTab_);
  } else {
    // An empty page keeps two pages behind the two labels, so the second tab still has an index to
    // show.
    pages_->addWidget(new QWidget(pages_));
  }
  tabs_->setController(pages_);
  column->addWidget(pages_, 1);
}

// Members are destroyed before QWidget deletes its children, so left to its parent the tab would
// outlive `credit_` and hold a dangling reference.
PaymentsHistoryBrowser::~PaymentsHistoryBrowser() {
  // The tab listens to the holder: it goes first.
  delete creditTab_;
  creditTab_ = nullptr;
}

void PaymentsHistoryBrowser::setRows(std::vector<PaymentRow> rows) { history_->setRows(std::move(rows)); }

}  // namespace quorvi
