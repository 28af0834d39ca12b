// Every route of the app's table opens from the app's own navigation: a row
// per route with the clicks (sidebar entries, buttons, menu entries, cards)
// that reach it from the dashboard, pressed on the real widgets the way a
// person presses them, in English on an account with one of each record.
// A route no control opens has a row that says how the app reaches it.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "local_app_road.h"
#include "route_walker.h"
#include "screen_text_audit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// The table. `from` names the row whose clicks come first (none: the
// dashboard the sign-up lands on); `clicks` are the texts, tooltips or
// accessible names of what is pressed, in order. `noControl` says how the
// app reaches a route that no control opens.

struct ReachabilityRow {
  const char* pattern;
  const char* from = nullptr;
  std::vector<const char*> clicks = {};
  const char* noControl = nullptr;
};

const std::vector<ReachabilityRow>& reachabilityRows() {
  static const std::vector<ReachabilityRow> rows = {
      // Locations the router forwards or the app shows on its own.
      {"/", nullptr, {}, "forwards to the dashboard; no control opens it"},
      {"/splash", nullptr, {}, "forwards to the start location; no control opens it"},
      {"/p/:token", nullptr, {}, "the guardian's portal link, opened from outside the app; no control opens it"},
      {"/p", nullptr, {}, "the guardian's portal link without a token; no control opens it"},
      {"/onboarding", nullptr, {}, "the first route until the onboarding is done; no control opens it"},
      {"/teacher-setup", nullptr, {}, "the first route of a teacher without a profile, and where the sign-in's "
                                      "first load goes for one; no control opens it"},
      {"/database-recovery", nullptr, {}, "shown when the account's database cannot be used; no control opens it"},
      {"/post-login-loading", nullptr, {}, "where every sign-in ends before the dashboard; no control opens it"},
      {"/workspace/team", nullptr, {}, "members reach it as their first route while their membership is not "
                                       "active; no control opens it"},
      {"/workspace/invite", nullptr, {}, "the router sends it to the dashboard; the team view opens its page "
                                         "without the route"},
      {"/workspace/join", nullptr, {}, "the router sends it to the dashboard; nothing leads an assistant to it"},
      // The sign-in pages, walked before the sign-up (see the test).
      {"/login", nullptr, {}},
      {"/login/email", "/login", {"Continue with email"}},

      // The sidebar.
      {"/dashboard", "/groups", {"sidebar: Dashboard"}},
      {"/groups", nullptr, {"sidebar: Groups"}},
      {"/students", nullptr, {"sidebar: Students"}},
      {"/sessions", nullptr, {"sidebar: Schedule"}},
      {"/finance", nullptr, {"sidebar: Finance"}},
      {"/reports", nullptr, {"sidebar: Reports"}},
      {"/reports/parent", nullptr, {"sidebar: Parent Reports"}},
      {"/attendance/log", nullptr, {"sidebar: Attendance Log"}},
      {"/notifications", nullptr, {"sidebar: Notifications"}},
      {"/data-backup", nullptr, {"sidebar: Data and Backup"}},
      {"/profile", nullptr, {"sidebar: Settings"}},
      {"/chat", nullptr, {"sidebar: Smart Assistant"}},
      {"/quick-attendance", nullptr, {"sidebar: Quick Attendance"}},
      {"/sessions/today", nullptr, {"sidebar: Today's Sessions"}},
      {"/notes", nullptr, {"sidebar: My Notes"}},
      {"/certificates", nullptr, {"sidebar: Certificates & Awards"}},
      {"/help", nullptr, {"sidebar: Help Center"}},
      {"/about", nullptr, {"sidebar: About & Privacy"}},

      // Settings.
      {"/edit-profile", "/profile", {"Edit Profile"}},
      {"/notification-settings", "/profile", {"Notification Settings"}},
      {"/card-settings", "/profile", {"Student Card Settings"}},
      {"/workspace/coming-soon", "/profile", {"Team & secretaries"}},
      {"/backup-management", "/data-backup", {"Manage Backups"}},
      {"/settings/help", nullptr, {}, "a second path of the help centre, which the sidebar opens as /help; no "
                                      "control opens it"},
      {"/settings/privacy", nullptr, {}, "a second path of the privacy page; no control opens it"},
      {"/settings/about", nullptr, {}, "a second path of the about page, which the sidebar opens as /about; no "
                                       "control opens it"},
      {"/privacy", nullptr, {}, "the privacy page is opened by its path; the about page and the sidebar lead to "
                                "/about, no control opens it"},

      // Groups.
      {"/groups/add", "/groups", {"#groups-add-button"}},
      {"/groups/:id", "/groups", {"Reach Physics"}},
      {"/groups/:id/edit", "/groups/:id", {"More", "Edit Group Details"}},
      {"/groups/:id/sessions", "/groups/:id", {"Daily follow-up"}},
      {"/groups/:id/attendance", "/groups/:id/sessions", {"Attendance recorded"}},
      {"/groups/:id/parent-reports", "/groups/:id", {"Parent Reports"}},
      {"/groups/:id/bulk-add-students", "/groups/:id", {"Add Student", "Bulk add students"}},
      {"/groups/:id/payments", "/groups/:id", {"Record Payment"}},
      {"/groups/:id/exams", "/groups/:id", {"Exams"}},
      {"/groups/:id/exams/:examId", "/groups/:id/exams", {"Reach monthly test"}},

      // Students.
      {"/students/add", "/students", {"#add_student_fab"}},
      {"/students/scanner", "/students", {"Barcode lookup"}},
      {"/students/:id", "/students", {"Reach Ahmed"}},
      {"/students/:id/private", "/students", {"Reach Mariam"}},

      // The schedule.
      {"/sessions/add", "/dashboard", {"New Session"}},
      {"/sessions/weekly", "/sessions", {"Ask Quorvi Guide", "How do I…", "Your fixed weekly timetable", "➤ Take me there"}},

      // Money and reports.
      {"/finance/students/:studentId/payments", "/finance", {"Reach Ahmed"}},
      {"/reports/income-details", nullptr, {}, "the income details are opened by their path; no control opens them"},
      {"/reports/students", "/reports", {"التقرير المالي", "Students report"}},
      {"/reports/students/:studentId", "/reports/students", {"Reach Ahmed"}},
      {"/reports/groups", "/reports", {"التقرير المالي", "Groups report"}},
      {"/reports/expenses", "/reports", {"التقرير المالي", "Expenses report"}},
      {"/reports/attendance", "/reports", {"Performance Report", "Attendance rate"}},
      {"/reports/student-detailed", nullptr, {}, "the detailed student report is opened by its path; no control opens it"},
      {"/reports/student/:id", nullptr, {}, "a student's report by its path; no control opens it"},
      {"/reports/parent/daily-followup", nullptr, {}, "the follow-up home is opened by its path; no control opens it"},
      {"/reports/parent/daily-followup/session/:sessionId", "/reports/parent/daily-followup", {"Reach lesson"}},
      {"/reports/parent/settings", "/reports/parent", {"Report settings"}},
      {"/reports/parent/settings/message", "/reports/parent/settings", {"Teacher details"}},
      {"/reports/parent/settings/templates", nullptr, {}, "the hub shows the saved templates as its own tab; the page of this path is opened by the path alone, no control opens it"},
      {"/settings/daily-followup", "/reports/parent/settings", {"Visible fields and order"}},

      // Certificates.
      {"/certificates/new", "/certificates", {"+ New certificate"}},
      {"/certificates/settings", "/certificates", {"Certificate settings"}},
      {"/certificates/:id", "/certificates", {"Reach certificate"}},
  };
  return rows;
}

// The seeded names the "Reach …" clicks press: a card or row showing it.
QString reachabilityReachText(const QString& click) {
  static const QHash<QString, QString> names = {
      {u"Reach Physics"_s, u"Physics group"_s},         {u"Reach Ahmed"_s, u"Ahmed Ali"_s},
      {u"Reach Mariam"_s, u"Mariam Khaled"_s},           {u"Reach monthly test"_s, u"Monthly test"_s},
      {u"Reach certificate"_s, u"Ahmed Ali"_s},          {u"Reach lesson"_s, u"Physics group"_s},
  };
  return names.value(click, click);
}

// ---------------------------------------------------------------------------
// The seeded account: a group with two members and its lessons, a private
// student, an exam, a certificate and dues with a payment.

QString reachabilityId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

void seedReachabilityAccount(DatabaseConnection& c, const QString& teacher) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime started = now.addDays(-60);
  const QString group = reachabilityId();
  c.execute("INSERT INTO student_groups (id, teacher_id, name, grade, group_type, payment_type, session_price,"
            " currency, group_start_date, created_at, updated_at) VALUES (?, ?, 'Physics group', 'Grade 12', 'center',"
            " 'monthly', 300, 'EGP', ?, ?, ?)",
            {group, teacher, started, started, started});
  const QString schedule = reachabilityId();
  c.execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, duration_minutes,"
            " session_price, currency, starts_on, created_at, updated_at) VALUES (?, ?, ?, ?, '18:00', 90, 300, 'EGP',"
            " ?, ?, ?)",
            {schedule, teacher, group, now.date().dayOfWeek() % 7, started, started, started});
  QStringList members;
  const QStringList names = {u"Ahmed Ali"_s, u"Sara Hassan"_s};
  for (int i = 0; i < names.size(); ++i) {
    const QString id = reachabilityId();
    members << id;
    c.execute("INSERT INTO students (id, teacher_id, code, name, phone, parent_phone, grade, enrollment_type,"
              " group_id, session_price, currency, payment_type, start_date, created_at, updated_at)"
              " VALUES (?, ?, ?, ?, ?, ?, 'Grade 12', 'group', ?, 300, 'EGP', 'monthly', ?, ?, ?)",
              {id, teacher, u"R0000%1"_s.arg(i + 1), names[i], u"0101234567%1"_s.arg(i), u"0121234567%1"_s.arg(i),
               group, started, started, started});
    c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
              {reachabilityId(), group, id, started});
  }
  for (int w = 0; w < 2; ++w) {
    const QString lesson = reachabilityId();
    const QDateTime when = QDateTime(now.date().addDays(-7 * (w + 1)), QTime(18, 0));
    c.execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, duration_minutes,"
              " status, currency, is_recurring, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 90, 'attended', 'EGP',"
              " 1, ?, ?)",
              {lesson, teacher, group, schedule, when, started, when.addSecs(600)});
    for (const QString& m : members)
      c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at)"
                " VALUES (?, ?, ?, 'attended', ?)",
                {reachabilityId(), lesson, m, when.addSecs(600)});
  }
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, duration_minutes,"
            " status, currency, is_recurring, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 90, 'scheduled', 'EGP', 1,"
            " ?, ?)",
            {reachabilityId(), teacher, group, schedule, QDateTime(now.date(), QTime(23, 0)), started, started});
  const QDate month(now.date().year(), now.date().month(), 1);
  for (const QString& m : members) {
    const QString due = reachabilityId();
    c.execute("INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type,"
              " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
              " created_at, updated_at) VALUES (?, ?, ?, 'tuition', 'monthly', 'monthly_period',"
              " 'finance.monthlyTuition', 300, 300, 'EGP', ?, ?, ?, ?, ?)",
              {due, m, group, month.month(), month.year(), month.startOfDay().addDays(4), month.startOfDay(),
               month.startOfDay()});
    const QString payment = reachabilityId();
    const QDateTime paidAt = now.addSecs(-3600);
    c.execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
              " exchange_rate_used, finance_ledger_version, category, target_month, target_year, paid_at, method,"
              " created_at, updated_at) VALUES (?, ?, ?, 150, 'EGP', 150, 1.0, 1, 'subscription', ?, ?, ?, 'cash', ?,"
              " ?)",
              {payment, m, group, month.month(), month.year(), paidAt, paidAt, paidAt});
    c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
              " VALUES (?, ?, ?, 150, 'EGP', ?)",
              {reachabilityId(), payment, due, paidAt});
  }
  const QString privateStudent = reachabilityId();
  c.execute("INSERT INTO students (id, teacher_id, code, name, phone, parent_phone, grade, enrollment_type,"
            " session_price, currency, payment_type, start_date, created_at, updated_at)"
            " VALUES (?, ?, 'RP0001', 'Mariam Khaled', '01112345678', '01512345678', 'Grade 12', 'individual', 200,"
            " 'EGP', 'per_session', ?, ?, ?)",
            {privateStudent, teacher, started, started, started});
  c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, duration_minutes, status, session_price,"
            " currency, billing_type, created_at, updated_at) VALUES (?, ?, ?, ?, 60, 'attended', 200, 'EGP',"
            " 'per_session', ?, ?)",
            {reachabilityId(), teacher, privateStudent, QDateTime(now.date().addDays(-3), QTime(10, 0)), started,
             started});
  const QString exam = reachabilityId();
  c.execute("INSERT INTO exams (id, group_id, name, date, max_score, created_at, updated_at) VALUES (?, ?,"
            " 'Monthly test', ?, 100, ?, ?)",
            {exam, group, now.addDays(-5), now.addDays(-5), now.addDays(-5)});
  for (const QString& m : members)
    c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES (?, ?, ?, 80, 0)",
              {reachabilityId(), exam, m});
  c.execute("INSERT INTO certificates (id, student_id, group_id, certificate_type, template_id, title_snapshot,"
            " student_name_snapshot, reason_snapshot, group_name_snapshot, issue_date, template_config_snapshot,"
            " created_at, updated_at) VALUES (?, ?, ?, 'excellence', 'premium_dark_v1', 'Certificate of Excellence',"
            " 'Ahmed Ali', 'For excellence', 'Physics group', ?, '{}', ?, ?)",
            {reachabilityId(), members[0], group, now.addDays(-2), now.addDays(-2), now.addDays(-2)});
}

// ---------------------------------------------------------------------------
// Pressing what a person sees.

QString reachabilityPlain(QString text) {
  text.remove(u'&');
  return text.simplified();
}

// The widget a press at `point` (window coordinates) lands on: the point
// must show `owner` (not something laid over it).
QWidget* reachabilityHit(QWidget* window, QWidget* owner, QPoint point) {
  QWidget* at = window->childAt(point);
  if (!at || !owner) return nullptr;
  if (at == owner || owner->isAncestorOf(at) || at->isAncestorOf(owner)) return at;
  return nullptr;
}

// Where the next press goes: the topmost sheet when one is open, else the
// whole window.
QWidget* reachabilityScope(QWidget* window, QWidget* within) {
  if (AppDialogOverlay* overlay = AppDialogOverlay::topmost(window)) return overlay;
  return within ? within : window;
}

struct ReachabilityPress {
  QPointer<QWidget> target;
  QPoint at;  // in the target's coordinates
};

// The visible control that shows `wanted`: a button by its text, tooltip or
// accessible name, else any text drawn there (cards and rows).
std::optional<ReachabilityPress> reachabilityFindInView(QWidget* window, const QString& wanted, QWidget* within) {
  QWidget* scope = reachabilityScope(window, within);
  if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    for (QAction* action : menu->actions())
      if (reachabilityPlain(action->text()) == wanted && action->isEnabled())
        return ReachabilityPress{menu, menu->actionGeometry(action).center()};
  }
  for (QAbstractButton* b : scope->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(window) || !b->isEnabled()) continue;
    if (reachabilityPlain(b->text()) != wanted && reachabilityPlain(b->toolTip()) != wanted &&
        reachabilityPlain(b->accessibleName()) != wanted && u'#' + b->objectName() != wanted)
      continue;
    const QPoint centre = b->mapTo(window, b->rect().center());
    if (QWidget* hit = reachabilityHit(window, b, centre)) return ReachabilityPress{hit, hit->mapFrom(window, centre)};
  }
  // A control drawn by hand (a card, the guide's button) by its name.
  for (QWidget* w : scope->findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(w) || !w->isVisibleTo(window) || !w->isEnabled()) continue;
    if (reachabilityPlain(w->accessibleName()) != wanted) continue;
    const QPoint centre = w->mapTo(window, w->rect().center());
    if (QWidget* hit = reachabilityHit(window, w, centre)) return ReachabilityPress{hit, hit->mapFrom(window, centre)};
  }
  // A row of a list view by the text its model gives it.
  for (QAbstractItemView* view : scope->findChildren<QAbstractItemView*>()) {
    if (!view->isVisibleTo(window) || !view->model()) continue;
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < std::min(model->rowCount(view->rootIndex()), 500); ++r) {
      const QModelIndex index = model->index(r, 0, view->rootIndex());
      const QString text = index.data(Qt::DisplayRole).toString() + u' ' + index.data(Qt::AccessibleTextRole).toString();
      if (!text.contains(wanted)) continue;
      view->scrollTo(index);
      const QPoint centre = view->viewport()->mapTo(window, view->visualRect(index).center());
      if (QWidget* hit = reachabilityHit(window, view->viewport(), centre))
        return ReachabilityPress{hit, hit->mapFrom(window, centre)};
    }
  }
  const std::vector<testing::DrawnText> texts = testing::ScreenTextAudit::record(*window);
  const QPoint scopeOrigin = scope == window ? QPoint() : scope->mapTo(window, QPoint());
  const QRect scopeRect(scopeOrigin, scope->size());
  for (int pass = 0; pass < 3; ++pass) {
    for (const testing::DrawnText& d : texts) {
      const QString text = reachabilityPlain(d.text);
      // The text itself, then one that starts with it, then one that holds
      // it after an icon.
      if (pass == 0 ? text != wanted : pass == 1 ? !text.startsWith(wanted) : !text.contains(wanted)) continue;
      const QPoint centre = d.rect.center().toPoint();
      if (!d.widget || !scopeRect.contains(centre)) continue;
      if (!d.clip.isEmpty() && !d.clip.contains(d.rect.center())) continue;
      if (QWidget* hit = reachabilityHit(window, d.widget, centre))
        return ReachabilityPress{hit, hit->mapFrom(window, centre)};
    }
  }
  return std::nullopt;
}

// As above, and when the view does not show it, each scrolling area of the
// view is scrolled a page at a time the way a person looks for it.
std::optional<ReachabilityPress> reachabilityFind(QWidget* window, const QString& wanted, QWidget* within) {
  if (auto press = reachabilityFindInView(window, wanted, within)) return press;
  for (QAbstractScrollArea* area : reachabilityScope(window, within)->findChildren<QAbstractScrollArea*>()) {
    if (!area->isVisibleTo(window) || area->window() != window) continue;
    const QPoint centre = area->viewport()->mapTo(window, area->viewport()->rect().center());
    if (!reachabilityHit(window, area->viewport(), centre)) continue;
    QScrollBar* bar = area->verticalScrollBar();
    if (bar->maximum() <= bar->minimum()) continue;
    const int step = std::max(20, bar->pageStep() / 2);
    for (int value = bar->minimum(), turns = 0; turns < 40; value += step, ++turns) {
      bar->setValue(std::min(value, bar->maximum()));
      testing::processEvents(1);
      if (auto press = reachabilityFindInView(window, wanted, within)) return press;
      if (value >= bar->maximum()) break;
    }
    bar->setValue(bar->minimum());
  }
  return std::nullopt;
}

// Texts drawn in the window, for a message when a press finds nothing.
QString reachabilityShownTexts(QWidget* window) {
  QStringList out;
  for (const testing::DrawnText& d : testing::ScreenTextAudit::record(*window))
    if (reachabilityHit(window, d.widget, d.rect.center().toPoint())) out << reachabilityPlain(d.text);
  out.removeDuplicates();
  return out.join(u" | "_s);
}

class RouteReachabilityTest : public ::testing::Test {};

TEST_F(RouteReachabilityTest, EveryRouteOfTheTableHasARow) {
  std::set<QString> rows;
  for (const ReachabilityRow& r : reachabilityRows()) rows.insert(QString::fromLatin1(r.pattern));
  QStringList missing;
  const QStringList patterns = testing::routeTablePatterns();
  for (const QString& p : patterns)
    if (!rows.count(p)) missing << p;
  EXPECT_TRUE(missing.isEmpty()) << "routes without a reachability row: " << missing.join(u", "_s).toStdString();
  QStringList stale;
  for (const QString& r : rows)
    if (!patterns.contains(r)) stale << r;
  EXPECT_TRUE(stale.isEmpty()) << "rows of no route: " << stale.join(u", "_s).toStdString();
  // A row either says how the app reaches it or names its clicks.
  for (const ReachabilityRow& r : reachabilityRows())
    if (r.noControl) {
      EXPECT_TRUE(r.clicks.empty()) << r.pattern;
    }
}

TEST_F(RouteReachabilityTest, EveryRouteOpensFromTheAppsOwnControls) {
  testing::useEnglishRoad();
  QObject linkSink;
  for (const char* scheme : {"http", "https", "file", "mailto", "whatsapp", "tel"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &linkSink, "deleteLater");
  testing::TempDir settingsFolder;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  // The guide's button rests where a teacher would drag it, at the foot of
  // the end side: what it covers at its first place is the layout audit's to
  // find, and a click here goes to what the teacher sees.
  QuorviGuidePreferences::instance().setPosition(QPointF(1.0, 1.0));
  testing::LocalAppRoad app(u"/login"_s, QSize(1280, 720));
  ASSERT_TRUE(app.started());
  QWidget* window = app.window();
  window->show();
  testing::processEvents();
  AppRouter& router = app.router();

  std::map<QString, const ReachabilityRow*> byPattern;
  for (const ReachabilityRow& r : reachabilityRows()) byPattern[QString::fromLatin1(r.pattern)] = &r;

  QStringList faults;
  int reached = 0;
  // Presses the clicks of `row` (after those of its `from` rows) and tells
  // whether the router shows the row's route.
  std::function<bool(const ReachabilityRow&, QString*)> replay = [&](const ReachabilityRow& row, QString* why) {
    if (row.from) {
      const auto it = byPattern.find(QString::fromLatin1(row.from));
      if (it == byPattern.end()) return false;
      if (it->second->noControl) {
        // A page no control opens is opened by its path; what its own
        // controls open is still pressed.
        router.go(QString::fromLatin1(it->second->pattern));
        testing::processEvents();
      } else if (!replay(*it->second, why)) {
        return false;
      }
    }
    for (size_t i = 0; i < row.clicks.size(); ++i) {
      QString wanted = reachabilityPlain(reachabilityReachText(QString::fromUtf8(row.clicks[i])));
      // "sidebar: " presses an entry of the sidebar, not a page's text.
      QWidget* within = nullptr;
      if (wanted.startsWith(u"sidebar: "_s)) {
        wanted = wanted.mid(9);
        within = window->findChild<QWidget*>(u"windows-navigation-sidebar"_s);
      }
      std::optional<ReachabilityPress> press;
      (void)QTest::qWaitFor(
          [&] {
            press = reachabilityFind(window, wanted, within);
            return press.has_value();
          },
          3000);
      if (!press || !press->target) {
        *why = u"nothing to press named \""_s + wanted + u"\" on "_s + router.location() + u"; shown: "_s +
               reachabilityShownTexts(window);
        return false;
      }
      // A menu the press opens runs a loop of its own: its entry (the next
      // click) is pressed from inside it.
      QString menuEntry =
          i + 1 < row.clicks.size() ? reachabilityPlain(QString::fromUtf8(row.clicks[i + 1])) : QString();
      bool menuPressed = false;
      QTimer menuPresser;
      menuPresser.setInterval(30);
      QString modalSeen, menuMissing;
      QObject::connect(&menuPresser, &QTimer::timeout, [&] {
        // A dialog in a loop of its own is not where a route opens: it is
        // noted and closed, so the walk goes on.
        if (QWidget* modal = QApplication::activeModalWidget()) {
          modalSeen = QString::fromLatin1(modal->metaObject()->className());
          if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
          else modal->close();
          return;
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QWidget* top : QApplication::topLevelWidgets())
          if (!menu && top->isVisible()) menu = qobject_cast<QMenu*>(top);
        if (menu && menuEntry.isEmpty()) menu->close();
        if (!menu || menuEntry.isEmpty()) return;
        for (QAction* action : menu->actions()) {
          if (reachabilityPlain(action->text()) != menuEntry || !action->isEnabled()) continue;
          menuPressed = true;
          menuEntry.clear();
          const QPoint at = menu->actionGeometry(action).center();
          QWidget* row = menu->childAt(at);
          if (row) QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->mapFrom(menu, at));
          else QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
          if (menu->isVisible()) {
            action->trigger();
            menu->close();
          }
          return;
        }
        // The entry is not in this menu: it closes, and the row fails.
        menuMissing = menuEntry;
        menuEntry.clear();
        menu->close();
      });
      menuPresser.start();
      QTest::mouseClick(press->target, Qt::LeftButton, Qt::NoModifier, press->at);
      testing::processEvents();
      menuPresser.stop();
      if (!menuMissing.isEmpty()) {
        *why = u"the menu \""_s + wanted + u"\" opens has no entry \""_s + menuMissing + u'"';
        return false;
      }
      if (!modalSeen.isEmpty()) {
        *why = u"pressing \""_s + wanted + u"\" opened a dialog ("_s + modalSeen + u")"_s;
        return false;
      }
      if (menuPressed) {
        ++i;
        testing::processEvents();
      }
    }
    const QString pattern = QString::fromLatin1(row.pattern);
    if (!QTest::qWaitFor([&] { return router.currentRoute().pattern == pattern; }, 5000)) {
      *why = u"the clicks reached "_s + router.location() + u" ("_s + router.currentRoute().pattern + u")"_s;
      return false;
    }
    return true;
  };
  // Back to where a person starts: no sheet, no pushed page, the dashboard.
  auto home = [&] {
    for (int i = 0; i < 6 && AppDialogOverlay::topmost(window); ++i) {
      AppDialogOverlay::topmost(window)->dismiss();
      testing::processEvents();
    }
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // Every area back at its first page (an area shows what it was left on).
    for (int i = AppRouter::branchCount - 1; i >= 0; --i) {
      router.go(router.branchInitialLocation(i));
      testing::processEvents();
    }
  };

  // Signed out, the app starts on the sign-in choice; its e-mail button
  // opens the e-mail form, where the teacher signs up.
  {
    QString why;
    EXPECT_EQ(router.currentRoute().pattern, u"/login"_s);
    if (replay(*byPattern.at(u"/login/email"_s), &why)) reached += 2;
    else faults << u"/login/email: "_s + why;
    router.go(u"/login/email"_s);
    testing::processEvents();
    ASSERT_TRUE(testing::signUpOnTheEmailScreen(router, u"Mona Adel"_s, u"mona@example.com"_s));
  }
  seedReachabilityAccount(sl().get<AppDatabase>().connection(), storedTeacherId(app.settings()));
  sl().get<GroupsCubit>().loadGroups();
  sl().get<StudentsCubit>().loadStudents();

  for (const ReachabilityRow& row : reachabilityRows()) {
    if (row.noControl || row.clicks.empty()) continue;
    if (QString::fromLatin1(row.pattern).startsWith(u"/login"_s)) continue;  // walked signed out, above
    home();
    QString why;
    if (replay(row, &why)) ++reached;
    else {
      faults << QString::fromLatin1(row.pattern) + u": "_s + why;
      QString name = QString::fromLatin1(row.pattern);
      name.replace(QRegularExpression(u"[^A-Za-z0-9]+"_s), u"_"_s);
      (void)window->grab().save(testing::screenshotPath(u"reach"_s + name + u".png"_s), "PNG");
    }
  }
  std::cout << "[REACH] " << reached << " routes reached by clicks, " << faults.size() << " not" << std::endl;
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " routes the clicks do not reach:\n"
                                << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace quorvi
