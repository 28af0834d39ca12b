/*
 * Draws one student's credit in one currency from the student finance holder's state, swapping the
 * whole body between an error view, a spinner and the ledger page. A payment card's button leads
 * through manage() to the settlement callback, whose future tells whether a sheet saved something.
 * Only then are finance and payments loaded again, and the finance state that follows redraws the
 * page. One entry function builds the screen over the caller's holders; the other makes its own
 * and hangs them under the screen.
 */
#include "features/finance/presentation/pages/credit_balance_details_screen.h"

#include "core/di/service_locator.h"
#include "core/router/page_state_holders.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_finance_timeline.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_payment_trace_card.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_views.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The chooser, then the chosen sheet over the page's payments workspace
// holder; true when the sheet saved something.
CreditBalanceDetailsScreen::Manage creditDetailsSettlement(std::shared_ptr<PaymentsManagementCubit> cubit,
                                                           QString studentId) {
  // The shared pointer is copied into this callback and again into the continuation, so the holder
  // isn't closed while either still exists. The sheets themselves get it only as a reference.
  return [cubit, studentId](const CreditPaymentTrace& trace) -> QFuture<bool> {
    // With no workspace holder the answer is "nothing saved" at once, so manage() neither reloads
    // nor shows a message.
    if (!cubit) return QtFuture::makeReadyFuture(false);
    QWidget* context = QApplication::activeWindow();
    // The continuation returns a future of its own, so then() gives a QFuture<QFuture<bool>>.
    // unwrap() flattens it, and the caller's future finishes with the result of the chosen sheet,
    // not with the chooser.
    return PaymentSheetLaunchers::showCreditSettlementSheet(context)
        .then([cubit, trace, studentId, context](std::optional<CreditSettlementAction> action) -> QFuture<bool> {
          // An empty choice opens no second sheet and counts as nothing saved.
          if (!action) return QtFuture::makeReadyFuture(false);
          switch (*action) {
            case CreditSettlementAction::applyToObligation:
              // Applying and refunding work on what is left of the payment, not on its full
              // amount. For a trace with amount 100 and remainingAmount() 30, these two sheets get
              // 30, while the correction sheet gets both 100 and 30.
              return PaymentSheetLaunchers::showApplyCreditToObligationSheet(
                  context, *cubit, trace.remainingAmount(), trace.currency, trace.id, studentId);
            case CreditSettlementAction::refund:
              return PaymentSheetLaunchers::showRefundCreditSheet(context, *cubit, trace.remainingAmount(), trace.id);
            case CreditSettlementAction::correction:
              return PaymentSheetLaunchers::showCorrectPaymentSheet(context, *cubit, trace.id, trace.amount,
                                                                    trace.currency, trace.remainingAmount());
          }
          // Reached only for a value that matches no case; the lambda still has to return a future
          // on that path.
          return QtFuture::makeReadyFuture(false);
        })
        .unwrap();
  };
}

// A payments workspace holder made on first use and closed with the page.
std::shared_ptr<PaymentsManagementCubit> creditDetailsWorkspace() {
  // Null is a valid result here: creditDetailsSettlement() takes it and answers false for every
  // payment.
  if (!sl().isRegistered<PaymentsManagementCubit>()) return nullptr;
  // Ownership moves from the created pointer to a shared one with its own deleter, so the last
  // copy of the settlement callback to go also closes the holder. close() has to come before
  // delete, as it is called on the live object.
  return std::shared_ptr<PaymentsManagementCubit>(sl().create<PaymentsManagementCubit>().release(),
                                                  [](PaymentsManagementCubit* c) {
                                                    c->close();
                                                    delete c;
                                                  });
}

}  // namespace

// The finance holder is kept by reference and the payments holder as a plain pointer. The screen
// owns neither through these members, so both must stay alive as long as it can use them.
CreditBalanceDetailsScreen::CreditBalanceDetailsScreen(QString studentId, QString currency,
                                                       QHash<QString, QString> groupNames,
                                                       StudentFinanceCubit& finance, StudentPaymentsCubit* payments,
                                                       Manage manage, QWidget* parent)
    : QWidget(parent),
      studentId_(std::move(studentId)),
      currency_(std::move(currency)),
      groupNames_(std::move(groupNames)),
      finance_(finance),
      payments_(payments),
      manage_(std::move(manage)) {
  setObjectName(QStringLiteral("CreditBalanceDetailsScreen"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  QPointer<CreditBalanceDetailsScreen> self(this);
  // The guard makes a state that arrives after the screen is gone do nothing.
  finance_.listen(this, [self](const StudentFinanceState&) {
    if (self) self->onState();
  });
  // The holder may already have a state from an earlier load, so it is drawn now instead of
  // leaving the page blank until the next change.
  onState();
}

QString CreditBalanceDetailsScreen::title(bool english) {
  return english ? QStringLiteral("Credit balance details") : QStringLiteral("تفاصيل رصيد الطالب");
}

// Does nothing without a callback. Otherwise it waits for the settlement future and acts only on
// true, so a cancelled sheet leaves the page as it was.
void CreditBalanceDetailsScreen::manage(const CreditPaymentTrace& trace) {
  if (!manage_) return;
  QPointer<CreditBalanceDetailsScreen> self(this);
  // Passing `this` as the context runs the continuation in the screen's thread and ties it to the
  // screen's lifetime.
  manage_(trace).then(this, [self](bool saved) {
    if (!self || !saved) return;
    // ledger_ isn't touched here: the new figures arrive through the finance listener, which ends
    // in onState().
    self->finance_.load(self->studentId_, true);
    if (self->payments_) self->payments_->loadPayments(self->studentId_);
    if (self) AppSnackBar::showSuccess(self, AppLocalizations::of(self).pick(u"تم تحديث الرصيد", u"Credit updated"));
  });
}

// Takes ownership of `body` through the layout and makes it the only item. The old body leaves the
// layout first, so the two never share the space.
void CreditBalanceDetailsScreen::showBody(QWidget* body) {
  if (content_) {
    layout_->removeWidget(content_);
    content_->hide();
    // Deletion waits for the event loop because the swap can start from a widget inside the old
    // body, whose handler may still be running.
    content_->deleteLater();
  }
  content_ = body;
  layout_->addWidget(content_, 1);
}

// Checks for an error first, then for loaded data; whatever is neither counts as loading.
void CreditBalanceDetailsScreen::onState() {
  const StudentFinanceState& state = finance_.state();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (const auto* error = std::get_if<StudentFinanceError>(&state)) {
    mode_ = QStringLiteral("error");
    QPointer<CreditBalanceDetailsScreen> self(this);
    showBody(new FinanceStateView(l10n.pick(u"تعذر تحميل البيانات المالية", u"Unable to load financial data"),
                                  {.message = error->message,
                                   .actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry"),
                                   .onAction =
                                       [self] {
                                         // The load is put off to the next event loop turn, since
                                         // it may change the state at once and replace the very
                                         // view whose button is being handled.
                                         if (self) QTimer::singleShot(0, self, [self] {
                                           if (self) self->finance_.load(self->studentId_);
                                         });
                                       },
                                   .isError = true},
                                  this));
    return;
  }
  const auto* loaded = std::get_if<StudentFinanceLoaded>(&state);
  if (!loaded) {
    // Repeated loading states keep the spinner that is already there. The content_ test is needed
    // because mode_ starts as "loading" before any widget exists, so the first call must still
    // build one.
    if (mode_ == u"loading" && content_) return;
    mode_ = QStringLiteral("loading");
    showBody(new AppLoadingIndicator(this));
    return;
  }
  mode_ = QStringLiteral("ledger");
  // Set before any widget is made: the summary, the list of holding payments and the timeline
  // below all read this narrowed ledger.
  ledger_ = loaded->snapshot.creditLedger.forCurrency(currency_);
  const AppTextTheme& text = AppTheme::current().textTheme;
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, 16);
  auto* holder = new QWidget(page);
  // Caps the line length on wide windows. With a 1200 pixel page, the margins take 32 and the
  // column 920, which leaves 248 pixels empty.
  holder->setMaximumWidth(920);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  outer->addWidget(holder);

  column->addWidget(new CreditBalanceSummary(ledger_, currency_, holder));
  column->addWidget(payment_history::textLabel(
      l10n.pick(u"الدفعات التي كوّنت هذا الرصيد", u"Payments holding this credit"), text.titleMedium, holder, true));
  const std::vector<CreditPaymentTrace> holding = ledger_.contributingPayments();
  // An empty list has two causes, each with its own text: the ledger has no payments at all, or it
  // has some but none holds credit. Three fully used payments give the second text.
  if (holding.empty()) {
    QLabel* none = payment_history::textLabel(
        ledger_.payments.empty()
            ? l10n.pick(u"لم يتم تسجيل أي دفعات لهذا الطالب بعد", u"No payments have been recorded for this student yet")
            : l10n.pick(u"لا يوجد رصيد زائد حاليًا", u"There is no extra credit right now"),
        text.bodyMedium, holder, false, &AppColorScheme::onSurfaceVariant);
    none->setObjectName(QStringLiteral("credit-details-none"));
    none->setAlignment(Qt::AlignCenter);
    column->addWidget(none);
  }
  QPointer<CreditBalanceDetailsScreen> self(this);
  for (const CreditPaymentTrace& trace : holding) {
    // The callback works on the trace the card hands back, so it captures nothing from the loop.
    column->addWidget(new CreditPaymentTraceCard(trace, groupNames_,
                                                 [self](const CreditPaymentTrace& t) {
                                                   if (self) self->manage(t);
                                                 },
                                                 holder));
  }
  // Gets the whole ledger instead of `holding`, so it is added even when no payment holds credit.
  column->addWidget(new CreditFinanceTimeline(ledger_, holder));
  // Takes up the spare height, which keeps a short page at the top.
  column->addStretch();
  scroll->setWidget(page);
  showBody(scroll);
}

FinanceFullPage* showCreditBalanceDetailsScreen(QWidget* context, const QString& currency,
                                                const QHash<QString, QString>& groupNames, const QString& studentId,
                                                StudentFinanceCubit& finance, StudentPaymentsCubit& payments) {
  const bool english = AppLocalizations::of(context).isEnglish();
  // The caller's holders are used in place, so they must outlive the page. The workspace holder is
  // reachable only through the settlement callback and goes when the screen drops it.
  auto* screen = new CreditBalanceDetailsScreen(studentId, currency, groupNames, finance, &payments,
                                                creditDetailsSettlement(creditDetailsWorkspace(), studentId));
  return FinanceFullPage::push(context, CreditBalanceDetailsScreen::title(english), screen);
}

FinanceFullPage* showStandaloneCreditBalanceDetails(QWidget* context, const QString& currency,
                                                    const QHash<QString, QString>& groupNames,
                                                    const QString& studentId) {
  const bool english = AppLocalizations::of(context).isEnglish();
  // Owned by the page: made and started here, closed with it.
  auto keeper = std::make_unique<QWidget>();
  // The keeper widget owns the holders while the screen is being built. Only the payments holder
  // is optional here; without it, `payments` stays null and its loads are skipped.
  StudentFinanceCubit* finance = ownStateHolder(keeper.get(), sl().create<StudentFinanceCubit>());
  StudentPaymentsCubit* payments = nullptr;
  if (sl().isRegistered<StudentPaymentsCubit>())
    payments = ownStateHolder(keeper.get(), sl().create<StudentPaymentsCubit>());
  auto* screen = new CreditBalanceDetailsScreen(studentId, currency, groupNames, *finance, payments,
                                                creditDetailsSettlement(creditDetailsWorkspace(), studentId));
  // The holders go after the screen that draws them.
  QWidget* holders = keeper.release();
  holders->setParent(screen);
  holders->hide();
  // The loads start after the screen has begun listening, so the states they cause reach it.
  finance->load(studentId);
  if (payments) payments->loadPayments(studentId);
  return FinanceFullPage::push(context, CreditBalanceDetailsScreen::title(english), screen);
}

}  // namespace quorvi
