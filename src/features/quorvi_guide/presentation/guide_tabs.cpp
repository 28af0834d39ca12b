/*
 * Keeps a fixed table of tab hints in English and Arabic and finds the one for a tab by the label
 * on screen. The table is built on the first call of guideTabEntries() and shared by later calls;
 * guideTabFor() walks it in order and hands back a copy of the entry it settles on. The comparison
 * goes through GuideTabEntry::label(), so the label passed in has to be in the language of the
 * localizations passed with it. Table order decides the result only for a label that occurs on
 * more than one page.
 */
#include "features/quorvi_guide/presentation/guide_tabs.h"

#include "l10n/app_localizations.h"

namespace quorvi {

// Picks between two stored strings on each call, so a table built once serves both languages and a
// language switch needs no rebuild. guideTabFor() compares against this result, which means the
// choice made here also decides what can be found.
QString GuideTabEntry::label(const AppLocalizations& localizations) const {
  // Arabic is the fallback: a language other than English gets the Arabic label, not an empty one.
  return localizations.isEnglish() ? labelEnglish : labelArabic;
}

// Chooses by the same test as label(), so a hint found by its English label is also read in
// English. The two have to stay in step; a third language would need a new field and a new branch
// in both.
QString GuideTabEntry::text(const AppLocalizations& localizations) const {
  return localizations.isEnglish() ? textEnglish : textArabic;
}

namespace {

// Builds one entry from literals. Each pair takes English before Arabic, and all four texts have
// the same type, so the compiler does not notice a swapped pair.
GuideTabEntry guideTab(GuidePage page, const char* key, const char16_t* labelEn, const char16_t* labelAr,
                       const char16_t* textEn, const char16_t* textAr) {
  // The fields are filled by position, so the order here has to follow their declaration in
  // GuideTabEntry. fromUtf16() gets no length and reads up to the terminating zero, which string
  // literals have. fromLatin1() is enough for the keys, as they are plain ASCII.
  return GuideTabEntry{page, QString::fromLatin1(key), QString::fromUtf16(labelEn), QString::fromUtf16(labelAr),
                       QString::fromUtf16(textEn), QString::fromUtf16(textAr)};
}

}  // namespace

// The reference stays valid until the program exits, and the const vector is not changed after it
// is built, so pointers to its entries hold as well.
const std::vector<GuideTabEntry>& guideTabEntries() {
  using P = GuidePage;
  // Built on the first call, which the language guards against two threads arriving at once, so
  // start-up pays nothing for it. A label may recur on different pages, as Sessions does on
  // studentDetail and privateStudent. Within one page it has to be unique in each language: the
  // later of two equal labels there would never be returned.
  static const std::vector<GuideTabEntry> entries = {
      guideTab(P::groupDetail, "groupDetailsTab", u"Details", u"التفاصيل",
               u"The group's info: price, billing and times. From here you reach its sessions, attendance, payments, exams and parent reports, or edit the group.",
               u"بيانات المجموعة: السعر ونظام الحساب والمواعيد. ومنه بتوصل لحصص المجموعة وحضورها ومدفوعاتها وامتحاناتها وتقارير أولياء الأمور، وتعدّل المجموعة."),
      guideTab(P::groupDetail, "studentsTab", u"Students", u"الطلاب",
               u"The students in this group. Add one or several at once, move a student to another group, or tap a student to open their profile.",
               u"الطلاب اللي في المجموعة. منه تضيف طالب أو كذا طالب مرة واحدة، أو تنقل طالب لمجموعة تانية، ودوس على أي طالب يفتح ملفه."),
      guideTab(P::schedule, "scheduleAgenda", u"Session agenda", u"أجندة الحصص",
               u"Your sessions day by day. Pick a day at the top and tap a session to take attendance, postpone or cancel it.",
               u"حصصك يوم بيوم. اختار اليوم من فوق، ودوس على الحصة تسجل حضورها أو تأجلها أو تلغيها."),
      guideTab(P::schedule, "scheduleFixed", u"Recurring schedule", u"الجدول الثابت",
               u"Your fixed weekly times that sessions are generated from. Changing one only updates upcoming sessions.",
               u"مواعيدك الثابتة في الأسبوع، واللي منها الحصص بتتعمل لوحدها. تغيير ميعاد ثابت بيعدّل الحصص الجاية بس."),
      guideTab(P::attendanceLog, "autoKey_f1162c", u"Today's attendance", u"حضور اليوم",
               u"Only today's recorded attendance, for a quick look at your day.",
               u"الحضور اللي اتسجل النهارده بس، عشان تراجع يومك بسرعة."),
      guideTab(P::attendanceLog, "autoKey_c8babd", u"Full log", u"السجل الكامل",
               u"Every attendance record so far. Search by student name to find theirs.",
               u"كل تسجيلات الحضور اللي فاتت. دوّر باسم الطالب عشان تلاقي تسجيلاته."),
      guideTab(P::attendanceLog, "attendanceTotalsTab", u"By group", u"المجموعات",
               u"Pick a group to see how many sessions each student attended and their rate. Sort by most or least, and export to Excel.",
               u"اختار مجموعة وهتشوف كل طالب حضر كام من كام حصة ونسبته. رتّب بالأعلى أو الأقل حضورًا، وصدّر الملخص Excel."),
      guideTab(P::studentDetail, "studentDetailTabStudent", u"Student", u"الطالب",
               u"The student's basics: name, code, group and phone.",
               u"بيانات الطالب الأساسية: الاسم والكود والمجموعة والتليفون."),
      guideTab(P::studentDetail, "studentTabSessions", u"Sessions", u"الحصص",
               u"The student's past and upcoming sessions, with attendance for each.",
               u"حصص الطالب اللي فاتت واللي جاية، وحضوره في كل واحدة."),
      guideTab(P::studentDetail, "studentDetailTabGuardian", u"Guardian", u"ولي الأمر",
               u"The parent's details. Call or WhatsApp them, and send the parent-portal link so they can follow their child.",
               u"بيانات ولي الأمر. منه تتصل أو تبعت واتساب، وتبعتله لينك بوابة ولي الأمر يتابع منه ابنه."),
      guideTab(P::studentDetail, "studentDetailTabFinance", u"Finance", u"المالية",
               u"Due, paid and remaining per month or session. Record a payment and get a receipt; tap any charge for a discount or exemption.",
               u"المطلوب والمدفوع والمتبقي لكل شهر أو حصة. منه تسجل دفع وتطلع إيصال، ودوس على أي مستحق تعمل له خصم أو إعفاء."),
      guideTab(P::studentDetail, "studentDetailTabReport", u"Academic Performance", u"الأداء الأكاديمي",
               u"The student's level: exam marks and attendance rate; send a report to the parent from here.",
               u"مستوى الطالب: درجات الامتحانات ونسبة الحضور، ومنه تبعت تقرير لولي الأمر."),
      guideTab(P::privateStudent, "privateStudentOverviewTab", u"Overview", u"الرئيسية",
               u"At a glance: next session, billing plan and balance.",
               u"نظرة سريعة: الحصة الجاية وخطة الحساب والمتبقي عليه."),
      guideTab(P::privateStudent, "privateStudentSessionsTab", u"Sessions", u"الحصص",
               u"All past and upcoming sessions; take attendance or postpone from here.",
               u"كل حصصه اللي فاتت واللي جاية، ومنها تسجل الحضور أو تأجل."),
      guideTab(P::privateStudent, "privateStudentFinanceTab", u"Payments", u"المدفوعات",
               u"Every charge by month or session, and recording payments with a receipt.",
               u"كل مستحق بالشهر أو الحصة، وتسجيل الدفع مع الإيصال."),
      guideTab(P::privateStudent, "privateStudentPerformanceTab", u"Performance", u"الأداء",
               u"Exam marks and attendance rate.", u"درجات امتحاناته ونسبة حضوره."),
      guideTab(P::finance, "pmStatusAll", u"All", u"الكل",
               u"Every student and their payment status for the current month.",
               u"كل الطلاب وحالة دفعهم في الشهر اللي إنت فيه."),
      guideTab(P::finance, "paymentsQuickDueFilter", u"Payment due", u"عليهم دفع",
               u"Only students who owe money, for chasing collection. Tap one to record a payment.",
               u"الطلاب اللي عليهم فلوس بس، عشان تتابع التحصيل. دوس على أي طالب وسجل دفعه."),
      guideTab(P::finance, "paymentsQuickPaidFilter", u"Paid", u"تم الدفع",
               u"Students who have already paid.", u"الطلاب اللي دفعوا خلاص."),
      guideTab(P::finance, "paymentsAdditionalDuesShortTab", u"Additional Dues", u"مستحقات إضافية",
               u"Extra charges such as books, notes or trips: add one and track who paid.",
               u"المستحقات الإضافية زي الكتب والمذكرات والرحلات: ضيف مستحق وتابع مين دفع."),
      guideTab(P::finance, "pmSectionExpenses", u"Expenses", u"المصروفات",
               u"Your expenses (rent, printing, transport…). Log them so net income is right.",
               u"مصاريفك (إيجار، طباعة، مواصلات…). سجلها عشان صافي الدخل يطلع صح."),
      guideTab(P::finance, "paymentHistoryAction", u"Payment History", u"سجل المدفوعات",
               u"Every payment with date, method and the month it covers; reopen any receipt.",
               u"كل عملية دفع بتاريخها وطريقتها والشهر اللي اتدفع عنه، ومنها تطلع الإيصال تاني."),
      guideTab(P::finance, "creditBalancesTab", u"Credit balances", u"الأرصدة الزائدة",
               u"Students who paid more than owed; the credit is kept for later charges.",
               u"الطلاب اللي دفعوا زيادة عن المطلوب، والرصيد ده محفوظ لهم في مستحقات بعد كده."),
      guideTab(P::exams, "examScoresTabGrades", u"Grades", u"الدرجات",
               u"Enter and save each student's mark for this exam; you can send it to the parent.",
               u"اكتب درجة كل طالب في الامتحان ده واحفظ، وتقدر تبعت درجته لولي الأمر."),
      guideTab(P::exams, "examScoresTabStatistics", u"Statistics", u"الإحصائيات",
               u"Average, highest and lowest mark, pass rate, grade spread, top students and absentees — and print certificates for the top three.",
               u"المتوسط وأعلى وأقل درجة ونسبة النجاح وتوزيع الدرجات وأوائل الامتحان والغايبين، ومنه تطبع شهادات تقدير للأوائل."),
      guideTab(P::parentReportSettings, "parentReportsSettingsSettingsTab", u"Settings", u"الإعدادات",
               u"What appears in the report and in what order, plus your teacher details on it.",
               u"إيه اللي يظهر في التقرير وترتيبه، وبيانات المعلم اللي بتظهر عليه."),
      guideTab(P::parentReportSettings, "parentReportsSettingsAdvancedItem", u"Saved templates", u"القوالب المحفوظة",
               u"Saved report layouts: pick one or create a new one.",
               u"أشكال تقارير محفوظة، اختار منها أو اعمل واحد جديد."),
      guideTab(P::reports, "autoKey_ce0340", u"التقرير المالي", u"التقرير المالي",
               u"Income, collected, remaining and expenses for the period you choose.",
               u"الدخل والمحصّل والمتبقي والمصروفات في الفترة اللي تختارها."),
      guideTab(P::reports, "reportsDailyTallyTitle", u"Daily Tally", u"الحصر اليومي",
               u"One day at a glance: attendance and absence, payments and total collected by payment method.",
               u"حصر يوم واحد: الحضور والغياب، وعمليات الدفع وإجمالي المحصّل حسب طريقة الدفع."),
      guideTab(P::reports, "reportsPerformanceReportTitle", u"Performance Report", u"تقرير الأداء",
               u"Student performance from attendance and marks. Tap any figure to see the students behind it.",
               u"أداء الطلاب من حضورهم ودرجاتهم. دوس على أي رقم يطلعلك الطلاب اللي وراه."),
      guideTab(P::weeklySchedule, "weeklyViewDays", u"By day", u"بالأيام",
               u"Your times listed day by day.", u"مواعيدك مترتبة يوم ورا يوم في قائمة."),
      guideTab(P::weeklySchedule, "weeklyViewGrid", u"Week grid", u"جدول الأسبوع",
               u"The whole week in a grid; empty cells are free time for a new group.",
               u"الأسبوع كله في جدول، والأماكن الفاضية هي أوقاتك المتاحة لمجموعة جديدة."),
      guideTab(P::weeklySchedule, "weeklyViewByClass", u"By class", u"بالمجموعة",
               u"Each group's times together, to see one group's timetable at a time.",
               u"مواعيد كل مجموعة مع بعض، عشان تشوف جدول كل مجموعة لوحده."),
  };
  return entries;
}

// One pass serves both the page's own entry and the fallback. With English localizations, Sessions
// on privateStudent meets the studentDetail entry first, remembers it, goes on and returns the
// privateStudent one. The same label on finance meets no entry of that page and ends with the
// studentDetail hint.
std::optional<GuideTabEntry> guideTabFor(const AppLocalizations& localizations, GuidePage page, const QString& label) {
  // Stays empty until some entry bears the label, so an unknown or empty label gives an empty
  // result.
  std::optional<GuideTabEntry> remembered;
  for (const GuideTabEntry& entry : guideTabEntries()) {
    // Case, spaces and additions count: a tab that shows a number behind its name, such as
    // Students (12), finds nothing. A screen with such tabs has to pass the bare label.
    if (entry.label(localizations) != label) continue;
    // Leaves the loop at once, so a match on the page itself beats a remembered one wherever the
    // two stand in the table.
    if (entry.page == page) return entry;
    // Keeps the first match and ignores later ones. Moving the privateStudent block above
    // studentDetail would therefore change the hint that other pages get for Sessions.
    if (!remembered) remembered = entry;
  }
  // Reached when the page has no entry of its own for the label. The hint then describes a tab of
  // the same name on another page, and its page field tells which; a caller that wants only the
  // page's own hints has to compare that field.
  return remembered;
}

}  // namespace quorvi
