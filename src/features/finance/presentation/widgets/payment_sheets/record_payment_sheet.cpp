/*
 * Lets the user tick a student's unpaid dues and records one payment spread over them. The ticked
 * ids in selected_ are the shared state: initialSelection() seeds them, toggle() changes them, and
 * the remaining total, the payment currency and the allocations are derived from them. Each tick
 * refills the amount, which may then be edited. submit() checks the amount and the selection
 * before passing buildRequest()'s result to the cubit; a missing exchange rate is asked for in the
 * sheet, and an accepted one runs submit() again. build() must run before anything that touches
 * the amount field or calls refresh().
 */
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"

#include "core/theme/app_theme.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "features/finance/presentation/bloc/record_payment_cubit.h"
#include "features/finance/presentation/widgets/payment_sheets/obligation_checkbox_tile.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// Indexes the balances by due id. A due that is absent from the map counts as having nothing
// remaining wherever the map is read.
QHash<QString, ObligationBalance> recordSheetBalancesById(const std::vector<ObligationBalance>& balances) {
  QHash<QString, ObligationBalance> byId;
  for (const auto& b : balances) byId.insert(b.obligationId, b);  // a later one replaces an earlier one
  return byId;
}

// Returns the first match, or null for an unknown id. The pointer refers into the vector passed
// in, so it is valid only while that vector lives unchanged.
const BillingObligation* recordSheetObligation(const std::vector<BillingObligation>& obligations,
                                               const QString& id) {
  const auto it = std::find_if(obligations.begin(), obligations.end(),
                               [&](const BillingObligation& o) { return o.id == id; });
  return it == obligations.end() ? nullptr : &*it;
}

}  // namespace

// balances_ is built from inputs_, not from the moved-from parameter, so inputs_ has to be
// initialized first. That order comes from the member declarations, not from this list.
RecordPaymentSheet::RecordPaymentSheet(Inputs inputs, RecordPaymentCubit& cubit, QString operationId,
                                       QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      balances_(recordSheetBalancesById(inputs_.balances)),
      cubit_(cubit),
      operationId_(std::move(operationId)) {
  setObjectName(QStringLiteral("RecordPaymentSheet"));
  // The selection must be known before build(), which creates each tile already ticked or not.
  selected_ = initialSelection(inputs_);
  build();
  const qint64 remaining = selectedRemaining();
  // With nothing remaining the field stays empty instead of opening with a 0.
  if (remaining > 0) amount_->setText(QString::number(remaining));
  listenToPaymentOutcome(this, cubit_, [this](const MissingExchangeRate& pair) {
    rateBox_->ask(pair, AppLocalizations::of(this).isEnglish());
  });
  refresh();
}

RecordPaymentSheet::~RecordPaymentSheet() = default;

QFuture<bool> RecordPaymentSheet::open(QWidget* context, Inputs inputs, std::unique_ptr<RecordPaymentCubit> cubit,
                                       const QString& operationId) {
  // The sheet takes its reference before ownership of the cubit moves. The object itself stays at
  // the same address, so the reference remains valid.
  auto* sheet = new RecordPaymentSheet(std::move(inputs), *cubit, operationId);
  ownPaymentSheetCubit(sheet, std::move(cubit));
  return openPaymentSheet(context, sheet);
}

// Decides what is ticked at opening. Preselected ids win; without them a due is ticked only if it
// is the single one with something remaining, so with two or more the user has to choose.
QStringList RecordPaymentSheet::initialSelection(const Inputs& inputs) {
  const auto balances = recordSheetBalancesById(inputs.balances);
  if (!inputs.preselectedObligationIds.isEmpty()) {
    // Dues of several currencies cannot share one payment: keep those of the
    // first due's currency, as ticking does.
    const BillingObligation* first = nullptr;
    for (const QString& id : inputs.preselectedObligationIds)
      if ((first = recordSheetObligation(inputs.obligations, id))) break;
    // With no known due there is no currency to compare, so the ids are returned as given.
    if (first == nullptr) return inputs.preselectedObligationIds;
    QStringList kept;
    for (const QString& id : inputs.preselectedObligationIds) {
      const BillingObligation* o = recordSheetObligation(inputs.obligations, id);
      // Unknown and repeated ids are dropped here too. Preselecting A in EGP, B in USD, C in EGP
      // and A again keeps A and C.
      if (o && o->currency == first->currency && !kept.contains(id)) kept << id;
    }
    return kept;
  }
  QStringList payable;
  for (const auto& o : inputs.obligations) {
    const auto it = balances.constFind(o.id);
    if (it != balances.constEnd() && it->remaining > 0) payable << o.id;
  }
  return payable.size() == 1 ? payable : QStringList{};
}

// Fills the selected dues one after another, in the order of `obligations` and not in the order of
// ticking. With 250 for A owing 100, B owing 200 and C owing 50, A gets 100, B gets 150 and C gets
// no entry. Anything above the selected total is left without an allocation.
std::vector<AllocationRequest> RecordPaymentSheet::spread(qint64 amount,
                                                          const std::vector<BillingObligation>& obligations,
                                                          const QHash<QString, ObligationBalance>& balances,
                                                          const QStringList& selected) {
  std::vector<AllocationRequest> allocations;
  qint64 left = amount;
  for (const auto& o : obligations) {
    if (left <= 0) break;
    if (!selected.contains(o.id)) continue;
    const auto it = balances.constFind(o.id);
    const qint64 remaining = it == balances.constEnd() ? 0 : it->remaining;
    const qint64 take = std::min(remaining, left);
    // A due with nothing remaining gets no entry, and a negative remainder cannot increase what is
    // left to spread.
    if (take >= 1) {
      allocations.push_back({o.id, take});
      left -= take;
    }
  }
  return allocations;
}

// The dues that can still be paid, in input order. build() makes one tile for each, and submit()
// uses an empty result to tell "nothing is owed" from "nothing is chosen".
std::vector<BillingObligation> RecordPaymentSheet::payable() const {
  std::vector<BillingObligation> out;
  for (const auto& o : inputs_.obligations) {
    const auto it = balances_.constFind(o.id);
    if (it != balances_.constEnd() && it->remaining > 0) out.push_back(o);
  }
  return out;
}

// The first selected due can speak for the rest because initialSelection() and toggle() keep the
// known dues to one currency. With nothing ticked, or an unknown first id, the currency of the
// inputs is used.
QString RecordPaymentSheet::paymentCurrency() const {
  if (!selected_.isEmpty())
    if (const auto* o = recordSheetObligation(inputs_.obligations, selected_.first())) return o->currency;
  return inputs_.currency;
}

// Adding the remainders makes sense only because the selected dues share a currency. An id without
// a balance adds nothing.
qint64 RecordPaymentSheet::selectedRemaining() const {
  qint64 sum = 0;
  for (const QString& id : selected_) {
    const auto it = balances_.constFind(id);
    if (it != balances_.constEnd()) sum += it->remaining;
  }
  return sum;
}

// Currency and allocations are both derived from the current selection, so they agree with each
// other. The payment time is the moment of this call, and a note of only spaces is left out.
RecordPaymentRequest RecordPaymentSheet::buildRequest(qint64 amount) const {
  RecordPaymentRequest request;
  request.studentId = inputs_.studentId;
  request.amount = amount;
  request.currency = paymentCurrency();
  request.paidAt = QDateTime::currentDateTime();
  request.method = method_;
  const QString note = notes_ ? notes_->text().trimmed() : QString();
  if (!note.isEmpty()) request.notes = note;
  request.allocations = spread(amount, inputs_.obligations, balances_, selected_);
  request.operationId = operationId_;
  return request;
}

// Ticking a due removes the ticked ones of another currency: with two EGP dues ticked, ticking a
// USD due leaves only that one. Either way the amount is overwritten with the new remaining total,
// including one typed by hand.
void RecordPaymentSheet::toggle(const QString& obligationId, bool ticked) {
  if (ticked) {
    const BillingObligation* added = recordSheetObligation(inputs_.obligations, obligationId);
    const QString currency = added ? added->currency : QString();
    selected_.erase(std::remove_if(selected_.begin(), selected_.end(),
                                   [&](const QString& id) {
                                     const auto* o = recordSheetObligation(inputs_.obligations, id);
                                     return o == nullptr || o->currency != currency;
                                   }),
                    selected_.end());
    // Removing the id first keeps it from appearing twice, which would count its remainder twice
    // in the total.
    selected_.removeAll(obligationId);
    selected_ << obligationId;
  } else {
    selected_.removeAll(obligationId);
  }
  fillRemaining();
  refresh();
}

void RecordPaymentSheet::fillRemaining() { amount_->setText(QString::number(selectedRemaining())); }

// Ignores calls while a submission is running. An amount problem is reported before a missing
// selection, and any problem ends the call before the cubit is reached.
void RecordPaymentSheet::submit() {
  if (submitting_) return;
  const qint64 amount = paymentSheetAmount(amount_).value_or(0);
  // Nothing is recorded without saying why.
  const bool english = AppLocalizations::of(this).isEnglish();
  QString problem = paymentSheetAmountProblem(amount_, english);
  if (problem.isEmpty() && selected_.isEmpty()) {
    problem = payable().empty()
                  ? (english ? QStringLiteral("Nothing is owed: there is no due to record this payment for.")
                             : QStringLiteral(u"لا يوجد مستحق على الطالب لتسجيل هذه الدفعة عليه."))
                  : (english ? QStringLiteral("Choose the dues this payment is for.")
                             : QStringLiteral(u"اختر المستحقات التي تُدفع عنها هذه الدفعة."));
  }
  // Keeps the reason even when the label stays empty because the field itself is already
  // explaining it.
  submitProblem_ = problem;
  // The field already says why its text is no amount, right under itself.
  const bool fieldSaysIt = paymentSheetAmountSaysItsRefusal(amount_);
  problem_->setText(fieldSaysIt ? QString() : problem);
  problem_->setVisible(!problem.isEmpty() && !fieldSaysIt);
  if (!problem.isEmpty()) return;
  // Set before the cubit is called, so Confirm is disabled and a second press has no effect during
  // the call.
  submitting_ = true;
  refresh();
  // The outcome listener closes the sheet on success, so the sheet may be gone when submit()
  // returns; no member is touched before `alive` is checked. Only a refused submission clears
  // submitting_, which lets the user try again.
  QPointer<RecordPaymentSheet> alive(this);
  const bool ok = cubit_.submit(buildRequest(amount));
  if (!ok && alive) {
    submitting_ = false;
    refresh();
  }
}

void RecordPaymentSheet::build() {
  QVBoxLayout* column = paymentSheetScrollColumn(this, 8);
  QWidget* body = column->parentWidget();

  title_ = new QLabel(body);
  emphasizePaymentSheetText(title_, 1.3);
  studentName_ = new QLabel(inputs_.studentName, body);
  remaining_ = new QLabel(body);
  remaining_->setObjectName(QStringLiteral("record-payment-remaining"));
  column->addWidget(title_);
  column->addWidget(studentName_);
  column->addWidget(remaining_);

  const auto payableDues = payable();
  paymentFor_ = new QLabel(body);
  paymentFor_->setVisible(!payableDues.empty());
  column->addWidget(paymentFor_);
  for (const auto& o : payableDues) {
    // The lookup always finds a balance here, because payable() lets through only dues that have
    // one.
    auto* tile = new ObligationCheckboxTile(o, balances_.value(o.id), selected_.contains(o.id), inputs_.groupNames,
                                            body);
    connect(tile, &ObligationCheckboxTile::toggled, this, &RecordPaymentSheet::toggle);
    tiles_.push_back(tile);
    column->addWidget(tile);
  }

  amountLabel_ = new QLabel(body);
  column->addWidget(amountLabel_);
  amount_ = new QLineEdit(body);
  amount_->setObjectName(QStringLiteral("record-payment-amount"));
  amountLabel_->setBuddy(amount_);
  usePaymentSheetAmountInput(amount_);
  column->addWidget(amount_);
  problem_ = new QLabel(body);
  problem_->setObjectName(QStringLiteral("record-payment-problem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().scheme.error.name()));
  problem_->hide();
  column->addWidget(problem_);
  fillRemaining_ = new AppButton(QString(), AppButtonVariant::text, AppButtonSize::md, body);
  fillRemaining_->setOnPressed([this] { fillRemaining(); });
  auto* fillRow = new QHBoxLayout;
  fillRow->addStretch(1);
  fillRow->addWidget(fillRemaining_);
  column->addLayout(fillRow);

  methods_ = new PaymentMethodPicker(body);
  // buildRequest() reads method_, so the picker's choice has to be copied there as it is made.
  connect(methods_, &PaymentMethodPicker::methodChosen, this, [this](const QString& m) { method_ = m; });
  column->addWidget(methods_);

  addNote_ = new AppButton(QString(), AppButtonVariant::text, AppButtonSize::md, body);
  notes_ = new QLineEdit(body);
  notes_->setObjectName(QStringLiteral("record-payment-notes"));
  notes_->hide();
  addNote_->setOnPressed([this] {
    // refresh() uses this flag to swap the button for the note field, which is therefore shown
    // before it gets the focus.
    notesShown_ = true;
    refresh();
    notes_->setFocus();
  });
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(addNote_);
  noteRow->addStretch(1);
  column->addLayout(noteRow);
  column->addWidget(notes_);

  rateBox_ = new PaymentRateRequestBox(body);
  connect(rateBox_, &PaymentRateRequestBox::rateEntered, this,
          [this](const QString& from, const QString& to, double rate) {
            // A rate the cubit does not take keeps the box open with a message. After an accepted
            // one, submit() proceeds only if submitting_ has been cleared since the earlier
            // attempt.
            if (!cubit_.setManualRate(from, to, rate)) {
              rateBox_->setProblem(paymentSaveFailedText(AppLocalizations::of(this).isEnglish()));
              return;
            }
            rateBox_->ask(std::nullopt, true);
            submit();
          });
  column->addWidget(rateBox_);

  confirm_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::md, body);
  confirm_->setObjectName(QStringLiteral("record-payment-confirm"));
  confirm_->setFullWidth(true);
  confirm_->setOnPressed([this] { submit(); });
  column->addWidget(confirm_);
  column->addStretch(1);
}

void RecordPaymentSheet::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.pick(u"تسجيل دفعة", u"Record Payment"));
  remaining_->setText(l10n.pick(u"المتبقي: ", u"Remaining: ") +
                      CurrencyFormatter::format(selectedRemaining(), paymentCurrency(), l10n.localeName()));
  paymentFor_->setText(l10n.pick(u"الدفع مقابل", u"Payment for"));
  // toggle() can untick dues other than the one clicked, so every tile is set again from
  // selected_.
  for (auto* tile : tiles_) tile->setTicked(selected_.contains(tile->obligation().id));
  amountLabel_->setText(l10n.pick(u"مبلغ الدفعة", u"Payment amount"));
  fillRemaining_->setLabel(l10n.pick(u"دفع المتبقي بالكامل", u"Pay full remaining amount"));
  fillRemaining_->setEnabled(!selected_.isEmpty());
  methods_->retranslate(l10n.isEnglish());
  addNote_->setLabel(l10n.pick(u"إضافة ملاحظة", u"Add Note"));
  addNote_->setVisible(!notesShown_);
  notes_->setVisible(notesShown_);
  notes_->setPlaceholderText(l10n.pick(u"ملاحظات", u"Notes"));
  confirm_->setLabel(l10n.pick(u"تأكيد الدفع", u"Confirm payment"));
  confirm_->setEnabled(!submitting_);
}

void RecordPaymentSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // title_ is the first widget build() creates; while it is null, refresh() has nothing to write
  // to.
  if (title_ && (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)) refresh();
}

}  // namespace quorvi
