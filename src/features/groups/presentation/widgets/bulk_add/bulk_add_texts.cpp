/*
 * Holds the Arabic and English wording of the bulk add page in one constant table, with plain
 * strings in a first block and counted strings in a second. The rows are keyed by the same strings
 * that the ids in bulk_add_texts.h carry, so a text is found by key and not by its position. The
 * table has internal linkage and is built during static initialisation, which means other code
 * reaches the wording through those ids and cannot name the table itself.
 */
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"

namespace quorvi {

namespace {

// A plain row is key, Arabic, English; a counted row gives the plural forms of each language in
// the same order. Renaming a key here needs the same change in bulk_add_texts.h. The markers %1 to
// %4 of bulkAddResult must keep their meaning in both languages: 10, 7, 2 and 1 read "10
// processed: 7 added, 2 skipped, 1 failed". Counters such as "Ready: {count}" repeat one wording
// for both forms, as the number follows a label. The Arabic button text has its own dual and few
// forms, while English needs only zero, one and other.
const AppTextTable kBulkAddTexts(
    {
        {u"bulkAddTitle", u"إضافة عدة طلاب", u"Bulk add students"},
        {u"bulkAddRow", u"إضافة صف", u"Add row"},
        {u"bulkAddBillingNote", u"سيتم تطبيق إعدادات دفع المجموعة على كل طالب",
         u"Each student will use the group's billing settings"},
        {u"bulkAddPasteTitle", u"لصق قائمة جاهزة", u"Paste a ready list"},
        {u"bulkAddPasteHelp",
         u"سطر لكل طالب: الاسم ثم رقم الهاتف (اختياري). الرقم بيتفصل تلقائيًا — ينفع تنسخ من واتساب أو إكسل.",
         u"One student per line: name, then phone (optional). The number is split out automatically — copy straight "
         u"from WhatsApp or Excel."},
        {u"bulkAddPasteHint", u"أحمد محمد 01012345678\nسارة علي\n...", u"Ahmed Mohamed 01012345678\nSara Ali\n..."},
        {u"bulkAddPaste", u"لصق", u"Paste"},
        {u"bulkAddImportList", u"استيراد القائمة", u"Import list"},
        {u"bulkAddNameHint", u"اسم الطالب", u"Student name"},
        {u"bulkAddPhoneHint", u"الهاتف (اختياري)", u"Phone (optional)"},
        {u"bulkAddRemoveRow", u"حذف", u"Delete"},
        {u"bulkIssueMissingName", u"الاسم مطلوب", u"Name is required"},
        {u"bulkIssueDuplicateInBatch", u"رقم الهاتف مكرر في القائمة", u"Phone number is repeated in this list"},
        {u"bulkIssueExistingPhone", u"يوجد طالب بنفس رقم الهاتف بالفعل",
         u"A student with this phone number already exists"},
        {u"bulkIssuePhoneTooShort", u"رقم الهاتف يبدو ناقصًا — راجعه", u"This phone number looks incomplete — check it"},
        {u"bulkIssueSameName", u"يوجد طالب بنفس الاسم — تأكد أنه ليس تكرارًا",
         u"A student has the same name — check that this is not a duplicate"},
        {u"bulkAddResult", u"تمت معالجة %1: أُضيف %2، تم تخطي %3، فشل %4",
         u"%1 processed: %2 added, %3 skipped, %4 failed"},
        {u"bulkJoinDateTitle", u"تاريخ انضمام الطلاب", u"Students' join date"},
        {u"bulkJoinDateSubtitle", u"يُطبَّق على كل الطلاب في القائمة", u"Applies to every student in this list"},
        {u"bulkJoinFromToday", u"من اليوم", u"From today"},
        {u"bulkJoinFromGroupStart", u"من بداية المجموعة", u"From group start"},
        {u"bulkJoinChooseDate", u"تحديد تاريخ", u"Choose date"},
        {u"bulkJoinHistoricalQuestion", u"الطالب بدأ قبل تاريخ تسجيله في Quorvi. هل تريد احتساب المستحقات السابقة؟",
         u"The student started before being registered in Quorvi. Calculate previous dues?"},
        {u"bulkJoinReportsOnly", u"استخدام التاريخ للتقارير فقط", u"Use the date for reports only"},
        {u"bulkJoinFromEnrollmentDate", u"احتساب المستحقات من تاريخ البداية", u"Calculate dues from the start date"},
    },
    {
        {u"bulkAddStudentsHeader", {.one = u"الطلاب ({count})", .other = u"الطلاب ({count})"},
         {.one = u"Students ({count})", .other = u"Students ({count})"}},
        {u"bulkReadyCount", {.one = u"جاهز: {count}", .other = u"جاهز: {count}"},
         {.one = u"Ready: {count}", .other = u"Ready: {count}"}},
        {u"bulkDuplicateCount", {.one = u"مكرر: {count}", .other = u"مكرر: {count}"},
         {.one = u"Duplicate: {count}", .other = u"Duplicate: {count}"}},
        {u"bulkNeedsReviewCount", {.one = u"يحتاج مراجعة: {count}", .other = u"يحتاج مراجعة: {count}"},
         {.one = u"Needs review: {count}", .other = u"Needs review: {count}"}},
        {u"bulkAddCountButton",
         {.zero = u"إضافة الطلاب",
          .one = u"إضافة طالب واحد",
          .two = u"إضافة طالبين",
          .few = u"إضافة {count} طلاب",
          .other = u"إضافة {count} طالب"},
         {.zero = u"Add students", .one = u"Add 1 student", .other = u"Add {count} students"}},
    });

}  // namespace

}  // namespace quorvi
