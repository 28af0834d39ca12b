/*
 * Supplies the Arabic and English wording for the groups screen, its cards, filters and schedule
 * list. Everything sits in one table object that no code here refers to by name, so its whole
 * effect comes from being constructed with these rows. The keys are the strings held by the
 * constants in groups_texts.h, and the two must be changed together. Rows with the same wording,
 * such as groupsStatCenter and groupsTypeCenter, are separate entries and can be reworded one at a
 * time.
 */
#include "features/groups/presentation/groups_texts.h"

namespace quorvi {

namespace {

// A plain row is key, Arabic, English. A plural row has six forms per language, in the order zero,
// one, two, few, many, other; Arabic needs them all, as 3 to 10 and 11 to 99 take different nouns:
// 5 is "5 مجموعات", 15 is "15 مجموعة". English leaves two, few and many empty and keeps its
// counted wording in the last form. Keep {count} in both languages when rewording. The leading
// space in groupsScheduleMinutes is part of the text, so "90" followed by it reads "90 Min".
const AppTextTable kGroupsScreenTexts(
    {
        {u"groupsScreenTitle", u"المجموعات", u"Groups"},
        {u"groupsHeroEyebrow", u"مساحة مجموعاتك", u"Your groups"},
        {u"groupsStatStudents", u"طالب", u"students"},
        {u"groupsStatCenter", u"سنتر", u"Center"},
        {u"groupsStatOnline", u"أونلاين", u"Online"},
        {u"groupsStatPrivate", u"برايفت", u"private"},
        {u"groupsEmptyTitle", u"لا توجد مجموعات حالياً", u"No groups currently"},
        {u"groupsEmptyMessage", u"قم بإضافة أول مجموعة دراسية للبدء", u"Add your first study group to get started"},
        {u"groupsNoMatchTitle", u"لا توجد نتائج مطابقة", u"No matching groups"},
        {u"groupsAddGroup", u"إضافة مجموعة", u"Add group"},

        {u"groupsGeneralGrade", u"عام", u"General"},
        {u"groupsCardStudents", u"الطلاب", u"Students"},
        {u"groupsTypeCenter", u"سنتر", u"Center"},
        {u"groupsTypeOnline", u"أونلاين", u"Online"},
        {u"groupsTypePrivateGroup", u"مجموعة برايفت", u"Private group"},
        {u"groupsTypePrivateStudent", u"طالب برايفت", u"Private student"},
        {u"groupsPerMonth", u"في الشهر", u"per month"},
        {u"groupsPerSessions", u"لكل {count} حصص", u"per {count} sessions"},
        {u"groupsPerSession", u"للحصة", u"per session"},
        {u"groupsEdit", u"تعديل", u"Edit"},
        {u"groupsDelete", u"حذف", u"Delete"},
        {u"groupsCancel", u"إلغاء", u"Cancel"},
        {u"groupsDeleteTitle", u"حذف المجموعة", u"Delete Group"},
        {u"groupsDeleteWarning",
         u"هيتمسح كل حاجة تخص المجموعة: الحصص والحضور والامتحانات والمستحقات والمدفوعات. الطلاب نفسهم هيفضلوا "
         u"موجودين. مينفعش التراجع عن الحذف.",
         u"Everything in this group will be deleted: sessions, attendance, exams, dues and payments. The students "
         u"themselves are kept. This cannot be undone."},

        {u"groupsSearchHint", u"ابحث عن مجموعة...", u"Search for a group..."},
        {u"groupsFilters", u"الفلاتر", u"Filters"},
        {u"groupsClearAll", u"مسح الكل", u"Clear all"},
        {u"groupsRemoveFilter", u"إزالة الفلتر", u"Remove filter"},
        {u"groupsPayMonthly", u"شهري", u"Monthly"},
        {u"groupsPayPerSession", u"بالحصة", u"Per Session"},
        {u"groupsPaySpecificSessions", u"كل عدد حصص", u"Every N sessions"},
        {u"groupsFilterTitle", u"تصفية المجموعات", u"Filter Groups"},
        {u"groupsShowGroups", u"عرض {count} مجموعة", u"Show {count} groups"},
        {u"groupsBillingType", u"نظام الحساب", u"Billing Type"},
        {u"groupsSessionType", u"نوع الحصة", u"Session type"},
        {u"groupsGrade", u"الصف الدراسي", u"Grade"},
        {u"groupsAll", u"الكل", u"All"},
        {u"groupsAllGrades", u"جميع الصفوف", u"All grades"},

        {u"groupsSchedulesEmpty",
         u"لا يوجد مواعيد مسجلة للمجموعة حالياً. اضغط على زر الإضافة بأعلى لإضافة مواعيد للحصص.",
         u"No schedules registered for this group. Click the add button above to add session schedules."},
        {u"groupsScheduleDuration", u"مدة الحصة", u"Session Duration"},
        {u"groupsScheduleMinutes", u" دقيقة", u" Min"},
        {u"groupsDeleteScheduleTitle", u"حذف الموعد", u"Delete Appointment"},
        {u"groupsDeleteScheduleMessage", u"هل أنت متأكد من رغبتك في حذف هذا الموعد؟",
         u"Are you sure you want to delete this appointment?"},
        {u"groupsDeleteScheduleFailed", u"حدث خطأ أثناء حذف الموعد", u"Error deleting appointment"},
        {u"groupsDaySunday", u"الأحد", u"Sunday"},
        {u"groupsDayMonday", u"الاثنين", u"Monday"},
        {u"groupsDayTuesday", u"الثلاثاء", u"Tuesday"},
        {u"groupsDayWednesday", u"الأربعاء", u"Wednesday"},
        {u"groupsDayThursday", u"الخميس", u"Thursday"},
        {u"groupsDayFriday", u"الجمعة", u"Friday"},
        {u"groupsDaySaturday", u"السبت", u"Saturday"},
    },
    {
        {u"groupsHeroTitle",
         {u"لسه مفيش مجموعات", u"مجموعة واحدة", u"مجموعتين", u"{count} مجموعات", u"{count} مجموعة", u"{count} مجموعة"},
         {u"No groups yet", u"One group", {}, {}, {}, u"{count} groups"}},
        {u"groupsActiveFilters",
         {u"لا توجد فلاتر مفعّلة", u"فلتر واحد مفعّل", u"فلتران مفعّلان", u"{count} فلاتر مفعّلة", u"{count} فلترًا مفعّلًا",
          u"{count} فلترًا مفعّلًا"},
         {u"No active filters", u"1 active filter", {}, {}, {}, u"{count} active filters"}},
    });

}  // namespace

}  // namespace quorvi
