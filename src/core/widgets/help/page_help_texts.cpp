// The texts of the page help sheets: title, summary and points per topic. The
// points of a topic are one text, a point per line.
#include "l10n/app_text_registry.h"

namespace quorvi {

namespace {

// Each row holds the text id, the Arabic text and the English text, in that order. The id must
// match what textIdOf() builds, so a new topic needs a Title, a Summary and a Points row. Within a
// points text, adjacent literals join into one string: the "\n" between them separates two points,
// and the comma separates the two languages. Leaving out a "\n" merges two points under one
// number. Line order is the order of the numbered badges, so the five lines of pageHelpHomePoints
// become points 1 to 5.
const AppTextTable kPageHelpTexts({
    {u"pageHelpHomeTitle", u"الصفحة الرئيسية", u"Home"},
    {u"pageHelpHomeSummary", u"دي نقطة البداية كل يوم: بتوريك حصص النهارده واللي محتاج منك تتصرف فيه.", u"Your starting point every day: today's sessions and what needs your attention."},
    {u"pageHelpHomePoints",
       u"أيقونة التقويم الأحمر فوق بتظهر لو في حصص خلصت ولسه ما سجلتش حضورها، والرقم عليها عددها. دوس عليها وسجل الحضور واحدة ورا التانية." u"\n"
       u"كارت «المتأخرين في الدفع» بيظهر لو في طلاب عليهم فلوس فات ميعادها. دوس عليه تشوف مين وعليه كام، ومن الطالب تقدر تسجل الدفع على طول." u"\n"
       u"الاختصارات السريعة بتوصلك لأكتر حاجات بتستخدمها: إضافة طالب، تسجيل حضور، تسجيل دفع." u"\n"
       u"قسم حصص النهارده فيه كل حصة بمعادها، ومنها تبدأ الحصة أو تسجل الحضور." u"\n"
       u"اسحب الصفحة لتحت عشان تحدث البيانات.",
       u"The red calendar icon at the top appears when finished sessions still have no attendance; the number is how many. Tap it to record them one after another." u"\n"
       u"The late payments card appears when students have overdue dues. Tap it to see who owes what." u"\n"
       u"Quick actions take you to what you use most: add a student, take attendance, record a payment." u"\n"
       u"Today's sessions lists each session with its time." u"\n"
       u"Pull down to refresh."},
    {u"pageHelpStudentsTitle", u"الطلاب", u"Students"},
    {u"pageHelpStudentsSummary", u"هنا كل طلابك، سواء في مجموعات أو برايفت.", u"All your students, in groups or private."},
    {u"pageHelpStudentsPoints",
       u"دوّر على أي طالب بالاسم أو الكود أو رقم التليفون من خانة البحث." u"\n"
       u"استخدم الفلاتر عشان تشوف طلاب مجموعة معينة، أو البرايفت بس، أو اللي عليهم فلوس." u"\n"
       u"دوس على أي طالب عشان تفتح ملفه: الحضور والمدفوعات والامتحانات والتقارير." u"\n"
       u"زرار الإضافة بيضيف طالب جديد، وتقدر تصدّر القائمة Excel أو PDF.",
       u"Search by name, code or phone." u"\n"
       u"Use filters to see one group, private students, or students who owe money." u"\n"
       u"Tap a student to open their file." u"\n"
       u"Add a student with the add button, or export the list to Excel or PDF."},
    {u"pageHelpStudentDetailTitle", u"ملف الطالب", u"Student file"},
    {u"pageHelpStudentDetailSummary", u"كل حاجة تخص الطالب في مكان واحد.", u"Everything about one student in one place."},
    {u"pageHelpStudentDetailPoints",
       u"فوق بيانات الطالب وولي الأمر، ومنها تكلمهم أو تبعت واتساب." u"\n"
       u"قسم المالية بيوضح المطلوب والمدفوع والمتبقي لكل شهر أو حصة. دوس على أي مستحق عشان تعمل له خصم أو إعفاء لوحده." u"\n"
       u"«تسوية الرصيد» بتلغي المتبقي على الطالب لحد الشهر الحالي من غير ما تمس المدفوع." u"\n"
       u"بعد ما تسجل أي دفع هيظهرلك إيصال تقدر تبعته لولي الأمر." u"\n"
       u"حذف الطالب بيمسح كل بياناته نهائيًا: الحصص والحضور والمدفوعات والتقارير.",
       u"Contact details for the student and guardian are at the top." u"\n"
       u"The finance section shows what is required, paid and remaining for each month or session. Tap a due to discount or exempt it alone." u"\n"
       u"Settle balance waives what is still owed up to this month without touching paid amounts." u"\n"
       u"After recording a payment you get a receipt to send to the parent." u"\n"
       u"Deleting the student removes all of their data permanently."},
    {u"pageHelpPrivateStudentTitle", u"الطالب البرايفت", u"Private student"},
    {u"pageHelpPrivateStudentSummary", u"صفحة الطالب اللي بتدرس له لوحده: حصصه وفلوسه ومستواه.", u"A one-to-one student: lessons, money and progress."},
    {u"pageHelpPrivateStudentPoints",
       u"«نظرة عامة» فيها الحصة الجاية وخطة الحساب والمتبقي عليه." u"\n"
       u"«الحصص» فيها كل حصصه اللي فاتت واللي جاية، ومنها تسجل الحضور أو تأجل." u"\n"
       u"«المدفوعات» فيها كل مستحق بالشهر أو الحصة، وتسجيل الدفع مع الإيصال." u"\n"
       u"«المستوى» فيه درجات الامتحانات ونسبة الحضور." u"\n"
       u"المواعيد الثابتة بتتظبط من «الجدول الثابت» جوه الصفحة، والحصص بتتعمل لوحدها على أساسها.",
       u"Overview shows the next lesson, the billing plan and what is owed." u"\n"
       u"Lessons lists past and upcoming lessons; record attendance or postpone from there." u"\n"
       u"Payments lists each due by month or lesson, with receipts." u"\n"
       u"Performance shows exam scores and attendance." u"\n"
       u"The fixed schedule creates lessons automatically."},
    {u"pageHelpGroupsTitle", u"المجموعات", u"Groups"},
    {u"pageHelpGroupsSummary", u"هنا كل مجموعاتك، وكل كارت بيوريك عدد الطلاب والسعر ونوع الحساب.", u"All your groups; each card shows students, price and billing type."},
    {u"pageHelpGroupsPoints",
       u"دوس على المجموعة تفتح تفاصيلها: الطلاب والحصص والحضور والمدفوعات." u"\n"
       u"اسحب الكارت للجنب عشان تعدّل أو تحذف." u"\n"
       u"حذف المجموعة بيمسح حصصها وحضورها ومدفوعاتها نهائيًا، والطلاب نفسهم بيفضلوا." u"\n"
       u"زرار الواتساب على الكارت بيفتح جروب المجموعة لو حاطط اللينك.",
       u"Tap a group to open it." u"\n"
       u"Swipe a card to edit or delete." u"\n"
       u"Deleting a group removes its sessions, attendance and payments permanently; students are kept." u"\n"
       u"The WhatsApp button opens the group chat if you saved its link."},
    {u"pageHelpGroupDetailTitle", u"تفاصيل المجموعة", u"Group details"},
    {u"pageHelpGroupDetailSummary", u"كل حاجة تخص المجموعة: الطلاب والمواعيد والحضور والفلوس.", u"Students, schedule, attendance and money for one group."},
    {u"pageHelpGroupDetailPoints",
       u"تبويب الطلاب: مين في المجموعة، وتقدر تضيف أو تنقل طالب لمجموعة تانية." u"\n"
       u"تبويب الحصص: حصص الشهر، ومنها تسجل الحضور لكل حصة." u"\n"
       u"تبويب المدفوعات: مين دفع ومين لسه لكل شهر، وتسجيل الدفع بضغطة." u"\n"
       u"المواعيد الثابتة للمجموعة هي اللي بتتعمل منها الحصص تلقائي.",
       u"Students tab: who is in the group; add or transfer students." u"\n"
       u"Sessions tab: this month's sessions and attendance." u"\n"
       u"Payments tab: who paid and who has not, per month." u"\n"
       u"The group's fixed schedule creates its sessions automatically."},
    {u"pageHelpScheduleTitle", u"أجندة الحصص", u"Session agenda"},
    {u"pageHelpScheduleSummary", u"كل حصصك يوم بيوم، مجموعات وبرايفت.", u"All your sessions day by day."},
    {u"pageHelpSchedulePoints",
       u"اختار اليوم من الشريط اللي فوق عشان تشوف حصصه." u"\n"
       u"كل حصة مكتوب معادها ونوعها وحالتها (جاية، اتسجلت، اتأجلت، اتلغت)." u"\n"
       u"دوس على الحصة عشان تسجل الحضور أو تأجلها أو تلغيها." u"\n"
       u"زرار الإضافة بيعمل حصة جديدة: مرة واحدة أو متكررة كل أسبوع.",
       u"Pick a day from the strip at the top." u"\n"
       u"Each session shows its time, type and status." u"\n"
       u"Tap a session to take attendance, postpone or cancel it." u"\n"
       u"The add button creates a one-off or weekly session."},
    {u"pageHelpWeeklyScheduleTitle", u"الجدول الثابت", u"Fixed schedule"},
    {u"pageHelpWeeklyScheduleSummary", u"مواعيدك الثابتة في الأسبوع، وعلى أساسها بتتعمل الحصص لوحدها.", u"Your fixed weekly times; sessions are created from them."},
    {u"pageHelpWeeklySchedulePoints",
       u"اختار طريقة العرض اللي تريحك: جدول أسبوع كامل، أو قائمة بالأيام، أو مواعيد يوم واحد." u"\n"
       u"كل خانة فيها المجموعة أو الطالب والمعاد والمدة." u"\n"
       u"لو غيرت ميعاد ثابت، الحصص الجاية بتتعدل، واللي فاتت ما بتتغيرش." u"\n"
       u"الأماكن الفاضية في الجدول هي الأوقات اللي تقدر تحط فيها مجموعة جديدة.",
       u"Choose a view: full week grid, list by day, or one day." u"\n"
       u"Each slot shows the group or student, time and duration." u"\n"
       u"Changing a fixed time updates future sessions only." u"\n"
       u"Empty slots are free times for a new group."},
    {u"pageHelpAddSessionTitle", u"إضافة حصة", u"Add session"},
    {u"pageHelpAddSessionSummary", u"اعمل حصة جديدة لمجموعة أو لطالب برايفت.", u"Create a session for a group or a private student."},
    {u"pageHelpAddSessionPoints",
       u"اختار الأول الحصة لمين: مجموعة ولا طالب برايفت." u"\n"
       u"حدد اليوم والمعاد والمدة." u"\n"
       u"لو الحصة هتتكرر كل أسبوع فعّل التكرار واختار الأيام، وهي هتتعمل لوحدها." u"\n"
       u"التطبيق بينبهك لو المعاد متعارض مع حصة تانية.",
       u"First choose who the session is for." u"\n"
       u"Set the day, time and duration." u"\n"
       u"Turn on repeat for a weekly session and pick the days." u"\n"
       u"The app warns you about clashes with another session."},
    {u"pageHelpAttendanceLogTitle", u"سجل الحضور", u"Attendance log"},
    {u"pageHelpAttendanceLogSummary", u"كل الحضور اللي اتسجل، النهارده وقبل كده.", u"All recorded attendance."},
    {u"pageHelpAttendanceLogPoints",
       u"«حضور اليوم» فيه اللي اتسجل النهارده." u"\n"
       u"«السجل الكامل» فيه كل التسجيلات، وتقدر تدور باسم الطالب." u"\n"
       u"«ملخص المجموعة»: اختار مجموعة وهتشوف كل طالب حضر كام من كام حصة ونسبته، من غير ما تفتح كل طالب لوحده." u"\n"
       u"رتّب الطلاب من الأعلى حضورًا للأقل أو العكس، أو بالغياب، أو بالاسم." u"\n"
       u"زرار التصدير بيطلع الملخص في ملف Excel.",
       u"Today shows what was recorded today." u"\n"
       u"Full log shows everything; search by student name." u"\n"
       u"Group summary: pick a group and see each student's attended / total and rate, without opening each student." u"\n"
       u"Sort by highest or lowest attendance, absences or name." u"\n"
       u"Export the summary to Excel."},
    {u"pageHelpPaymentsTitle", u"المالية والمدفوعات", u"Finance and payments"},
    {u"pageHelpPaymentsSummary", u"الفلوس اللي دخلت واللي لسه، والمصاريف.", u"Money in, money owed, and expenses."},
    {u"pageHelpPaymentsPoints",
       u"المستحقات بتوضح مين عليه فلوس ولأي شهر بالظبط." u"\n"
       u"لما تسجل دفع، اختار المستحق اللي بيدفع عنه (الشهر أو الحصة)، وهيظهر مكتوب قدامك." u"\n"
       u"بعد الدفع هيظهرلك إيصال تشاركه مع ولي الأمر، وتقدر تطلعه تاني من سجل المدفوعات." u"\n"
       u"سجل المدفوعات فيه كل عملية بتاريخها وطريقتها والشهر اللي اتدفع عنه." u"\n"
       u"المصاريف بتتسجل لوحدها عشان صافي الدخل يبقى مظبوط.",
       u"Dues show who owes and for which month exactly." u"\n"
       u"When recording a payment, pick the due it pays for; the month is shown clearly." u"\n"
       u"After paying you get a receipt to share; you can open it again from the payment history." u"\n"
       u"The payment history shows each payment's date, method and month." u"\n"
       u"Expenses are recorded separately so net income is right."},
    {u"pageHelpReportsTitle", u"التقارير", u"Reports"},
    {u"pageHelpReportsSummary", u"أرقامك كلها في مكان واحد: الدخل والحضور والطلاب.", u"All your numbers in one place."},
    {u"pageHelpReportsPoints",
       u"اختار الفترة من فوق عشان الأرقام تتحسب عليها." u"\n"
       u"تقرير الدخل بيوضح المحصّل والمتبقي والمصاريف." u"\n"
       u"تقارير الطلاب والمجموعات بتوضح الحضور والدفع لكل واحد." u"\n"
       u"تقدر تصدّر أي تقرير PDF أو Excel.",
       u"Pick the period at the top." u"\n"
       u"Income shows collected, remaining and expenses." u"\n"
       u"Student and group reports show attendance and payments." u"\n"
       u"Export any report to PDF or Excel."},
    {u"pageHelpParentReportsTitle", u"تقارير أولياء الأمور", u"Parent reports"},
    {u"pageHelpParentReportsSummary", u"تقارير جاهزة تبعتها لأولياء الأمور عن مستوى أولادهم.", u"Ready reports to send to parents."},
    {u"pageHelpParentReportsPoints",
       u"اختار نوع التقرير: يومي أو أسبوعي أو شهري." u"\n"
       u"من الإعدادات تحدد إيه اللي يظهر في التقرير وترتيبه." u"\n"
       u"شوف المعاينة قبل الإرسال، وابعت صورة أو PDF على الواتساب." u"\n"
       u"كل تقرير اتبعت بيتسجل عشان تعرف مين وصله.",
       u"Choose daily, weekly or monthly." u"\n"
       u"In settings choose what appears and in which order." u"\n"
       u"Preview before sending, then send an image or PDF on WhatsApp." u"\n"
       u"Every sent report is logged."},
    {u"pageHelpSettingsTitle", u"الإعدادات", u"Settings"},
    {u"pageHelpSettingsSummary", u"ظبط التطبيق على مزاجك.", u"Set the app up the way you like."},
    {u"pageHelpSettingsPoints",
       u"الملف الشخصي: اسمك واسم السنتر ورقمك، ودول بيظهروا في الإيصالات والتقارير." u"\n"
       u"الإشعارات: تذكير الحصص وتذكير الدفع." u"\n"
       u"البيانات والنسخ الاحتياطي: احفظ نسخة من بياناتك على السحابة وارجعها على أي جهاز." u"\n"
       u"اللغة والمظهر الفاتح أو الغامق.",
       u"Profile: your name, centre and phone, shown on receipts and reports." u"\n"
       u"Notifications: session and payment reminders." u"\n"
       u"Data and backup: save to the cloud and restore on any device." u"\n"
       u"Language and light or dark theme."},
});

}  // namespace

}  // namespace quorvi
