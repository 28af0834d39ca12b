// Every route of the app's table on an account with one of each kind of
// record, in Arabic and English, light and dark, at 1280 x 720: every text
// the page draws is read and audited, and so is every sheet and dialog the
// page's visible buttons open directly. A screenshot of each state goes to
// the screenshot folder.
#include "route_walker.h"
#include "screen_text_audit.h"
#include "test_support.h"

#include <QDir>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::ScreenTextAudit;
using testing::TextFinding;

class RouteTextAuditTest : public ::testing::Test {
protected:
  void walk(bool english, bool dark) {
    const QString lang = english ? u"en"_s : u"ar"_s;
    const QString tag = lang + (dark ? u"_dark"_s : u"_light"_s);
    testing::RouteWalker walker({english, dark, QSize(1280, 720)});
    ASSERT_TRUE(walker.start());
    QWidget* window = walker.window();

    ScreenTextAudit::Options options;
    options.language = lang;
    options.accountData = walker.account().data;
    options.accountData << walker.teacherName() << testing::RouteWalker::teacherEmail();
    options.allow = testing::routeTextAllowList(english);

    int texts = 0;
    // Each finding once, with the first state it showed in.
    QMap<QString, QString> findings;
    QSet<int> used;
    QMap<int, QStringList> drawnBy;
    const QString shotDir = testing::screenshotPath(u"route_audit_"_s + tag);
    QDir().mkpath(shotDir);
    const testing::RouteWalker::Tally tally = walker.walk([&](const testing::WalkedState& state) {
      texts += int(state.texts.size());
      // What the widgets of a widget-bound row drew, to say why a row went unused.
      for (const testing::DrawnText& t : state.texts)
        for (size_t i = 0; i < options.allow.size(); ++i)
          if (!options.allow[i].widget.pattern().isEmpty() && options.allow[i].widget.match(t.widgetPath).hasMatch() &&
              drawnBy[int(i)].size() < 40 && !drawnBy[int(i)].contains(state.name + u": "_s + t.text))
            drawnBy[int(i)] << state.name + u": "_s + t.text;
      for (const TextFinding& f : ScreenTextAudit::check(state.texts, options, &used))
        if (!findings.contains(f.describe())) findings.insert(f.describe(), state.name);
      QWidget* shown = state.kind == testing::WalkedKind::Modal ? state.widget : window;
      (void)shown->grab().save(QDir(shotDir).filePath(state.name + u".png"_s), "PNG", 80);
    });

    QStringList unused;
    // A notice shows when the save behind it ends, and an export's save
    // dialog when its file is written, which a walk may or may not catch
    // within the press: a row for a notice or such a title alone may find
    // nothing in a run. The agenda counts today's lessons only when one is
    // left by the time the walk reaches it: a group page saved earlier in
    // the walk removes those still ahead, so it depends on the hour.
    const QStringList timed = {u"AppSnackBarNotice"_s, u"^QFileDialog > title$"_s, u"agenda-hero"_s};
    for (int i = 0; i < int(options.allow.size()); ++i)
      if (!used.contains(i) && !timed.contains(options.allow[size_t(i)].widget.pattern()))
        unused << options.allow[size_t(i)].text.pattern() + u" ("_s + options.allow[size_t(i)].reason + u"; its widgets drew: "_s +
                      (drawnBy.contains(i) ? drawnBy[i].join(u" / "_s) : u"nothing"_s) + u")"_s;
    std::cout << "[AUDIT] " << tag.toStdString() << ": " << tally.routes << " routes, " << tally.sheets
              << " sheets and dialogs, " << texts << " texts checked, allow-list " << options.allow.size()
              << " rows; left out: " << tally.leftOut.join(u"; "_s).toStdString() << std::endl;
    QStringList listed;
    for (auto it = findings.cbegin(); it != findings.cend(); ++it) listed << it.value() + u": "_s + it.key();
    listed.sort();
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << listed.join(u'\n').toStdString();
    EXPECT_TRUE(unused.isEmpty()) << "allow rows no text needed: " << unused.join(u", "_s).toStdString();
  }
};

TEST_F(RouteTextAuditTest, EveryRouteOfTheTableHasAWalkerRow) {
  QStringList missing;
  std::set<QString> rows;
  for (const testing::RouteWalkRow& r : testing::routeWalkRows()) rows.insert(QString::fromLatin1(r.pattern));
  for (const QString& p : testing::routeTablePatterns())
    if (!rows.count(p)) missing << p;
  EXPECT_TRUE(missing.isEmpty()) << "routes without a walker row: " << missing.join(u", "_s).toStdString();
  QStringList stale;
  const QStringList patterns = testing::routeTablePatterns();
  for (const QString& r : rows)
    if (!patterns.contains(r)) stale << r;
  EXPECT_TRUE(stale.isEmpty()) << "walker rows of no route: " << stale.join(u", "_s).toStdString();
}

TEST_F(RouteTextAuditTest, ArabicLight) { walk(false, false); }
TEST_F(RouteTextAuditTest, ArabicDark) { walk(false, true); }
TEST_F(RouteTextAuditTest, EnglishLight) { walk(true, false); }
TEST_F(RouteTextAuditTest, EnglishDark) { walk(true, true); }

}  // namespace
}  // namespace quorvi
