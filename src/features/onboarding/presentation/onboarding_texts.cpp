/*
 * Supplies the wording of the onboarding pages and their buttons in Arabic and English. The table
 * is a namespace-scope constant, so it is built during static initialization and no function here
 * has to be called to fill it. Its rows are reached through the keys that onboarding_texts.h wraps
 * as ids, which makes the key the only link between the two.
 */
#include "features/onboarding/presentation/onboarding_texts.h"

namespace quorvi {

namespace {

// Each row is key, Arabic, English. All three are plain strings, so the compiler cannot notice
// swapped columns or a mistyped key. In the bullets rows a line break separates the points: two
// breaks give three points, and both languages need the same number so that a page keeps its shape
// when the language changes.
const AppTextTable kOnboardingTexts({
    {u"onboardingSkip", u"تخطي", u"Skip"},
    {u"onboardingNext", u"التالي", u"Next"},
    {u"onboardingGetStarted", u"يلا نبدأ", u"Get started"},
    {u"onboardingContinueFailed", u"تعذر المتابعة، حاول مرة أخرى", u"Could not continue. Please try again."},

    {u"onboardingScheduleTitle", u"مواعيدك كلها في مكان واحد", u"Your whole schedule in one place"},
    {u"onboardingScheduleBody", u"حط مواعيدك الثابتة مرة واحدة، والحصص بتتعمل لوحدها كل أسبوع.",
     u"Set your fixed times once and sessions are created every week."},
    {u"onboardingScheduleBullets",
     u"أجندة يومية وجدول أسبوعي بأكتر من شكل\nتنبيه قبل كل حصة\nتأجيل وتعويض الحصص بسهولة",
     u"Daily agenda and weekly timetable views\nA reminder before each session\nPostpone and make up sessions easily"},

    {u"onboardingStudentsTitle", u"تابع كل طالب", u"Follow every student"},
    {u"onboardingStudentsBody", u"الحضور والواجب والامتحانات لكل طالب، مجموعات أو برايفت.",
     u"Attendance, homework and exams for every student, group or private."},
    {u"onboardingStudentsBullets",
     u"تسجيل حضور بالكارت أو بضغطة\nملخص حضور المجموعة كلها في شاشة واحدة\nدرجات ومستوى كل طالب",
     u"Take attendance by card or one tap\nA whole group's attendance on one screen\nScores and progress for each student"},

    {u"onboardingFinanceTitle", u"فلوسك واضحة", u"Money made clear"},
    {u"onboardingFinanceBody", u"اعرف مين دفع ومين لسه، ولأي شهر بالظبط.",
     u"Know who paid, who has not, and for which month exactly."},
    {u"onboardingFinanceBullets",
     u"إيصال لولي الأمر بعد كل دفع\nتنبيه بالمتأخرين في الصفحة الرئيسية\nخصم أو إعفاء لأي شهر لوحده",
     u"A receipt for the parent after every payment\nLate payers flagged on Home\nDiscount or exempt any single month"},

    {u"onboardingReportsTitle", u"تقارير لأولياء الأمور", u"Reports for parents"},
    {u"onboardingReportsBody", u"تقارير جاهزة عن مستوى الطالب تبعتها على الواتساب في ثواني.",
     u"Ready progress reports you can send on WhatsApp in seconds."},
    {u"onboardingReportsBullets",
     u"تقارير يومية وأسبوعية وشهرية\nتقارير دخل وحضور للمدرس\nنسخة احتياطية على السحابة",
     u"Daily, weekly and monthly reports\nIncome and attendance reports for you\nCloud backup"},
});

}  // namespace

}  // namespace quorvi
