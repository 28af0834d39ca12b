/*
 * Builds the sheets for a student's unused credit: a chooser, then one sheet each to apply it to
 * dues, refund it or correct the payment. The sheets reach the outside through CreditSheetActions,
 * which creditSheetActionsOf binds to the cubit, the service locator and the confirmation dialog.
 * Each follow-up sheet checks its input in submit and hands the write to runWrite, which either
 * emits succeeded, closing the sheet with true, or shows a refusal text. Refund and correction ask
 * for confirmation first. The constructors call addErrorAndConfirm before loading or refreshing,
 * since those steps use the confirm button.
 */
#include "features/finance/presentation/widgets/credit_sheets/credit_sheets.h"

#include "core/di/service_locator.h"
#include "core/error/app_error_kind.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/payment_sheets/obligation_checkbox_tile.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPromise>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace quorvi {

namespace {

bool creditSheetEnglish(const QWidget* w) { return AppLocalizations::of(w).isEnglish(); }

QLabel* creditSheetTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setWordWrap(true);
  emphasizePaymentSheetText(title, 1.25);
  return title;
}

QLabel* creditSheetErrorLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("credit-sheet-error"));
  label->setWordWrap(true);
  ThemeApplier::followStyleSheet(label, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.error.name())); });
  label->hide();
  return label;
}

/// A whole amount of a field, 0 when empty or unreadable.
qint64 creditSheetAmount(const QLineEdit* field) { return paymentSheetAmount(field).value_or(0); }

/// A sheet over `context` whose content emits `succeeded` on a finished write.
template <class Sheet>
QFuture<bool> openCreditSheet(QWidget* context, Sheet* sheet, double heightFactor) {
  // The sheet is both sender and context, so the connection ends with it. The true passed here is
  // the close result that marks a finished write.
  QObject::connect(sheet, &Sheet::succeeded, sheet, [sheet] { AppBottomSheet::closeEnclosing(sheet, true); });
  return openPaymentSheet(context, sheet, heightFactor);
}

/// One tappable row of the chooser.
class CreditChooserRow final : public QWidget {
public:
  CreditChooserRow(const QString& glyph, const QColor& tone, const QString& text, std::function<void()> onTap,
                   QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto* icon = new QLabel(glyph, this);
    icon->setStyleSheet(QStringLiteral("color: %1; font-size: 20px;").arg(tone.name()));
    icon->setFixedWidth(28);
    label_ = new QLabel(text, this);
    row->addWidget(icon);
    row->addWidget(label_, 1);
    setCursor(Qt::PointingHandCursor);
  }
  [[nodiscard]] QString text() const { return label_->text(); }

protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Other buttons are ignored, and an empty callback makes the row inert.
    if (e->button() == Qt::LeftButton && onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
  QLabel* label_ = nullptr;
};

}  // namespace

// The one message for an amount out of range in all three follow-up sheets, so a refund or
// correction of 0 gets it as well.
QString creditExceedsText(bool english) {
  return english ? QStringLiteral("Amount exceeds available credit") : QStringLiteral(u"المبلغ أكبر من الرصيد المتاح");
}

// Goes from the most specific text to the most general: a sentence for this very refusal, then the
// copy for the classified kind of error, then the plain "save failed" text. The last step
// guarantees that a failure has some text to show.
QString creditRefusalText(const Failure& failure, bool english) {
  const auto l10n = lookupAppLocalizations(QLocale(english ? QLocale::English : QLocale::Arabic));
  if (l10n)
    if (const auto sentence = paymentRefusalText(failure, PaymentWrite::credit, **l10n)) return *sentence;
  if (const auto kind = AppErrorClassifier::classify(failure.message()))
    return AppErrorCopy::of(english ? u"en" : u"ar", *kind).message;
  return paymentSaveFailedText(english);
}

// Binds the sheets' calls to `cubit`, captured by reference, so the returned actions must not be
// used after it is gone. studentFinance and confirm capture nothing and do not depend on it.
CreditSheetActions creditSheetActionsOf(PaymentsManagementCubit& cubit) {
  // The opener keeps the state holder alive while its sheet is shown.
  CreditSheetActions actions;
  actions.settle = [&cubit](const std::vector<ObligationAllocationRequest>& r, const QString& id, const QString& op) {
    return cubit.settleCreditToObligations(r, id, op);
  };
  actions.refund = [&cubit](qint64 amount, const QString& id, const std::optional<QString>& reason,
                            const QString& op) { return cubit.refundCredit(amount, id, reason, op); };
  actions.correct = [&cubit](qint64 amount, const QString& id, const QString& reason, const QString& op) {
    return cubit.correctPayment(amount, id, reason, op);
  };
  actions.impact = [&cubit](const QString& id) { return cubit.getCorrectionImpact(id); };
  actions.studentFinance = [](const QString& studentId) -> Result<StudentFinanceSnapshot> {
    // Checked before create, so that a missing registration becomes an ordinary failure the sheet
    // can display.
    if (!sl().isRegistered<GetStudentFinance>())
      return std::unexpected(Failure(DatabaseFailure(QStringLiteral("Student finance is not available."))));
    // A factory: each read gets a use case of its own.
    const std::unique_ptr<GetStudentFinance> useCase = sl().create<GetStudentFinance>();
    // Asks for every month, because credit may go to a due of any month and not just the current
    // one.
    return useCase->call(studentId, GetStudentFinance::Options{.allMonths = true});
  };
  actions.confirm = [](QWidget* context, const QString& title, const QString& message, bool destructive) {
    return ConfirmationDialog::show(context, title, message, {}, {}, destructive);
  };
  return actions;
}

// ----- Chooser -----

CreditSettlementActionSheet::CreditSettlementActionSheet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CreditSettlementActionSheet"));
  const bool en = creditSheetEnglish(this);
  const AppColorScheme& s = AppTheme::current().scheme;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 4, 8, 16);
  column->addWidget(creditSheetTitle(en ? QStringLiteral("Settle student credit") : QStringLiteral(u"تسوية رصيد الطالب"), this));
  struct Entry {
    CreditSettlementAction action;
    const char* key;
    QString glyph;
    QColor tone;
    QString text;
  };
  // The order here is the order of the rows on screen; the key becomes the row's object name.
  const Entry entries[] = {
      {CreditSettlementAction::applyToObligation, "credit-settlement-apply-action", QStringLiteral(u"\u2714"), s.primary,
       en ? QStringLiteral("Apply credit to a due") : QStringLiteral(u"استخدام الرصيد في مستحق")},
      {CreditSettlementAction::refund, "credit-settlement-refund-action", QStringLiteral(u"\u21A9"), s.secondary,
       en ? QStringLiteral("Refund to student") : QStringLiteral(u"رد المبلغ للطالب")},
      {CreditSettlementAction::correction, "credit-settlement-correction-action", QStringLiteral(u"\u26A0"), s.error,
       en ? QStringLiteral("Correct a mistaken payment") : QStringLiteral(u"تصحيح دفعة مسجلة بالخطأ")},
  };
  for (const auto& e : entries) {
    // Copied because the lambda lives as long as the row, while `entries` and `e` end with the
    // constructor.
    const CreditSettlementAction action = e.action;
    auto* row = new CreditChooserRow(e.glyph, e.tone, e.text, [this, action] { Q_EMIT chosen(action); }, this);
    row->setObjectName(QString::fromLatin1(e.key));
    // The enum's numeric value is the index, so rows_ needs a slot for the value of each action
    // listed above, and rowFor relies on the same mapping.
    rows_[int(action)] = row;
    column->addWidget(row);
  }
}

QWidget* CreditSettlementActionSheet::rowFor(CreditSettlementAction action) const { return rows_[int(action)]; }

QFuture<std::optional<CreditSettlementAction>> showCreditSettlementSheet(QWidget* context) {
  // QPromise can be moved but not copied; the shared pointer lets the finished handler keep it
  // after this function has returned. If that handler is destroyed without running, the promise's
  // destructor cancels the future.
  auto promise = std::make_shared<QPromise<std::optional<CreditSettlementAction>>>();
  auto future = promise->future();
  promise->start();
  auto* content = new CreditSettlementActionSheet;
  // The choice travels as an int inside the sheet's close result and is turned back into the enum
  // in the finished handler below.
  QObject::connect(content, &CreditSettlementActionSheet::chosen, content, [content](CreditSettlementAction a) {
    AppBottomSheet::closeEnclosing(content, QVariant::fromValue(int(a)));
  });
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxWidth = 560;
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, options);
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise](const QVariant& v) {
    // A sheet closed without a choice finishes with an invalid QVariant, which becomes nullopt.
    // Validity is tested and not the number, since an action whose value is 0 is a choice too.
    promise->addResult(v.isValid() ? std::optional(CreditSettlementAction(v.toInt())) : std::nullopt);
    promise->finish();
  });
  return future;
}

// ----- Shared by the follow-up sheets -----

CreditWriteSheet::CreditWriteSheet(CreditSheetActions actions, QString paymentId, QString operationId, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      paymentId_(std::move(paymentId)),
      operationId_(std::move(operationId)) {}

bool CreditWriteSheet::english() const { return creditSheetEnglish(this); }

// Creates errorLabel_ and confirm_, which showError, runWrite and the subclasses' refresh methods
// use without a null check. Each subclass constructor therefore has to call this before any of
// them can run.
void CreditWriteSheet::addErrorAndConfirm(QVBoxLayout* column, std::function<void()> submit) {
  errorLabel_ = creditSheetErrorLabel(this);
  column->addWidget(errorLabel_);
  confirm_ = new AppButton(english() ? QStringLiteral("Confirm") : QStringLiteral(u"تأكيد"), AppButtonVariant::primary,
                           AppButtonSize::md, this);
  confirm_->setFullWidth(true);
  confirm_->setOnPressed(std::move(submit));
  column->addWidget(confirm_);
}

// An empty text clears the message and hides the label, so it takes no room in the layout.
void CreditWriteSheet::showError(const QString& text) {
  error_ = text;
  errorLabel_->setText(text);
  errorLabel_->setVisible(!text.isEmpty());
}

// Runs `write` synchronously, between locking and unlocking the sheet. Because it is called before
// this method returns, callers may pass lambdas that capture their locals by reference.
// submitting_ is set first, so a second press that arrives during the write is turned away in
// submit.
void CreditWriteSheet::runWrite(const std::function<Result<Unit>()>& write) {
  submitting_ = true;
  showError({});
  confirm_->setLoading(true);
  // The sheet can be destroyed while write() runs; after that no member may be touched, not even
  // to reset submitting_.
  QPointer<CreditWriteSheet> alive(this);
  const auto result = write();
  if (!alive) return;  // closed meanwhile: the answer changes nothing
  if (result) {
    // submitting_ stays true on success, so nothing can be sent again while the sheet is closing.
    Q_EMIT succeeded();
    return;
  }
  // Unlocked before the message is shown, so the user can correct the input and try again. The
  // retry carries the same operationId_ as the first attempt.
  submitting_ = false;
  confirm_->setLoading(false);
  logPaymentWriteFailure(result.error(), PaymentWrite::credit);
  showError(creditRefusalText(result.error(), english()));
}

// ----- Apply credit -----

struct ApplyCreditToObligationSheet::Row {
  // One open due in the list, with what the user has chosen for it. ticked and amountText are the
  // state that totals and requests are read from; tile and field are its widgets and stay null
  // until rebuild creates them.
  BillingObligation obligation;
  ObligationBalance balance;
  bool ticked = false;
  QString amountText;
  ObligationCheckboxTile* tile = nullptr;
  QLineEdit* field = nullptr;
};

ApplyCreditToObligationSheet::ApplyCreditToObligationSheet(CreditSheetActions actions, qint64 availableCredit,
                                                           QString currency, QString paymentId, QString studentId,
                                                           QString operationId, QWidget* parent)
    : CreditWriteSheet(std::move(actions), std::move(paymentId), std::move(operationId), parent),
      available_(availableCredit),
      currency_(std::move(currency)),
      studentId_(std::move(studentId)) {
  setObjectName(QStringLiteral("ApplyCreditToObligationSheet"));
  const bool en = creditSheetEnglish(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 4, 20, 16);
  outer->setSpacing(10);
  outer->addWidget(creditSheetTitle(en ? QStringLiteral("Apply credit to:") : QStringLiteral(u"استخدام الرصيد في:"), this));
  auto* balanceRow = new QHBoxLayout;
  balanceRow->addWidget(new QLabel(en ? QStringLiteral("Remaining balance") : QStringLiteral(u"المتبقي من الرصيد"), this), 1);
  remaining_ = new QLabel(this);
  remaining_->setObjectName(QStringLiteral("apply-credit-remaining"));
  balanceRow->addWidget(remaining_);
  outer->addLayout(balanceRow);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  list_ = new QVBoxLayout(body);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(8);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);
  // Has to come before load, which ends in refreshSummary and there enables or disables confirm_.
  addErrorAndConfirm(outer, [this] { submit(); });
  load();
}

// Defined here because Row is complete only in this file, and destroying rows_ needs the complete
// type.
ApplyCreditToObligationSheet::~ApplyCreditToObligationSheet() = default;

// Reads the student's dues once and fills rows_ from them. loaded_ is set before the read, so a
// failed read is not repeated either; its message goes to loadError_ and rebuild shows it in place
// of the list.
void ApplyCreditToObligationSheet::load() {
  if (loaded_) return;
  loaded_ = true;
  const auto finance = actions_.studentFinance ? actions_.studentFinance(studentId_)
                                               : Result<StudentFinanceSnapshot>(std::unexpected(Failure(
                                                     DatabaseFailure(QStringLiteral("Student finance is not available.")))));
  if (!finance) {
    loadError_ = QStringLiteral("Bad state: ") + finance.error().message();
  } else {
    QHash<QString, ObligationBalance> balances;
    // Indexed by due id so each due finds its balance directly. Should an id appear twice, the
    // later balance replaces the earlier one.
    for (const auto& b : finance->balance.balances) balances.insert(b.obligationId, b);
    for (const auto& due : finance->obligations) {
      const auto it = balances.constFind(due.id);
      // A due is offered only if it is in the credit's currency, has a balance and still has at
      // least 1 unpaid.
      if (due.currency != currency_ || it == balances.constEnd() || it->remaining < 1) continue;
      Row row;
      row.obligation = due;
      row.balance = *it;
      // Suggests as much as the credit can cover: 500 open with 300 of credit gives 300. Each row
      // is filled on its own, so dues of 500 and 200 get 300 and 200; ticking both makes 500, and
      // submit refuses that until an amount is lowered.
      row.amountText = QString::number(std::min(it->remaining, available_));
      rows_.push_back(std::move(row));
    }
  }
  rebuild();
}

// Appends to list_ without clearing it first, so it depends on the loaded_ guard in load to run
// once. After a failed read rows_ is empty, and the message is all that is shown.
void ApplyCreditToObligationSheet::rebuild() {
  const bool en = creditSheetEnglish(this);
  if (!loadError_.isEmpty()) {
    auto* label = new QLabel(loadError_, this);
    label->setObjectName(QStringLiteral("apply-credit-load-error"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    list_->addWidget(label);
  } else if (rows_.empty()) {
    auto* empty = new QLabel(en ? QStringLiteral("No open dues for this student")
                                : QStringLiteral(u"لا توجد مستحقات مفتوحة لهذا الطالب"),
                             this);
    empty->setObjectName(QStringLiteral("apply-credit-empty"));
    empty->setAlignment(Qt::AlignCenter);
    list_->addWidget(empty);
  }
  for (auto& row : rows_) {
    row.tile = new ObligationCheckboxTile(row.obligation, row.balance, row.ticked, {}, this);
    connect(row.tile, &ObligationCheckboxTile::toggled, this, &ApplyCreditToObligationSheet::setTicked);
    row.field = new QLineEdit(row.amountText, this);
    row.field->setObjectName(QStringLiteral("apply-credit-amount-%1").arg(row.obligation.id));
    row.field->setPlaceholderText(en ? QStringLiteral("Amount") : QStringLiteral(u"المبلغ"));
    usePaymentSheetAmountInput(row.field);
    // An unticked due hides its amount, which is left out of the total as well.
    row.field->setVisible(row.ticked);
    // The handler keeps the id and not a reference to the row, because a reference into the rows_
    // vector would dangle if the vector ever grew.
    const QString id = row.obligation.id;
    connect(row.field, &QLineEdit::textChanged, this, [this, id](const QString& t) { setAmountText(id, t); });
    list_->addWidget(row.tile);
    list_->addWidget(row.field);
  }
  list_->addStretch(1);
  refreshSummary();
}

void ApplyCreditToObligationSheet::setTicked(const QString& obligationId, bool ticked) {
  for (auto& row : rows_)
    if (row.obligation.id == obligationId) {
      // The amount text is left alone, so a due that is unticked and ticked again comes back with
      // the amount typed before.
      row.ticked = ticked;
      if (row.tile) row.tile->setTicked(ticked);
      if (row.field) row.field->setVisible(ticked);
    }
  refreshSummary();
}

void ApplyCreditToObligationSheet::setAmountText(const QString& obligationId, const QString& text) {
  for (auto& row : rows_)
    if (row.obligation.id == obligationId) {
      row.amountText = text;
      // When the text came from the field itself it is not written back: setText would move the
      // cursor to the end and drop the undo history while the user types.
      if (row.field && row.field->text() != text) row.field->setText(text);
    }
  refreshSummary();
}

QStringList ApplyCreditToObligationSheet::rowIds() const {
  QStringList ids;
  for (const auto& row : rows_) ids << row.obligation.id;
  return ids;
}

QString ApplyCreditToObligationSheet::amountText(const QString& obligationId) const {
  for (const auto& row : rows_)
    if (row.obligation.id == obligationId) return row.amountText;
  return {};
}

QLineEdit* ApplyCreditToObligationSheet::amountField(const QString& obligationId) const {
  for (const auto& row : rows_)
    if (row.obligation.id == obligationId) return row.field;
  return nullptr;
}

// Adds up the ticked rows. An empty or unreadable amount counts as 0, so the remaining balance can
// be shown while a field is being edited.
qint64 ApplyCreditToObligationSheet::totalSelected() const {
  qint64 total = 0;
  for (const auto& row : rows_) {
    if (!row.ticked) continue;
    // creditSheetAmount reads from a line edit, so the stored text is put into a temporary one;
    // this way the total is parsed by the same rule as the fields.
    QLineEdit probe(row.amountText);
    total += creditSheetAmount(&probe);
  }
  return total;
}

void ApplyCreditToObligationSheet::refreshSummary() {
  remaining_->setText(MoneyText::textFor(remainingBalance(), currency_, AppLocalizations::of(this).localeName()));
  // Without any open due there is nothing to settle, so the button stays disabled after an empty
  // or failed load.
  confirm_->setEnabled(!submitting_ && !rows_.empty());
}

void ApplyCreditToObligationSheet::submit() {
  if (submitting_ || rows_.empty()) return;
  // Compares the sum and not the single rows: with 300 available, 200 and 150 are each fine but
  // 350 together is refused. The total may equal the credit.
  if (available_ < totalSelected()) {
    showError(creditExceedsText(english()));
    return;
  }
  std::vector<ObligationAllocationRequest> requests;
  for (const auto& row : rows_) {
    if (!row.ticked) continue;
    QLineEdit probe(row.amountText);
    const qint64 amount = creditSheetAmount(&probe);
    // A ticked row with no amount is skipped and does not stop the others from being sent.
    if (amount >= 1) requests.push_back({row.obligation.id, amount});
  }
  // With nothing ticked, or only zero amounts, the sheet stays open and no write is started.
  if (requests.empty()) return;
  runWrite([&] { return actions_.settle(requests, paymentId_, operationId_); });
}

QFuture<bool> showApplyCreditToObligationSheet(QWidget* context, CreditSheetActions actions, qint64 availableCredit,
                                               const QString& currency, const QString& paymentId,
                                               const QString& studentId, const QString& operationId) {
  auto* sheet = new ApplyCreditToObligationSheet(std::move(actions), availableCredit, currency, paymentId, studentId,
                                                 operationId);
  return openCreditSheet(context, sheet, 0.85);
}

// ----- Refund -----

RefundCreditSheet::RefundCreditSheet(CreditSheetActions actions, qint64 availableCredit, QString paymentId,
                                     QString operationId, QWidget* parent)
    : CreditWriteSheet(std::move(actions), std::move(paymentId), std::move(operationId), parent),
      available_(availableCredit) {
  setObjectName(QStringLiteral("RefundCreditSheet"));
  const bool en = creditSheetEnglish(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 4, 20, 16);
  column->setSpacing(10);
  column->addWidget(creditSheetTitle(en ? QStringLiteral("Refund to student") : QStringLiteral(u"رد المبلغ للطالب"), this));
  column->addWidget(new QLabel(en ? QStringLiteral("Refund amount") : QStringLiteral(u"مبلغ الرد"), this));
  // Starts at the full credit, the largest amount submit accepts.
  amount_ = new QLineEdit(QString::number(available_), this);
  amount_->setObjectName(QStringLiteral("refund-amount"));
  usePaymentSheetAmountInput(amount_);
  column->addWidget(amount_);
  column->addWidget(new QLabel(en ? QStringLiteral("Refund reason (optional)") : QStringLiteral(u"سبب الرد (اختياري)"), this));
  reason_ = new QLineEdit(this);
  reason_->setObjectName(QStringLiteral("refund-reason"));
  column->addWidget(reason_);
  addErrorAndConfirm(column, [this] { submit(); });
  column->addStretch(1);
}

void RefundCreditSheet::submit() {
  if (submitting_) return;
  const bool en = english();
  const qint64 amount = creditSheetAmount(amount_);
  // An empty field reads as 0 and is refused here. With 300 available, 1 to 300 pass, while 0 and
  // 301 get the message.
  if (amount <= 0 || amount > available_) {
    showError(creditExceedsText(en));
    return;
  }
  const QString title = en ? QStringLiteral("Refund to student") : QStringLiteral(u"رد المبلغ للطالب");
  QPointer<RefundCreditSheet> alive(this);
  const QString trimmed = reason_->text().trimmed();
  // A reason of blanks only is sent as no reason at all, not as an empty text.
  const std::optional<QString> reason = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
  // Amount and reason are captured by value, so what is written is what was in the fields when the
  // question was asked. The sheet may be closed before the answer arrives, hence the check of
  // `alive` before any member is used.
  auto answered = [this, alive, amount, reason](bool yes) {
    if (!alive || !yes) return;
    runWrite([&] { return actions_.refund(amount, paymentId_, reason, operationId_); });
  };
  // The answer arrives later through the future; naming the sheet as context makes the
  // continuation run in the sheet's thread, where its widgets may be touched.
  actions_.confirm(this, title, title, false).then(this, answered);
}

QFuture<bool> showRefundCreditSheet(QWidget* context, CreditSheetActions actions, qint64 availableCredit,
                                    const QString& paymentId, const QString& operationId) {
  return openCreditSheet(context, new RefundCreditSheet(std::move(actions), availableCredit, paymentId, operationId),
                         0.7);
}

// ----- Correction -----

CorrectPaymentSheet::CorrectPaymentSheet(CreditSheetActions actions, qint64 availableCredit, QString currency,
                                         qint64 paymentAmount, QString paymentId, QString operationId,
                                         QWidget* parent)
    : CreditWriteSheet(std::move(actions), std::move(paymentId), std::move(operationId), parent),
      available_(availableCredit),
      currency_(std::move(currency)),
      paymentAmount_(paymentAmount) {
  setObjectName(QStringLiteral("CorrectPaymentSheet"));
  const bool en = creditSheetEnglish(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 4, 20, 16);
  column->setSpacing(10);
  column->addWidget(creditSheetTitle(
      en ? QStringLiteral("Correct a mistaken payment") : QStringLiteral(u"تصحيح دفعة مسجلة بالخطأ"), this));
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("correction-summary"));
  box->setAttribute(Qt::WA_StyledBackground, true);
  ThemeApplier::followStyleSheet(box, [](const AppTheme& t) { return QString(QStringLiteral("#correction-summary { background: %1; border-radius: 12px; }")
                         .arg(t.scheme.surfaceContainerHigh.name())); });
  auto* lines = new QVBoxLayout(box);
  lines->setContentsMargins(14, 10, 14, 10);
  // The order must match summaryValues, since refresh pairs labels and values by index. A fifth
  // line would need a change here, in both loops and in the size of summary_.
  const QString labels[4] = {
      en ? QStringLiteral("Payment amount") : QStringLiteral(u"قيمة الدفعة"),
      en ? QStringLiteral("Amount used") : QStringLiteral(u"المبلغ المستخدم"),
      en ? QStringLiteral("Unused balance") : QStringLiteral(u"الرصيد غير المستخدم"),
      en ? QStringLiteral("Remaining after correction") : QStringLiteral(u"المتبقي بعد التصحيح"),
  };
  for (int i = 0; i < 4; ++i) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(labels[i], box), 1);
    summary_[i] = new QLabel(box);
    emphasizePaymentSheetText(summary_[i], 1.0, 600);
    row->addWidget(summary_[i]);
    lines->addLayout(row);
  }
  column->addWidget(box);
  affectedHeading_ = new QLabel(en ? QStringLiteral("Dues that will be affected") : QStringLiteral(u"المستحقات التي ستتأثر"), this);
  emphasizePaymentSheetText(affectedHeading_, 1.0, 600);
  affected_ = new QLabel(this);
  affected_->setObjectName(QStringLiteral("correction-affected"));
  affected_->setWordWrap(true);
  column->addWidget(affectedHeading_);
  column->addWidget(affected_);
  column->addWidget(new QLabel(en ? QStringLiteral("Amount") : QStringLiteral(u"المبلغ"), this));
  // Only a starting value: load replaces it when the impact is known.
  amount_ = new QLineEdit(QString::number(paymentAmount_), this);
  amount_->setObjectName(QStringLiteral("correction-amount"));
  usePaymentSheetAmountInput(amount_);
  column->addWidget(amount_);
  column->addWidget(new QLabel(en ? QStringLiteral("Correction reason (required)") : QStringLiteral(u"سبب التصحيح (إلزامي)"), this));
  reason_ = new QLineEdit(this);
  reason_->setObjectName(QStringLiteral("correction-reason"));
  column->addWidget(reason_);
  addErrorAndConfirm(column, [this] { submit(); });
  column->addStretch(1);
  // Connected once all widgets exist, because refresh reads both fields and writes to the summary,
  // the affected dues and confirm_.
  connect(amount_, &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(reason_, &QLineEdit::textChanged, this, [this] { refresh(); });
  load();
}

// Fetches what undoing the payment would touch. Without an impact action, or when it yields
// nothing, the sheet still works, with the available credit as the upper limit.
void CorrectPaymentSheet::load() {
  if (impact_ || !actions_.impact) {
    refresh();
    return;
  }
  impact_ = actions_.impact(paymentId_);
  // Suggests undoing the whole payment: 200 unused plus 300 already used on dues gives 500.
  if (impact_) amount_->setText(QString::number(impact_->availableCredit + impact_->allocatedAmount));
  // Needed even after setText, which emits no textChanged when the text is the same, and is not
  // called at all without an impact.
  refresh();
}

// Splits the entered amount over the dues the payment was used on. Unused credit is taken first,
// and only the rest comes from the dues, in the order the impact lists them, each up to its
// allocated amount.
std::vector<CorrectPaymentSheet::AffectedShare> CorrectPaymentSheet::affectedShares(
    const PaymentCorrectionImpact& impact, qint64 entered) {
  std::vector<AffectedShare> shares;
  // With 100 unused, 500 allocated and 400 entered, 300 is left to take; dues of 200 and 250 then
  // give 200 and 100. Entering 80 gives -20, raised to 0, so no due is touched. The upper bound
  // limits an entry that is too large, and must not be negative for std::clamp.
  qint64 left = std::clamp(entered - impact.availableCredit, qint64(0), impact.allocatedAmount);
  for (const auto& due : impact.affectedObligations) {
    if (left < 1) break;
    const qint64 take = std::min(due.allocatedAmount, left);
    // A due with nothing allocated is passed over, and the ones after it are still considered.
    if (take < 1) continue;
    shares.push_back({due.obligationId, due.description, take});
    left -= take;
  }
  return shares;
}

// The most that can be corrected: the unused part plus the part already spent on dues, or just the
// credit given to the constructor while no impact is known.
qint64 CorrectPaymentSheet::correctableMaximum() const {
  return impact_ ? impact_->availableCredit + impact_->allocatedAmount : available_;
}

qint64 CorrectPaymentSheet::enteredAmount() const { return creditSheetAmount(amount_); }

// Returns the four summary values in the order of the labels built in the constructor: payment,
// used, unused and what remains after the correction.
QStringList CorrectPaymentSheet::summaryValues() const {
  const auto money = [this](qint64 v) { return QString::number(v) + u' ' + currency_; };
  const qint64 max = correctableMaximum();
  // The last value is held between 0 and the maximum: with 500 correctable, entering 350 leaves
  // 150 and entering 600 leaves 0. The inner std::max keeps the upper bound from falling below 0,
  // which std::clamp does not allow.
  return {money(paymentAmount_), money(impact_ ? impact_->allocatedAmount : 0),
          money(impact_ ? impact_->availableCredit : available_),
          money(std::clamp(max - enteredAmount(), qint64(0), std::max<qint64>(max, 0)))};
}

QStringList CorrectPaymentSheet::affectedLines() const {
  QStringList lines;
  // An amount the unused credit covers in full changes no due, so there is nothing to list.
  if (!impact_ || enteredAmount() <= impact_->availableCredit) return lines;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  for (const auto& share : affectedShares(*impact_, enteredAmount())) {
    // The impact carries the stored text: generated dues keep a key there.
    BillingObligation due;
    // This temporary due carries just the id, description and currency, enough to put the
    // description through localizedDescription.
    due.id = share.obligationId;
    due.description = share.description;
    due.currency = currency_;
    lines << localizedDescription(due, l10n) + QStringLiteral(u" — ") + QString::number(share.amount) + u' ' + currency_;
  }
  return lines;
}

// Recomputes everything that depends on the two fields, on each edit and after a write. The
// heading and the list are shown or hidden together, so no heading stands above an empty list.
void CorrectPaymentSheet::refresh() {
  const QStringList values = summaryValues();
  for (int i = 0; i < 4; ++i) summary_[i]->setText(values[i]);
  const QStringList lines = affectedLines();
  affectedHeading_->setVisible(!lines.isEmpty());
  affected_->setVisible(!lines.isEmpty());
  affected_->setText(lines.join(u'\n'));
  // Only a missing reason or a running write disables the button; a wrong amount leaves it
  // enabled, so that submit can explain the refusal.
  confirm_->setEnabled(!submitting_ && !reason_->text().trimmed().isEmpty());
}

void CorrectPaymentSheet::submit() {
  if (submitting_) return;
  const bool en = english();
  const qint64 amount = enteredAmount();
  // Checked against the same maximum the summary uses, so an amount above the unused credit is
  // accepted as long as the dues can give back the rest.
  if (amount < 1 || amount > correctableMaximum()) {
    showError(creditExceedsText(en));
    return;
  }
  const QString reason = reason_->text().trimmed();
  // refresh already disables the button for a blank reason; this keeps the rule for submit itself.
  if (reason.isEmpty()) {
    showError(en ? QStringLiteral("A correction reason is required") : QStringLiteral(u"يجب إدخال سبب التصحيح"));
    return;
  }
  const QString title = en ? QStringLiteral("Correct a mistaken payment") : QStringLiteral(u"تصحيح دفعة مسجلة بالخطأ");
  const QString message =
      en ? QStringLiteral("This will undo this payment's effect and return the amounts to the student's dues, while "
                          "keeping the original transaction in the record.")
         : QStringLiteral(u"سيتم إلغاء أثر هذه الدفعة وإعادة المبالغ إلى مستحقات الطالب، مع الاحتفاظ بالعملية الأصلية في السجل.");
  QPointer<CorrectPaymentSheet> alive(this);
  // Works on the amount and reason as they were when the question was asked, and does nothing on a
  // "no" or once the sheet is gone.
  auto answered = [this, alive, amount, reason](bool yes) {
    if (!alive || !yes) return;
    runWrite([&] { return actions_.correct(amount, paymentId_, reason, operationId_); });
    // Checked again because the sheet may have been destroyed during the write. After a refusal
    // this sets the button by the reason once more; after a success submitting_ is still true and
    // keeps it disabled.
    if (alive) refresh();
  };
  actions_.confirm(this, title, message, true).then(this, answered);
}

QFuture<bool> showCorrectPaymentSheet(QWidget* context, CreditSheetActions actions, qint64 availableCredit,
                                      const QString& currency, qint64 paymentAmount, const QString& paymentId,
                                      const QString& operationId) {
  return openCreditSheet(
      context, new CorrectPaymentSheet(std::move(actions), availableCredit, currency, paymentAmount, paymentId, operationId),
      0.85);
}

}  // namespace quorvi
