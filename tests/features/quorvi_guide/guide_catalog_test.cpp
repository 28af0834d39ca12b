/*
 * Checks the guide's catalog tables against the lookups that read them: page texts, walkthroughs,
 * line splitting, path resolution and the paths where the guide button is hidden. The text tests
 * walk allGuidePages() and allGuideHowTos(), so a new enum value listed there is tested without an
 * edit to the loops, while the expected counts are kept here by hand. Page texts come from two
 * sources, a help topic or a written row, and separate tests cover how each one reaches
 * guidePageText. Path cases are plain tables in which the failing path is printed.
 */
#include "features/quorvi_guide/domain/guide_catalog.h"
#include "features/quorvi_guide/domain/guide_page.h"

#include "core/widgets/help/page_help_content.h"
#include "l10n/app_localizations.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

const AppLocalizations& catalogLanguage(const char* code) {
  // The first star opens the lookup's result and the second follows the pointer inside it. Neither
  // is checked, so pass only a language code that the lookup supports. Callers keep the reference
  // after this returns, so the localizations object has to outlive the lookup's result.
  return **lookupAppLocalizations(QLocale(QString::fromUtf8(code)));
}

TEST(GuideCatalogTest, EveryPageHasTextsInBothLanguagesExceptGeneral) {
  for (const char* code : {"en", "ar"}) {
    const AppLocalizations& l = catalogLanguage(code);
    for (const GuidePage page : allGuidePages()) {
      const auto text = guidePageText(l, page);
      // The general page is the fallback for paths without a guide page of their own, so it must
      // have no text, and the checks below would not apply to it.
      if (page == GuidePage::general) {
        EXPECT_FALSE(text.has_value());
        continue;
      }
      // This has to be an ASSERT because the next lines dereference the optional. A page without
      // text therefore ends the whole test, and later pages and languages are not reached.
      ASSERT_TRUE(text.has_value()) << guidePageName(page).toStdString();
      EXPECT_FALSE(text->title.trimmed().isEmpty()) << guidePageName(page).toStdString();
      EXPECT_FALSE(text->purpose.trimmed().isEmpty()) << guidePageName(page).toStdString();
      EXPECT_FALSE(text->steps.isEmpty()) << guidePageName(page).toStdString();
      for (const QString& step : text->steps) {
        EXPECT_FALSE(step.isEmpty());
        // Catches stray spaces around a step. A step of spaces alone passes the isEmpty check
        // above but fails here, since trimming changes it.
        EXPECT_EQ(step, step.trimmed());
      }
    }
  }
}

TEST(GuideCatalogTest, WrittenPageTextsHaveTheirLineCountsInBothLanguages) {
  using P = GuidePage;
  // Pages whose written steps have four lines; a written page not listed here must have three.
  // Changing the number of lines in a row means moving its page in or out of this list.
  const std::vector<P> fourLines = {P::studentForm, P::groupForm, P::groupPayments, P::exams, P::dailyFollowUp,
                                    P::parentReportSettings, P::reportsIncome, P::reportsStudents,
                                    P::reportsAttendance, P::certificates, P::notificationSettings, P::backup,
                                    P::idCard, P::additionalDues, P::financeReset, P::password};
  int written = 0;
  for (const P page : allGuidePages()) {
    const GuidePageTextRow* row = guideWrittenPageText(page);
    // The two sides must differ. A page with both a topic and a row compares true with true and
    // fails, and one with neither compares false with false and fails. The general page is put on
    // the topic side so that it passes only without a row.
    const bool hasTopic = guidePageCatalog(page).topic.has_value();
    // A page takes its texts from the page help or from its own row, never both.
    EXPECT_NE(row != nullptr, hasTopic || page == P::general) << guidePageName(page).toStdString();
    if (row == nullptr) continue;
    ++written;
    const qsizetype expected = std::ranges::find(fourLines, page) != fourLines.end() ? 4 : 3;
    // The raw text of each language is split here, so a line lost in one translation shows up even
    // when the other is complete.
    EXPECT_EQ(guideLines(row->steps.english).size(), expected) << guidePageName(page).toStdString();
    EXPECT_EQ(guideLines(row->steps.arabic).size(), expected) << guidePageName(page).toStdString();
    EXPECT_FALSE(row->purpose.arabic.isEmpty());
    EXPECT_FALSE(row->title.arabic.isEmpty());
  }
  // The loop skips pages without a row, so this total is what notices a page that moved from its
  // own row to a help topic. With all sixteen listed pages written, the other fifteen have three
  // lines.
  EXPECT_EQ(written, 31);
}

TEST(GuideCatalogTest, PagesWithAHelpTopicShowThePageHelp) {
  const AppLocalizations& en = catalogLanguage("en");
  const auto home = guidePageText(en, GuidePage::home);
  // The expected texts are taken from the page help itself, so rewording the help does not break
  // this test, while a guide that stopped reading it would.
  const PageHelpContent help = helpContent(en, HelpTopic::home);
  ASSERT_TRUE(home.has_value());
  EXPECT_EQ(home->title, help.title);
  EXPECT_EQ(home->purpose, help.summary);
  // The page and its topic need not share a name: finance shows the help for payments.
  EXPECT_EQ(guidePageCatalog(GuidePage::finance).topic, HelpTopic::payments);
  EXPECT_EQ(guidePageText(en, GuidePage::takeAttendance)->steps.size(), 3);
  EXPECT_EQ(guidePageText(catalogLanguage("ar"), GuidePage::takeAttendance)->title, QStringLiteral("تسجيل حضور الحصة"));
}

TEST(GuideCatalogTest, EveryWalkthroughHasOneHintPerStepInBothLanguages) {
  // Expected step counts per walkthrough. They are read with at(), which throws for a missing key,
  // so a new walkthrough fails the test until its count is added here.
  const std::map<GuideHowTo, int> steps = {
      {GuideHowTo::addStudent, 4}, {GuideHowTo::addGroup, 4},       {GuideHowTo::recordAttendance, 4},
      {GuideHowTo::quickAttendance, 3}, {GuideHowTo::recordPayment, 4}, {GuideHowTo::addSession, 5},
      {GuideHowTo::weeklySchedule, 3}, {GuideHowTo::parentReport, 4}, {GuideHowTo::exportReport, 4},
      {GuideHowTo::backup, 3},
  };
  for (const GuideHowTo howTo : allGuideHowTos()) {
    const GuideHowToText en = guideHowToText(catalogLanguage("en"), howTo);
    const GuideHowToText ar = guideHowToText(catalogLanguage("ar"), howTo);
    const GuideHowToInfo& row = guideHowToCatalog(howTo);
    EXPECT_EQ(en.steps.size(), steps.at(howTo));
    EXPECT_EQ(ar.steps.size(), en.steps.size());
    // Hints are matched to steps by position, so a step added to the texts needs a hint in the
    // catalog row too. The cast gives both sizes the same signed type.
    EXPECT_EQ(static_cast<qsizetype>(row.hints.size()), en.steps.size());
    EXPECT_FALSE(en.title.isEmpty() || ar.title.isEmpty() || en.intro.isEmpty() || ar.intro.isEmpty());
    EXPECT_TRUE(row.route.startsWith(u'/'));
    for (const QString& keyword : row.keywords) EXPECT_FALSE(keyword.isEmpty());
  }
  // Spot checks at both ends of the hint lists: the fourth and last step of exportReport points to
  // top action 0, and the first step of addStudent to bottom tab 2.
  EXPECT_EQ(guideHowToCatalog(GuideHowTo::exportReport).hints.back(), (GuideHintVisual{GuideHint::topAction, 0}));
  EXPECT_EQ(guideHowToCatalog(GuideHowTo::addStudent).hints.front(), (GuideHintVisual{GuideHint::bottomTab, 2}));
  // The push flag differs between walkthroughs, so both values are pinned down.
  EXPECT_FALSE(guideHowToCatalog(GuideHowTo::addStudent).push);
  EXPECT_TRUE(guideHowToCatalog(GuideHowTo::backup).push);
}

TEST(GuideCatalogTest, LinesAreTrimmedAndBlankLinesDropped) {
  // Splitting at the line breaks gives five pieces: "  one ", an empty one, three spaces, "two"
  // with a tab, and an empty one after the last break. Trimming comes before the blank check, so
  // the piece of spaces is dropped as well.
  EXPECT_EQ(guideLines(QStringLiteral("  one \n\n   \ntwo\t\n")), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
  EXPECT_TRUE(guideLines(QString()).isEmpty());
}

TEST(GuideCatalogTest, PathsResolveToTheirPages) {
  using P = GuidePage;
  // The cases fix which rule wins. A query and trailing slashes are ignored, and "%73" is decoded
  // to "s". Fixed words such as "add" win over an id in the same place, and an unknown tail falls
  // back to its parent, so "/groups/7/unknown" gives the group's page. Under "/settings", "about"
  // and "privacy" go to general while other unknown words stay with settings.
  const std::pair<const char*, P> cases[] = {
      {"", P::home}, {"/", P::home}, {"/dashboard?x=1", P::home},
      {"/students", P::students}, {"/students//", P::students}, {"/students/scanner", P::students},
      {"/students/add", P::studentForm}, {"/students/7/edit", P::studentForm},
      {"/students/7/private", P::privateStudent}, {"/students/7", P::studentDetail},
      {"/groups", P::groups}, {"/groups/add", P::groupForm}, {"/groups/7", P::groupDetail},
      {"/groups/7/edit", P::groupForm}, {"/groups/7/sessions", P::groupSessions},
      {"/groups/7/attendance", P::takeAttendance}, {"/groups/7/payments", P::groupPayments},
      {"/groups/7/exams/3", P::exams}, {"/groups/7/bulk-add-students", P::bulkAdd},
      {"/groups/7/parent-reports", P::parentReports}, {"/groups/7/unknown", P::groupDetail},
      {"/sessions", P::schedule}, {"/sessions/today", P::todaySessions}, {"/sessions/weekly", P::weeklySchedule},
      {"/sessions/add", P::addSession}, {"/sessions/edit", P::addSession}, {"/sessions/9", P::schedule},
      {"/attendance/log", P::attendanceLog},
      {"/finance/students/7/payments", P::studentPayments}, {"/finance/students/7", P::finance},
      {"/reports", P::reports}, {"/reports/parent", P::parentReports},
      {"/reports/parent/daily-followup", P::dailyFollowUp}, {"/reports/parent/settings", P::parentReportSettings},
      {"/reports/income-details", P::reportsIncome}, {"/reports/expenses", P::reportsIncome},
      {"/reports/attendance", P::reportsAttendance}, {"/reports/groups", P::reportsStudents},
      {"/reports/student-detailed", P::reportsStudents}, {"/reports/other", P::reports},
      {"/notes", P::notes}, {"/certificates", P::certificates}, {"/notifications", P::notifications},
      {"/notification-settings", P::notificationSettings}, {"/data-backup", P::backup},
      {"/backup-management", P::backup}, {"/card-settings", P::idCard}, {"/edit-profile", P::editProfile},
      {"/help", P::helpCenter}, {"/profile", P::settings}, {"/settings", P::settings},
      {"/settings/help", P::helpCenter}, {"/settings/daily-followup", P::dailyFollowUp},
      {"/settings/about", P::general}, {"/settings/privacy", P::general}, {"/settings/anything", P::settings},
      {"/nowhere", P::general}, {"/%73tudents", P::students},
  };
  for (const auto& [path, page] : cases) {
    EXPECT_EQ(guidePageForPath(QString::fromUtf8(path)), page) << path;
  }
}

TEST(GuideCatalogTest, TheButtonStaysAwayFromTheHiddenPaths) {
  // Matching is by the start of the string and not by whole segments, so "/loginx" is hidden along
  // with "/login". The root is the exception: "/" is hidden, yet "/students" is not. "/p/token" is
  // hidden while "/p" alone is not. Hiding is separate from page resolution: "/students/scanner"
  // resolves to the students page but shows no button.
  const std::pair<const char*, bool> cases[] = {
      {"", true}, {"/", true}, {"/splash", true}, {"/login", true}, {"/loginx", true},
      {"/workspace/team", true}, {"/chat", true}, {"/p/token", true}, {"/quick-attendance", true},
      {"/quick-attendancex", true}, {"/students/scanner", true}, {"/database-recovery", true},
      {"/students", false}, {"/dashboard", false}, {"/help", false}, {"/p", false},
  };
  for (const auto& [path, hidden] : cases) EXPECT_EQ(isGuideHiddenOn(QString::fromUtf8(path)), hidden) << path;
  EXPECT_EQ(guideHiddenPrefixes().size(), 11);
}

}  // namespace
}  // namespace quorvi
