/*
 * Turns a failed payment write into a sentence for the user, and writes the same failure to the
 * log. The sentences stand in one table under text ids. paymentRefusalText picks an id from the
 * kind of failure, the refusal found in it and the sheet that made the write, and the
 * localisations give the text in the current language. A failure of no known kind gives no text,
 * so the caller needs a message of its own for that case. Text and log are separate calls, except
 * in paymentRestoreRefusalText, which does both.
 */
#include "features/finance/presentation/labels/payment_refusal_texts.h"

#include "features/finance/domain/entities/payment_refusal.h"
#include "l10n/app_localizations.h"

#include <QDebug>

namespace quorvi {

namespace {

// Each row holds an id, the Arabic text and the English text. The functions below never name this
// table: they hand l10n.text an id only, so an id must be spelt the same here and there. Long
// sentences are split into neighbouring literals that the compiler joins without a space, which is
// why the pieces end in one; the comma between the two languages is what keeps them apart. Some
// sentences quote buttons and permissions, such as “New Payment” or “Edit payments”, and have to
// follow when those are renamed.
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
    {u"paymentRefusalLockedByLedgerActivity",
     u"هذه الدفعة لها حركة مالية بالفعل: يمكن تعديل تاريخها وطريقة الدفع والملاحظات فقط. لتغيير مبلغها "
     u"استخدم «تصحيح دفعة مسجلة بالخطأ».",
     u"This payment already has financial activity: only its date, method and notes can change. To "
     u"change its amount, use “Correct a mistaken payment”."},
    {u"paymentRefusalDeleteBlockedByLedgerActivity",
     u"هذه الدفعة لها حركة مالية بالفعل، فلا يمكن حذفها. استخدم «تصحيح دفعة مسجلة بالخطأ» بدلًا من ذلك، "
     u"فهو يحتفظ بالسجل.",
     u"This payment already has financial activity, so it cannot be deleted. Use “Correct a mistaken "
     u"payment” instead; it keeps the record."},
    {u"paymentRefusalRestoreBlockedByLedgerActivity",
     u"لهذه الدفعة حركة مالية، فاستعادتها ستحسب مبلغها مرتين. إذا كان المبلغ قد استُلم فعلًا فسجّله "
     u"دفعة جديدة.",
     u"This payment has financial activity, so restoring it would count its money twice. If the money "
     u"was really received, record it as a new payment."},
    {u"paymentRefusalCycleGone",
     u"هذه الدورة لم تعد موجودة: ربما تغيّرت خطتها أو حُذفت في هذه الأثناء. أغلق النافذة لترى دورات الخطة كما "
     u"هي الآن.",
     u"This cycle no longer exists: its plan was changed or removed meanwhile. Close the sheet to see the plan's "
     u"cycles as they are now."},
    {u"paymentRefusalCycleIdentityMismatch",
     u"طالب هذه الدورة أو خطتها أو مجموعتها أو رقمها لم يعد يطابق البطاقة التي فُتحت منها. أغلق النافذة وافتحها "
     u"من بطاقة الدورة مرة أخرى.",
     u"This cycle's student, plan, group or number no longer matches the card it was opened from. Close the sheet "
     u"and open it again from the cycle's card."},
    {u"paymentRefusalNotASessionCycle",
     u"هذا المستحق ليس دورة حصص، فلا يمكن دفعه من هنا. سجّل دفعته من «دفعة جديدة» بدلًا من ذلك.",
     u"This due is not a session cycle, so it cannot be paid here. Record its payment with “New Payment” instead."},
    {u"paymentRefusalCycleCancelled",
     u"هذه الدورة أُلغيت، فلا يُستحق عليها شيء. ادفع الدورة الحالية للطالب بدلًا منها.",
     u"This cycle was cancelled, so nothing is owed on it. Pay the student's current cycle instead."},
    {u"paymentRefusalCycleNotPayable",
     u"هذه الدورة مغلقة: ليست مستحقة ولا قادمة، فلا تقبل دفعًا. ادفع الدورة الحالية للطالب بدلًا منها.",
     u"This cycle is closed: it is neither due nor coming up, so it takes no payment. Pay the student's current "
     u"cycle instead."},
    {u"paymentRefusalCycleNoPayableBalance",
     u"لا يُستحق شيء على هذه الدورة: الطالب معفى منها أو ليس لها سعر، فلا يوجد ما يُدفع.",
     u"Nothing is owed on this cycle: the student is exempt from it or it has no price, so there is nothing to pay."},
    {u"paymentRefusalCycleAlreadyPaid",
     u"هذه الدورة مدفوعة بالكامل، فلا يتبقى عليها شيء. إذا دفع الطالب مبلغًا زائدًا فسجّله من «دفعة جديدة» "
     u"ليُحفظ رصيدًا له.",
     u"This cycle is already paid in full, so nothing is left to pay on it. If the student paid more, record it "
     u"with “New Payment”, where it is kept as the student's credit."},
    {u"paymentRefusalCycleBalanceExceeded",
     u"المتبقي على هذه الدورة أقل مما تعرضه هذه النافذة، فقد دُفع جزء منها في هذه الأثناء. افتح النافذة من جديد "
     u"لتدفع المتبقي، وسجّل أي مبلغ زائد من «دفعة جديدة» ليُحفظ رصيدًا للطالب.",
     u"Less is left on this cycle than this sheet shows: it was paid meanwhile. Open the sheet again to pay what "
     u"remains, and record any extra with “New Payment”, where it is kept as the student's credit."},
    {u"paymentRefusalInvalidCyclePayment",
     u"سجل هذه الدورة غير مكتمل (عملتها أو خطتها أو رقمها ناقص أو غير صحيح)، فلا يمكن تسجيل دفعة عليها. راجع "
     u"إعدادات الدفع لمجموعتها أو لطالبها ثم حاول مرة أخرى.",
     u"This cycle's record is incomplete (its currency, plan or number is missing or malformed), so no payment can "
     u"be recorded against it. Check the billing settings of its group or student, then try again."},
    // Where a sheet offers another way than the record sheets do.
    {u"paymentRefusalNoExchangeRateCycle",
     u"لا يوجد سعر صرف معروف لعملة هذه الدورة، فلا يمكن حساب قيمة الدفعة بعملتك الأساسية. حاول مرة أخرى عندما "
     u"يمكن جلب السعر من الإنترنت، أو أدخله عندما تطلبه نافذة دفع.",
     u"No exchange rate is known for this cycle's currency, so the payment cannot be valued in your main currency. "
     u"Try again once the rate can be fetched online, or enter it when a payment sheet asks for it."},
    {u"paymentRefusalCurrencyMismatchCycle",
     u"تغيّرت عملة الدورة بعد فتح هذه النافذة. أغلق النافذة وافتحها من جديد لتدفع بعملة الدورة.",
     u"The cycle's currency changed after this sheet opened. Close the sheet and open it again to pay in the "
     u"cycle's currency."},
    {u"paymentRefusalNoExchangeRateEdit",
     u"لا يوجد سعر صرف معروف لعملة هذه الدفعة، فلا يمكن تغيير مبلغها. اترك المبلغ كما كان لتحفظ باقي "
     u"التعديلات.",
     u"No exchange rate is known for this payment's currency, so its amount cannot change. Keep the "
     u"amount as it was to save the other changes."},
    {u"paymentRefusalUnsupportedCategoryEdit",
     u"لا يمكن تغيير غرض الدفعة إلا إلى اشتراك شهري أو حصة أو حصة برايفت. اختر أحدها، أو اترك الغرض كما كان.",
     u"A payment's purpose can only be changed to a monthly subscription, a session or a private session. Choose "
     u"one of these, or keep the purpose it had."},
    {u"paymentRefusalInvalidCurrencyEdit",
     u"عملة هذه الدفعة المحفوظة ليست رمزًا معروفًا، فلا يمكن حفظها. احذفها أو صحّحها، ثم سجّلها من جديد "
     u"بعملة من القائمة.",
     u"This payment's stored currency is not a known code, so it cannot be saved. Delete or correct it, "
     u"then record it again in a currency from the list."},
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

// The general sentence for each refusal, used when paymentRefusalTextIdOn has none for the sheet.
// There is no default case, so a compiler that checks switches over enumerations can point out a
// refusal that was added without a case. A new refusal needs a row in the table as well as a case
// here.
TextId paymentRefusalTextId(PaymentRefusal refusal) {
  switch (refusal) {
    case PaymentRefusal::studentRequired: return {u"paymentRefusalStudentRequired"};
    case PaymentRefusal::amountNotPositive: return {u"paymentRefusalAmountNotPositive"};
    case PaymentRefusal::amountBeyondLimit: return {u"paymentRefusalAmountBeyondLimit"};
    case PaymentRefusal::invalidCurrency: return {u"paymentRefusalInvalidCurrency"};
    // The general text speaks of recording a new payment; the edit sheet replaces it, because
    // there the old purpose can also be kept.
    case PaymentRefusal::unsupportedCategory: return {u"paymentRefusalUnsupportedCategory"};
    case PaymentRefusal::unsupportedMethod: return {u"paymentRefusalUnsupportedMethod"};
    // This concerns the sum over all dues: 60 and 50 given out of a payment of 100 make 110.
    // obligationOverpaid below concerns a single due that has less left than the amount given to
    // it.
    case PaymentRefusal::allocationsExceedAmount: return {u"paymentRefusalAllocationsExceedAmount"};
    case PaymentRefusal::noPayableObligation: return {u"paymentRefusalNoPayableObligation"};
    // One text for several causes: the due may have been paid, cancelled or removed since the
    // sheet opened, so the user is asked to open the sheet again rather than told which it was.
    case PaymentRefusal::invalidObligations: return {u"paymentRefusalInvalidObligations"};
    case PaymentRefusal::obligationOfAnotherGroup: return {u"paymentRefusalObligationOfAnotherGroup"};
    case PaymentRefusal::obligationOfAnotherSession: return {u"paymentRefusalObligationOfAnotherSession"};
    // This text tells the user to enter a rate, which does not suit the cycle and edit sheets;
    // both have their own sentence for this refusal.
    case PaymentRefusal::noExchangeRate: return {u"paymentRefusalNoExchangeRate"};
    case PaymentRefusal::duplicateObligation: return {u"paymentRefusalDuplicateObligation"};
    case PaymentRefusal::obligationOfAnotherStudent: return {u"paymentRefusalObligationOfAnotherStudent"};
    case PaymentRefusal::currencyMismatch: return {u"paymentRefusalCurrencyMismatch"};
    case PaymentRefusal::obligationOverpaid: return {u"paymentRefusalObligationOverpaid"};
    case PaymentRefusal::noObligationSelected: return {u"paymentRefusalNoObligationSelected"};
    case PaymentRefusal::paymentGone: return {u"paymentRefusalPaymentGone"};
    case PaymentRefusal::exceedsAvailableCredit: return {u"paymentRefusalExceedsAvailableCredit"};
    case PaymentRefusal::correctionReasonRequired: return {u"paymentRefusalCorrectionReasonRequired"};
    // The three refusals about ledger activity stay apart because the ways out differ: an edit may
    // still change the date, method and notes, a delete is replaced by a correction, and a restore
    // by recording a new payment.
    case PaymentRefusal::lockedByLedgerActivity: return {u"paymentRefusalLockedByLedgerActivity"};
    case PaymentRefusal::deleteBlockedByLedgerActivity: return {u"paymentRefusalDeleteBlockedByLedgerActivity"};
    case PaymentRefusal::restoreBlockedByLedgerActivity: return {u"paymentRefusalRestoreBlockedByLedgerActivity"};
    // From here on the refusals concern paying one session cycle. Their texts tell apart a cycle
    // that is gone, cancelled, closed, free of charge or already paid, since the user has to do
    // something different in several of these cases.
    case PaymentRefusal::cycleGone: return {u"paymentRefusalCycleGone"};
    case PaymentRefusal::cycleIdentityMismatch: return {u"paymentRefusalCycleIdentityMismatch"};
    case PaymentRefusal::notASessionCycle: return {u"paymentRefusalNotASessionCycle"};
    case PaymentRefusal::cycleCancelled: return {u"paymentRefusalCycleCancelled"};
    case PaymentRefusal::cycleNotPayable: return {u"paymentRefusalCycleNotPayable"};
    case PaymentRefusal::cycleNoPayableBalance: return {u"paymentRefusalCycleNoPayableBalance"};
    case PaymentRefusal::cycleAlreadyPaid: return {u"paymentRefusalCycleAlreadyPaid"};
    // Differs from cycleAlreadyPaid in that something is still left to pay, only less than the
    // sheet shows. Both texts send extra money to “New Payment”, where it is kept as credit.
    case PaymentRefusal::cycleBalanceExceeded: return {u"paymentRefusalCycleBalanceExceeded"};
    case PaymentRefusal::invalidCyclePayment: return {u"paymentRefusalInvalidCyclePayment"};
  }
  // Needed so that every path returns an id. A refusal without a case would end here and read as a
  // problem with the amount, so each new one must be listed above.
  return {u"paymentRefusalAmountNotPositive"};
}

// The sentence of a refusal whose way out differs on this sheet: the cycle
// sheet asks for no rate and takes its currency from the cycle; the edit
// sheet changes a payment already recorded.
std::optional<TextId> paymentRefusalTextIdOn(PaymentWrite write, PaymentRefusal refusal) {
  using R = PaymentRefusal;
  // Only the refusals whose general advice does not fit are tested. On this sheet noExchangeRate
  // gives the text ending in "Cycle", while cycleGone finds no match and keeps its general
  // sentence.
  if (write == PaymentWrite::cycle) {
    if (refusal == R::noExchangeRate) return TextId{u"paymentRefusalNoExchangeRateCycle"};
    if (refusal == R::currencyMismatch) return TextId{u"paymentRefusalCurrencyMismatchCycle"};
  }
  if (write == PaymentWrite::edit) {
    // The payment is already stored, so the advice is to leave the amount as it was, which still
    // lets the other changes be saved.
    if (refusal == R::noExchangeRate) return TextId{u"paymentRefusalNoExchangeRateEdit"};
    if (refusal == R::unsupportedCategory) return TextId{u"paymentRefusalUnsupportedCategoryEdit"};
    // The general text says to choose another currency from the list. For a stored payment the way
    // out is to delete or correct it and record it again.
    if (refusal == R::invalidCurrency) return TextId{u"paymentRefusalInvalidCurrencyEdit"};
  }
  // An empty result means that the general sentence applies. That is the case for every refusal of
  // the record and credit writes, which neither block above handles.
  return std::nullopt;
}

// These names go into the log line only. They are not translated, so log lines look the same
// whatever language the user has chosen.
QString paymentWriteName(PaymentWrite write) {
  switch (write) {
    case PaymentWrite::record: return QStringLiteral("record");
    case PaymentWrite::credit: return QStringLiteral("credit");
    case PaymentWrite::cycle: return QStringLiteral("cycle");
    case PaymentWrite::edit: return QStringLiteral("edit");
  }
  // Keeps the log line complete for a value outside the enumeration.
  return QStringLiteral("unknown");
}

// Recording (a cycle's payment included) needs "Add payments"; changing a
// recorded payment or its credit needs "Edit payments".
bool paymentWriteAddsPayments(PaymentWrite write) {
  // Credit and edit give false. The answer only chooses which permission the sentence names; it
  // checks no permission itself.
  return write == PaymentWrite::record || write == PaymentWrite::cycle;
}

}  // namespace

// The checks run from the failure's own type to the refusal it may carry, and the first match
// decides. `write` must be the sheet the user is on, because it selects both the permission that
// is named and the sentences special to a sheet.
std::optional<QString> paymentRefusalText(const Failure& failure, PaymentWrite write, const AppLocalizations& l10n) {
  // Both branches spell out TextId because a conditional expression cannot take bare braced lists.
  if (failure.is<WorkspacePermissionFailure>())
    return l10n.text(paymentWriteAddsPayments(write) ? TextId{u"paymentRefusalRecordPermission"}
                                                     : TextId{u"paymentRefusalCreditPermission"});
  // An earlier try from the same sheet was saved with other amounts, so the text asks the user to
  // look at the payment history before trying again. It is the same for every kind of write.
  if (failure.is<IdempotencyConflictFailure>()) return l10n.text({u"paymentRefusalOperationConflict"});
  // The sheet's own sentence wins over the general one. An edit refused with noExchangeRate gets
  // the "Edit" text; an edit refused with paymentGone has no text of its own, so value_or supplies
  // the general one.
  if (const auto refusal = paymentRefusalOf(failure))
    return l10n.text(paymentRefusalTextIdOn(write, *refusal).value_or(paymentRefusalTextId(*refusal)));
  // Not a refusal known here. The empty result leaves the wording to the caller.
  return std::nullopt;
}

// Writes one line for each failed write. It is separate from paymentRefusalText, so a caller that
// uses only that function leaves no trace in the log.
void logPaymentWriteFailure(const Failure& failure, PaymentWrite write) {
  const auto refusal = paymentRefusalOf(failure);
  // The same three conditions under which paymentRefusalText gives a text, so "refused" in the log
  // means that a sentence exists for the user. A kind of failure added there has to be added here
  // too, or it is logged as "failed".
  const bool refused = refusal || failure.is<WorkspacePermissionFailure>() || failure.is<IdempotencyConflictFailure>();
  // All five values go into one arg() call, which fills the places in a single pass. With chained
  // calls, a message that itself contains "%1" could have that part replaced. A refused line can
  // still say code=none, since a missing permission or a conflict counts as refused without a
  // refusal code.
  const QString line = QStringLiteral("[PaymentWrite] %1 write=%2 code=%3 kind=%4 message=\"%5\"")
                           .arg(refused ? QStringLiteral("refused") : QStringLiteral("failed"), paymentWriteName(write),
                                refusal ? paymentRefusalName(*refusal) : QStringLiteral("none"),
                                failureKindName(failure.kind()), failure.message());
  // A refusal is an expected outcome and is logged as information; everything else is a warning.
  // Without noquote() the whole line would be put in quotes and the quotes around the message
  // escaped.
  if (refused)
    qInfo().noquote() << line;
  else
    qWarning().noquote() << line;
}

// Restoring a payment counts as an edit, so the log says write=edit and a missing permission is
// named as “Edit payments”. A restore blocked by ledger activity has no sentence special to the
// edit sheet and gets its general one.
std::optional<QString> paymentRestoreRefusalText(const Failure& failure, const AppLocalizations& l10n) {
  // Logging comes first and does not depend on the text, so a failure that gives no sentence is
  // still recorded. Callers should not log the same failure again, or it appears twice.
  logPaymentWriteFailure(failure, PaymentWrite::edit);
  return paymentRefusalText(failure, PaymentWrite::edit, l10n);
}

}  // namespace quorvi
