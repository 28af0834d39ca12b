/*
 * Holds the Arabic and English wording of the group payments page in one static table. Nothing
 * else here names the table, so constructing it during static initialisation is its whole effect
 * in this file. Each row is found by its key, which has to equal the string inside the matching
 * TextId of the header, character for character.
 */
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_texts.h"

namespace quorvi {

namespace {

// A row is key, Arabic, English, in that order. Placeholders such as {name}, {p}, {month} and {n}
// appear in both languages and must keep the same spelling in each, or one language would show the
// raw braces. Rows with equal English are not always duplicates: the due filter and the due status
// both read "Payment due", but the Arabic is plural for the filter and singular for one student's
// status, so they need separate keys.
const AppTextTable kGroupPaymentsTexts({
    {u"groupPaymentsTitle", u"مدفوعات المجموعة", u"Group payments"},
    {u"groupPaymentsHistory", u"سجل المدفوعات", u"Payment history"},
    {u"groupPaymentsSearchHint", u"ابحث باسم الطالب", u"Search by student name"},
    {u"groupPaymentsFilterAll", u"الكل", u"All"},
    {u"groupPaymentsFilterDue", u"عليهم دفع", u"Payment due"},
    {u"groupPaymentsFilterPaid", u"تم الدفع", u"Paid"},
    {u"groupPaymentsFilterAdditional", u"المستحقات الإضافية", u"Additional Dues"},
    {u"groupPaymentsScopeRemaining", u"المتبقي", u"Remaining"},
    {u"groupPaymentsScopeAll", u"الكل", u"All"},
    {u"groupPaymentsEmptyGroup", u"لا يوجد طلاب في هذه المجموعة حتى الآن.", u"No students in this group yet."},
    {u"groupPaymentsEmptySearch", u"لا يوجد طلاب يطابقون هذا البحث.", u"No students match this search."},
    {u"groupPaymentsEmptyFilters", u"لا توجد مستحقات للمجموعة تطابق عوامل التصفية.",
     u"No group obligations match these filters."},
    {u"groupPaymentsRecorded", u"تم تسجيل دفعة {name}.", u"Payment recorded for {name}."},
    {u"groupPaymentsLoadError", u"تعذر تحميل مدفوعات المجموعة.", u"Group payments could not be loaded."},
    {u"groupPaymentsRetry", u"إعادة المحاولة", u"Retry"},
    {u"groupPaymentsSummaryPaid", u"تم الدفع", u"Paid"},
    {u"groupPaymentsCollected", u"تم تحصيل {p} من المطلوب", u"{p} of required collected"},
    {u"groupPaymentsMonthDue", u"مستحق {month}", u"{month} due"},
    {u"groupPaymentsPreviousArrears", u"متأخرات سابقة", u"Previous arrears"},
    {u"groupPaymentsTotalOutstanding", u"إجمالي الرصيد المستحق", u"Total outstanding"},
    {u"groupPaymentsPreviousMonth", u"الشهر السابق", u"Previous month"},
    {u"groupPaymentsNextMonth", u"الشهر التالي", u"Next month"},
    {u"groupPaymentsStatusDue", u"عليه دفع", u"Payment due"},
    {u"groupPaymentsStatusOverdue", u"متأخر", u"Overdue"},
    {u"groupPaymentsStatusPaid", u"تم الدفع", u"Paid"},
    {u"groupPaymentsStatusCredit", u"رصيد لصالح الطالب", u"Student credit"},
    {u"groupPaymentsStatusNoDue", u"لا توجد مستحقات", u"No dues"},
    {u"groupPaymentsStatusExempt", u"معفي", u"Exempt"},
    {u"groupPaymentsPay", u"دفع", u"Pay"},
    {u"groupPaymentsTransactions", u"{n} معاملات", u"{n} transactions"},
    {u"groupPaymentsNoTransactions", u"لا توجد مدفوعات أساسية للمجموعة في هذه الفترة.",
     u"No canonical group payments in this period."},
    {u"groupPaymentsUnknownStudent", u"طالب مجهول", u"Unknown Student"},
    {u"groupPaymentsBillingCardSoon", u"تقدم الفوترة بالحصص", u"Session billing progress"},
    {u"groupPaymentsAdditionalSoon", u"المستحقات الإضافية للمجموعة", u"The group's additional dues"},
});

}  // namespace

}  // namespace quorvi
