/*
 * Quotes one billing cycle and records one payment against it, on a stack of three pages: a
 * spinner, a failure text and the form. The constructor builds the widgets and ends in loadQuote,
 * which leaves either a quote or a failure behind; submit then checks the typed amount against
 * that quote and sends a request built from it. These steps change the flags, the quote and the
 * stored failure, and refresh turns that state into the visible page, the texts and the button's
 * state, so a change of state must be followed by a refresh.
 */
#include "features/finance/presentation/widgets/session_cycle/session_cycle_payment_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/domain/usecases/get_session_cycle_payment_quote.h"
#include "features/finance/domain/usecases/record_session_cycle_payment.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_label_alignment.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The values are indexes into pages_, so they must match the order in which the constructor adds
// the pages.
enum SessionCyclePaymentPage { kCyclePayLoading = 0, kCyclePayFailure = 1, kCyclePayForm = 2 };

QString sessionCyclePaymentFailedText(const AppLocalizations& l10n) {
  return l10n.pick(u"تعذر تسجيل الدفع. راجع المبلغ وحاول مرة أخرى.",
                   u"The payment could not be recorded. Check the amount and try again.");
}

QString sessionCyclePaymentAmountErrorText(const AppLocalizations& l10n) {
  return l10n.pick(u"أدخل مبلغاً أكبر من صفر ولا يتجاوز المتبقي.",
                   u"Enter an amount greater than zero and no more than the remaining balance.");
}

}  // namespace

// The quote is read before the constructor returns, so a new sheet already stands on the form or
// the failure page. The operation id is settled here once and is not replaced by later attempts.
SessionCyclePaymentSheet::SessionCyclePaymentSheet(SessionCycleSummary summary, QString title,
                                                   std::shared_ptr<GetSessionCyclePaymentQuote> getQuote,
                                                   std::shared_ptr<RecordSessionCyclePayment> recordPayment,
                                                   Options options, QWidget* parent)
    : QWidget(parent),
      summary_(std::move(summary)),
      title_(std::move(title)),
      getQuote_(std::move(getQuote)),
      recordPayment_(std::move(recordPayment)),
      clock_(options.clock ? std::move(options.clock) : [] { return QDateTime::currentDateTime(); }),
      operationId_(options.operationId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                                 : std::move(options.operationId)) {
  setObjectName(QStringLiteral("SessionCyclePaymentSheet"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  pages_ = new QStackedWidget(this);
  outer->addWidget(pages_);

  auto* loading = new QWidget(pages_);
  auto* loadingColumn = new QVBoxLayout(loading);
  loadingColumn->addWidget(new AppLoadingIndicator(loading), 0, Qt::AlignCenter);
  pages_->addWidget(loading);

  // The margins sit on the page: a wrapped reason of several lines keeps
  // clear of the sheet's edges.
  auto* failure = new QWidget(pages_);
  auto* failureColumn = new QVBoxLayout(failure);
  failureColumn->setContentsMargins(24, 32, 24, 32);
  failureText_ = new QLabel(failure);
  failureText_->setObjectName(QStringLiteral("session-cycle-payment-failure"));
  failureText_->setAlignment(Qt::AlignCenter);
  failureText_->setWordWrap(true);
  failureColumn->addWidget(failureText_);
  pages_->addWidget(failure);

  auto* form = new QWidget(pages_);
  QVBoxLayout* column = paymentSheetScrollColumn(form);
  // The fields are parented to the widget that holds the column, which need not be the form page
  // itself.
  QWidget* body = column->parentWidget();
  heading_ = new QLabel(body);
  emphasizePaymentSheetText(heading_, 1.3);
  titleLabel_ = new QLabel(title_, body);
  ThemeApplier::followStyleSheet(titleLabel_, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.onSurfaceVariant.name())); });
  progress_ = new QLabel(body);
  progress_->setObjectName(QStringLiteral("session-cycle-payment-progress"));
  value_ = new QLabel(body);
  paid_ = new QLabel(body);
  remaining_ = new QLabel(body);
  emphasizePaymentSheetText(remaining_, 1.0);
  amountLabel_ = new QLabel(body);
  amount_ = new QLineEdit(body);
  amount_->setObjectName(QStringLiteral("session-cycle-payment-amount"));
  usePaymentSheetAmountInput(amount_);
  amountError_ = new QLabel(body);
  amountError_->setObjectName(QStringLiteral("session-cycle-payment-amount-error"));
  amountError_->setWordWrap(true);
  ThemeApplier::followStyleSheet(amountError_, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.error.name())); });
  note_ = new QLabel(body);
  note_->setWordWrap(true);
  // Built without a label: refresh sets it, so that a language change can replace it.
  pay_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::lg, body);
  pay_->setObjectName(QStringLiteral("session-cycle-payment-submit"));
  pay_->setFullWidth(true);
  pay_->setOnPressed([this] { submit(); });
  for (QWidget* w : std::initializer_list<QWidget*>{heading_, titleLabel_, progress_, value_, paid_, remaining_,
                                                    amountLabel_, amount_, amountError_, note_, pay_})
    column->addWidget(w);
  column->addStretch(1);
  pages_->addWidget(form);

  // Return takes the same path as the button, and can do so while the button is disabled.
  connect(amount_, &QLineEdit::returnPressed, this, [this] { submit(); });
  // Comes last because it ends in refresh, which writes to the widgets built above.
  loadQuote();
}

SessionCyclePaymentSheet::~SessionCyclePaymentSheet() = default;

// Passes no options, so each opening gets the system clock and a fresh operation id. The sheet is
// made without a parent and handed to the helper. The true result comes from submit, which closes
// the enclosing sheet with that value.
QFuture<bool> SessionCyclePaymentSheet::open(QWidget* context, SessionCycleSummary summary, const QString& title,
                                             std::shared_ptr<GetSessionCyclePaymentQuote> getQuote,
                                             std::shared_ptr<RecordSessionCyclePayment> recordPayment) {
  auto* sheet = new SessionCyclePaymentSheet(std::move(summary), title, std::move(getQuote), std::move(recordPayment));
  return openPaymentSheet(context, sheet, 0.9);
}

// On failure quote_ stays empty, and that alone makes refresh choose the failure page and submit
// refuse to send.
void SessionCyclePaymentSheet::loadQuote() {
  auto quote = getQuote_->call({.studentId = summary_.studentId,
                                .obligationId = summary_.id,
                                .sourceId = summary_.sourceId,
                                .groupId = summary_.groupId,
                                .billingCycleIndex = summary_.cycleIndex});
  // Cleared for both outcomes, otherwise refresh would stay on the loading page.
  loading_ = false;
  if (quote) {
    quote_ = std::move(*quote);
    // The remainder goes in as plain digits, 1500 as "1500", unlike the formatted money in the
    // labels, so paying all of it needs no typing.
    amount_->setText(QString::number(quote_->remainingAmount));
    error_ = false;
  } else {
    error_ = true;
    failure_ = quote.error();
    logPaymentWriteFailure(*failure_, PaymentWrite::cycle);
  }
  refresh();
}

// Runs in three stages: refuse a repeat, check the amount, then record. Only the last stage calls
// the use case, and a failure there leaves the form ready for another attempt.
void SessionCyclePaymentSheet::submit() {
  // The amount field stays enabled during and after recording, so Return can still arrive here;
  // disabling the button alone would not stop a second send.
  if (submitting_ || recorded_) return;
  const auto amount = paymentSheetAmount(amount_);
  // With 300 remaining, 1 and 300 pass while 0 and 301 are refused. When nothing remains, no
  // amount passes.
  const bool valid = quote_ && amount && *amount > 0 && *amount <= quote_->remainingAmount;
  if (!valid) {
    // The sheet's own check: its fixed text, not an earlier refusal.
    error_ = true;
    failure_.reset();
    refresh();
    return;
  }
  // Raised before the call, so that a submit arriving during it returns at once. The refresh below
  // also hides the previous error.
  submitting_ = true;
  error_ = false;
  failure_.reset();
  refresh();
  SessionCyclePaymentRequest request;
  request.operationId = operationId_;
  // The ids and the currency come from the quote rather than from summary_, so the payment goes to
  // the same obligation the amount was checked against.
  request.obligationId = quote_->obligationId;
  request.studentId = quote_->studentId;
  request.sourceId = quote_->sourceId;
  request.groupId = quote_->groupId;
  request.billingCycleIndex = quote_->billingCycleIndex;
  request.amount = *amount;
  request.currency = quote_->currency;
  // Read again on each attempt: a retry carries a later time under the same operation id.
  request.paidAt = clock_();
  // The sheet may be destroyed while the call runs. The result is a local, so it can outlive the
  // sheet, but no member may be touched before this pointer is checked.
  QPointer<SessionCyclePaymentSheet> alive(this);
  auto recorded = recordPayment_->call(request);
  if (!alive) return;
  if (recorded) {
    // Stays disabled: the sheet is closing and must not send again.
    recorded_ = true;
    refresh();
    // A connected slot may delete the sheet, hence the second check before closing.
    Q_EMIT paymentRecorded(*recorded);
    if (alive) AppBottomSheet::closeEnclosing(this, true);
    return;
  }
  // Only a failed attempt lowers the flag. The quote and the typed amount are kept, so the user
  // can correct the amount or press again.
  submitting_ = false;
  error_ = true;
  failure_ = recorded.error();
  logPaymentWriteFailure(*failure_, PaymentWrite::cycle);
  refresh();
}

bool SessionCyclePaymentSheet::showsFailure() const { return pages_->currentIndex() == kCyclePayFailure; }

QString SessionCyclePaymentSheet::errorText() const {
  if (showsFailure()) return failureText_->text();
  // isHidden reads the label's own flag, so the answer is right even while the sheet itself is not
  // on screen.
  return amountError_->isHidden() ? QString() : amountError_->text();
}

QStringList SessionCyclePaymentSheet::formLines() const {
  if (pages_->currentIndex() != kCyclePayForm) return {};
  return {heading_->text(), titleLabel_->text(), progress_->text(), value_->text(),
          paid_->text(),    remaining_->text(),  amountLabel_->text(), note_->text()};
}

// Can run at any time, since it derives everything from the stored state. It leaves the amount
// field's text alone, so a typed amount survives a language change.
void SessionCyclePaymentSheet::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.localeName();
  // A refusal says why and what to do instead; a technical failure keeps
  // the sheet's fixed text.
  const std::optional<QString> refusal =
      failure_ ? paymentRefusalText(*failure_, PaymentWrite::cycle, l10n) : std::nullopt;
  failureText_->setText(refusal.value_or(sessionCyclePaymentFailedText(l10n)));
  // Tested before the quote: a missing quote means failure only once loading has ended.
  if (loading_) {
    pages_->setCurrentIndex(kCyclePayLoading);
    return;
  }
  // The code below dereferences quote_, so it must not be reached without one.
  if (!quote_) {
    pages_->setCurrentIndex(kCyclePayFailure);
    return;
  }
  pages_->setCurrentIndex(kCyclePayForm);
  for (QLabel* l : {heading_, titleLabel_, value_, paid_, remaining_, amountLabel_, amountError_, note_})
    alignSessionCycleLabelToStart(l);
  // "3 / 4" reads consumed first in both languages, at the start side.
  progress_->setLayoutDirection(Qt::LeftToRight);
  // The label's own direction is now left to right, so the side is taken from the sheet's
  // direction. The shared helper would read the label's and keep the text on the left in Arabic,
  // which is why progress_ is not in the loop above.
  progress_->setAlignment(startSide(isRightToLeft()) | Qt::AlignVCenter);
  const auto money = [&](qint64 v) { return CurrencyFormatter::format(v, quote_->currency, lang); };
  heading_->setText(l10n.pick(u"دفع الدورة", u"Cycle payment"));
  progress_->setText(QString::number(summary_.consumedUnits) + QStringLiteral(" / ") +
                     QString::number(summary_.unitCount));
  value_->setText(l10n.pick(u"قيمة الدورة", u"Cycle value") + QStringLiteral(": ") + money(quote_->amount));
  paid_->setText(l10n.pick(u"المدفوع سابقاً", u"Previously paid") + QStringLiteral(": ") + money(quote_->paidAmount));
  remaining_->setText(l10n.pick(u"المتبقي", u"Remaining") + QStringLiteral(": ") + money(quote_->remainingAmount));
  amountLabel_->setText(l10n.pick(u"مبلغ الدفع", u"Payment amount"));
  amount_->setAccessibleName(amountLabel_->text());
  // submit clears failure_ when its own check fails, so the fixed text appears then, and a
  // ledger's reason only after a refused recording.
  amountError_->setText(refusal.value_or(sessionCyclePaymentAmountErrorText(l10n)));
  amountError_->setVisible(error_);
  note_->setText(quote_->lifecycle == BillingObligationLifecycle::upcoming
                     ? l10n.pick(u"هذا دفع مبكر قبل استحقاق الدورة.",
                                 u"This is an early payment before the cycle becomes due.")
                     : l10n.pick(u"هذا المبلغ مستحق حالياً.", u"This amount is currently due."));
  pay_->setLabel(l10n.pick(u"دفع", u"Pay"));
  const bool busy = submitting_ || recorded_;
  pay_->setLoading(busy);
  pay_->setEnabled(!busy);
}

void SessionCyclePaymentSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // pay_ is the last widget created, so a non-null value means that those refresh needs exist.
  // Direction counts too, because the label alignments are computed from it.
  if (pay_ && (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
               event->type() == QEvent::LayoutDirectionChange))
    refresh();
}

}  // namespace quorvi
