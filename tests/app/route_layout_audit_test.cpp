// Every route of the app's table, and every sheet and dialog its buttons
// open, in Arabic and English at the window's least size, 1280 x 720 and
// 1920 x 1080: no control covered or cut off, no widgets laid over each
// other or squeezed, no list shorter than its row or scroll bar over blank
// space, every control named in the screen's language, and the Tab order in
// reading order. A screenshot of each state goes to the
// screenshot folder.
#include "app/engine_host.h"
#include "layout_audit.h"
#include "route_walker.h"
#include "test_support.h"

#include <QDir>
#include <QFileDialog>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <iostream>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::LayoutAllowRow;
using testing::LayoutAudit;
using testing::LayoutFinding;

// The exceptions, each with the reason it stands.
std::vector<LayoutAllowRow> routeLayoutAllowList() {
  auto row = [](const char* rule, const QString& widget, const char* reason, bool sometimes = true) {
    return LayoutAllowRow{QString::fromLatin1(rule), QRegularExpression(widget), QString::fromUtf8(reason), sometimes};
  };
  return {
      // A notice shows for a few seconds over the foot of the page and goes;
      // the walker keeps each one for the whole walk.
      row("covered", u"\\(under .*AppSnackBarNotice"_s, "a notice lies over the page's foot for a few seconds",
          false),
      row("tab-order", u" -> .*AppSnackBarNotice > QPushButton#action"_s,
          "a notice lies over the page's foot: Tab reaches its action after the page's own controls"),
      row("name-language", u"group-cards.*western-digit-on-arabic"_s,
          "groups report: the line count in Western digits, as the card draws it"),
      row("name-language", u"QCalendarView#qt_calendar_calendarview"_s,
          "the toolkit's calendar names its day cells by the day's number"),
      row("name-language", u"dashboard-refresh-button.*\\(F5\\)"_s, "the refresh tooltip names its key, F5"),
      // Open: the action bar of these pages is built before their content,
      // so Tab reaches it first; they need a tab order of their own.
      row("tab-order", u"TeacherProfileField.* -> .*WizardFooter"_s,
          "the wizard's Next follows its last field; the footer overlaps that field's line, so the two read as one row"),
      row("tab-order", u"FilterChipRow.* -> .*filter-sheet-apply"_s,
          "the filter sheet's last chip row scrolls on under its Apply bar, so the two share a line; Apply comes after"),
      row("name-language", u"InfoLinkTile#Help"_s, "help centre: the same in both languages, as its texts"),
      row("name-language", u"StudentInquirySearch > QLineEdit \\(arabic-on-english"_s,
          "student inquiry: the search hint is the same in both languages, as the sheet's other texts"),
      row("tab-order", u"RosterPeriodBar > quorvi::AppIconButton#nextButton -> .*RosterGroupSend"_s,
          "parent reports on a short window: the roster scrolled under its period bar, so its send button shares the "
          "bar's line; it comes after"),
      row("tab-order", u"QToolButton#guide-tab-ask -> .*QLineEdit#guide-ask-field"_s,
          "the guide scrolled to its contact cards: the ask field lies scrolled under the tab band, so the two share "
          "a line; the field comes after"),
      // The dashboard ends with free space under its sections, for the last
      // to scroll clear of the window's foot, once they overflow.
      row("blank-scroll-range", u"QScrollArea#dashboard-scroll"_s,
          "dashboard: the free space under the sections, once they overflow"),
      // Open: found by the blank-range rule and not mended yet; each is a
      // fault to mend, named here so a new one still fails the walk.
      row("blank-scroll-range", u"QScrollArea#agenda-day-content"_s,
          "agenda: an empty day scrolls over the empty view's foot padding"),
      row("blank-scroll-range", u"OnboardingScreen#OnboardingScreen > .*QScrollArea"_s,
          "onboarding in Arabic at the least size: a range over the margin under the last point"),
      // Open: seen at 1920x1080 in some full runs only, not alone.
      row("tab-order", u"SessionCardWidget > quorvi::AppIconButton -> .*dashboard-top-bar-leading"_s,
          "dashboard: Tab goes from a lesson card's action back up to the top bar's first button (the bell, or the "
          "missed-lessons button when lessons wait) in some runs"),
  };
}

class RouteLayoutAuditTest : public ::testing::Test {
protected:
  void walk(bool english, QSize size) {
    const QString lang = english ? u"en"_s : u"ar"_s;
    const QString tag = lang + u"_%1x%2"_s.arg(size.width()).arg(size.height());
    testing::RouteWalker walker({english, false, size});
    ASSERT_TRUE(walker.start());
    QWidget* window = walker.window();

    LayoutAudit::Options options;
    options.text.language = lang;
    options.text.accountData = walker.account().data;
    options.text.accountData << walker.teacherName() << testing::RouteWalker::teacherEmail();
    options.text.allow = testing::routeTextAllowList(english);
    options.allow = routeLayoutAllowList();

    int states = 0;
    LayoutAudit::Counts counts;
    // Each finding once, with the first state it showed in.
    QMap<QString, QString> findings;
    QSet<int> used;
    const QString shotDir = testing::screenshotPath(u"route_layout_"_s + tag);
    QDir().mkpath(shotDir);
    const testing::RouteWalker::Tally tally = walker.walk([&](const testing::WalkedState& state) {
      ++states;
      QWidget* layer = state.kind == testing::WalkedKind::Page    ? window
                       : state.kind == testing::WalkedKind::Modal ? state.widget
                                                                  : state.layer;
      // The toolkit lays out its file dialog and names its controls after
      // the machine's folders and files; the texts the app gives it are the
      // text audit's.
      if (!qobject_cast<QFileDialog*>(layer))
        for (const LayoutFinding& f : LayoutAudit::check(*window, *layer, options, &counts, &used))
          if (!findings.contains(f.describe())) findings.insert(f.describe(), state.name);
      QWidget* shown = state.kind == testing::WalkedKind::Modal ? state.widget : window;
      (void)shown->grab().save(QDir(shotDir).filePath(state.name + u".png"_s), "PNG", 80);
    });

    QStringList unused, idle;
    for (int i = 0; i < int(options.allow.size()); ++i) {
      if (used.contains(i)) continue;
      const LayoutAllowRow& r = options.allow[size_t(i)];
      (r.sometimes ? idle : unused) << r.widget.pattern() + u" ("_s + r.reason + u")"_s;
    }
    std::cout << "[LAYOUT] " << tag.toStdString() << ": " << tally.routes << " routes, " << tally.sheets
              << " sheets and dialogs, " << states << " states, " << counts.controls << " controls ("
              << counts.focusable << " in the Tab order) checked, allow-list " << options.allow.size() << " rows ("
              << used.size() << " used)" << std::endl;
    QStringList listed;
    for (auto it = findings.cbegin(); it != findings.cend(); ++it) listed << it.value() + u": "_s + it.key();
    listed.sort();
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << listed.join(u'\n').toStdString();
    if (!idle.isEmpty()) std::cout << "[LAYOUT] " << tag.toStdString() << ": rows this run did not need: "
                                    << idle.join(u"; "_s).toStdString() << std::endl;
    EXPECT_TRUE(unused.isEmpty()) << "allow rows no finding needed: " << unused.join(u", "_s).toStdString();
  }
};

TEST_F(RouteLayoutAuditTest, ArabicAtTheLeastWindowSize) { walk(false, engine_host::kMinimumWindowSize); }
TEST_F(RouteLayoutAuditTest, EnglishAtTheLeastWindowSize) { walk(true, engine_host::kMinimumWindowSize); }
TEST_F(RouteLayoutAuditTest, ArabicAt1280x720) { walk(false, QSize(1280, 720)); }
TEST_F(RouteLayoutAuditTest, EnglishAt1280x720) { walk(true, QSize(1280, 720)); }
TEST_F(RouteLayoutAuditTest, ArabicAt1920x1080) { walk(false, QSize(1920, 1080)); }
TEST_F(RouteLayoutAuditTest, EnglishAt1920x1080) { walk(true, QSize(1920, 1080)); }

}  // namespace
}  // namespace quorvi
