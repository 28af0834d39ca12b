/*
 * Builds the page for one student's additional due, and rebuilds its content from item_ and
 * history_ whenever a read or a recorded payment may have changed them. The constructor calls
 * loadHistory, which reads allocations and then payments, joins them in historyOf and ends in
 * rebuild. recordPayment opens the sheet and, after a recorded payment, refreshes item_ before
 * running loadHistory again. Storage and the sheet are reached only through the functions in
 * reads_, which containerReads fills from the service locator. pushAdditionalDueDetailScreen puts
 * the screen in a FinanceFullPage and answers with changed() when that page closes.
 */
#include "features/finance/presentation/pages/additional_due_detail_screen.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/finance/domain/repositories/billing_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/domain/usecases/get_student_additional_dues.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// The parent may be null: the date labels in rebuild are made that way and get their parent from
// dueDetailInfoRow.
QLabel* dueDetailLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  // Labels align by their own text's direction; start them at the page's start side.
  label->setAlignment(Qt::AlignVCenter | startSide(QGuiApplication::layoutDirection()));
  return label;
}

// One line: the muted label on the start side, the value on the end side.
QWidget* dueDetailInfoRow(const QString& label, QWidget* value, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dueDetailLabel(label, 13, false, AppTheme::current().scheme.onSurfaceVariant, row));
  layout->addStretch(1);
  // The row takes ownership here, so a value made without a parent is deleted together with the
  // row.
  value->setParent(row);
  layout->addWidget(value);
  return row;
}

// A small labelled figure.
QWidget* dueDetailSecondaryAmount(const QString& label, qint64 amount, const QString& currency, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(dueDetailLabel(label, 12, false, AppTheme::current().scheme.onSurfaceVariant, box));
  layout->addWidget(new MoneyText(amount, currency, box));
  return box;
}

}  // namespace

// The lambdas look up their repository or use case when they are called, not when Reads is made,
// so making Reads touches no repository.
AdditionalDueDetailScreen::Reads AdditionalDueDetailScreen::containerReads() {
  Reads r;
  r.allocations = [](const QStringList& ids) { return sl().get<BillingRepository>().getAllocationsForObligations(ids); };
  r.payments = [](const QString& studentId) { return sl().get<PaymentRepository>().getPaymentsByStudent(studentId); };
  r.due = [](const StudentAdditionalDueView& item) -> std::optional<StudentAdditionalDueView> {
    // The use case answers by student, so all of the student's dues are read and the one with the
    // same obligationId is picked. A failed read and a due that is no longer listed both give
    // nullopt, and recordPayment then keeps the figures it has.
    auto read = sl().create<GetStudentAdditionalDues>()->call(item.assignment.studentId);
    if (!read) return std::nullopt;
    for (const StudentAdditionalDueView& due : read->dues)
      if (due.assignment.obligationId == item.assignment.obligationId) return due;
    return std::nullopt;
  };
  r.recordPayment = [](QWidget* context, RecordPaymentSheet::Inputs inputs) {
    return PaymentSheetLaunchers::showRecordPaymentSheet(context, std::move(inputs));
  };
  return r;
}

// The reads run inside the constructor, so the content is already built when it returns. Each
// function in reads may be empty: the code that uses it tests it first and skips that step.
AdditionalDueDetailScreen::AdditionalDueDetailScreen(StudentAdditionalDueView item, QString studentName, Reads reads,
                                                     QWidget* parent)
    : QWidget(parent), item_(std::move(item)), studentName_(std::move(studentName)), reads_(std::move(reads)) {
  setObjectName(QStringLiteral("AdditionalDueDetailScreen"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 12, 16, 12);
  loadHistory();
}

QString AdditionalDueDetailScreen::title(bool english) {
  return english ? QStringLiteral("Due Details") : QStringLiteral("تفاصيل المستحق");
}

// Joins allocations to payments by payment id and works out what each allocation still puts on the
// due. An allocation of 500 with 200 reversed gives an entry of 300; with 500 reversed the net is
// 0 and it is dropped. Entries are made per allocation, so two allocations of one payment give two
// entries.
std::vector<AdditionalDuePaymentEntry> AdditionalDueDetailScreen::historyOf(
    const std::vector<PaymentAllocation>& allocations, const std::vector<Payment>& payments) {
  std::vector<AdditionalDuePaymentEntry> entries;
  if (allocations.empty()) return entries;
  // The hash holds pointers into `payments`, which stay valid because the vector is not changed
  // while they are in use. If an id came twice, the later payment would replace the earlier one.
  QHash<QString, const Payment*> byId;
  for (const Payment& p : payments) byId.insert(p.id, &p);
  for (const PaymentAllocation& a : allocations) {
    const Payment* payment = byId.value(a.paymentId, nullptr);
    if (!payment) continue;
    const qint64 net = a.amount - a.reversedAmount;
    if (net <= 0) continue;
    entries.push_back({net, payment->paidAt});
  }
  // The stable sort keeps allocations with the same paidAt in the order they were read, so equal
  // times do not swap places between rebuilds.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const AdditionalDuePaymentEntry& x, const AdditionalDuePaymentEntry& y) { return x.paidAt > y.paidAt; });
  return entries;
}

// Reads the history again and rebuilds the page in one go. A failed read leaves its list empty, so
// the page is still built, with the line for no payments in place of the rows.
void AdditionalDueDetailScreen::loadHistory() {
  historyLoading_ = true;
  std::vector<PaymentAllocation> allocations;
  if (reads_.allocations) {
    auto read = reads_.allocations(QStringList{item_.assignment.obligationId});
    if (read) allocations = std::move(*read);
  }
  std::vector<Payment> payments;
  // Without allocations historyOf gives nothing whatever the payments are, so the second read is
  // skipped.
  if (!allocations.empty() && reads_.payments) {
    auto read = reads_.payments(item_.assignment.studentId);
    if (read) payments = std::move(*read);
  }
  history_ = historyOf(allocations, payments);
  historyLoading_ = false;
  rebuild();
}

// Taken from item_ at the time of the call, so a sheet opened after a recorded payment starts from
// the refreshed balance. The obligation, its balance and the preselected id all belong to this one
// due; the three lists must keep describing the same obligation.
RecordPaymentSheet::Inputs AdditionalDueDetailScreen::recordInputs() const {
  RecordPaymentSheet::Inputs inputs;
  inputs.studentId = item_.assignment.studentId;
  inputs.studentName = studentName_;
  inputs.currency = item_.assignment.obligation.currency;
  inputs.obligations = {item_.assignment.obligation};
  inputs.balances = {item_.balance};
  inputs.preselectedObligationIds = {item_.assignment.obligationId};
  return inputs;
}

// Returns at once; the rest happens when the sheet's future delivers its answer. Passing `this` to
// then() ties the continuation to this widget, so it runs in the widget's thread and not after the
// widget is destroyed. An answer of false leaves the page as it was.
void AdditionalDueDetailScreen::recordPayment() {
  if (!reads_.recordPayment) return;
  QPointer<AdditionalDueDetailScreen> self(this);
  reads_.recordPayment(this, recordInputs()).then(this, [self](bool recorded) {
    if (!self || !recorded) return;
    // Set before the refresh and not reset afterwards, so whoever opened the page hears of the
    // payment even when the due cannot be read again.
    self->changed_ = true;
    // The opening figures are stale now: the summary and the next sheet
    // take the due as stored.
    if (self->reads_.due) {
      // When nothing comes back, the old item_ stays and the history is still loaded below.
      if (auto fresh = self->reads_.due(self->item_)) self->item_ = std::move(*fresh);
    }
    // Has to follow the update of item_: loadHistory ends in rebuild, which draws the summary and
    // chooses between banner and button from item_.
    self->loadHistory();
  });
}

// Throws away the whole content and builds it anew, so no widget has to be updated in place. The
// old widgets are deleted at once, not later, which is why this must not run inside a signal or
// callback of one of them. On the first call content_ is null and the delete does nothing.
void AdditionalDueDetailScreen::rebuild() {
  delete content_;
  content_ = new QWidget(this);
  layout_->addWidget(content_);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QString lang = l10n.localeName();
  // A reference into item_, so item_ must not be replaced before this method is done.
  const QString& currency = item_.assignment.obligation.currency;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* summary = new QWidget(content_);
  summary->setObjectName(QStringLiteral("additional-due-summary"));
  auto* s = new QVBoxLayout(summary);
  s->setContentsMargins(16, 16, 16, 16);
  s->setSpacing(8);
  summary->setAutoFillBackground(true);
  ThemeApplier::followColor(summary, QPalette::Window, [](const AppTheme& t) { return QColor(t.scheme.surfaceContainerLow); });
  s->addWidget(dueDetailLabel(item_.assignment.issue.nameSnapshot, 18, true, scheme.onSurface, summary));
  s->addWidget(dueDetailLabel(studentName_, 13, false, scheme.onSurfaceVariant, summary));
  s->addWidget(dueDetailLabel(l10n.pick(u"المتبقي", u"Remaining"), 13, false, scheme.onSurfaceVariant, summary));
  auto* remaining = new MoneyText(item_.balance.remaining, currency, summary);
  remaining->setAlignment(Qt::AlignVCenter | startSide(QGuiApplication::layoutDirection()));
  remaining->setObjectName(QStringLiteral("additional-due-remaining"));
  QFont rf = remaining->font();
  rf.setPixelSize(28);
  rf.setBold(true);
  remaining->setFont(rf);
  QPalette rp = remaining->palette();
  // The amount stands out in the primary colour only while something is left: 150 remaining is
  // primary, 0 is in the plain text colour.
  rp.setColor(QPalette::WindowText, item_.balance.remaining > 0 ? scheme.primary : scheme.onSurface);
  remaining->setPalette(rp);
  s->addWidget(remaining);
  auto* figures = new QHBoxLayout;
  figures->addWidget(dueDetailSecondaryAmount(l10n.pick(u"المبلغ الأصلي", u"Original amount"),
                                              item_.assignment.obligation.originalAmount, currency, summary));
  // A due with nothing paid shows the original amount alone rather than a paid figure of zero.
  if (item_.balance.paid > 0) {
    QWidget* paid = dueDetailSecondaryAmount(l10n.pick(u"المدفوع", u"Paid"), item_.balance.paid, currency, summary);
    paid->setObjectName(QStringLiteral("additional-due-paid"));
    figures->addWidget(paid);
  }
  figures->addStretch(1);
  s->addLayout(figures);
  s->addWidget(dueDetailInfoRow(l10n.pick(u"تاريخ الإصدار", u"Issue date"),
                                dueDetailLabel(AppDateFormatter::date(lang, item_.assignment.issue.issuedAt), 13, false,
                                               scheme.onSurface, nullptr),
                                summary));
  // The due date is optional; without one the row is left out, so the dereference below is reached
  // only when there is a date.
  if (item_.assignment.obligation.dueDate) {
    QWidget* due = dueDetailInfoRow(l10n.pick(u"تاريخ الاستحقاق", u"Due date"),
                                    dueDetailLabel(AppDateFormatter::date(lang, *item_.assignment.obligation.dueDate),
                                                   13, false, scheme.onSurface, nullptr),
                                    summary);
    due->setObjectName(QStringLiteral("additional-due-due-date"));
    s->addWidget(due);
  }
  column->addWidget(summary);

  // The banner and the button exclude each other. A remaining amount of zero or below counts as
  // fully paid, so the button is offered only from 1 upwards.
  if (item_.balance.remaining <= 0) {
    auto* banner = new QWidget(content_);
    banner->setObjectName(QStringLiteral("additional-due-fully-paid-banner"));
    banner->setAutoFillBackground(true);
    QPalette bp = banner->palette();
    QColor tint = scheme.primary;
    tint.setAlphaF(0.12);
    bp.setColor(QPalette::Window, tint);
    banner->setPalette(bp);
    auto* b = new QHBoxLayout(banner);
    b->addWidget(new MaterialIconMark(MaterialIcons::checkCircleRounded, 20, [](const AppTheme& t) { return t.scheme.primary; }, {}, banner));
    b->addWidget(dueDetailLabel(l10n.pick(u"تم دفع المستحق بالكامل", u"Due fully paid"), 14, true, scheme.primary, banner));
    b->addStretch(1);
    column->addWidget(banner);
  } else {
    QPointer<AdditionalDueDetailScreen> self(this);
    auto* button = new AppButton(l10n.pick(u"تسجيل دفع", u"Record Payment"), AppButtonVariant::primary);
    button->setParent(content_);
    button->setObjectName(QStringLiteral("additional-due-record-payment-button"));
    // Queued: the sheet's result rebuilds this panel, button included.
    button->setOnPressed([self] {
      // self is tested at the press and again when the event loop reaches the queued call, since
      // time passes between the two.
      if (self) QMetaObject::invokeMethod(self, [self] { if (self) self->recordPayment(); }, Qt::QueuedConnection);
    });
    column->addWidget(button);
  }

  column->addWidget(dueDetailLabel(l10n.pick(u"سجل المدفوعات", u"Payment History"), 16, true, scheme.onSurface, content_));
  if (history_.empty()) {
    auto* none = dueDetailLabel(l10n.pick(u"لا توجد مدفوعات مسجلة بعد", u"No payments recorded yet"), 13, false,
                                scheme.onSurfaceVariant, content_);
    none->setObjectName(QStringLiteral("additional-due-no-payments"));
    column->addWidget(none);
  }
  // history_ comes sorted and netted from historyOf, so the rows are added as they stand, and the
  // amount is what the payment still puts on this due, not the payment's total.
  for (const AdditionalDuePaymentEntry& entry : history_) {
    auto* row = new QWidget(content_);
    row->setObjectName(QStringLiteral("additional-due-history-row"));
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(new MaterialIconMark(MaterialIcons::checkCircleRounded, 18, [](const AppTheme& t) { return t.scheme.primary; }, {}, row));
    r->addWidget(dueDetailLabel(AppDateFormatter::date(lang, entry.paidAt), 13, false, scheme.onSurface, row));
    r->addStretch(1);
    auto* amount = new MoneyText(entry.amount, currency, row);
    QFont af = amount->font();
    af.setBold(true);
    amount->setFont(af);
    r->addWidget(amount);
    column->addWidget(row);
  }
  // Takes up the spare height, so the sections stay together at the top of a tall page.
  column->addStretch(1);
}

// The future finishes when the page closes, not when a payment is recorded, so several payments in
// one visit still give a single true.
QFuture<bool> pushAdditionalDueDetailScreen(QWidget* context, const StudentAdditionalDueView& item,
                                            const QString& studentName) {
  // Shared because a QPromise cannot be copied and has to outlive this function: the closed
  // handler holds it until the answer is given.
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  auto* screen = new AdditionalDueDetailScreen(item, studentName);
  FinanceFullPage* page =
      FinanceFullPage::push(context, AdditionalDueDetailScreen::title(AppLocalizations::of(context).isEnglish()), screen);
  QPointer<AdditionalDueDetailScreen> watched(screen);
  QObject::connect(page, &FinanceFullPage::closed, page, [promise, watched] {
    // The screen is watched through a QPointer; if it is already gone when the page reports
    // closing, the answer is false.
    promise->addResult(watched && watched->changed());
    promise->finish();
  });
  return promise->future();
}

}  // namespace quorvi
