// A language switch reaches every page already built: each route the walker
// opens, built in one language, then switched in Settings and come back to,
// draws what the same route built fresh in the other language draws (the
// same texts, in the same direction and places), from Arabic to English
// and back; and the shell's sidebar, switched, draws what it draws when the
// app starts afresh in the new language.
#include "local_app_road.h"
#include "route_walker.h"
#include "screen_text_audit.h"
#include "test_support.h"

#include "core/layout/desktop_navigation_sidebar.h"
#include "core/layout/sidebar_destination.h"
#include "core/preferences/locale_notifier.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/display_language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::DrawnText;
using testing::RouteWalker;

QLocale::Language languageSwitchShown() { return localeNotifier().value().language(); }

// What the sidebar's Settings row does, then the switch on the Settings
// page, then that page's way back.
void switchLanguageInSettings(AppRouter& router, QWidget* window) {
  const QLocale::Language before = languageSwitchShown();
  router.push(u"/profile"_s);
  testing::processEvents();
  QAbstractButton* toggle = router.topPage() ? router.topPage()->findChild<QAbstractButton*>(u"ProfileLanguageSwitch"_s)
                                             : nullptr;
  ASSERT_NE(toggle, nullptr) << "no language switch on " << router.location().toStdString();
  QTest::mouseClick(toggle, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return languageSwitchShown() != before; }, 5000));
  testing::processEvents();
  (void)RouteWalker::settled(*window, u"settings after the switch"_s);
  ASSERT_EQ(router.location(), u"/profile"_s);
  QWidget* settings = router.topPage();
  QAbstractButton* back = nullptr;
  for (QAbstractButton* b : settings->findChildren<QAbstractButton*>())
    if (b->property(kPageBackProperty).toBool() && b->isVisible()) back = b;
  if (back) QTest::mouseClick(back, Qt::LeftButton);
  else router.pop();
  testing::processEvents();
}

// A reading of one drawn text for the messages.
QString languageSwitchDescribe(const DrawnText& t) {
  return u"\""_s + t.text + u"\" "_s + (t.rightToLeft ? u"rtl"_s : u"ltr"_s) + u" in "_s +
         (t.direction == Qt::RightToLeft ? u"an rtl widget"_s : u"an ltr widget"_s) + u" at "_s +
         QString::number(qRound(t.rect.x())) + u',' + QString::number(qRound(t.rect.y())) + u" ("_s + t.widgetPath +
         u')';
}

// What the switched page draws and the fresh one does not, and the other
// way round. A text matches one of the same words and direction whose box
// lies within anti-aliasing of its own.
QStringList languageSwitchDifferences(const std::vector<DrawnText>& switched, const std::vector<DrawnText>& fresh) {
  constexpr qreal kSlack = 2.0;
  auto near = [](const QRectF& a, const QRectF& b) {
    return std::abs(a.left() - b.left()) <= kSlack && std::abs(a.top() - b.top()) <= kSlack &&
           std::abs(a.right() - b.right()) <= kSlack && std::abs(a.bottom() - b.bottom()) <= kSlack;
  };
  // The code a new student's form draws is new on every build, and the
  // guide's intro callout comes and goes on timers of its own.
  static const QRegularExpression drawnAnew(u"studentCodePill|GuideIntroCallout"_s);
  std::vector<bool> used(fresh.size(), false);
  for (std::size_t i = 0; i < fresh.size(); ++i) used[i] = drawnAnew.match(fresh[i].widgetPath).hasMatch();
  QStringList out;
  for (const DrawnText& s : switched) {
    if (drawnAnew.match(s.widgetPath).hasMatch()) continue;
    bool found = false;
    for (std::size_t i = 0; i < fresh.size() && !found; ++i) {
      const DrawnText& f = fresh[i];
      if (used[i] || f.text != s.text || f.rightToLeft != s.rightToLeft || f.direction != s.direction ||
          !near(f.rect, s.rect))
        continue;
      used[i] = true;
      found = true;
    }
    if (!found) out << u"after the switch only: "_s + languageSwitchDescribe(s);
  }
  for (std::size_t i = 0; i < fresh.size(); ++i)
    if (!used[i]) out << u"built fresh only: "_s + languageSwitchDescribe(fresh[i]);
  return out;
}

// What the shell's sidebar draws once the window is still.
std::vector<DrawnText> languageSwitchSidebar(QWidget& window, const QString& state) {
  const std::vector<DrawnText> all = RouteWalker::settled(window, state);
  const auto* sidebar = window.findChild<DesktopNavigationSidebar*>();
  std::vector<DrawnText> out;
  for (const DrawnText& t : all)
    if (sidebar && t.widget && (t.widget == sidebar || sidebar->isAncestorOf(t.widget))) out.push_back(t);
  return out;
}

class RouteLanguageSwitchTest : public ::testing::Test {
protected:
  // As the app's start does: the screen follows the language preference,
  // and, as the app's root does after it, the look takes the theme of the
  // new language (its fonts).
  void SetUp() override {
    followDisplayLanguage();
    QObject::connect(&localeNotifier(), &LocaleNotifier::changed, &root_, [](const QLocale& locale) {
      ThemeApplier::apply(*qApp, AppTheme::forLocale(locale, AppTheme::current().scheme.isDark()));
    });
  }

private:
  QObject root_;
};

// Each route is built fresh in the language shown, switched and read, built
// fresh in the new language and read, then switched back and compared with
// a fresh build the same way: both directions on every route.
TEST_F(RouteLanguageSwitchTest, EveryRouteReadsAsBuiltFreshAfterASwitchBothWays) {
  RouteWalker walker({false, false, QSize(1280, 720)});
  ASSERT_TRUE(walker.start());
  AppRouter& router = walker.router();
  QWidget* window = walker.window();
  const testing::RouteWalkAccount& account = walker.account();
  QStringList faults;
  int routes = 0;
  // The shell is no page of its own: its sidebar, switched on the
  // dashboard, is compared with the sidebar of the app started afresh in
  // the new language, both ways.
  for (int leg = 0; leg < 2; ++leg) {
    router.go(u"/dashboard"_s);
    testing::processEvents();
    const QString to = languageSwitchShown() == QLocale::English ? u"ar"_s : u"en"_s;
    switchLanguageInSettings(router, window);
    if (::testing::Test::HasFatalFailure()) return;
    const QString state = u"the sidebar switched to "_s + to;
    const std::vector<DrawnText> switched = languageSwitchSidebar(*window, state);
    testing::restartRoutedApplication(*window, u"/dashboard"_s);
    const std::vector<DrawnText> fresh = languageSwitchSidebar(*window, u"the sidebar fresh in "_s + to);
    if (switched.empty()) faults << state + u": draws nothing"_s;
    for (const QString& difference : languageSwitchDifferences(switched, fresh)) faults << state + u": "_s + difference;
  }
  for (const testing::RouteWalkRow& row : testing::routeWalkRows()) {
    if (!row.location || testing::routeMovesOnWhenSignedIn(QString::fromLatin1(row.pattern))) continue;
    const QString location = testing::routeWalkLocation(row, account);
    const QString pattern = testing::routeWalkRowName(row);
    auto freshAt = [&](const QString& at) {
      // Another page first, so none of the route's pages is kept.
      router.go(router.isShellShown() ? u"/help"_s : u"/dashboard"_s);
      testing::processEvents();
      router.go(at);
      testing::processEvents();
      if (row.select) {
        (void)RouteWalker::settled(*window, pattern);
        testing::routeWalkSelect(*window, row, account);
      }
    };
    freshAt(location);
    (void)RouteWalker::settled(*window, pattern);
    // A row whose choice opens a sheet shows that sheet, not a page: the
    // pages are what this walk switches.
    if (AppDialogOverlay::topmost(window)) {
      for (int i = 0; i < 4 && AppDialogOverlay::topmost(window); ++i) {
        AppDialogOverlay::topmost(window)->dismiss();
        testing::processEvents();
      }
      continue;
    }
    for (int leg = 0; leg < 2; ++leg) {
      const QString shownAt = router.location();
      const QString to = languageSwitchShown() == QLocale::English ? u"ar"_s : u"en"_s;
      switchLanguageInSettings(router, window);
      if (::testing::Test::HasFatalFailure()) return;
      const QString state = pattern + u" ("_s + shownAt + u") switched to "_s + to;
      if (router.location() != shownAt) {
        faults << state + u": came back to "_s + router.location() + u", not "_s + shownAt;
        freshAt(location);
        continue;
      }
      // The router builds its kept pages anew in the new language, each at
      // its first tab and with nothing opened: the row's choice is made again.
      if (row.select) {
        (void)RouteWalker::settled(*window, state);
        testing::routeWalkSelect(*window, row, account);
      }
      const std::vector<DrawnText> switched = RouteWalker::settled(*window, state);
      freshAt(location);
      const std::vector<DrawnText> fresh = RouteWalker::settled(*window, pattern + u" fresh in "_s + to);
      QStringList differences = languageSwitchDifferences(switched, fresh);
      if (!differences.isEmpty()) {
        // A part of a page that lands in its own time (a read of its own)
        // may be missing from one recording on a busy machine: the page is
        // switched away and back once more and read again. A text left in
        // the old language differs again.
        switchLanguageInSettings(router, window);
        switchLanguageInSettings(router, window);
        if (::testing::Test::HasFatalFailure()) return;
        const std::vector<DrawnText> again = RouteWalker::settled(*window, state + u" again"_s);
        freshAt(location);
        const std::vector<DrawnText> freshAgain = RouteWalker::settled(*window, pattern + u" fresh again in "_s + to);
        differences = languageSwitchDifferences(again, freshAgain);
      }
      for (qsizetype i = 0; i < std::min<qsizetype>(differences.size(), 12); ++i)
        faults << state + u": "_s + differences[i];
      if (differences.size() > 12) faults << state + u": and "_s + QString::number(differences.size() - 12) + u" more"_s;
    }
    ++routes;
  }
  std::cout << "[LANGUAGE SWITCH] " << routes << " routes, each switched both ways" << std::endl;
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The shortcut a person uses for the schedule, once before the switch and
// once after.
void languageSwitchPressBranchShortcut(QWidget* window, int key) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
  testing::processEvents();
}

struct ScheduleSwitchCase {
  bool startInEnglish;
  const char16_t* settings;  // the sidebar's Settings row
  QStringList before;        // the schedule page's title and tabs before the switch
  QStringList after;         // and after it
};

// Control+4, the sidebar's Settings, the language switch, back, Control+4:
// the schedule page reads in the new language.
TEST_F(RouteLanguageSwitchTest, TheSchedulePageFollowsASwitchMadeInSettings) {
  const QStringList arabic = {u"مخطط الوقت والجدول"_s, u"أجندة الحصص"_s, u"الجدول الثابت"_s};
  const QStringList english = {u"Time and schedule planner"_s, u"Session agenda"_s, u"Recurring schedule"_s};
  const ScheduleSwitchCase cases[] = {{false, u"الإعدادات", arabic, english}, {true, u"Settings", english, arabic}};
  for (const ScheduleSwitchCase& c : cases) {
    SCOPED_TRACE(c.startInEnglish ? "from English" : "from Arabic");
    RouteWalker walker({c.startInEnglish, false, QSize(1280, 720)});
    ASSERT_TRUE(walker.start());
    AppRouter& router = walker.router();
    QWidget* window = walker.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto drawn = [&](const QString& state) {
      QStringList texts;
      for (const DrawnText& t : RouteWalker::settled(*window, state)) texts << t.text;
      return texts;
    };
    languageSwitchPressBranchShortcut(window, Qt::Key_4);
    ASSERT_EQ(router.location(), u"/sessions"_s);
    const QStringList first = drawn(u"schedule"_s);
    for (const QString& text : c.before) EXPECT_TRUE(first.contains(text)) << text.toStdString();

    auto* sidebar = window->findChild<DesktopNavigationSidebar*>();
    ASSERT_NE(sidebar, nullptr);
    SidebarDestination* settings = nullptr;
    for (SidebarDestination* row : sidebar->compactRows())
      if (row->label() == QString::fromUtf16(c.settings)) settings = row;
    ASSERT_NE(settings, nullptr);
    const QLocale::Language before = languageSwitchShown();
    QTest::mouseClick(settings, Qt::LeftButton);
    testing::processEvents();
    ASSERT_EQ(router.location(), u"/profile"_s);
    auto* toggle = router.topPage()->findChild<QAbstractButton*>(u"ProfileLanguageSwitch"_s);
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return languageSwitchShown() != before; }, 5000));
    testing::processEvents();
    (void)RouteWalker::settled(*window, u"settings"_s);
    QAbstractButton* back = nullptr;
    for (QAbstractButton* b : router.topPage()->findChildren<QAbstractButton*>())
      if (b->property(kPageBackProperty).toBool() && b->isVisible()) back = b;
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    testing::processEvents();
    languageSwitchPressBranchShortcut(window, Qt::Key_4);
    ASSERT_EQ(router.location(), u"/sessions"_s);
    const QStringList after = drawn(u"schedule after the switch"_s);
    for (const QString& text : c.after) EXPECT_TRUE(after.contains(text)) << text.toStdString();
    for (const QString& text : c.before) EXPECT_FALSE(after.contains(text)) << text.toStdString();
    ASSERT_NE(router.topPage(), nullptr);
    EXPECT_EQ(router.topPage()->layoutDirection(), c.startInEnglish ? Qt::RightToLeft : Qt::LeftToRight);
  }
}

}  // namespace
}  // namespace quorvi
