/*
 * Holds the guide's fixed tables and turns a typed question into pages and walkthroughs. Two maps,
 * built once on first use, give each page and each walkthrough its row, and the text functions add
 * the title and steps in the language of the localizations passed in. A page's text comes from the
 * page help when its row names a help topic, otherwise from the written guide texts. The search
 * joins both kinds into one entry list, splits it into words once per locale name and answers from
 * that stored list. A new page or walkthrough therefore needs its row here as well as its
 * enumerator, because the catalogue lookups throw on a key without a row.
 */
#include "features/quorvi_guide/domain/guide_catalog.h"

#include "core/widgets/help/page_help_content.h"
#include "features/quorvi_guide/domain/guide_search.h"
#include "l10n/app_localizations.h"

#include <map>

namespace quorvi {

namespace {

using H = GuideHowTo;
using S = QuorviScene;

// Takes the walkthrough list by value and moves it into the row, so the braced lists below are not
// copied a second time. An empty topic is meaningful: it sends guidePageText to the written texts
// instead of the page help.
GuidePageInfo guideRow(S scene, std::optional<HelpTopic> topic, std::vector<GuideHowTo> howTos) {
  return GuidePageInfo{scene, topic, std::move(howTos)};
}

// Every GuidePage needs a row here, even one without walkthroughs, since guidePageCatalog looks
// rows up with at(). The order of the statements matters only where a row is copied from another
// one.
std::map<GuidePage, GuidePageInfo> buildGuidePageCatalog() {
  using P = GuidePage;
  using T = HelpTopic;
  std::map<P, GuidePageInfo> rows;
  rows[P::home] = guideRow(S::welcome, T::home, {H::recordAttendance, H::recordPayment});
  rows[P::students] = guideRow(S::students, T::students, {H::addStudent, H::recordPayment});
  rows[P::studentDetail] = guideRow(S::profile, T::studentDetail, {H::recordPayment, H::parentReport});
  rows[P::privateStudent] = guideRow(S::profile, T::privateStudent, {H::recordPayment, H::addSession});
  rows[P::groups] = guideRow(S::groups, T::groups, {H::addGroup, H::recordAttendance});
  rows[P::groupDetail] = guideRow(S::groups, T::groupDetail, {H::recordAttendance, H::recordPayment});
  rows[P::schedule] = guideRow(S::schedule, T::schedule, {H::addSession, H::recordAttendance});
  rows[P::weeklySchedule] = guideRow(S::schedule, T::weeklySchedule, {H::weeklySchedule, H::addSession});
  rows[P::addSession] = guideRow(S::schedule, T::addSession, {H::addSession});
  rows[P::attendanceLog] = guideRow(S::sessionsDone, T::attendanceLog, {H::recordAttendance, H::quickAttendance});
  rows[P::finance] = guideRow(S::payments, T::payments, {H::recordPayment, H::exportReport});
  rows[P::reports] = guideRow(S::reports, T::reports, {H::exportReport, H::parentReport});
  rows[P::parentReports] = guideRow(S::guardian, T::parentReports, {H::parentReport});
  rows[P::settings] = guideRow(S::cloud, T::settings, {H::backup});
  // From this row on no page has a help topic, so guidePageText asks guideWrittenPageText for the
  // words. Giving one of these rows a topic switches its text to the page help, and the written
  // row is no longer read.
  rows[P::studentForm] = guideRow(S::students, std::nullopt, {H::addStudent});
  rows[P::groupForm] = guideRow(S::groups, std::nullopt, {H::addGroup, H::addStudent});
  rows[P::groupSessions] = guideRow(S::schedule, std::nullopt, {H::recordAttendance, H::addSession});
  rows[P::takeAttendance] = guideRow(S::sessionsDone, std::nullopt, {H::recordAttendance, H::quickAttendance});
  rows[P::groupPayments] = guideRow(S::payments, std::nullopt, {H::recordPayment});
  rows[P::exams] = guideRow(S::exams, std::nullopt, {H::parentReport});
  // Copies the finished studentForm row, so that row must already be filled in. operator[] would
  // otherwise insert an empty row for the source and copy that without any error. The copy is by
  // value: a later change to the source row in this function would not reach bulkAdd. The same
  // holds for the other rows assigned from rows[...].
  rows[P::bulkAdd] = rows[P::studentForm];
  rows[P::todaySessions] = rows[P::groupSessions];
  rows[P::studentPayments] = rows[P::groupPayments];
  rows[P::dailyFollowUp] = guideRow(S::guardian, std::nullopt, {H::parentReport});
  rows[P::parentReportSettings] = rows[P::dailyFollowUp];
  rows[P::reportsIncome] = guideRow(S::reports, std::nullopt, {H::exportReport});
  rows[P::reportsStudents] = guideRow(S::reports, std::nullopt, {H::exportReport, H::recordPayment});
  rows[P::reportsAttendance] = guideRow(S::reports, std::nullopt, {H::exportReport, H::recordAttendance});
  // An empty walkthrough list is a valid row: the page has its scene and text but suggests no
  // walkthrough.
  rows[P::notes] = guideRow(S::notes, std::nullopt, {});
  rows[P::certificates] = guideRow(S::certificate, std::nullopt, {});
  rows[P::notifications] = guideRow(S::notifications, std::nullopt, {});
  rows[P::notificationSettings] = rows[P::notifications];
  rows[P::backup] = guideRow(S::cloud, std::nullopt, {H::backup});
  rows[P::idCard] = guideRow(S::profile, std::nullopt, {H::quickAttendance});
  rows[P::editProfile] = guideRow(S::profile, std::nullopt, {});
  rows[P::helpCenter] = guideRow(S::support, std::nullopt, {});
  rows[P::additionalDues] = rows[P::groupPayments];
  rows[P::creditBalance] = rows[P::groupPayments];
  rows[P::financeReview] = guideRow(S::payments, std::nullopt, {});
  rows[P::financeReset] = guideRow(S::error, std::nullopt, {H::backup});
  rows[P::password] = rows[P::editProfile];
  rows[P::paymentsSearch] = guideRow(S::search, std::nullopt, {H::recordPayment});
  rows[P::performanceStudents] = guideRow(S::reports, std::nullopt, {H::parentReport});
  rows[P::lessonHistory] = guideRow(S::schedule, std::nullopt, {H::recordAttendance});
  rows[P::sessionHub] = guideRow(S::sessionsDone, std::nullopt, {H::quickAttendance, H::recordAttendance});
  rows[P::general] = guideRow(S::support, std::nullopt, {H::addStudent, H::recordAttendance, H::recordPayment});
  return rows;
}

// The tab index has a meaning only together with bottomTab; the other hints leave it at 0. Since 0
// is also a real tab, as in the parentReport row, readers must check the hint before using the
// number.
GuideHintVisual hintOf(GuideHint hint, int tab = 0) { return GuideHintVisual{hint, tab}; }

// Each row is filled by position: scene, glyph, route, push flag, hints, keywords. Reordering the
// fields of GuideHowToInfo means reordering every row here. The hints stand in the order of the
// walkthrough's steps, one picture for a step.
std::map<GuideHowTo, GuideHowToInfo> buildGuideHowToCatalog() {
  using G = QuorviGlyph;
  using K = GuideHint;
  std::map<GuideHowTo, GuideHowToInfo> rows;
  // Read as an example: the route "/students" is gone to rather than opened on top (push is
  // false), the first hint marks bottom tab 2, and the next ones point at the add button, the form
  // and the save button. The keywords are in normal form, so Latin words are lower case and the
  // Arabic ones use a plain alef and a final heh, as in "اضافه". A new keyword has to be spelled
  // the same way.
  rows[H::addStudent] = {S::students, G::addStudent, QStringLiteral("/students"), false,
                         {hintOf(K::bottomTab, 2), hintOf(K::addButton), hintOf(K::form), hintOf(K::saveButton)},
                         {QStringLiteral("طالب"), QStringLiteral("طلاب"), QStringLiteral("اضافه"), QStringLiteral("اضيف"),
                          QStringLiteral("جديد"), QStringLiteral("تسجيل طالب"), QStringLiteral("student"),
                          QStringLiteral("add"), QStringLiteral("new")}};
  rows[H::addGroup] = {S::groups, G::groups, QStringLiteral("/groups"), false,
                       {hintOf(K::bottomTab, 1), hintOf(K::addButton), hintOf(K::form), hintOf(K::saveButton)},
                       {QStringLiteral("مجموعه"), QStringLiteral("مجموعات"), QStringLiteral("جروب"), QStringLiteral("سعر"),
                        QStringLiteral("اضافه"), QStringLiteral("group"), QStringLiteral("class"), QStringLiteral("price")}};
  // A keyword may stand in several rows: "حصه" is listed both here and under addSession, so one
  // typed word can bring up both walkthroughs.
  rows[H::recordAttendance] = {S::sessionsDone, G::attendance, QStringLiteral("/sessions/today"), true,
                               {hintOf(K::bottomTab, 3), hintOf(K::listItem), hintOf(K::toggle), hintOf(K::saveButton)},
                               {QStringLiteral("حضور"), QStringLiteral("غياب"), QStringLiteral("تحضير"), QStringLiteral("حصه"),
                                QStringLiteral("سجل"), QStringLiteral("attendance"), QStringLiteral("absent"),
                                QStringLiteral("present"), QStringLiteral("session")}};
  // This route is also one of the prefixes in guideHiddenPrefixes, so the floating guide button is
  // not offered on the page this walkthrough opens.
  rows[H::quickAttendance] = {S::search, G::qr, QStringLiteral("/quick-attendance"), true,
                              {hintOf(K::sideMenu), hintOf(K::scanner), hintOf(K::listItem)},
                              {QStringLiteral("باركود"), QStringLiteral("كيو ار"), QStringLiteral("qr"), QStringLiteral("كارنيه"),
                               QStringLiteral("كارت"), QStringLiteral("مسح"), QStringLiteral("سريع"), QStringLiteral("scan"),
                               QStringLiteral("quick"), QStringLiteral("card")}};
  // Shares the route and bottom tab 2 with addStudent, but its second hint is a list item instead
  // of the add button. Routes are therefore not unique and cannot serve as a key for a
  // walkthrough.
  rows[H::recordPayment] = {S::payments, G::coins, QStringLiteral("/students"), false,
                            {hintOf(K::bottomTab, 2), hintOf(K::listItem), hintOf(K::form), hintOf(K::share)},
                            {QStringLiteral("دفع"), QStringLiteral("فلوس"), QStringLiteral("مدفوعات"), QStringLiteral("مصاريف"),
                             QStringLiteral("اشتراك"), QStringLiteral("ايصال"), QStringLiteral("متاخرات"), QStringLiteral("payment"),
                             QStringLiteral("pay"), QStringLiteral("money"), QStringLiteral("receipt"), QStringLiteral("fees")}};
  rows[H::addSession] = {S::schedule, G::newSession, QStringLiteral("/sessions/add"), true,
                         {hintOf(K::bottomTab, 3), hintOf(K::addButton), hintOf(K::form), hintOf(K::toggle), hintOf(K::saveButton)},
                         {QStringLiteral("حصه"), QStringLiteral("حصص"), QStringLiteral("معاد"), QStringLiteral("ميعاد"),
                          QStringLiteral("تكرار"), QStringLiteral("جدول"), QStringLiteral("session"), QStringLiteral("lesson"),
                          QStringLiteral("schedule"), QStringLiteral("repeat")}};
  rows[H::weeklySchedule] = {S::schedule, G::schedule, QStringLiteral("/sessions/weekly"), true,
                             {hintOf(K::sideMenu), hintOf(K::toggle), hintOf(K::listItem)},
                             {QStringLiteral("جدول"), QStringLiteral("ثابت"), QStringLiteral("اسبوع"), QStringLiteral("مواعيد"),
                              QStringLiteral("weekly"), QStringLiteral("timetable"), QStringLiteral("fixed")}};
  rows[H::parentReport] = {S::guardian, G::parents, QStringLiteral("/reports/parent"), true,
                           {hintOf(K::bottomTab, 0), hintOf(K::toggle), hintOf(K::listItem), hintOf(K::share)},
                           {QStringLiteral("ولي الامر"), QStringLiteral("اولياء"), QStringLiteral("تقرير"), QStringLiteral("واتساب"),
                            QStringLiteral("مستوى"), QStringLiteral("parent"), QStringLiteral("report"), QStringLiteral("whatsapp")}};
  rows[H::exportReport] = {S::reports, G::pdf, QStringLiteral("/reports"), true,
                           {hintOf(K::bottomTab, 0), hintOf(K::toggle), hintOf(K::listItem), hintOf(K::topAction)},
                           {QStringLiteral("تقارير"), QStringLiteral("دخل"), QStringLiteral("ارباح"), QStringLiteral("تصدير"),
                            QStringLiteral("اكسل"), QStringLiteral("pdf"), QStringLiteral("excel"), QStringLiteral("export"),
                            QStringLiteral("income"), QStringLiteral("reports")}};
  rows[H::backup] = {S::cloud, G::cloud, QStringLiteral("/data-backup"), true,
                     {hintOf(K::sideMenu), hintOf(K::listItem), hintOf(K::saveButton)},
                     {QStringLiteral("نسخه"), QStringLiteral("احتياطي"), QStringLiteral("باك اب"), QStringLiteral("سحابه"),
                      QStringLiteral("استرجاع"), QStringLiteral("موبايل جديد"), QStringLiteral("بيانات"), QStringLiteral("backup"),
                      QStringLiteral("restore"), QStringLiteral("cloud"), QStringLiteral("data")}};
  return rows;
}

}  // namespace

// Written by hand in enum order. Too many entries for kGuideHowToCount do not compile, but too few
// do: the remaining slots become value 0, which is addStudent, and that walkthrough would then be
// listed twice. Change the enum, the count and this list together.
const std::array<GuideHowTo, kGuideHowToCount>& allGuideHowTos() {
  static const std::array<GuideHowTo, kGuideHowToCount> all = {
      H::addStudent, H::addGroup,       H::recordAttendance, H::quickAttendance, H::recordPayment,
      H::addSession, H::weeklySchedule, H::parentReport,     H::exportReport,    H::backup,
  };
  return all;
}

// The map is built on the first call and lives until the program ends, so the returned reference
// can be kept. A page without a row makes at() throw std::out_of_range.
const GuidePageInfo& guidePageCatalog(GuidePage page) {
  static const std::map<GuidePage, GuidePageInfo> rows = buildGuidePageCatalog();
  return rows.at(page);
}

// Same lifetime and same exception as guidePageCatalog, for walkthroughs.
const GuideHowToInfo& guideHowToCatalog(GuideHowTo howTo) {
  static const std::map<GuideHowTo, GuideHowToInfo> rows = buildGuideHowToCatalog();
  return rows.at(howTo);
}

// Trimming comes before the emptiness test, so lines holding only blanks vanish too: " a \n\n  \n
// b" gives "a" and "b". An empty text gives an empty list, not one empty line.
QStringList guideLines(const QString& text) {
  QStringList lines;
  for (const QString& piece : text.split(u'\n')) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) lines.push_back(trimmed);
  }
  return lines;
}

// The row's topic decides the source. Callers must handle the empty result, which means that the
// page has neither a help topic nor a written row.
std::optional<GuidePageText> guidePageText(const AppLocalizations& localizations, GuidePage page) {
  const GuidePageInfo& row = guidePageCatalog(page);
  if (row.topic) {
    const PageHelpContent help = helpContent(localizations, *row.topic);
    // The help points are joined and split again so that they follow the same rules as written
    // steps: blank points drop out, and a point that itself holds a line break becomes several
    // steps.
    return GuidePageText{help.title, help.summary, guideLines(help.points.join(u'\n'))};
  }
  const GuidePageTextRow* written = guideWrittenPageText(page);
  if (written == nullptr) return std::nullopt;
  const bool en = localizations.isEnglish();
  return GuidePageText{en ? written->title.english : written->title.arabic,
                       en ? written->purpose.english : written->purpose.arabic,
                       guideLines(en ? written->steps.english : written->steps.arabic)};
}

// Returns a plain value, unlike guidePageText, because guideWrittenHowToText gives a reference and
// so has no "no text" case to pass on.
GuideHowToText guideHowToText(const AppLocalizations& localizations, GuideHowTo howTo) {
  const GuideHowToTextRow& written = guideWrittenHowToText(howTo);
  const bool en = localizations.isEnglish();
  return GuideHowToText{en ? written.title.english : written.title.arabic,
                        en ? written.intro.english : written.intro.arabic,
                        guideLines(en ? written.steps.english : written.steps.arabic)};
}

namespace {

// Builds the search list for one language: walkthroughs first, then pages. Each entry carries the
// answer to hand back, a title, a body made of the intro or purpose plus all steps, and the
// keywords.
std::vector<GuideSearchEntry<GuideAnswer>> guideAnswerEntries(const AppLocalizations& localizations) {
  std::vector<GuideSearchEntry<GuideAnswer>> entries;
  // Room for 10 walkthroughs and 46 pages, 56 in all. This is an upper bound, since pages without
  // text are left out below.
  entries.reserve(kGuideHowToCount + kGuidePageCount);
  for (const GuideHowTo howTo : allGuideHowTos()) {
    const GuideHowToText text = guideHowToText(localizations, howTo);
    entries.push_back({GuideHowToAnswer{howTo}, text.title, text.intro + u' ' + text.steps.join(u' '),
                       guideHowToCatalog(howTo).keywords});
  }
  for (const GuidePage page : allGuidePages()) {
    const auto text = guidePageText(localizations, page);
    if (!text) continue;
    // Pages have no keywords, so the empty list leaves them to be found by their title and body
    // alone.
    entries.push_back({GuidePageAnswer{page}, text->title, text->purpose + u' ' + text->steps.join(u' '), {}});
  }
  return entries;
}

}  // namespace

// Looks up the prepared entries for the current locale, runs the search on them and keeps the
// first six different answers in the order the search gives them.
std::vector<GuideAnswer> answerGuideQuestion(const AppLocalizations& localizations, const QString& question) {
  // The texts are constants of the language: their words are split once.
  static std::map<QString, std::vector<GuideTokenizedEntry<GuideAnswer>>> byLanguage;
  // The key is the locale name, so a change of language gets its own entry list and the earlier
  // one stays for a switch back. Texts are read only when a list is first built; changes to them
  // at run time would not be seen afterwards.
  auto it = byLanguage.find(localizations.localeName());
  if (it == byLanguage.end())
    it = byLanguage.emplace(localizations.localeName(), tokenizeGuideEntries(guideAnswerEntries(localizations))).first;
  std::vector<GuideAnswer> answers;
  for (const GuideAnswer& answer : searchGuideTokenized(question, it->second)) {
    // Repeats are dropped while the first, better placed one stays. Answers compare by kind as
    // well as value, so the page home and the walkthrough addStudent, both 0 in their enums, count
    // as different.
    if (std::find(answers.begin(), answers.end(), answer) != answers.end()) continue;
    answers.push_back(answer);
    // Tested after the push, so only kept answers count: results A, B, A, C, D, E, F, G give A to
    // F, and G is never looked at.
    if (answers.size() == 6) break;
  }
  return answers;
}

}  // namespace quorvi
