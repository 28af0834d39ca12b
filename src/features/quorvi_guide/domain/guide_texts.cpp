/*
 * Holds the guide's built-in wording in English and Arabic and hands it out by key. Two builders
 * fill one map each, one for pages and one for how-to tasks, and guidePair turns two literals into
 * the strings of one GuideTextPair. Each lookup function builds its map on the first call and
 * answers from it for the rest of the run. The lookups treat a key without a row differently: the
 * page lookup returns null, while the how-to lookup throws.
 */
#include "features/quorvi_guide/domain/guide_catalog.h"

#include <map>

namespace quorvi {

namespace {

// Takes the English text first and the Arabic second. Both parameters have the same type, so
// swapped arguments would compile and put each text in the other's place. The strings must end in
// a zero, as literals do, because no length is passed on.
GuideTextPair guidePair(const char16_t* english, const char16_t* arabic) {
  // fromUtf16 reads up to the terminating zero and copies the characters, so the pair owns its
  // text. The u prefix matters for the English literals too: marks such as «» and the long dash
  // are outside ASCII.
  return GuideTextPair{QString::fromUtf16(english), QString::fromUtf16(arabic)};
}

// Builds the page table. The three pairs of a row go by position: title, short summary, then the
// steps. They share one type, so swapping two of them still compiles. Within the steps,
// neighbouring literals join into one string and the line break character is all that separates
// two steps; a piece without it runs straight into the next sentence. The last step has none. Both
// languages hold the same number of steps in the same order.
std::map<GuidePage, GuidePageTextRow> buildGuidePageTexts() {
  using P = GuidePage;
  // operator[] creates an empty row and the assignment then fills it, so a key used twice would
  // keep the later text without an error. The map sorts by enum value, so the order of the blocks
  // below has no effect on lookups.
  std::map<P, GuidePageTextRow> rows;
  // Four steps, so three line breaks in each language. The comma after "right away." ends the
  // English argument, and the literals that follow it form the Arabic one. The first step is true
  // only while the form requires nothing but the name.
  rows[P::studentForm] = {
      guidePair(u"Student details", u"بيانات الطالب"),
      guidePair(u"Add a new student or edit an existing one here.", u"هنا بتضيف طالب جديد أو تعدّل بيانات طالب موجود."),
      guidePair(u"Write the student's name; it is the only field you must fill.\n"
                u"Add the student's and the parent's phone so you can send reports and receipts.\n"
                u"Pick the student's group, or leave them private for one-to-one lessons.\n"
                u"Tap «Save» and the student shows up in the list right away.",
                u"اكتب اسم الطالب، ده الحقل الوحيد اللي لازم يتملي.\n"
                u"ضيف رقم الطالب ورقم ولي الأمر عشان تبعت التقارير والإيصالات.\n"
                u"اختار مجموعة الطالب، أو خليه برايفت لو حصصه لوحده.\n"
                u"دوس «حفظ» والطالب هيظهر في القائمة على طول.")};
  // The three ways of billing named here (monthly, per session, per set number of sessions) appear
  // again in the addGroup how-to, so a change to billing touches both rows in both languages.
  rows[P::groupForm] = {
      guidePair(u"Group details", u"بيانات المجموعة"),
      guidePair(u"Create a new group or edit an existing one here.", u"هنا بتعمل مجموعة جديدة أو تعدّل مجموعة موجودة."),
      guidePair(u"Give the group a clear name, such as the grade and the day.\n"
                u"Set the price and how it is billed: monthly, per session, or every set number of sessions.\n"
                u"Add its weekly days and times; the sessions are made from them.\n"
                u"Tap «Save», then add students from the group's details.",
                u"سمّي المجموعة اسم واضح، زي الصف واليوم.\n"
                u"حدد السعر ونظام الحساب: بالشهر، أو بالحصة، أو كل عدد حصص.\n"
                u"ضيف أيامها ومواعيدها في الأسبوع، والحصص هتتعمل منها.\n"
                u"دوس «حفظ»، وبعدها ضيف الطلاب من تفاصيل المجموعة.")};
  // Covers one group across past and future dates, whereas todaySessions covers a single day. The
  // recordAttendance how-to mentions an alert on Home for the same case as the last step here,
  // past sessions without attendance.
  rows[P::groupSessions] = {
      guidePair(u"Group sessions", u"حصص المجموعة"),
      guidePair(u"Every session of this group, past and upcoming.", u"كل حصص المجموعة دي، اللي فاتت واللي جاية."),
      guidePair(u"Each row shows the session's date, time and attendance status.\n"
                u"Tap a session to take its attendance or change it.\n"
                u"Past sessions without attendance are marked so you don't forget them.",
                u"كل سطر فيه تاريخ الحصة ومعادها وحالة الحضور.\n"
                u"دوس على الحصة عشان تسجل حضورها أو تعدّلها.\n"
                u"الحصص اللي فاتت من غير تسجيل عليها علامة عشان ما تنساهاش.")};
  // Names four statuses: present, absent, late and excused. The recordAttendance how-to lists the
  // same four in the same order, while sessionHub offers three, without late, so the lists are not
  // interchangeable.
  rows[P::takeAttendance] = {
      guidePair(u"Taking attendance", u"تسجيل حضور الحصة"),
      guidePair(u"You're taking attendance for a session. Mark each student and save.",
                u"إنت دلوقتي بتسجل حضور حصة. علّم كل طالب واحفظ."),
      guidePair(u"Tap each student's status: present, absent, late or excused.\n"
                u"If you leave without saving you'll be asked first, so nothing gets lost.\n"
                u"Once saved, it counts toward each student's rate and the parent reports.",
                u"دوس على حالة كل طالب: حاضر أو غايب أو متأخر أو بعذر.\n"
                u"لو خرجت من غير حفظ التطبيق هيسألك الأول، فما تقلقش تضيع اللي علّمته.\n"
                u"بعد الحفظ الحضور بيتحسب في نسبة كل طالب وفي تقارير أولياء الأمور.")};
  // Describes three payment states, with partly paid between paid and unpaid. financeReset quotes
  // the same Arabic wording for unpaid, «غير مدفوع», so renaming that state means changing both
  // rows.
  rows[P::groupPayments] = {
      guidePair(u"Group payments", u"مدفوعات المجموعة"),
      guidePair(u"Who has paid and who hasn't in this group.", u"مين دفع ومين لسه ما دفعش في المجموعة دي."),
      guidePair(u"Pick the month or the sessions you want to check at the top.\n"
                u"Each student shows as paid, partly paid or unpaid.\n"
                u"Tap a student to record a payment for them.\n"
                u"After saving you can send the receipt to the parent.",
                u"اختار الشهر أو الحصص اللي عايز تراجعها من فوق.\n"
                u"كل طالب ظاهر قدامه مدفوع أو مدفوع جزء أو غير مدفوع.\n"
                u"دوس على الطالب عشان تسجل دفعة ليه.\n"
                u"بعد الحفظ تقدر تبعت الإيصال لولي الأمر.")};
  // A missing mark is described as empty, not as zero. Both languages make that difference, and a
  // reworded step has to keep it.
  rows[P::exams] = {
      guidePair(u"Exams", u"الامتحانات"),
      guidePair(u"The group's exams and the students' marks.", u"امتحانات المجموعة ودرجات الطلاب."),
      guidePair(u"Add an exam with its name, date and full mark.\n"
                u"Open the exam and enter each student's mark.\n"
                u"Students without a mark stay empty until you fill them in.\n"
                u"Marks show in the student's file and in the parent reports.",
                u"ضيف امتحان باسمه وتاريخه والدرجة النهائية.\n"
                u"افتح الامتحان واكتب درجة كل طالب.\n"
                u"الطالب اللي ما لوش درجة بيفضل فاضي لحد ما تكتبها.\n"
                u"الدرجات بتظهر في ملف الطالب وفي تقارير أولياء الأمور.")};
  // The phone is worded as optional ("if you have it") and the name is not. This agrees with
  // studentForm, which calls the name the only field that must be filled.
  rows[P::bulkAdd] = {
      guidePair(u"Add several students", u"إضافة عدة طلاب"),
      guidePair(u"Add many students to the group at once.", u"ضيف طلاب كتير للمجموعة مرة واحدة."),
      guidePair(u"Write one student per row: the name, and the phone if you have it.\n"
                u"Add as many rows as you need before saving.\n"
                u"Tap «Save» and they all join the group together.",
                u"اكتب كل طالب في سطر: الاسم، والرقم لو معاك.\n"
                u"ضيف سطور قد ما انت عايز قبل الحفظ.\n"
                u"دوس «حفظ» وكلهم هينضموا للمجموعة مع بعض.")};
  // Two ordering rules are stated together: the running session comes first and the others go by
  // time. With sessions at 3, 5 and 7 and the one at 5 running, the text describes the order 5, 3,
  // 7.
  rows[P::todaySessions] = {
      guidePair(u"Today's sessions", u"حصص النهارده"),
      guidePair(u"All of today's sessions with their times.", u"كل حصص النهارده بمواعيدها."),
      guidePair(u"Sessions are listed by time, the one running now first.\n"
                u"Tap a session to take its attendance.\n"
                u"A session already recorded shows its attendance count.",
                u"الحصص مترتبة بالمعاد، واللي شغالة دلوقتي الأول.\n"
                u"دوس على الحصة عشان تسجل حضورها.\n"
                u"الحصة اللي اتسجلت بيظهر عليها عدد الحضور.")};
  // The total on top is explained as the amount still owed, not the amount paid so far. Both
  // languages say so, and the summary promises both sides: what was paid and what remains.
  rows[P::studentPayments] = {
      guidePair(u"Student payment history", u"سجل مدفوعات الطالب"),
      guidePair(u"Everything this student paid and still owes.", u"كل اللي الطالب دفعه واللي لسه عليه."),
      guidePair(u"Each payment shows its date, amount and what it covered.\n"
                u"Tap a payment to see its receipt or send it again.\n"
                u"The total at the top tells you what is still owed.",
                u"كل دفعة قدامها التاريخ والمبلغ ودفع عن إيه.\n"
                u"دوس على الدفعة تشوف الإيصال أو تبعته تاني.\n"
                u"الإجمالي اللي فوق بيقولك الباقي عليه كام.")};
  // The items a student is rated on are chosen in parentReportSettings, whose third step says so.
  // The two rows describe one feature from two pages and have to agree on what an item is.
  rows[P::dailyFollowUp] = {
      guidePair(u"Daily follow-up", u"المتابعة اليومية"),
      guidePair(u"Track each student per session — memorisation, homework, participation — and send it to parents.",
                u"تابع كل طالب في كل حصة: الحفظ والواجب والمشاركة، وابعتها لأولياء الأمور."),
      guidePair(u"Pick the group and the session you want to follow up.\n"
                u"Rate each student on the items you chose.\n"
                u"Add a short note for a student when you need to.\n"
                u"Send the follow-up to the parents on WhatsApp.",
                u"اختار المجموعة والحصة اللي عايز تتابعها.\n"
                u"قيّم كل طالب في البنود اللي اخترتها.\n"
                u"ضيف ملاحظة قصيرة لأي طالب لو محتاج.\n"
                u"ابعت المتابعة لأولياء الأمور على الواتساب.")};
  // The last step limits a change to reports sent after saving, so nothing here suggests that a
  // report already sent is altered. The third step supplies the items that dailyFollowUp asks the
  // reader to rate.
  rows[P::parentReportSettings] = {
      guidePair(u"Parent report settings", u"إعدادات تقارير أولياء الأمور"),
      guidePair(u"Shape the report parents receive.", u"ظبّط شكل التقرير اللي بيوصل لولي الأمر."),
      guidePair(u"Choose which parts show: attendance, payments, marks and notes.\n"
                u"Write the greeting and the closing line you like.\n"
                u"Pick the follow-up items you rate students on.\n"
                u"Your changes apply to every report you send after saving.",
                u"اختار الأجزاء اللي تظهر: الحضور والمدفوعات والدرجات والملاحظات.\n"
                u"اكتب التحية وجملة الختام اللي تحبها.\n"
                u"اختار بنود المتابعة اللي بتقيّم عليها الطلاب.\n"
                u"التغييرات بتتطبق على كل تقرير تبعته بعد الحفظ.")};
  // Net profit is income less the expenses the user enters, which is why the third step asks for
  // them: income of 1000 with expenses of 300 gives 700, and with no expenses entered the figure
  // would simply equal the income.
  rows[P::reportsIncome] = {
      guidePair(u"Income & expenses report", u"تقرير الدخل والمصروفات"),
      guidePair(u"Money in and money out for the period you choose.", u"الفلوس اللي دخلت واللي خرجت في الفترة اللي تختارها."),
      guidePair(u"Pick the period at the top: a month, a term or your own dates.\n"
                u"Income is listed by group and by student.\n"
                u"Add your expenses so the net profit is right.\n"
                u"Export the report as PDF or Excel from the top button.",
                u"اختار الفترة من فوق: شهر، أو ترم، أو تواريخ انت تحددها.\n"
                u"الدخل متقسم بالمجموعة وبالطالب.\n"
                u"ضيف مصروفاتك عشان صافي الربح يطلع مظبوط.\n"
                u"صدّر التقرير PDF أو Excel من الزرار اللي فوق.")};
  // The key speaks of students, but the text is that of the collection report, by student or by
  // group. Its three figures depend on each other: 500 due and 300 paid leaves 200.
  rows[P::reportsStudents] = {
      guidePair(u"Collection report", u"تقرير التحصيل"),
      guidePair(u"Who has paid and who hasn't, per student or per group.", u"مين دفع ومين ما دفعش، بالطالب أو بالمجموعة."),
      guidePair(u"Pick the period and the group you want to check.\n"
                u"Each student shows what was due, what was paid and what is left.\n"
                u"Tap a student to open their account and record a payment.\n"
                u"Export the list to follow up the late payers.",
                u"اختار الفترة والمجموعة اللي عايز تراجعها.\n"
                u"كل طالب قدامه المطلوب والمدفوع والباقي.\n"
                u"دوس على الطالب تفتح حسابه وتسجل دفعة.\n"
                u"صدّر القائمة عشان تتابع المتأخرين في الدفع.")};
  // The third step states a sort order, students with many absences first, so the order used on
  // the page and this sentence have to change together.
  rows[P::reportsAttendance] = {
      guidePair(u"Attendance report", u"تقرير الحضور"),
      guidePair(u"Attendance and absence rates for the chosen period.", u"نسب الحضور والغياب في الفترة اللي تختارها."),
      guidePair(u"Pick the period and the group at the top.\n"
                u"Each student shows their attendance rate and absences.\n"
                u"Students with many absences come first so you can follow them up.\n"
                u"Export the report as PDF or Excel.",
                u"اختار الفترة والمجموعة من فوق.\n"
                u"كل طالب قدامه نسبة حضوره وعدد غيابه.\n"
                u"الطلاب اللي غيابهم كتير بيظهروا الأول عشان تتابعهم.\n"
                u"صدّر التقرير PDF أو Excel.")};
  // The add button is written as (+) in plain text, here and in the addStudent, addGroup and
  // addSession how-tos. A different sign on the button would mean editing all four rows in both
  // languages.
  rows[P::notes] = {
      guidePair(u"My notes", u"ملاحظاتي"),
      guidePair(u"A place to jot down anything you want to remember.", u"مكان تكتب فيه أي حاجة عايز تفتكرها."),
      guidePair(u"Tap the add (+) button to write a new note.\n"
                u"Tap a note to edit it.\n"
                u"Delete a note you no longer need.",
                u"دوس على زرار الإضافة (+) عشان تكتب ملاحظة جديدة.\n"
                u"دوس على الملاحظة عشان تعدّلها.\n"
                u"امسح الملاحظة اللي مش محتاجها.")};
  // Only the signature is worded as optional. The steps follow the order of the work, so the
  // preview has to stay ahead of printing and sharing.
  rows[P::certificates] = {
      guidePair(u"Certificates", u"الشهادات والتكريم"),
      guidePair(u"Create certificates of appreciation and print or share them.", u"اعمل شهادات تقدير واطبعها أو ابعتها."),
      guidePair(u"Pick a design for the certificate.\n"
                u"Choose the student and write the reason for the award.\n"
                u"Add your signature if you like.\n"
                u"Preview it, then print it or share it with the parent.",
                u"اختار تصميم الشهادة.\n"
                u"اختار الطالب واكتب سبب التكريم.\n"
                u"ضيف توقيعك لو حابب.\n"
                u"شوف المعاينة، وبعدها اطبعها أو ابعتها لولي الأمر.")};
  // Covers alerts that have already arrived. Choosing which alerts come, and when, belongs to
  // notificationSettings, a separate key with a similar name.
  rows[P::notifications] = {
      guidePair(u"Notifications", u"الإشعارات"),
      guidePair(u"Every alert the app has sent you.", u"كل التنبيهات اللي التطبيق بعتهالك."),
      guidePair(u"The newest alerts are at the top.\n"
                u"Tap an alert to go to the page it is about.\n"
                u"Mark them all as read when you are done.",
                u"أحدث التنبيهات فوق.\n"
                u"دوس على التنبيه يوديك للصفحة اللي بيتكلم عنها.\n"
                u"علّمهم كلهم مقروء لما تخلص.")};
  // Changes on this page are described as saved at once, unlike studentForm, groupForm, bulkAdd
  // and editProfile, whose steps include a tap on «Save». Copying such a step into this row would
  // contradict its last sentence.
  rows[P::notificationSettings] = {
      guidePair(u"Notification settings", u"إعدادات الإشعارات"),
      guidePair(u"Pick the alerts that help you and when they arrive.", u"اختار التنبيهات اللي تفيدك وتوصلك إمتى."),
      guidePair(u"Turn each kind of alert on or off.\n"
                u"Choose how long before a session you are reminded.\n"
                u"Set a daily time for the summary of payments due.\n"
                u"Changes are saved as soon as you make them.",
                u"شغّل أو اقفل كل نوع من التنبيهات.\n"
                u"اختار قبل الحصة بقد إيه يجيلك التذكير.\n"
                u"حدد معاد كل يوم لملخص المدفوعات المستحقة.\n"
                u"التغييرات بتتحفظ أول ما تعملها.")};
  // P::backup and H::backup are keys of different enums in different maps, each with its own
  // wording. Both rows say that restoring on a new device takes the same account, so that fact is
  // held in four strings.
  rows[P::backup] = {
      guidePair(u"Backup and data", u"النسخ الاحتياطي والبيانات"),
      guidePair(u"Protect your data and move it to any device.", u"احمي بياناتك وانقلها لأي جهاز."),
      guidePair(u"Make a backup now with one tap.\n"
                u"Turn on automatic backup so it is done for you.\n"
                u"On a new device, sign in with the same account and restore your backup.\n"
                u"Export your data to a file to keep a copy of your own.",
                u"اعمل نسخة احتياطية دلوقتي بدوسة واحدة.\n"
                u"شغّل النسخ التلقائي عشان يتعمل لوحده.\n"
                u"على أي جهاز جديد، سجّل دخول بنفس الحساب ورجّع النسخة.\n"
                u"صدّر بياناتك لملف عشان يبقى معاك نسخة.")};
  // The last step sends the reader to the group's details for printing, because this page is
  // presented as the place for the design. The code on the card is the one the quickAttendance
  // how-to tells the reader to scan.
  rows[P::idCard] = {
      guidePair(u"Student ID card", u"كارنيه الطالب"),
      guidePair(u"Design the card with the student's code for quick attendance.",
                u"صمّم الكارنيه اللي عليه كود الطالب عشان الحضور السريع."),
      guidePair(u"Pick one of the card designs.\n"
                u"Add your logo, your name and the details you want on the card.\n"
                u"The preview shows the card as it will print.\n"
                u"Print a group's cards on A4 sheets from the group's details.",
                u"اختار تصميم من تصميمات الكارنيه.\n"
                u"ضيف اللوجو واسمك والبيانات اللي عايزها على الكارنيه.\n"
                u"المعاينة بتوريك الكارنيه زي ما هيتطبع.\n"
                u"اطبع كارنيهات المجموعة على ورق A4 من تفاصيل المجموعة.")};
  // The summary and the last step both tie these details to receipts and reports. If they were to
  // appear elsewhere, two pairs, and so four strings, would need the change.
  rows[P::editProfile] = {
      guidePair(u"Your profile", u"الملف الشخصي"),
      guidePair(u"Your details shown on receipts and reports.", u"بياناتك اللي بتظهر على الإيصالات والتقارير."),
      guidePair(u"Write your name and your subject as you want parents to see them.\n"
                u"Add your phone so parents can reach you.\n"
                u"Tap «Save» to use them on every receipt and report.",
                u"اكتب اسمك والمادة زي ما عايز أولياء الأمور يشوفوها.\n"
                u"ضيف رقمك عشان أولياء الأمور يقدروا يكلموك.\n"
                u"دوس «حفظ» عشان تظهر على كل إيصال وتقرير.")};
  // The last step mentions the guide's own button by name, and the name is written differently in
  // each language, so renaming the guide means editing both strings.
  rows[P::helpCenter] = {
      guidePair(u"Help Center", u"مركز المساعدة"),
      guidePair(u"When you need someone from the team, or have an idea.", u"لو محتاج حد من الفريق، أو عندك اقتراح."),
      guidePair(u"Send us an idea or a question on WhatsApp.\n"
                u"The FAQ answers the most common questions quickly.\n"
                u"You can also hide or bring back the Quorvi Guide button here.",
                u"ابعتلنا اقتراح أو استفسار على الواتساب مباشرة.\n"
                u"الأسئلة الشائعة فيها إجابات سريعة لأشهر الأسئلة.\n"
                u"من هنا كمان تقدر تخفي أو ترجّع زرار مرشد كورفي.")};
  // Keeps a charge apart from the payments made on it: the charge is assigned first and payments
  // are recorded against it afterwards. financeReset builds on the same split, with one action
  // that clears payments alone and one that clears both.
  rows[P::additionalDues] = {
      guidePair(u"Extra charges", u"المستحقات الإضافية"),
      guidePair(u"Any charge besides the monthly or session fee: books, notes, a trip, an exam.",
                u"أي مبلغ غير الشهر أو الحصة: كتب، مذكرات، رحلة، امتحان."),
      guidePair(u"Set up the kinds of charges you use, with their usual amount.\n"
                u"Assign a charge to one student or to a whole group.\n"
                u"Record payments against it like any other due.\n"
                u"The history shows every charge, who paid and who still owes.",
                u"جهّز أنواع المستحقات اللي بتستخدمها بمبلغها المعتاد.\n"
                u"حمّل المستحق على طالب واحد أو على مجموعة كاملة.\n"
                u"سجّل الدفع عليه زي أي مستحق تاني.\n"
                u"السجل فيه كل مستحق، ومين دفع ومين لسه عليه.")};
  // An example of the first step: a student who owes 200 and pays 250 has a credit of 50. A next
  // charge of 120 uses up that 50 first and leaves 70 to pay.
  rows[P::creditBalance] = {
      guidePair(u"Student credit balance", u"رصيد الطالب الزيادة"),
      guidePair(u"Money a student paid beyond what they owe.", u"فلوس الطالب دفعها زيادة عن اللي عليه."),
      guidePair(u"The balance is used up first when the next charge comes.\n"
                u"You can refund it or move it to a charge yourself.\n"
                u"The audit lists every change to the balance with its date.",
                u"الرصيد بيتخصم الأول لما ييجي مستحق جديد.\n"
                u"تقدر ترجّعه للطالب أو تخصمه من مستحق بنفسك.\n"
                u"سجل المراجعة فيه كل تغيير في الرصيد بتاريخه.")};
  // Explains a case that arises with more than one device: a session is changed on one of them
  // although a payment is already recorded for it. The reader gets two choices, keep the payment
  // or move it, and neither is described as deleting it.
  rows[P::financeReview] = {
      guidePair(u"Payments to review", u"مدفوعات محتاجة مراجعة"),
      guidePair(u"Sessions changed on another device that already had payments.",
                u"حصص اتغيرت من جهاز تاني وكان عليها مدفوعات."),
      guidePair(u"Each row shows the session, what changed and the payment on it.\n"
                u"Keep the payment as it is, or move it to the right session.\n"
                u"The list empties as you review each one.",
                u"كل سطر فيه الحصة، واللي اتغير، والدفعة اللي عليها.\n"
                u"سيب الدفعة زي ما هي، أو انقلها للحصة الصح.\n"
                u"القائمة بتفضى كل ما تراجع واحدة.")};
  // The two actions differ in what they leave behind. With one charge of 300 and a payment of 100
  // on it, «Reset payments» leaves the charge, now fully unpaid, while «Erase all finance records»
  // leaves neither. The Arabic names the confirm button by a label, «استغفر», where the English
  // calls it the confirm button, so a new label on it affects the Arabic string. The backup step
  // carries weight because the text calls the erasure final.
  rows[P::financeReset] = {
      guidePair(u"Reset finances", u"تصفير الحسابات"),
      guidePair(u"A dangerous step that erases recorded money. Use it only to start your accounts over.",
                u"خطوة خطيرة: بتمسح الفلوس المسجلة. استخدمها لو عايز تبدأ الحسابات من الأول بس."),
      guidePair(u"«Reset payments» erases payments and marks every student unpaid; charges stay.\n"
                u"«Erase all finance records» deletes every charge and payment.\n"
                u"You must tap the confirm button several times first, so it never happens by accident.\n"
                u"Make a backup first — this cannot be undone.",
                u"«تصفير المدفوعات»: بيمسح المدفوعات ويرجّع كل الطلاب «غير مدفوع»، والمستحقات بتفضل زي ما هي.\n"
                u"«مسح السجل المالي بالكامل»: بيمسح المستحقات والمدفوعات كلها.\n"
                u"قبل التنفيذ لازم تدوس «استغفر» كذا مرة، عشان ما يحصلش بالغلط.\n"
                u"اعمل نسخة احتياطية الأول، لأن المسح ما بيرجعش.")};
  // Speaks to two kinds of reader: those who have a password and those adding a first one to sign
  // in by email. The minimum length is spelled out as a word in both languages, "eight" and «تمن»,
  // so looking for the digit 8 does not find it here.
  rows[P::password] = {
      guidePair(u"Password", u"كلمة المرور"),
      guidePair(u"Change your password, or add one to sign in by email.", u"غيّر كلمة المرور، أو ضيف واحدة عشان تدخل بالإيميل."),
      guidePair(u"Write your current password, then the new one twice.\n"
                u"Use at least eight characters that are hard to guess.\n"
                u"Forgot it? Tap «Forgot password» and a reset link comes to your email.\n"
                u"After the change, sign in with the new password on every device.",
                u"اكتب كلمة المرور الحالية، وبعدها الجديدة مرتين.\n"
                u"استخدم تمن حروف على الأقل وصعب حد يخمنها.\n"
                u"نسيتها؟ دوس «نسيت كلمة المرور» وهيجيلك لينك على الإيميل.\n"
                u"بعد التغيير ادخل بكلمة المرور الجديدة على كل الأجهزة.")};
  // Despite the title, what the reader looks up is a student, not a single payment. Name, code and
  // phone are all accepted, and a part of one is said to be enough.
  rows[P::paymentsSearch] = {
      guidePair(u"Search payments", u"البحث في المدفوعات"),
      guidePair(u"Find any student quickly to record a payment or check their account.",
                u"لاقي أي طالب بسرعة عشان تسجل دفعة أو تشوف حسابه."),
      guidePair(u"Type part of the student's name, code or phone.\n"
                u"Each result shows the student's group and what they owe.\n"
                u"Tap a student to open their account and record a payment.",
                u"اكتب جزء من اسم الطالب أو كوده أو رقمه.\n"
                u"كل نتيجة فيها مجموعة الطالب واللي عليه.\n"
                u"دوس على الطالب تفتح حسابه وتسجل دفعة.")};
  // What this page shows depends on taps made earlier in the performance report: both the group
  // and the figure come from there. That is why the last step sends the reader back to the report
  // to switch groups.
  rows[P::performanceStudents] = {
      guidePair(u"Performance list", u"طلاب تقرير الأداء"),
      guidePair(u"The students in the group you picked from the performance report.",
                u"الطلاب اللي في المجموعة اللي اخترتها من تقرير الأداء."),
      guidePair(u"Each student shows the figure you tapped in the report.\n"
                u"Tap a student to open their file.\n"
                u"Go back to the report to pick another group.",
                u"كل طالب قدامه الرقم اللي دوست عليه في التقرير.\n"
                u"دوس على الطالب تفتح ملفه.\n"
                u"ارجع للتقرير عشان تختار مجموعة تانية.")};
  // Limited to one student and the current year, with the month filter narrowing it further.
  // groupSessions is the counterpart for a whole group and names no such limit.
  rows[P::lessonHistory] = {
      guidePair(u"Student lesson history", u"سجل حصص الطالب"),
      guidePair(u"All of the student's lessons this year, one by one.", u"كل حصص الطالب السنة دي، واحدة واحدة."),
      guidePair(u"Each lesson shows its date and the student's attendance.\n"
                u"Filter by month to find a lesson quickly.\n"
                u"The totals at the top count the lessons attended and missed.",
                u"كل حصة قدامها التاريخ وحضور الطالب.\n"
                u"فلتر بالشهر عشان تلاقي الحصة بسرعة.\n"
                u"الإجمالي اللي فوق بيعد الحصص اللي حضرها واللي غابها.")};
  // The page follows a scan of one student's code, so its sessions are that student's and not a
  // group's. «Upcoming» and «Past» are quoted as labels; the Arabic string quotes its own pair, so
  // a renamed tab has to be changed per language.
  rows[P::sessionHub] = {
      guidePair(u"Student's sessions", u"حصص الطالب"),
      guidePair(u"After scanning a student's code: their sessions today, upcoming and past.",
                u"بعد ما صوّرت كود الطالب، هنا حصصه: النهارده واللي جاية واللي فاتت."),
      guidePair(u"The top tells you if a session is running now or has ended.\n"
                u"Mark them present, absent or excused.\n"
                u"«Upcoming» and «Past» list their other sessions with each status.",
                u"فوق مكتوب لو الحصة شغالة دلوقتي أو خلصت.\n"
                u"سجّل حالته: حاضر أو غايب أو مُعتذر.\n"
                u"تبويبات «القادمة» و«السابقة» فيها باقي حصصه وحالة كل واحدة.")};
  // Nothing checks here that each page has a row. A page that was not assigned above is simply
  // absent, and guideWrittenPageText reports it as null.
  return rows;
}

// Builds the how-to table in the same layout as the page table: title, summary, then steps parted
// by line breaks. The viewpoint differs: page text speaks to a reader who is already on the page,
// while the first step of each how-to says where to go, such as a tab, the side menu or Home. Step
// counts run from three to five.
std::map<GuideHowTo, GuideHowToTextRow> buildGuideHowToTexts() {
  using H = GuideHowTo;
  std::map<H, GuideHowToTextRow> rows;
  // studentForm describes the form itself; this row adds the route that leads to it. The third
  // step packs the details, the parent's phone and the choice of group into one line, which keeps
  // the count at four in both languages.
  rows[H::addStudent] = {
      guidePair(u"Add a new student", u"إضافة طالب جديد"),
      guidePair(u"Add a student to a group or as a private student in under a minute.",
                u"ضيف طالب لمجموعة أو كطالب برايفت في أقل من دقيقة."),
      guidePair(u"Open the «Students» tab in the bottom bar.\n"
                u"Tap the add (+) button.\n"
                u"Enter the student's details and the parent's phone, then pick a group or make them private.\n"
                u"Tap «Save» — the student shows up in the list and in their group right away.",
                u"افتح تبويب «الطلاب» من الشريط اللي تحت.\n"
                u"دوس على زرار الإضافة (+).\n"
                u"اكتب بيانات الطالب ورقم ولي الأمر، واختار مجموعته أو خليه برايفت.\n"
                u"دوس «حفظ»، والطالب هيظهر في القائمة وفي مجموعته على طول.")};
  // The sessions are said to be generated, and groupForm explains from what: the weekly days and
  // times. The third step therefore has to keep its mention of the times, or the reader would not
  // learn where the sessions come from.
  rows[H::addGroup] = {
      guidePair(u"Create a group", u"إنشاء مجموعة"),
      guidePair(u"Create a group with its price and times; sessions are generated for you.",
                u"اعمل مجموعة بسعرها ومواعيدها، والحصص هتتعمل لوحدها."),
      guidePair(u"Open the «Groups» tab.\n"
                u"Tap the add (+) button.\n"
                u"Enter the group name, price and billing (monthly, per session, or every set number of sessions), and set its weekly times.\n"
                u"Tap «Save», then add students from the group's details.",
                u"افتح تبويب «المجموعات».\n"
                u"دوس على زرار الإضافة (+).\n"
                u"اكتب اسم المجموعة والسعر ونظام الحساب (بالشهر، أو بالحصة، أو كل عدد حصص)، وحدد مواعيدها في الأسبوع.\n"
                u"دوس «حفظ»، وبعدها ضيف الطلاب من تفاصيل المجموعة.")};
  // The last line holds two sentences and still counts as one step, because a line break and not a
  // full stop parts the steps. Splitting it in one language would make the two step lists unequal.
  rows[H::recordAttendance] = {
      guidePair(u"Take attendance", u"تسجيل الحضور والغياب"),
      guidePair(u"Record who came and who was absent in each session.", u"سجّل مين حضر ومين غاب في كل حصة."),
      guidePair(u"Open the «Schedule» tab at the bottom.\n"
                u"Pick the day from the strip at the top and tap the session.\n"
                u"Mark each student: present, absent, late or excused.\n"
                u"Tap «Save». Past sessions without attendance show a red alert on Home.",
                u"افتح تبويب «الجدول» من تحت.\n"
                u"اختار اليوم من الشريط اللي فوق، ودوس على الحصة.\n"
                u"علّم كل طالب: حاضر أو غايب أو متأخر أو بعذر.\n"
                u"دوس «حفظ». ولو في حصص فاتت من غير تسجيل، هتلاقي تنبيه أحمر في الرئيسية.")};
  // Camera and USB scanner are two ways to do the same thing, so they share one step. The menu
  // entry is «Quick Attendance» in English and «تسجيل سريع» in Arabic; each is quoted as a label,
  // not translated word for word from the other.
  rows[H::quickAttendance] = {
      guidePair(u"Quick attendance with the ID card", u"الحضور السريع بالكارنيه"),
      guidePair(u"Scan the student's code and attendance is recorded in a second.",
                u"صوّر كود الطالب بالكاميرا والحضور يتسجل في ثانية."),
      guidePair(u"Open the side menu and choose «Quick Attendance».\n"
                u"Point the camera at the code on the student's card, or use a USB barcode scanner.\n"
                u"You'll see the student's name and that their attendance was recorded.",
                u"افتح القائمة الجانبية واختار «تسجيل سريع».\n"
                u"وجّه الكاميرا على الكود اللي في كارنيه الطالب، أو استخدم جهاز باركود USB.\n"
                u"هيظهرلك اسم الطالب وإن حضوره اتسجل في حصته.")};
  // The order of the steps carries meaning: the month or session is chosen along with the amount,
  // and the receipt follows the save, so sending it to the parent can only come last.
  rows[H::recordPayment] = {
      guidePair(u"Record a payment and send a receipt", u"تسجيل دفع وإرسال إيصال"),
      guidePair(u"Record money received and get a ready-made receipt.", u"سجّل الفلوس اللي دخلت، والتطبيق يطلعلك إيصال جاهز."),
      guidePair(u"Open the «Students» tab and find the student.\n"
                u"Open the student's profile and scroll to the finance section.\n"
                u"Tap «Record payment», pick the month or session it covers and enter the amount.\n"
                u"After saving you get a receipt — send it to the parent on WhatsApp.",
                u"افتح تبويب «الطلاب» ودوّر على الطالب.\n"
                u"ادخل ملف الطالب وانزل لقسم المالية.\n"
                u"دوس «تسجيل دفع»، واختار الشهر أو الحصة اللي بيدفع عنها واكتب المبلغ.\n"
                u"بعد الحفظ هيظهرلك إيصال، ابعته لولي الأمر على الواتساب.")};
  // Has five steps, the most in this table. The fourth applies only to a session that repeats
  // weekly and starts with that condition. A clash of times is described as a warning, not as a
  // refusal to save.
  rows[H::addSession] = {
      guidePair(u"Add a session (one-off or repeating)", u"إضافة حصة (مرة أو متكررة)"),
      guidePair(u"Create a session for a group or a private student, once or every week.",
                u"اعمل حصة لمجموعة أو لطالب برايفت، مرة واحدة أو كل أسبوع."),
      guidePair(u"Open the «Schedule» tab.\n"
                u"Tap the add (+) button.\n"
                u"Choose who it's for (group or private) and set the day, time and length.\n"
                u"If it repeats weekly, turn on repeat and pick the days.\n"
                u"Tap «Save». You'll be warned if the time clashes with another session.",
                u"افتح تبويب «الجدول».\n"
                u"دوس على زرار الإضافة (+).\n"
                u"اختار الحصة لمين (مجموعة أو برايفت)، وحدد اليوم والمعاد والمدة.\n"
                u"لو هتتكرر كل أسبوع فعّل التكرار واختار الأيام.\n"
                u"دوس «حفظ». ولو المعاد متعارض مع حصة تانية التطبيق هينبهك.")};
  // The last step states a rule about time: if a fixed Monday slot moves from 4 to 5, the coming
  // Mondays change to 5 and last Monday's session stays at 4. Both languages spell out both halves
  // of that rule.
  rows[H::weeklySchedule] = {
      guidePair(u"Your fixed weekly timetable", u"الجدول الثابت للأسبوع"),
      guidePair(u"See all your fixed times and spot the free slots.", u"شوف مواعيدك الثابتة كلها، واعرف الأوقات الفاضية."),
      guidePair(u"Open the side menu and choose «Weekly Schedule».\n"
                u"Pick a view: full week, list by day, or a single day.\n"
                u"Tap any slot for details. Changing a fixed time only updates upcoming sessions, never past ones.",
                u"افتح القائمة الجانبية واختار «الجدول الأسبوعي».\n"
                u"اختار طريقة العرض: أسبوع كامل، أو قائمة بالأيام، أو يوم واحد.\n"
                u"دوس على أي معاد تشوف تفاصيله. تغيير الميعاد الثابت بيعدّل الحصص الجاية بس، واللي فاتت ما بتتغيرش.")};
  // The preview comes before sending because sending also logs the report as sent. Which parts a
  // report contains is the subject of parentReportSettings, so the steps here cover only the type,
  // the check and the sending.
  rows[H::parentReport] = {
      guidePair(u"Send a parent report", u"تقرير لولي الأمر"),
      guidePair(u"Send parents a ready report on attendance and progress.", u"ابعت لولي الأمر تقرير جاهز عن حضور ومستوى ابنه."),
      guidePair(u"On Home, tap «Parent Reports» in the quick actions.\n"
                u"Choose the report type: daily, weekly or monthly.\n"
                u"Check the preview to make sure everything is right.\n"
                u"Send it as an image or PDF on WhatsApp — it's logged as sent.",
                u"من الرئيسية دوس على «تقارير أولياء الأمور» في الاختصارات السريعة.\n"
                u"اختار نوع التقرير: يومي أو أسبوعي أو شهري.\n"
                u"شوف المعاينة واتأكد إن البيانات مظبوطة.\n"
                u"ابعته صورة أو PDF على الواتساب، وهيتسجل إنه اتبعت.")};
  // The period is picked before a report is opened because the figures are worked out for that
  // period. PDF and Excel stay in Latin letters inside the Arabic text, so those lines mix two
  // writing directions.
  rows[H::exportReport] = {
      guidePair(u"Reports and PDF / Excel export", u"التقارير والتصدير PDF وExcel"),
      guidePair(u"See your income and attendance, and export any report.", u"اعرف دخلك وحضور طلابك، وطلّع أي تقرير ملف."),
      guidePair(u"On Home, tap «Reports».\n"
                u"Pick the period you want the numbers for.\n"
                u"Open the report you need: income, students or groups.\n"
                u"Tap the export button at the top and choose PDF or Excel.",
                u"من الرئيسية دوس على «التقارير».\n"
                u"اختار الفترة اللي عايز الأرقام تتحسب عليها.\n"
                u"افتح التقرير اللي محتاجه: الدخل، أو الطلاب، أو المجموعات.\n"
                u"دوس على زرار التصدير فوق واختار PDF أو Excel.")};
  // The last step spans two devices: the copy is made on the present phone, and the restore
  // happens on the new one after signing in with the same account. Unlike the page row of the same
  // name, this one gives the route through «Settings».
  rows[H::backup] = {
      guidePair(u"Back up and move your data", u"النسخ الاحتياطي ونقل بياناتك"),
      guidePair(u"Save your data to the cloud and restore it on any phone.", u"احفظ بياناتك على السحابة ورجّعها على أي موبايل."),
      guidePair(u"Open «Settings» from the side menu.\n"
                u"Go to «Data and Backup».\n"
                u"Create a cloud backup. On a new phone, sign in with the same account and restore it.",
                u"افتح «الإعدادات» من القائمة الجانبية.\n"
                u"ادخل على «البيانات والنسخ الاحتياطي».\n"
                u"اعمل نسخة على السحابة. وعلى أي موبايل جديد، سجّل دخول بنفس الحساب ورجّع النسخة.")};
  return rows;
}

}  // namespace

// Looks up the text of a page and returns null when the page has no row, so callers have to test
// the result. A returned row belongs to the static map and must not be deleted. It keeps its
// address until the program shuts down, since the map is never changed after it is built.
const GuidePageTextRow* guideWrittenPageText(GuidePage page) {
  // Runs the builder on the first call only. If several threads arrive at once, the language lets
  // one build the map while the others wait; after that the map is only read.
  static const std::map<GuidePage, GuidePageTextRow> rows = buildGuidePageTexts();
  // find reports an absent key without adding it. operator[] would insert an empty row, and a
  // const map does not offer it.
  const auto it = rows.find(page);
  // Points at the row stored in the map, not at a copy, so it stays valid after `it` is gone.
  return it == rows.end() ? nullptr : &it->second;
}

// Looks up the text of a how-to. It returns a reference, which cannot stand for "no text", so a
// missing row surfaces as an exception and callers have no null to test. The row belongs to the
// static map, as with pages.
const GuideHowToTextRow& guideWrittenHowToText(GuideHowTo howTo) {
  // Separate from the page map, so asking for a page does not build the how-to texts, and the
  // reverse holds too.
  static const std::map<GuideHowTo, GuideHowToTextRow> rows = buildGuideHowToTexts();
  // at() throws std::out_of_range for a key without a row, so a new GuideHowTo value needs its row
  // in buildGuideHowToTexts before it is looked up here.
  return rows.at(howTo);
}

}  // namespace quorvi
