/*
 * Joins three cubits (finance, payments and additional dues) into one section for a student. The
 * constructor subscribes to all three before loading them, and a change in any of them runs
 * rebuild, which replaces the whole body. The finance state alone decides between content, error
 * and loading; the other two only add to the content once they are loaded. The model of the latest
 * build is kept in model_, while the callbacks given to child widgets go back to the cubits or
 * open sheets.
 */
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"

#include "core/di/service_locator.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "features/finance/presentation/pages/credit_balance_details_screen.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_views.h"
#include "features/finance/presentation/widgets/student_finance/adjust_due_sheet.h"
#include "features/finance/presentation/widgets/student_finance/settle_balance_flow.h"
#include "features/finance/presentation/widgets/student_finance/student_finance_details_table.h"
#include "features/finance/presentation/widgets/student_finance/student_finance_period_selector.h"
#include "features/finance/presentation/widgets/student_finance_history/student_finance_payment_history.h"
#include "features/finance/presentation/widgets/student_finance_history/student_group_transfer_history.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_summary_views.h"
#include "features/finance/student_finance_recipe.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

// Leaves today at its default, the system date; a caller that needs a fixed day can replace it
// before construction.
StudentFinanceSection::Dependencies StudentFinanceSection::containerDependencies() {
  Dependencies d;
  // The student's whole finance history: read beside the UI thread.
  d.finance = makeStudentFinanceCubitReadingOnWorker();
  d.payments = sl().create<StudentPaymentsCubit>();
  d.additionalDues = sl().create<StudentAdditionalDuesCubit>();
  // A sheet closed without an answer yields no value, which becomes false, so the section does not
  // reload for it.
  d.addCharge = [](QWidget* context, const QString& studentId, const QString& studentName) {
    return showAddAdditionalDueSheet(context,
                                     {.preselectedStudentId = studentId, .preselectedStudentName = studentName})
        .then([](const std::optional<bool>& issued) { return issued.value_or(false); });
  };
  return d;
}

// The finance, payments and additionalDues pointers must be set, as they are used without a check;
// addCharge may be empty.
StudentFinanceSection::StudentFinanceSection(Inputs inputs, Dependencies deps, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), deps_(std::move(deps)) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  deps_.additionalDues->listen(this, [this](const StudentAdditionalDuesState&) { rebuild(); });
  deps_.finance->listen(this, [this](const StudentFinanceState&) { rebuild(); });
  deps_.payments->listen(this, [this](const StudentPaymentsState&) { rebuild(); });
  deps_.finance->load(inputs_.studentId);
  deps_.additionalDues->load(inputs_.studentId);
  deps_.payments->loadPayments(inputs_.studentId);
  // Draws the first body from whatever state the cubits are in now, so the section is not blank
  // while the reads run.
  rebuild();
}

// Closes the cubits while the section and its members still exist, since their listeners call
// rebuild on it.
StudentFinanceSection::~StudentFinanceSection() {
  deps_.finance->close();
  deps_.payments->close();
  deps_.additionalDues->close();
}

// Builds the new body first and retires the old one after, so layout_ is refilled within the same
// call.
void StudentFinanceSection::rebuild() {
  QWidget* next = nullptr;
  // Cleared up front, so model() is null in the error and loading states instead of showing
  // figures from an earlier load.
  model_.reset();
  const auto& state = deps_.finance->state();
  if (const auto* loaded = std::get_if<StudentFinanceLoaded>(&state)) {
    next = buildContent(*loaded);
  } else if (const auto* error = std::get_if<StudentFinanceError>(&state)) {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    next = new FinanceStateView(l10n.pick(u"تعذر تحميل البيانات المالية", u"Unable to load financial data"),
                                {.message = error->message,
                                 .actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry"),
                                 .onAction = [this] { deps_.finance->load(inputs_.studentId); },
                                 .isError = true},
                                this);
  } else {
    next = new AppLoadingIndicator(this);
  }
  // Null only on the first call. The old body may hold the very control whose callback led here,
  // such as Retry or the period selector, so deleting it at once would destroy a widget still
  // running its handler. It is hidden because it lives on until the event loop deletes it.
  if (body_) {
    layout_->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  body_ = next;
  layout_->addWidget(body_);
}

// Sets model_ as a side effect and returns a widget that is a child of this section but not yet in
// its layout; rebuild adds it.
QWidget* StudentFinanceSection::buildContent(const StudentFinanceLoaded& loaded) {
  StudentFinanceContentInput input{.studentId = inputs_.studentId,
                                   .currency = inputs_.currency,
                                   .scope = inputs_.scope,
                                   .loaded = loaded,
                                   .additionalDues = std::nullopt,
                                   .payments = std::nullopt,
                                   .today = deps_.today()};
  // Additional dues or payments not (yet) read count as none.
  if (const auto* dues = std::get_if<StudentAdditionalDuesLoaded>(&deps_.additionalDues->state()))
    input.additionalDues = dues->result;
  if (const auto* payments = std::get_if<StudentPaymentsLoaded>(&deps_.payments->state()))
    input.payments = payments->payments;
  model_ = std::make_unique<StudentFinanceContentModel>(buildStudentFinanceContent(input));
  // This reference dies with the next rebuild, which resets model_. Callbacks that run later must
  // therefore copy what they need instead of capturing it.
  const StudentFinanceContentModel& model = *model_;

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* selectorRow = new QHBoxLayout();
  selectorRow->addStretch(1);
  // Picking a period only tells the finance cubit; the new month is drawn when its state change
  // comes back through the listener.
  selectorRow->addWidget(new StudentFinancePeriodSelector(
      model.scoped.snapshot.availablePeriods, model.scoped.selectedPeriod,
      [this](const std::optional<FinancePeriod>& period) { deps_.finance->selectPeriod(period); }, content));
  column->addLayout(selectorRow);

  column->addWidget(new StudentFinanceStatusHero(model.figures, !model.items.empty(), model.isCurrentMonth, content));
  column->addWidget(new StudentFinanceSummaryGrid(
      model.figures,
      [this] {
        showCreditBalanceDetailsScreen(this, inputs_.currency, inputs_.groupNames, inputs_.studentId, *deps_.finance,
                                       *deps_.payments);
      },
      content));
  // Shown only for a positive amount, and labelled with the student's own currency.
  const qint64 legacy = model.scoped.snapshot.creditLedger.legacyUnallocated;
  if (legacy > 0) column->addWidget(new CreditLegacyWarning(legacy, inputs_.currency, content));

  auto* statement = new StudentFinanceDetailsTable(
      model.items,
      [this](const FinanceDetailItem& item) {
        // Looked up at the time of the click, so the sheet's description follows the language in
        // use then. The language is captured by value for the month formatter.
        const AppLocalizations& l10n = AppLocalizations::of(this);
        const QString language = l10n.localeName();
        showAdjustDueSheet(this, item, inputs_.studentId,
                           localizedDescription(item.obligation, l10n, [language](const QDateTime& month) {
                             return AppDateFormatter::monthYear(language, month);
                           }));
      },
      inputs_.groupNames, content);
  column->addWidget(statement);
  // Every rebuild makes a new history widget with a cubit of its own, so the transfers are loaded
  // again each time the body is replaced.
  column->addWidget(new StudentGroupTransferHistory(inputs_.studentId, content));
  column->addWidget(new StudentFinancePaymentHistory({.payments = model.payments,
                                                      .selectedMonth = model.scoped.selectedPeriod,
                                                      .allocations = model.allocations,
                                                      .obligations = model.duesById},
                                                     content));

  // Two parallel lists: entry i of one belongs to entry i of the other, so they must be filled
  // together. They are copied into onRecord, which runs long after this method has returned.
  std::vector<BillingObligation> openDues;
  std::vector<ObligationBalance> openBalances;
  for (const auto& item : model.openItems) {
    openDues.push_back(item.obligation);
    openBalances.push_back(item.balance);
  }
  auto onRecord = [this, openDues, openBalances] {
    PaymentSheetLaunchers::showRecordPaymentSheet(this, {.studentId = inputs_.studentId,
                                                         .studentName = inputs_.studentName,
                                                         .currency = inputs_.currency,
                                                         .obligations = openDues,
                                                         .balances = openBalances,
                                                         .preselectedObligationIds = {},
                                                         .groupNames = inputs_.groupNames});
  };
  // The continuation is tied to this section and also checks the guarded pointer, because the
  // sheet may finish after the section is gone. Only an issued due triggers a reload, and only of
  // the additional dues; their state change then redraws the body.
  auto onAdd = [this] {
    if (!deps_.addCharge) return;
    QPointer<StudentFinanceSection> self(this);
    deps_.addCharge(this, inputs_.studentId, inputs_.studentName).then(this, [self](bool issued) {
      if (!self || !issued) return;
      self->deps_.additionalDues->reload();
    });
  };
  // Stays an empty function when no item is open, which is how the actions widget learns that
  // there is nothing to settle.
  std::function<void()> onSettle;
  if (model.canSettle()) onSettle = [this] { confirmSettleBalance(this, inputs_.currency, inputs_.studentId); };
  column->addWidget(new StudentFinanceActions(std::move(onRecord), std::move(onAdd), std::move(onSettle), content));
  // Takes up the spare height, so the widgets above keep to the top instead of spreading out.
  column->addStretch(1);
  return content;
}

}  // namespace quorvi
