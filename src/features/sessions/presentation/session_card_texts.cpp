#include "features/sessions/presentation/session_card_texts.h"

namespace quorvi {

namespace {

// "%1" and "%2" are filled with plain decimal digits.
const AppTextTable kSessionCardTexts({
    {u"sessionTypeRegular", u"حصة عادية", u"Regular session"},
    {u"sessionTypeEmergency", u"حصة طارئة", u"Emergency session"},
    {u"sessionTypeMakeup", u"حصة تعويضية", u"Makeup session"},
    {u"sessionIndividualBadge", u"فردي", u"Individual"},

    {u"todaySessionsTitle", u"حصص اليوم", u"Today's Sessions"},
    {u"todaySessionsRefresh", u"تحديث", u"Refresh"},
    {u"todaySessionsAddSession", u"إضافة حصة", u"Add Session"},
    {u"todaySessionsRetry", u"إعادة المحاولة", u"Retry"},
    {u"todaySessionsEmptyTitle", u"لا توجد حصص اليوم", u"No sessions today"},
    {u"todaySessionsEmptyMessage", u"استمتع بيومك!", u"Enjoy your day!"},
    {u"todaySessionsSectionEmptyTitle", u"لا توجد حصص متبقية اليوم", u"No sessions remaining today"},

    {u"sessionCardStudySession", u"حصة دراسية", u"Study session"},
    {u"sessionCardGroupSession", u"حصة مجموعة", u"Group session"},
    {u"sessionCardNoDuration", u"غير محدد المدة", u"Duration not specified"},
    {u"sessionCardViewGroup", u"عرض المجموعة", u"View group"},
    {u"sessionCardViewStudent", u"عرض الطالب", u"View student"},
    {u"sessionCardEnded", u"انتهت", u"Ended"},
    {u"sessionCardLiveNow", u"جارية الآن", u"Live now"},
    {u"sessionCardStartingNow", u"هتبدأ حالًا", u"Starting now"},
    {u"sessionCardStartsIn", u"هتبدأ بعد ", u"Starts in "},
    {u"sessionCardTooEarlyToRecord", u"يمكن تسجيل الحضور وبيانات الحصة بمجرد بدء موعدها.",
     u"Attendance and session data are available once the session starts."},
    {u"sessionCardMakeupPrompt", u"هل تريد تحديد موعد حصة تعويضية الآن؟",
     u"Would you like to schedule a makeup session now?"},
    {u"sessionCardMakeupAction", u"تحديد موعد تعويضي", u"Schedule a makeup session"},
    // The status sheet's title: Arabic in both languages.
    {u"sessionCardChangeStatus", u"تغيير الحالة", u"Change status"},
    // The name of the button that opens it, read out in the app's language.
    {u"sessionCardChangeStatusButton", u"تغيير الحالة", u"Change status"},
    {u"sessionCardStatusAttended", u"مكتملة", u"Completed"},
    {u"sessionCardStatusAbsent", u"غياب", u"Absence"},
    {u"sessionCardStatusExcused", u"مُعتذر", u"Excused"},
    {u"sessionCardStatusPostponed", u"تأجيل", u"Postpone"},
    {u"sessionCardStatusCancelled", u"إلغاء", u"Cancel"},
    {u"sessionCardStatusScheduled", u"مجدولة", u"Scheduled"},

    {u"sessionCycleProgressPosition", u"الحصة %1 من %2", u"Session %1 of %2"},
    {u"sessionCycleProgressCurrent", u"التقدم الحالي: %1 من %2", u"Current progress: %1 of %2"},
});

}  // namespace

}  // namespace quorvi
