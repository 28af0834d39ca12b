// Every page of the route table, and every sheet, dialog and laid-over
// screen its buttons open, built in one look and then switched to the
// other, draws what the same view built fresh in that look draws. One app
// walks light, one dark; on each view the look is switched, by the
// settings' switch or by the desktop's setting under the mode "system",
// and back, with the view left as it was built.
#include "core/theme/app_theme.h"
#include "desktop_theme_road.h"
#include "route_walker.h"
#include "test_support.h"
#include "theme_switch_shots.h"

#include <QApplication>
#include <QFileDialog>
#include <QMap>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Which views a walk switches on.
enum class ThemeWalkViews { pages, openViews };

// How a walk switches the look: to dark, and back to light.
struct ThemeWalkRoad {
  const char* name;
  std::function<void(testing::RouteWalker&, bool dark)> switchTo;
};

// The routes the desktop's road walks.
bool themeWalkDesktopRows(const QString& pattern);

class RouteThemeSwitchTest : public ::testing::Test {
protected:
  // What the first walk leaves for the second: each view as built and as
  // switched, and what the walk itself found.
  struct Looks {
    QMap<QString, testing::ThemeSwitchShot> fresh, switched;
    QStringList order;
    QMap<QString, QString> kinds;
    /// What each view opened shows first, to tell a view reached in one
    /// walk only.
    QMap<QString, QString> about;
    /// The views the dark walk reached and the light walk did not.
    QStringList darkOnly;
  };

  static QString aboutState(const testing::WalkedState& state) {
    QStringList shown;
    for (const testing::DrawnText& t : state.texts) {
      if (state.layer && state.layer != state.widget && !(t.widget && state.layer->isAncestorOf(t.widget))) continue;
      if (t.text.trimmed().isEmpty()) continue;
      shown << u'"' + t.text.left(40) + u'"';
      if (shown.size() == 3) break;
    }
    return shown.join(u", "_s);
  }

  struct Walk {
    bool english = false;
    ThemeWalkViews views = ThemeWalkViews::pages;
    std::function<bool(const QString&)> rows;
    ThemeWalkRoad road;
    std::function<std::unique_ptr<QWidget>(const QString&, QSize)> makeWindow;
    /// Called before each walk starts its app, with the walk's look.
    std::function<bool(bool dark)> before;
  };

  static QString folder() { return testing::screenshotPath(u"route_theme_switch"_s); }
  static QString lang(const Walk& w) { return w.english ? u"en"_s : u"ar"_s; }

  // Walks in one look. Each view is grabbed as built, switched to the other
  // look and switched back; the way back is judged against the view as
  // built at once, and after each switch the live widgets' colours. The
  // dark walk judges its views against the light walk's (`light`).
  static Looks walk(const Walk& w, bool dark, const Looks* light, QStringList& faults) {
    Looks looks;
    if (w.before && !w.before(dark)) {
      ADD_FAILURE() << "the walk's road did not start";
      return looks;
    }
    testing::RouteWalker::Options options;
    options.english = w.english;
    options.dark = dark;
    options.pressButtons = w.views == ThemeWalkViews::openViews;
    options.rows = w.rows;
    options.makeWindow = w.makeWindow;
    testing::RouteWalker walker(options);
    EXPECT_TRUE(walker.start());
    if (::testing::Test::HasFailure()) return looks;
    EXPECT_EQ(AppTheme::current().scheme.isDark(), dark);
    const QString tone = dark ? u"dark"_s : u"light"_s;
    (void)walker.walk([&](const testing::WalkedState& state) {
      if ((state.kind == testing::WalkedKind::Page) != (w.views == ThemeWalkViews::pages)) return;
      if (state.kind == testing::WalkedKind::Page && testing::routeMovesOnWhenSignedIn(state.pattern)) return;
      // A file dialog draws the machine's folders, in the toolkit's look.
      if (qobject_cast<QFileDialog*>(state.widget)) return;
      QWidget& root = state.kind == testing::WalkedKind::Modal ? *state.widget : *walker.window();
      looks.order << state.name;
      looks.kinds.insert(state.name, QString::fromLatin1(testing::walkedKindName(state.kind)));
      looks.about.insert(state.name, aboutState(state));
      std::vector<testing::DrawnText> texts = state.kind == testing::WalkedKind::Modal
                                                  ? testing::RouteWalker::settled(root, state.name)
                                                  : state.texts;
      testing::ThemeSwitchShot fresh = testing::themeSwitchShot(root, std::move(texts));
      auto switchAndGrab = [&](bool toDark, const QString& what) {
        const AppColorScheme before = AppTheme::current().scheme;
        w.road.switchTo(walker, toDark);
        for (const QString& line : testing::themeSwitchColourLeftovers(before, AppTheme::current().scheme))
          faults << state.name + u" ("_s + tone + u", "_s + what + u"): "_s + line;
        return testing::themeSwitchShot(root, testing::RouteWalker::settled(root, state.name + u' ' + what));
      };
      testing::ThemeSwitchShot switched = switchAndGrab(!dark, u"switched"_s);
      const testing::ThemeSwitchShot back = switchAndGrab(dark, u"switched back"_s);
      const QString tag = lang(w) + u'_' + QString::fromLatin1(w.road.name) + u'_';
      auto judge = [&](const testing::ThemeSwitchShot& shown, const testing::ThemeSwitchShot& wanted,
                       const QString& what, const QString& file) {
        const QString fault = testing::themeSwitchDifference(shown, wanted, folder(), tag + file + u'_' + state.name);
        if (!fault.isEmpty()) faults << state.name + u" ("_s + what + u"): "_s + fault;
      };
      judge(back, fresh, tone + u", switched and back"_s, dark ? u"dark_light_dark"_s : u"light_dark_light"_s);
      if (light) {
        if (!light->fresh.contains(state.name)) {
          looks.darkOnly << state.name;
          return;
        }
        judge(light->switched[state.name], fresh, u"light, switched to dark"_s, u"light_to_dark"_s);
        judge(switched, light->fresh[state.name], u"dark, switched to light"_s, u"dark_to_light"_s);
        return;
      }
      fresh.pack();
      switched.pack();
      looks.fresh.insert(state.name, std::move(fresh));
      looks.switched.insert(state.name, std::move(switched));
    });
    return looks;
  }

  // Walks light, then dark; each view switched must draw as the other
  // walk's view built fresh. Returns the views walked, by kind.
  static QMap<QString, int> check(const Walk& w) {
    QStringList faults;
    const Looks light = walk(w, false, nullptr, faults);
    if (::testing::Test::HasFailure()) return {};
    const Looks dark = walk(w, true, &light, faults);
    if (::testing::Test::HasFailure()) return {};
    EXPECT_FALSE(light.order.isEmpty());
    // A view one walk reached alone is told with the views around it in
    // both: where the walks parted.
    for (const QString& name : dark.darkOnly)
      faults << name + u": reached in the dark walk only ("_s + dark.about[name] + u')' +
                    testing::themeSwitchViewsAround(dark.order, light.order, name, u"dark"_s, u"light"_s);
    const QSet<QString> reached(dark.order.begin(), dark.order.end());
    for (const QString& name : light.order)
      if (!reached.contains(name))
        faults << name + u": reached in the light walk only ("_s + light.about[name] + u')' +
                      testing::themeSwitchViewsAround(light.order, dark.order, name, u"light"_s, u"dark"_s);
    QMap<QString, int> kinds;
    for (const QString& kind : light.kinds) ++kinds[kind];
    QStringList tally;
    for (auto it = kinds.begin(); it != kinds.end(); ++it) tally << u"%1 %2"_s.arg(it.value()).arg(it.key());
    std::cout << "[THEME] " << lang(w).toStdString() << " " << w.road.name << ": " << tally.join(u", "_s).toStdString()
              << "; " << faults.size() << " faults" << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " views do not draw as built fresh:\n"
                                  << faults.join(u'\n').toStdString();
    return kinds;
  }

  static ThemeWalkRoad settingsRoad() {
    return {"settings", [](testing::RouteWalker& walker, bool dark) { walker.switchTheme(dark); }};
  }

  static Walk pagesWalk(bool english) {
    return {.english = english, .views = ThemeWalkViews::pages, .road = settingsRoad()};
  }

  static void desktopCheck(bool english) {
    testing::DesktopThemeRoad road;
    QUORVI_START_DESKTOP_ROAD(road, false);
    auto walkDark = std::make_shared<bool>(false);
    Walk w{.english = english, .views = ThemeWalkViews::openViews, .rows = themeWalkDesktopRows};
    w.road = {"desktop", [&road, walkDark](testing::RouteWalker&, bool dark) {
                road.switchTo(dark ? 1u : *walkDark ? 2u : 0u);
              }};
    w.makeWindow = road.window();
    w.before = [&road, walkDark](bool dark) {
      *walkDark = dark;
      return road.start(dark);
    };
    const QMap<QString, int> kinds = check(w);
    if (::testing::Test::HasFailure()) return;
    for (const char* kind : {"sheet", "modal", "screen"})
      EXPECT_GT(kinds.value(QString::fromLatin1(kind)), 0) << "no " << kind << " was switched";
  }

  static Walk openViewsWalk(bool english, std::function<bool(const QString&)> rows) {
    return {.english = english, .views = ThemeWalkViews::openViews, .rows = std::move(rows), .road = settingsRoad()};
  }
};

// The route groups the open views' walks are split by, to keep each walk
// short.
bool themeWalkGroupsRows(const QString& pattern) { return pattern.startsWith(u"/groups"); }
bool themeWalkPeopleRows(const QString& pattern) {
  return pattern.startsWith(u"/students") || pattern.startsWith(u"/finance") || pattern.startsWith(u"/sessions");
}
bool themeWalkReportsRows(const QString& pattern) { return pattern.startsWith(u"/reports"); }
bool themeWalkOtherRows(const QString& pattern) {
  return !themeWalkGroupsRows(pattern) && !themeWalkPeopleRows(pattern) && !themeWalkReportsRows(pattern);
}

TEST_F(RouteThemeSwitchTest, ArabicPagesSwitchedDrawAsBuiltFresh) { check(pagesWalk(false)); }
TEST_F(RouteThemeSwitchTest, EnglishPagesSwitchedDrawAsBuiltFresh) { check(pagesWalk(true)); }

TEST_F(RouteThemeSwitchTest, ArabicGroupsOpenViewsSwitchedDrawAsBuiltFresh) {
  check(openViewsWalk(false, themeWalkGroupsRows));
}
TEST_F(RouteThemeSwitchTest, EnglishGroupsOpenViewsSwitchedDrawAsBuiltFresh) {
  check(openViewsWalk(true, themeWalkGroupsRows));
}
TEST_F(RouteThemeSwitchTest, ArabicStudentsFinanceSessionsOpenViewsSwitchedDrawAsBuiltFresh) {
  check(openViewsWalk(false, themeWalkPeopleRows));
}
TEST_F(RouteThemeSwitchTest, EnglishStudentsFinanceSessionsOpenViewsSwitchedDrawAsBuiltFresh) {
  check(openViewsWalk(true, themeWalkPeopleRows));
}
TEST_F(RouteThemeSwitchTest, ArabicReportsOpenViewsSwitchedDrawAsBuiltFresh) {
  check(openViewsWalk(false, themeWalkReportsRows));
}
TEST_F(RouteThemeSwitchTest, EnglishReportsOpenViewsSwitchedDrawAsBuiltFresh) {
  check(openViewsWalk(true, themeWalkReportsRows));
}
TEST_F(RouteThemeSwitchTest, ArabicOtherOpenViewsSwitchedDrawAsBuiltFresh) {
  check(openViewsWalk(false, themeWalkOtherRows));
}
TEST_F(RouteThemeSwitchTest, EnglishOtherOpenViewsSwitchedDrawAsBuiltFresh) {
  check(openViewsWalk(true, themeWalkOtherRows));
}

// The desktop's road: the app's own root under the mode "system", the look
// switched by the portal's colour scheme (to dark 1; to light 2, or 0, the
// portal's "no preference" on a light palette, on the light walk's way
// back) with a sheet, a dialog or a laid-over screen open.
bool themeWalkDesktopRows(const QString& pattern) {
  // The certificates' settings run a dialog of their own.
  static const QStringList rows = {u"/finance"_s, u"/groups/:id"_s, u"/groups/:id/payments"_s,
                                   u"/certificates/settings"_s};
  return rows.contains(pattern);
}

TEST_F(RouteThemeSwitchTest, ArabicOpenViewsSwitchedByTheDesktopDrawAsBuiltFresh) { desktopCheck(false); }
TEST_F(RouteThemeSwitchTest, EnglishOpenViewsSwitchedByTheDesktopDrawAsBuiltFresh) { desktopCheck(true); }

}  // namespace
}  // namespace quorvi
