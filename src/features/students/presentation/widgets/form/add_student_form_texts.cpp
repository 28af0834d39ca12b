/*
 * Holds the Arabic and English wording of the add-student form, from field labels and choices to
 * validation messages and permission notices. Each row is a key followed by the Arabic and then
 * the English text, and the rows are grouped by the part of the form they serve. It contains only
 * data: the limits that some messages mention are not enforced here.
 */
#include "features/students/presentation/widgets/form/add_student_form_texts.h"

namespace quorvi {

namespace {

// Keep the column order of key, Arabic, English, since all three are plain UTF-16 literals and a
// swap would still compile. Rows with equal Arabic are not duplicates: addStudentFormStartToday
// and addStudentFormDay share one Arabic word but read "Today" and "Day" in English. The leading
// space in addStudentFormMinutes is part of the text, so 60 followed by it reads "60 Min". Long
// texts may be split into adjacent literals, which the compiler joins with nothing between, so the
// space at the break must be written out.
const AppTextTable kAddStudentFormTexts({
    {u"addStudentFormNameLabel", u"اسم الطالب بالكامل", u"Full Student Name"},
    {u"addStudentFormNameRequired", u"الاسم مطلوب", u"Name is required"},
    {u"addStudentFormGradeLabel", u"الصف الدراسي", u"Grade"},
    {u"addStudentFormGradeHint", u"اختر الصف الدراسي", u"Select Grade"},

    {u"addStudentFormModePrivate", u"فردي", u"Individual / Private"},
    {u"addStudentFormModePrivateSubtitle", u"حصص فردية بمواعيد خاصة", u"One-to-one lessons on their own timetable"},
    {u"addStudentFormModeGroup", u"مجموعة", u"Group"},
    {u"addStudentFormModeGroupSubtitle", u"انضمام لمجموعة أو أكتر", u"Joins one or more groups"},

    {u"addStudentFormNoGroups", u"لا توجد مجموعات", u"No groups found"},
    {u"addStudentFormEnrollmentStart", u"بداية الطالب في المجموعة", u"Student start in group"},
    {u"addStudentFormFromToday", u"من اليوم", u"From today"},
    {u"addStudentFormFromGroupStart", u"من بداية المجموعة", u"From group start"},
    {u"addStudentFormChooseDate", u"تحديد تاريخ", u"Choose date"},
    {u"addStudentFormHistoricalQuestion", u"الطالب بدأ قبل تاريخ تسجيله في Quorvi. هل تريد احتساب المستحقات السابقة؟",
     u"The student started before being registered in Quorvi. Calculate previous dues?"},
    {u"addStudentFormHistoricalFromStart", u"احتساب المستحقات من تاريخ البداية", u"Calculate dues from the start date"},
    {u"addStudentFormHistoricalReportsOnly", u"استخدام التاريخ للتقارير فقط", u"Use the date for reports only"},

    {u"addStudentFormFromGroupSettings", u"من إعدادات المجموعة", u"From Group Settings"},
    {u"addStudentFormBilledByGroup", u"يتم حساب هذا الطالب تلقائيًا حسب سعر المجموعة.",
     u"This student is billed automatically using the group's pricing."},

    {u"addStudentFormPlanMonthly", u"شهري", u"Monthly"},
    {u"addStudentFormPlanPerSession", u"بالحصة", u"Per Session"},
    {u"addStudentFormPlanSpecific", u"كل عدد حصص", u"Every N sessions"},
    {u"addStudentFormCycleSizeLabel", u"عدد الحصص في دورة الدفع", u"Sessions in billing cycle"},
    {u"addStudentFormCycleSizeInvalid", u"أدخل عدد حصص صحيح للدورة (رقم أكبر من صفر)",
     u"Enter the number of sessions per cycle (a whole number greater than zero)"},
    {u"addStudentFormCycleSizeNote", u"يُستخدم هذا العدد لحساب دورة الدفع، ولا يحدد عدد المواعيد التي يتم إنشاؤها.",
     u"This number defines the billing cycle and does not limit the number of scheduled sessions."},
    {u"addStudentFormSessionPrice", u"سعر الحصة", u"Session Price"},
    {u"addStudentFormCycleAmount", u"قيمة الدورة", u"Cycle amount"},
    {u"addStudentFormMonthlyFee", u"الاشتراك الشهري", u"Monthly Fee"},
    {u"addStudentFormPriceInvalid", u"يجب إدخال سعر صحيح للمجموعة", u"Please enter a valid group price"},
    {u"addStudentFormCurrency", u"العملة", u"Currency"},
    {u"addStudentFormCollectionTiming", u"موعد الاستحقاق", u"Collection timing"},
    {u"addStudentFormTimingBefore", u"قبل بداية الدورة", u"Before the cycle starts"},
    {u"addStudentFormTimingAfter", u"بعد اكتمال عدد الحصص", u"After all sessions are completed"},
    {u"addStudentFormCycleStartsOnAttendance", u"تبدأ الدورة تلقائياً عند تسجيل أول حضور.",
     u"The cycle starts automatically when the first attendance is recorded."},
    {u"addStudentFormNextCycleNotice", u"سيتم تطبيق الإعدادات الجديدة على الدورة التالية، ولن تتغير الدورة الحالية.",
     u"The new settings will apply to the next cycle. The current cycle will not change."},

    {u"addStudentFormSubscriptionStart", u"بداية الاشتراك", u"Subscription start"},
    {u"addStudentFormStartToday", u"اليوم", u"Today"},
    {u"addStudentFormStartMonth", u"بداية الشهر", u"Start of month"},
    {u"addStudentFormStartCustom", u"تاريخ مخصص", u"Custom date"},
    {u"addStudentFormFirstMonth", u"أول شهر", u"First month"},
    {u"addStudentFormFrom", u"من", u"From"},
    {u"addStudentFormPerMonth", u"شهريًا", u"/month"},
    {u"addStudentFormSessionsCountedFrom", u"سيتم احتساب الحصص من", u"Sessions will be counted starting"},

    {u"addStudentFormNoSchedule", u"لا توجد مواعيد ثابتة. يمكنك إضافة المواعيد الآن أو لاحقًا.",
     u"No recurring schedule. You can add lesson times now or later."},
    {u"addStudentFormAddTime", u"إضافة موعد آخر", u"Add another time"},
    {u"addStudentFormDay", u"اليوم", u"Day"},
    {u"addStudentFormStartTime", u"وقت البداية", u"Start time"},
    {u"addStudentFormDuration", u"مدة الحصة", u"Duration"},
    {u"addStudentFormMinutes", u" دقيقة", u" Min"},
    {u"addStudentFormRemoveTime", u"حذف الموعد", u"Remove time"},
    {u"addStudentFormSunday", u"الأحد", u"Sunday"},
    {u"addStudentFormMonday", u"الاثنين", u"Monday"},
    {u"addStudentFormTuesday", u"الثلاثاء", u"Tuesday"},
    {u"addStudentFormWednesday", u"الأربعاء", u"Wednesday"},
    {u"addStudentFormThursday", u"الخميس", u"Thursday"},
    {u"addStudentFormFriday", u"الجمعة", u"Friday"},
    {u"addStudentFormSaturday", u"السبت", u"Saturday"},

    {u"addStudentFormFeeMethod", u"طريقة احتساب الرسوم", u"Fee calculation method"},
    {u"addStudentFormStandard", u"عادي", u"Standard"},
    {u"addStudentFormDiscount", u"خصم", u"Discount"},
    {u"addStudentFormExempt", u"معفي", u"Exempt from payment"},
    {u"addStudentFormPercentage", u"نسبة مئوية", u"Percentage"},
    {u"addStudentFormFixedAmount", u"مبلغ ثابت", u"Fixed amount"},
    {u"addStudentFormDiscountValue", u"قيمة الخصم", u"Discount value"},
    {u"addStudentFormExemptNote", u"لن يتم احتساب مستحقات مالية على هذا الطالب أثناء الإعفاء.",
     u"No fees will be due for this student while exempt."},
    {u"addStudentFormReasonLabel", u"سبب الخصم أو الإعفاء (اختياري)", u"Discount or exemption reason (optional)"},
    {u"addStudentFormReasonHint", u"مثال: أخوات، منحة، حالة خاصة، ابن مدرس", u"e.g. siblings, scholarship, special case"},
    {u"addStudentFormPercentageInvalid", u"نسبة غير صالحة، يجب أن تكون بين 1 و 100",
     u"Invalid percentage, must be between 1 and 100"},
    {u"addStudentFormDiscountNotPositive", u"قيمة الخصم يجب أن تكون أكبر من صفر",
     u"Discount value must be greater than zero"},
    {u"addStudentFormDiscountAboveFee", u"الخصم لا يمكن أن يتجاوز قيمة الرسوم", u"Discount cannot exceed the fee"},

    {u"addStudentFormStudentPhone", u"رقم هاتف الطالب", u"Student phone number"},
    {u"addStudentFormParentName", u"اسم ولي الأمر", u"Guardian name"},
    {u"addStudentFormParentPhone", u"رقم هاتف ولي الأمر", u"Guardian phone number"},
    {u"addStudentFormStudentCode", u"كود الطالب", u"Student code"},
    {u"addStudentFormSaveChanges", u"حفظ التعديلات", u"Save changes"},
    {u"addStudentFormAddStudent", u"إضافة الطالب", u"Add student"},

    {u"addStudentFormSchedulesNeedManageSessions",
     u"حفظ مواعيد الحصص الأسبوعية يحتاج صلاحية «إدارة الحصص». اطلبها من مالك مساحة العمل، أو احفظ الطالب بدون مواعيد.",
     u"Saving weekly lesson times needs the “Manage sessions” permission. Ask the workspace owner for it, or "
     u"save the student without lesson times."},
    {u"addStudentFormPermissionRefused", u"ليس لديك صلاحية للقيام بهذا الإجراء.",
     u"You don't have permission to do this."},
});

}  // namespace

}  // namespace quorvi
