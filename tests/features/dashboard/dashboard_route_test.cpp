// "/dashboard" in an opened account: the teacher's page and the assistant's
// placeholder, and the page of a seeded account rendered in both languages
// and themes with each sheet open.
#include "core/database/app_database.h"
#include "core/database/tables/ledger_tables.h"
#include "core/router/app_router.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/dashboard/presentation/pages/dashboard_screen.h"
#include "features/dashboard/presentation/pages/dashboard_top_bar.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_sheet.h"
#include "features/dashboard/presentation/widgets/overdue/overdue_payments_alert_widget.h"
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"
#include "l10n/display_language.h"

#include "../../core/router/routed_app_window.h"
#include "account_scope_test_support.h"
#include "dashboard_test_support.h"

#include <algorithm>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Finds the first descendant of the type that is really on screen, or null. A widget that is built
// but hidden, or sits in a hidden parent, is passed over.
template <class W>
W* dashboardShown(QWidget& window) {
  for (W* w : window.findChildren<W*>()) {
    if (w->isVisible()) return w;
  }
  return nullptr;
}

// Two groups, five students, three lessons today, two lessons of yesterday
// left unrecorded, and overdue fees in two currencies.
void seedDashboardAccount(bool arabic) {
  // The rows go into the database the service locator holds at this moment, so the account scope
  // has to be opened before this is called, as both callers do.
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QDateTime now = QDateTime::currentDateTime();
  // Groups, students and memberships start 120 days back, well before the earliest lesson and the
  // oldest fee below.
  const QDateTime long_ago = now.addDays(-120);
  auto text = [arabic](const char* ar, const char* en) { return QString::fromUtf8(arabic ? ar : en); };
  c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES (?, '1', ?, ?, ?)",
            {u"g1"_s, text("رياضيات الصف الثالث", "Grade 3 Maths"), long_ago, long_ago});
  c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES (?, '1', ?, ?, ?)",
            {u"g2"_s, text("فيزياء متقدمة", "Advanced Physics"), long_ago, long_ago});
  const char* names[][2] = {{"سارة أحمد", "Sara Ahmed"},
                            {"عمر خالد", "Omar Khaled"},
                            {"ليلى حسن", "Laila Hassan"},
                            {"يوسف سامي", "Youssef Samy"},
                            {"نور الدين", "Nour Eldin"}};
  // Ids run from s1 to s5: the first three students join g1, and s4 and s5 join g2.
  for (int s = 0; s < 5; ++s) {
    const QString id = u"s"_s + QString::number(s + 1);
    c.execute("INSERT INTO students (id, teacher_id, name, created_at) VALUES (?, '1', ?, ?)",
              {id, text(names[s][0], names[s][1]), long_ago});
    c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES (?, ?, ?)",
              {s < 3 ? u"g1"_s : u"g2"_s, id, long_ago});
  }
  // A lesson belongs to a group or to a single student; the pointer left null is passed to the
  // insert as an empty optional.
  struct Lesson {
    const char* id;
    const char* group;
    const char* student;
    QDateTime at;
    const char* status;
  };
  // Taken from the same reading of the clock as the times below, so a midnight passing during the
  // seeding cannot split them over two days.
  const QDate today = now.date();
  // Today's two open lessons lie ahead of the clock (yet today), so they
  // never count as unrecorded, whatever the hour the test runs at.
  const QDateTime lastMinute = today.endOfDay().addSecs(-60);
  // The caps matter late in the evening. At 23:50, adding 10 and 30 minutes would give 00:00 and
  // 00:20 of tomorrow; the caps give 23:57:59 and 23:58:59, still today and still in this order.
  const QDateTime soon = std::min(now.addSecs(600), lastMinute.addSecs(-60));
  const QDateTime later = std::min(now.addSecs(1800), lastMinute);
  // The three t rows are today's cards. The two u rows lie 25 and 30 hours back and are still
  // scheduled, which makes them the two missed lessons the render test waits for.
  const Lesson lessons[] = {
      {"t1", "g1", nullptr, today.startOfDay().addSecs(9 * 3600), "attended"},
      {"t2", nullptr, "s4", soon, "scheduled"},
      {"t3", "g2", nullptr, later, "scheduled"},
      {"u1", "g2", nullptr, now.addDays(-1).addSecs(-3600), "scheduled"},
      {"u2", nullptr, "s5", now.addDays(-1).addSecs(-6 * 3600), "scheduled"},
  };
  for (const Lesson& l : lessons) {
    c.execute("INSERT INTO sessions (id, teacher_id, group_id, student_id, scheduled_at, duration_minutes, status, "
              "created_at, updated_at) VALUES (?, '1', ?, ?, ?, 60, ?, ?, ?)",
              {QString::fromLatin1(l.id), l.group ? std::optional(QString::fromLatin1(l.group)) : std::nullopt,
               l.student ? std::optional(QString::fromLatin1(l.student)) : std::nullopt, l.at,
               QString::fromLatin1(l.status), long_ago, long_ago});
  }
  // The student s2 owes in both currencies, so the list has to cope with one student under two of
  // them.
  struct Due {
    const char* id;
    const char* student;
    qint64 amount;
    const char* currency;
    int daysLate;
  };
  const Due dues[] = {{"d1", "s1", 600, "EGP", 12}, {"d2", "s2", 450, "EGP", 5}, {"d3", "s2", 40, "USD", 20},
                      {"d4", "s4", 25, "USD", 2}};
  for (const Due& d : dues) {
    auto due = BillingObligationsCompanion::insert(QString::fromLatin1(d.student), u"tuition"_s,
                                                   u"monthly_period"_s, u"Fee"_s, d.amount, d.amount);
    due.id = QString::fromLatin1(d.id);
    due.currency = QString::fromLatin1(d.currency);
    due.billingMode = std::optional<QString>(u"monthly"_s);
    // Month and year come from the shifted date, not from today: on 5 January a fee 12 days late
    // is due on 24 December and belongs to the year before.
    const QDate month = now.date().addDays(-d.daysLate);
    due.targetMonth = std::optional<qint64>(month.month());
    due.targetYear = std::optional<qint64>(month.year());
    due.dueDate = std::optional<QDateTime>(now.addDays(-d.daysLate));
    // Each fee is created five days before it falls due, so the one 12 days late is 17 days old.
    due.createdAt = now.addDays(-d.daysLate - 5);
    c.insert(BillingObligationsTable::instance(), due);
  }
}

TEST(DashboardRoutePageTest, TheHomeRouteShowsTheDashboardToATeacherAndThePlaceholderToAnAssistant) {
  testing::useDashboardLanguage("en");
  // Declared before the window, so the window and its pages are destroyed first, while the scope
  // still exists.
  testing::OpenedAccountScope scope(u"dashboard-teacher"_s);
  testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1100, 800));
  auto* page = qobject_cast<DashboardScreen*>(app.router.topPage());
  ASSERT_NE(page, nullptr) << "the teacher's home";
  EXPECT_EQ(page->property("screen").toString(), u"DashboardScreen"_s);
  page->topBar()->bell()->click();
  testing::processEvents();
  EXPECT_EQ(app.router.location(), u"/notifications"_s) << "the bell opens the history on top";
  app.router.pop();
  testing::processEvents();

  // Only the member's role changes here. The refresh makes the same router choose the page again,
  // with no navigation by the test.
  app.world.context = testing::FakeRouterWorld::member(WorkspaceRole::assistant, WorkspaceMemberStatus::active);
  app.router.refresh();
  testing::processEvents();
  EXPECT_EQ(qobject_cast<DashboardScreen*>(app.router.topPage()), nullptr);
  EXPECT_EQ(app.router.topPage()->property("screen").toString(), u"AssistantHomeScreen"_s);
  testing::useDashboardLanguage("ar");
}

TEST(DashboardRoutePageTest, ASeededAccountRendersWithBothSheetsInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    testing::useDashboardLanguage(lang);
    // Each language opens an account under its own name and seeds it once, with names in that
    // language; both themes then show the same rows.
    testing::OpenedAccountScope scope(u"dashboard-render-"_s + QLatin1String(lang));
    seedDashboardAccount(QLatin1String(lang) == u"ar");
    for (bool dark : {false, true}) {
      // Set before the window is built, so every widget is created under the theme being rendered.
      testing::useDashboardLanguage(lang, dark);
      testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1280, 900));
      QWidget& window = app.window;
      auto* page = qobject_cast<DashboardScreen*>(app.router.topPage());
      ASSERT_NE(page, nullptr);
      OverduePaymentsAlertWidget* overdue = nullptr;
      MissedSessionsAlertWidget* missed = nullptr;
      TodaySessionsWidget* today = nullptr;
      // The sections fill in as their loads finish, so the test polls for up to five seconds. The
      // counts follow from the seed: two missed lessons and three cards for today. Comparing
      // currentBody with the list makes sure the list is what the section shows, not merely built.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            // The overdue alert must be visible to count as found; the other two are judged by
            // their contents instead.
            overdue = dashboardShown<OverduePaymentsAlertWidget>(window);
            missed = window.findChild<MissedSessionsAlertWidget*>();
            today = window.findChild<TodaySessionsWidget*>();
            return overdue && missed && missed->count() == 2 && today && today->list() &&
                   today->currentBody() == today->list() && today->list()->cards().size() == 3;
          },
          5000))
          << "overdue " << (overdue != nullptr) << " missed " << (missed ? missed->count() : -1);
      // Fees are counted one by one, not by student or currency: s2 accounts for two of the four.
      EXPECT_EQ(overdue->overdue().size(), 4u);
      // Language and theme go into each file name, as in dashboard_overdue_sheet_ar_dark.png, so
      // the twelve images of the run do not overwrite each other.
      const QString suffix = QStringLiteral("%1_%2").arg(QLatin1String(lang), dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"dashboard_"_s + suffix + u".png"_s)));

      AppBottomSheet* sheet = overdue->showList();
      ASSERT_NE(sheet, nullptr);
      testing::processEvents();
      ASSERT_TRUE(
          testing::renderToPng(window, testing::screenshotPath(u"dashboard_overdue_sheet_"_s + suffix + u".png"_s)));
      sheet->dismiss();
      testing::processEvents();
      // Qt does not promise to run deleteLater from a plain round of event processing. Sending the
      // deferred deletes here clears away a sheet disposed of that way before the next one opens
      // and is rendered.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

      missed->recordMissedSessions();
      // Nothing is returned by the call above, so the sheet is awaited through openSheet.
      ASSERT_TRUE(QTest::qWaitFor([&] { return missed->openSheet() != nullptr; }, 2000));
      testing::processEvents();
      ASSERT_TRUE(
          testing::renderToPng(window, testing::screenshotPath(u"dashboard_missed_sheet_"_s + suffix + u".png"_s)));
      AppBottomSheet::closeEnclosing(missed->openSheet());
      testing::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  testing::useDashboardLanguage("ar");
}

// A switch of language while the app runs, as the app makes it: the display
// language follows the notifier and the theme of the new language is applied.
void switchDashboardLanguage(const char* lang) {
  // The following has to be in place before the notifier changes, or the new value would not reach
  // the display language. The theme comes last because it is chosen from the notifier's value.
  followDisplayLanguage();
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
  // The first round handles what the switch posted, the deferred deletes then remove replaced
  // widgets, and the second round handles what those deletions posted in turn.
  testing::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  testing::processEvents();
}

// The visible widgets of `window` laid out right to left, by class and name.
QStringList rightToLeftShown(QWidget& window) {
  QStringList found;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // isVisibleTo asks whether the widget would show if the window did, so the result does not
    // depend on the window itself being on screen.
    if (w->isVisibleTo(&window) && w->layoutDirection() == Qt::RightToLeft) {
      found << QString::fromLatin1(w->metaObject()->className()) + u'#' + w->objectName();
    }
  }
  return found;
}

// Switching to English mid-session mirrors the page shown at once, the
// dashboard's body included, and switching back mirrors it again; no widget
// on screen keeps the first language's direction.
TEST(DashboardRoutePageTest, EveryPageMirrorsAtOnceWhenTheLanguageSwitches) {
  testing::useDashboardLanguage("ar");
  testing::OpenedAccountScope scope(u"dashboard-mirror"_s);
  seedDashboardAccount(true);
  const QString routes[] = {u"/dashboard"_s,     u"/students"_s, u"/groups"_s,  u"/sessions"_s,
                            u"/finance"_s,       u"/profile"_s,  u"/notifications"_s,
                            u"/notification-settings"_s, u"/data-backup"_s, u"/help"_s};
  for (const QString& route : routes) {
    SCOPED_TRACE(route.toStdString());
    // Every route starts from Arabic before its window is built, whatever the pass before it left
    // behind.
    switchDashboardLanguage("ar");
    testing::RoutedAppWindow app(route, QSize(1280, 900));
    QWidget* page = app.router.topPage();
    ASSERT_NE(page, nullptr);
    if (route == u"/dashboard") {
      // Only the dashboard waits for its data, so that the direction is checked on the loaded list
      // and not on a body shown before it.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            auto* today = app.window.findChild<TodaySessionsWidget*>();
            return today && today->list() && today->currentBody() == today->list();
          },
          5000));
    }
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    // Drops the leading slash and turns any other into an underscore, so /dashboard gives
    // mirror_dashboard_ar.png.
    const QString name = route.mid(1).replace(u'/', u'_');
    if (route == u"/dashboard") {
      ASSERT_TRUE(testing::renderToPng(app.window, testing::screenshotPath(u"mirror_"_s + name + u"_ar.png"_s)));
    }

    // The switch builds the page again: the one shown is read after it.
    switchDashboardLanguage("en");
    page = app.router.topPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->layoutDirection(), Qt::LeftToRight);
    // Comparing with an empty list, not a count, makes a failure print the class and object name
    // of each widget left behind.
    EXPECT_EQ(rightToLeftShown(app.window), QStringList{});
    if (route == u"/dashboard") {
      ASSERT_TRUE(testing::renderToPng(app.window, testing::screenshotPath(u"mirror_"_s + name + u"_en.png"_s)));
    }

    switchDashboardLanguage("ar");
    page = app.router.topPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
  }
  testing::useDashboardLanguage("ar");
}

}  // namespace
}  // namespace quorvi
