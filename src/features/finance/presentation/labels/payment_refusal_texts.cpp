#include "features/finance/presentation/labels/payment_refusal_texts.h"

#include "features/finance/domain/entities/payment_refusal.h"
#include "l10n/app_localizations.h"

#include <QDebug>

namespace quorvi {

namespace {

const AppTextTable kPaymentRefusalTexts({
    {u"paymentRefusalStudentRequired", u"اختر الطالب الذي يدفع، ثم سجّل الدفعة مرة أخرى.",
     u"Choose the student who is paying, then record the payment again."},
    {u"paymentRefusalAmountNotPositive", u"يجب أن يكون المبلغ أكبر من صفر: أدخل مبلغًا أكبر.",
     u"The amount must be more than zero: enter a larger amount."},
    {u"paymentRefusalAmountBeyondLimit", u"هذا المبلغ أكبر من أن يُحفظ. راجعه وتأكد من عدم وجود أرقام زائدة.",
     u"This amount is too large to be kept. Check it for extra digits."},
    {u"paymentRefusalInvalidCurrency", u"عملة الدفعة ليست رمز عملة معروفًا. اختر عملة من القائمة.",
     u"The payment's currency is not a known currency code. Choose a currency from the list."},
    {u"paymentRefusalUnsupportedCategory",
     u"يمكن هنا تسجيل اشتراك شهري أو حصة أو حصة برايفت فقط. اختر أحد هذه الأنواع.",
     u"Only a monthly subscription, a session or a private session can be recorded here. Choose one of these "
     u"payment types."},
    {u"paymentRefusalUnsupportedMethod",
     u"طريقة الدفع هذه غير مدعومة. اختر نقدي أو إنستا باي أو فودافون كاش أو تحويل بنكي.",
     u"This payment method is not supported. Choose Cash, InstaPay, Vodafone Cash or Bank transfer."},
    {u"paymentRefusalAllocationsExceedAmount",
     u"مجموع المبالغ الموزعة على المستحقات أكبر من مبلغ الدفعة. قلّلها أو زِد مبلغ الدفعة.",
     u"The amounts given to the dues add up to more than the payment. Lower them, or raise the payment amount."},
    {u"paymentRefusalNoPayableObligation",
     u"لا توجد على هذا الطالب رسوم دروس مستحقة الآن، فلا يوجد ما تُسجَّل عليه هذه الدفعة. سجّلها عندما تستحق "
     u"عليه رسوم.",
     u"This student owes no lesson fee right now, so there is nothing to record this payment against. Record it "
     u"once a fee is due."},
    {u"paymentRefusalInvalidObligations",
     u"أحد المستحقات المختارة لم يعد مفتوحًا: ربما دُفع أو أُلغي أو حُذف. افتح النافذة من جديد لترى مستحقات "
     u"الطالب الآن.",
     u"A chosen due is no longer open: it was paid, cancelled or removed meanwhile. Open the sheet again to see "
     u"the student's dues now."},
    {u"paymentRefusalObligationOfAnotherGroup",
     u"أحد المستحقات المختارة تابع لمجموعة غير مجموعة هذه الدفعة. اختر للدفعة مجموعة المستحق نفسها.",
     u"A chosen due belongs to another group than this payment. Choose the due's own group for the payment."},
    {u"paymentRefusalObligationOfAnotherSession",
     u"أحد المستحقات المختارة تابع لحصة غير حصة هذه الدفعة. سجّل الدفعة من مستحق تلك الحصة.",
     u"A chosen due belongs to another lesson than this payment. Record the payment from that lesson's due."},
    {u"paymentRefusalNoExchangeRate", u"لا يوجد سعر صرف معروف لعملة هذه الدفعة. أدخل السعر ثم سجّل الدفعة.",
     u"No exchange rate is known for this payment's currency. Enter the rate, then record the payment."},
    {u"paymentRefusalDuplicateObligation", u"تم اختيار أحد المستحقات مرتين. أغلق هذه النافذة وافتحها من جديد.",
     u"A due was chosen twice. Close this sheet and open it again."},
    {u"paymentRefusalObligationOfAnotherStudent",
     u"أحد المستحقات المختارة تابع لطالب آخر. أغلق هذه النافذة وافتحها من جديد من مستحقات هذا الطالب.",
     u"A chosen due belongs to another student. Close this sheet and open it again from this student's dues."},
    {u"paymentRefusalCurrencyMismatch",
     u"أحد المستحقات المختارة بعملة غير عملة هذه الدفعة. ادفعه بدفعة بعملة المستحق نفسها.",
     u"A chosen due is in another currency than this payment. Pay it with a payment in the due's currency."},
    {u"paymentRefusalObligationOverpaid",
     u"المتبقي على أحد المستحقات أقل من المبلغ الموزع عليه، وربما دُفع في هذه الأثناء. قلّل المبلغ أو افتح "
     u"النافذة من جديد.",
     u"A due has less left on it than the amount given to it; it may have been paid meanwhile. Lower the amount, "
     u"or open the sheet again."},
    {u"paymentRefusalNoObligationSelected", u"اختر المستحقات التي تريد استخدام الرصيد فيها.",
     u"Tick the dues to apply the credit to."},
    {u"paymentRefusalPaymentGone",
     u"هذه الدفعة لم تعد موجودة: ربما حُذفت في هذه الأثناء. أغلق هذه النافذة لترى المدفوعات كما هي الآن.",
     u"This payment no longer exists: it was deleted meanwhile. Close this sheet to see the payments as they are "
     u"now."},
    // The credit sheets' own texts for these two refusals.
    {u"paymentRefusalExceedsAvailableCredit", u"المبلغ أكبر من الرصيد المتاح", u"Amount exceeds available credit"},
    {u"paymentRefusalCorrectionReasonRequired", u"يجب إدخال سبب التصحيح", u"A correction reason is required"},
    {u"paymentRefusalRecordPermission",
     u"تسجيل المدفوعات يحتاج صلاحية «إضافة المدفوعات». اطلبها من مالك مساحة العمل.",
     u"Recording payments needs the “Add payments” permission. Ask the workspace owner for it."},
    {u"paymentRefusalCreditPermission",
     u"تعديل المدفوعات المسجلة يحتاج صلاحية «تعديل المدفوعات». اطلبها من مالك مساحة العمل.",
     u"Changing recorded payments needs the “Edit payments” permission. Ask the workspace owner for it."},
    {u"paymentRefusalOperationConflict",
     u"تم حفظ محاولة سابقة من هذه النافذة بمبالغ مختلفة. أغلق النافذة وراجع سجل المدفوعات قبل المحاولة مرة "
     u"أخرى.",
     u"An earlier try from this sheet was already saved with other amounts. Close this sheet and check the "
     u"payment history before trying again."},
});

TextId paymentRefusalTextId(PaymentRefusal refusal) {
  switch (refusal) {
    case PaymentRefusal::studentRequired: return {u"paymentRefusalStudentRequired"};
    case PaymentRefusal::amountNotPositive: return {u"paymentRefusalAmountNotPositive"};
    case PaymentRefusal::amountBeyondLimit: return {u"paymentRefusalAmountBeyondLimit"};
    case PaymentRefusal::invalidCurrency: return {u"paymentRefusalInvalidCurrency"};
    case PaymentRefusal::unsupportedCategory: return {u"paymentRefusalUnsupportedCategory"};
    case PaymentRefusal::unsupportedMethod: return {u"paymentRefusalUnsupportedMethod"};
    case PaymentRefusal::allocationsExceedAmount: return {u"paymentRefusalAllocationsExceedAmount"};
    case PaymentRefusal::noPayableObligation: return {u"paymentRefusalNoPayableObligation"};
    case PaymentRefusal::invalidObligations: return {u"paymentRefusalInvalidObligations"};
    case PaymentRefusal::obligationOfAnotherGroup: return {u"paymentRefusalObligationOfAnotherGroup"};
    case PaymentRefusal::obligationOfAnotherSession: return {u"paymentRefusalObligationOfAnotherSession"};
    case PaymentRefusal::noExchangeRate: return {u"paymentRefusalNoExchangeRate"};
    case PaymentRefusal::duplicateObligation: return {u"paymentRefusalDuplicateObligation"};
    case PaymentRefusal::obligationOfAnotherStudent: return {u"paymentRefusalObligationOfAnotherStudent"};
    case PaymentRefusal::currencyMismatch: return {u"paymentRefusalCurrencyMismatch"};
    case PaymentRefusal::obligationOverpaid: return {u"paymentRefusalObligationOverpaid"};
    case PaymentRefusal::noObligationSelected: return {u"paymentRefusalNoObligationSelected"};
    case PaymentRefusal::paymentGone: return {u"paymentRefusalPaymentGone"};
    case PaymentRefusal::exceedsAvailableCredit: return {u"paymentRefusalExceedsAvailableCredit"};
    case PaymentRefusal::correctionReasonRequired: return {u"paymentRefusalCorrectionReasonRequired"};
  }
  return {u"paymentRefusalAmountNotPositive"};
}

QString paymentWriteName(PaymentWrite write) {
  return write == PaymentWrite::record ? QStringLiteral("record") : QStringLiteral("credit");
}

}  // namespace

std::optional<QString> paymentRefusalText(const Failure& failure, PaymentWrite write, const AppLocalizations& l10n) {
  if (failure.is<WorkspacePermissionFailure>())
    return l10n.text(write == PaymentWrite::record ? TextId{u"paymentRefusalRecordPermission"}
                                                   : TextId{u"paymentRefusalCreditPermission"});
  if (failure.is<IdempotencyConflictFailure>()) return l10n.text({u"paymentRefusalOperationConflict"});
  if (const auto refusal = paymentRefusalOf(failure)) return l10n.text(paymentRefusalTextId(*refusal));
  return std::nullopt;
}

void logPaymentWriteFailure(const Failure& failure, PaymentWrite write) {
  const auto refusal = paymentRefusalOf(failure);
  const bool refused = refusal || failure.is<WorkspacePermissionFailure>() || failure.is<IdempotencyConflictFailure>();
  const QString line = QStringLiteral("[PaymentWrite] %1 write=%2 code=%3 kind=%4 message=\"%5\"")
                           .arg(refused ? QStringLiteral("refused") : QStringLiteral("failed"), paymentWriteName(write),
                                refusal ? paymentRefusalName(*refusal) : QStringLiteral("none"),
                                failureKindName(failure.kind()), failure.message());
  if (refused)
    qInfo().noquote() << line;
  else
    qWarning().noquote() << line;
}

}  // namespace quorvi
