#include "route_walker.h"

#include "app/routes/app_route_table.h"
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/preferences/app_preferences.h"
#include "core/preferences/locale_notifier.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/services/nuvaris_promo_service.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/page_loading.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/settings/presentation/help/about_app_screen.h"
#include "busy_indicators.h"
#include "local_app_road.h"
#include "test_support.h"
#include "theme_colour_audit.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSettings>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace quorvi::testing {

using namespace Qt::StringLiterals;

const std::vector<RouteWalkRow>& routeWalkRows() {
  static const std::vector<RouteWalkRow> rows = {
      {"/", "/"},
      {"/splash", nullptr, false, "sends on to the start location, which is the dashboard row"},
      {"/p/:token", nullptr, false, "the guardian portal reads its page from the hosted backend"},
      {"/p", nullptr, false, "the guardian portal reads its page from the hosted backend"},
      {"/onboarding", "/onboarding", false},
      {"/login", "/login", false},
      {"/login/email", "/login/email", false},
      {"/teacher-setup", "/teacher-setup", false},
      {"/quick-attendance", "/quick-attendance"},
      {"/chat", "/chat", false},
      {"/attendance/log", "/attendance/log"},
      {"/profile", "/profile", false},
      {"/edit-profile", "/edit-profile"},
      {"/database-recovery", nullptr, false, "shown only for a database that failed to open"},
      {"/post-login-loading", nullptr, false, "runs the sign-in's first sync against the hosted backend"},
      {"/workspace/coming-soon", "/workspace/coming-soon"},
      {"/workspace/team", "/workspace/team", false},
      {"/workspace/invite", "/workspace/invite", false},
      {"/workspace/join", "/workspace/join", false},
      {"/notifications", "/notifications"},
      {"/certificates", "/certificates"},
      {"/certificates/new", "/certificates/new"},
      {"/certificates/settings", "/certificates/settings"},
      {"/certificates/:id", "/certificates/{certificate}"},
      {"/notification-settings", "/notification-settings"},
      {"/settings/daily-followup", "/settings/daily-followup"},
      {"/help", "/help"},
      {"/settings/help", "/settings/help"},
      {"/privacy", "/privacy"},
      {"/settings/privacy", "/settings/privacy"},
      {"/about", "/about"},
      {"/settings/about", "/settings/about"},
      {"/card-settings", "/card-settings"},
      {"/data-backup", "/data-backup", false},
      {"/backup-management", "/backup-management", false},
      {"/notes", "/notes"},
      // The sidebar's student inquiry with a student found and opened: the
      // student's information card.
      // The guide opened from its button, on its Ask tab, scrolled to its
      // contact cards.
      {"/notes", "/notes", false, nullptr, "quorvi::GuideBubbleFace > guide-tab-ask > ^guide-ask-ai"},
      {"/dashboard", "/dashboard"},
      // The sidebar's student inquiry with a student found and opened: the
      // student's information card.
      {"/dashboard", "/dashboard", false, nullptr,
       "~الماسح الضوئي|QR Scanner > StudentInquirySearch={studentName} > StudentInquiryResultRow"},
      {"/groups", "/groups"},
      {"/groups/add", "/groups/add"},
      {"/groups/:id", "/groups/{group}"},
      {"/groups/:id", "/groups/{cycleGroup}"},
      {"/groups/:id/edit", "/groups/{group}/edit"},
      {"/groups/:id/sessions", "/groups/{group}/sessions"},
      // The quick attendance sheet with a student found by name and chosen:
      // its marking card.
      {"/groups/:id/sessions", "/groups/{group}/sessions", false, nullptr,
       "group-sessions-quick-attendance > quick-attendance-search={studentName} > "
       "quorvi::GroupQuickAttendanceSearchResults:0"},
      {"/groups/:id/attendance", "/groups/{group}/attendance"},
      {"/groups/:id/parent-reports", "/groups/{group}/parent-reports"},
      {"/groups/:id/bulk-add-students", "/groups/{group}/bulk-add-students"},
      {"/groups/:id/payments", "/groups/{group}/payments"},
      // The group's additional dues, behind their filter chip.
      {"/groups/:id/payments", "/groups/{group}/payments", true, nullptr, "group-payments-filter-additional"},
      // A cycle group: its students' rows with their badges; the row opened
      // shows the cycle's card.
      {"/groups/:id/payments", "/groups/{cycleGroup}/payments"},
      {"/groups/:id/payments", "/groups/{cycleGroup}/payments", true, nullptr, "group-cycle-row-{cycleStudent}"},
      {"/groups/:id/exams", "/groups/{group}/exams"},
      {"/groups/:id/exams/:examId", "/groups/{group}/exams/{exam}"},
      {"/groups/:id/exams/:examId", "/groups/{group}/exams/{exam}", true, nullptr, "exam-scores-tabs:1"},
      {"/groups/:id/exams/:examId", "/groups/{group}/exams/{incompleteExam}"},
      {"/groups/:id/exams/:examId", "/groups/{group}/exams/{incompleteExam}", true, nullptr, "exam-scores-tabs:1"},
      {"/students", "/students"},
      {"/students/scanner", nullptr, false, "opens the camera"},
      {"/students/add", "/students/add"},
      {"/students/:id", "/students/{student}"},
      // The student's money: dues, payments and the additional due.
      // The student pages' tabs without their buttons: a press there came back
      // on the first tab in one walk of two, so the walks' sheets drifted apart.
      {"/students/:id", "/students/{student}", false, nullptr, "student-detail-primary-tabs:3"},
      {"/students/:id/private", "/students/{private}/private"},
      {"/students/:id/private", "/students/{private}/private", false, nullptr, "private-workspace-tab-bar:2"},
      {"/sessions", "/sessions"},
      {"/sessions/today", "/sessions/today"},
      {"/sessions/add", "/sessions/add"},
      {"/sessions/weekly", "/sessions/weekly"},
      {"/finance", "/finance"},
      // The additional dues tab; its saved-dues button opens the due types.
      {"/finance", "/finance", true, nullptr, "quorvi::PaymentsDuesTabBar:3"},
      // The entry button's new expense: the add-expense sheet and its
      // category tiles.
      {"/finance", "/finance", false, nullptr, "finance-entry-action-button > finance-entry-expense-action"},
      {"/finance/students/:studentId/payments", "/finance/students/{student}/payments"},
      // A deleted payment's details.
      {"/finance/students/:studentId/payments", "/finance/students/{cycleStudent}/payments", false, nullptr,
       "payment-history-list:1"},
      {"/reports", "/reports"},
      {"/reports/parent", "/reports/parent"},
      // The weekly roster of the first group, chosen as the page opens: its
      // stat tiles and the group's send button.
      {"/reports/parent", "/reports/parent", false, nullptr, "ParentReportPeriodSelector:1"},
      {"/reports/parent/daily-followup", "/reports/parent/daily-followup"},
      {"/reports/parent/daily-followup/session/:sessionId", "/reports/parent/daily-followup/session/{lesson}"},
      {"/reports/parent/settings", "/reports/parent/settings"},
      {"/reports/parent/settings/message", "/reports/parent/settings/message"},
      {"/reports/parent/settings/templates", "/reports/parent/settings/templates"},
      {"/reports/student-detailed", "/reports/student-detailed"},
      {"/reports/attendance", "/reports/attendance"},
      {"/reports/student/:id", "/reports/student/{student}"},
      {"/reports/income-details", "/reports/income-details"},
      {"/reports/students", "/reports/students"},
      {"/reports/students/:studentId", "/reports/students/{student}"},
      {"/reports/groups", "/reports/groups"},
      {"/reports/expenses", "/reports/expenses"},
  };
  return rows;
}


// Buttons the walker never presses: they sign out, end the account or leave
// the app, which would end the walk.
bool routeWalkSkipsButton(const QString& text) {
  static const QRegularExpression skip(
      u"sign out|log ?out|delete (my )?account|تسجيل الخروج|خروج|حذف الحساب|restore|استعادة|exit|إغلاق التطبيق"_s,
      QRegularExpression::CaseInsensitiveOption);
  return skip.match(text).hasMatch();
}

namespace {
// The same ids in every seeding: two walks draw what the ids pick (a group
// card's cover) alike, so their pictures compare.
int& routeWalkIdCount() {
  static int count = 0;
  return count;
}
QString routeWalkId() {
  static const QUuid space(u"6f1c2b8e-3d4a-4f5b-9c6d-7e8f9a0b1c2d"_s);
  return QUuid::createUuidV5(space, QString::number(++routeWalkIdCount())).toString(QUuid::WithoutBraces);
}
}  // namespace

QTime routeWalkLessonStart(QTime wanted, int durationMinutes, const QDateTime& now) {
  // The walks of one test end within its five-minute limit; a minute more
  // to spare.
  constexpr qint64 kWalkSpanSecs = 6 * 60;
  const qint64 marks[] = {-5 * 60, 0, durationMinutes * 60, durationMinutes * 60 + 15 * 60};
  QDateTime start(now.date(), wanted);
  for (int step = 0; step < 12; ++step) {
    const bool near = std::any_of(std::begin(marks), std::end(marks), [&](qint64 mark) {
      const qint64 from = now.secsTo(start.addSecs(mark));
      return from > -60 && from < kWalkSpanSecs;
    });
    if (!near) break;
    start = start.addSecs(10 * 60);
  }
  return start.time();
}

namespace {
// Picked at the first seed, so every walk of the process seeds the same.
QTime routeWalkTodayStart(QTime wanted) {
  static const QDateTime firstSeed = QDateTime::currentDateTime();
  return routeWalkLessonStart(wanted, 90, firstSeed);
}
}  // namespace

RouteWalkAccount seedRouteWalkAccount(DatabaseConnection& c, const QString& teacher, bool english) {
  routeWalkIdCount() = 0;
  RouteWalkAccount a;
  auto t = [english](const char16_t* ar, const char* en) {
    return english ? QString::fromLatin1(en) : QString::fromUtf16(ar);
  };
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime started = now.addDays(-60);
  const QString groupName = t(u"مجموعة الفيزياء", "Physics group");
  const QString grade = t(u"الصف الثالث الثانوي", "Grade 12");
  a.group = routeWalkId();
  c.execute("INSERT INTO student_groups (id, teacher_id, name, grade, group_type, payment_type, session_price,"
            " currency, group_start_date, created_at, updated_at) VALUES (?, ?, ?, ?, 'center', 'monthly', 300, 'EGP',"
            " ?, ?, ?)",
            {a.group, teacher, groupName, grade, started, started, started});
  const QString schedule = routeWalkId();
  const int weekday = now.date().dayOfWeek() % 7;
  // The group's weekly lesson, today's included; and one more today.
  const QTime weekly = routeWalkTodayStart(QTime(18, 0));
  const QTime late = routeWalkTodayStart(QTime(23, 0));
  c.execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, duration_minutes,"
            " session_price, currency, starts_on, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 90, 300, 'EGP',"
            " ?, ?, ?)",
            {schedule, teacher, a.group, weekday, weekly.toString(u"HH:mm"_s), started, started, started});
  const QStringList names = {t(u"أحمد علي", "Ahmed Ali"), t(u"سارة حسن", "Sara Hassan"),
                             t(u"يوسف إبراهيم", "Youssef Ibrahim")};
  QStringList members;
  for (int i = 0; i < names.size(); ++i) {
    const QString id = routeWalkId();
    members << id;
    const QString phone = u"0101234567%1"_s.arg(i);
    const QString code = u"B0000%1"_s.arg(i + 1);
    c.execute("INSERT INTO students (id, teacher_id, code, name, phone, parent_phone, grade, enrollment_type,"
              " group_id, session_price, currency, payment_type, start_date, created_at, updated_at)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, 'group', ?, 300, 'EGP', 'monthly', ?, ?, ?)",
              {id, teacher, code, names[i], phone, u"0121234567%1"_s.arg(i), grade, a.group, started, started,
               started});
    c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
              {routeWalkId(), a.group, id, started});
    a.data << names[i] << phone << u"0121234567%1"_s.arg(i) << code;
  }
  a.student = members[0];
  a.studentName = names[0];
  // Lessons of every status: three past ones recorded, one cancelled, one
  // postponed, one today still to come.
  const char* statuses[] = {"attended", "attended", "absent", "cancelled", "postponed"};
  const char* attendance[] = {"attended", "late", "absent"};
  for (int w = 0; w < 5; ++w) {
    const QString lesson = routeWalkId();
    const QDateTime when = QDateTime(now.date().addDays(-7 * (w + 1)), weekly);
    c.execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, duration_minutes,"
              " status, currency, is_recurring, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 90, ?, 'EGP', 1, ?, ?)",
              {lesson, teacher, a.group, schedule, when, statuses[w], started, when.addSecs(600)});
    if (w == 0) a.lesson = lesson;
    if (w >= 3) continue;
    for (int m = 0; m < members.size(); ++m)
      c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at)"
                " VALUES (?, ?, ?, ?, ?)",
                {routeWalkId(), lesson, members[m], attendance[(m + w) % 3], when.addSecs(600)});
  }
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, duration_minutes,"
            " status, currency, is_recurring, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 90, 'scheduled', 'EGP', 1,"
            " ?, ?)",
            {routeWalkId(), teacher, a.group, schedule, QDateTime(now.date(), late), started, started});
  // Follow-ups of the last lesson.
  const QString followUpNote = t(u"حفظ ممتاز اليوم", "Recited well today");
  for (int m = 0; m < members.size(); ++m)
    c.execute("INSERT INTO daily_follow_ups (id, session_id, student_id, memorization, homework, interaction, note)"
              " VALUES (?, ?, ?, ?, ?, ?, ?)",
              {routeWalkId(), a.lesson, members[m], m == 0 ? "excellent" : "good", m == 2 ? "partial" : "done",
               m == 1 ? "average" : "active", followUpNote});
  a.data << followUpNote;
  // Dues of this month and the last; a payment in full, one in part, one
  // month unpaid.
  for (int m = 0; m < members.size(); ++m) {
    for (int back = 1; back >= 0; --back) {
      const QDate month = QDate(now.date().year(), now.date().month(), 1).addMonths(-back);
      const QString due = routeWalkId();
      c.execute("INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type,"
                " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
                " created_at, updated_at) VALUES (?, ?, ?, 'tuition', 'monthly', 'monthly_period',"
                " 'finance.monthlyTuition', 300, 300, 'EGP', ?, ?, ?, ?, ?)",
                {due, members[m], a.group, month.month(), month.year(), month.startOfDay().addDays(4),
                 month.startOfDay(), month.startOfDay()});
      if (m == 2 && back == 0) continue;
      const qint64 amount = m == 1 && back == 0 ? 150 : 300;
      const QDateTime paidAt = std::min(month.startOfDay().addDays(2).addSecs(36000), now.addSecs(-3600));
      const QString payment = routeWalkId();
      c.execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
                " exchange_rate_used, finance_ledger_version, category, target_month, target_year, paid_at, method,"
                " created_at, updated_at) VALUES (?, ?, ?, ?, 'EGP', ?, 1.0, 1, 'subscription', ?, ?, ?, 'cash', ?, ?)",
                {payment, members[m], a.group, amount, amount, month.month(), month.year(), paidAt, paidAt, paidAt});
      c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
                " VALUES (?, ?, ?, ?, 'EGP', ?)",
                {routeWalkId(), payment, due, amount, paidAt});
    }
  }
  // An additional due issued to the group from a saved due type: paid in
  // full by the first student, in part by the second (the payment with a
  // note its receipt shows), not at all by the third. A second saved type
  // was never issued.
  const QString dueType = routeWalkId();
  const QString dueTypeName = t(u"مذكرة", "Booklet");
  const QString spareTypeName = t(u"كتاب المراجعة", "Revision book");
  c.execute("INSERT INTO additional_due_types (id, name, default_amount, currency, created_at, updated_at)"
            " VALUES (?, ?, 50, 'EGP', ?, ?)",
            {dueType, dueTypeName, started, started});
  c.execute("INSERT INTO additional_due_types (id, name, default_amount, currency, created_at, updated_at)"
            " VALUES (?, ?, 120, 'EGP', ?, ?)",
            {routeWalkId(), spareTypeName, started, started});
  const QString issue = routeWalkId();
  const QString issueName = t(u"مذكرة الفصل الأول", "First term booklet");
  // At a fixed hour: the payments show their time, and two walks run
  // minutes apart.
  const QDateTime issuedAt = QDateTime(now.date().addDays(-10), QTime(11, 0));
  c.execute("INSERT INTO additional_due_issues (id, due_type_id, name_snapshot, amount_snapshot, currency_snapshot,"
            " target_mode, group_id, issued_at, due_date, created_at) VALUES (?, ?, ?, 50, 'EGP', 'group', ?, ?, ?, ?)",
            {issue, dueType, issueName, a.group, issuedAt, issuedAt.addDays(14), issuedAt});
  const QString paymentNote = t(u"القسط الأول للمذكرة", "First instalment for the booklet");
  for (int m = 0; m < members.size(); ++m) {
    const QString due = routeWalkId();
    c.execute("INSERT INTO billing_obligations (id, student_id, group_id, category, source_type, source_id,"
              " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
              " created_at, updated_at) VALUES (?, ?, ?, 'other', 'additional_due', ?, ?, 50, 50, 'EGP', ?, ?, ?, ?,"
              " ?)",
              {due, members[m], a.group, issue + u':' + members[m], issueName, issuedAt.date().month(),
               issuedAt.date().year(), issuedAt.addDays(14), issuedAt, issuedAt});
    c.execute("INSERT INTO additional_due_assignments (id, issue_id, student_id, obligation_id, created_at)"
              " VALUES (?, ?, ?, ?, ?)",
              {routeWalkId(), issue, members[m], due, issuedAt});
    if (m == 2) continue;
    const qint64 amount = m == 0 ? 50 : 20;
    const QDateTime paidAt = issuedAt.addDays(1 + m);
    const QString payment = routeWalkId();
    c.execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
              " exchange_rate_used, finance_ledger_version, category, target_month, target_year, paid_at, method,"
              " notes, created_at, updated_at) VALUES (?, ?, ?, ?, 'EGP', ?, 1.0, 1, 'other', ?, ?, ?, 'cash', ?, ?,"
              " ?)",
              {payment, members[m], a.group, amount, amount, issuedAt.date().month(), issuedAt.date().year(), paidAt,
               m == 1 ? std::optional<QString>(paymentNote) : std::nullopt, paidAt, paidAt});
    c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
              " VALUES (?, ?, ?, ?, 'EGP', ?)",
              {routeWalkId(), payment, due, amount, paidAt});
  }
  a.data << dueTypeName << spareTypeName << issueName << paymentNote;
  // A private student with a past lesson, paid, and one to come.
  a.privateStudent = routeWalkId();
  const QString privateName = t(u"مريم خالد", "Mariam Khaled");
  c.execute("INSERT INTO students (id, teacher_id, code, name, phone, parent_phone, grade, enrollment_type,"
            " session_price, currency, payment_type, start_date, created_at, updated_at)"
            " VALUES (?, ?, 'HP0001', ?, '01112345678', '01512345678', ?, 'individual', 200, 'EGP', 'per_session',"
            " ?, ?, ?)",
            {a.privateStudent, teacher, privateName, grade, started, started, started});
  a.data << privateName << u"HP0001"_s << u"01112345678"_s << u"01512345678"_s;
  for (int k = 0; k < 2; ++k) {
    const QString lesson = routeWalkId();
    const QDateTime when = k == 0 ? QDateTime(now.date().addDays(-3), QTime(10, 0))
                                  : QDateTime(now.date().addDays(4), QTime(10, 0));
    c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, duration_minutes, status,"
              " session_price, currency, billing_type, performance_score, created_at, updated_at)"
              " VALUES (?, ?, ?, ?, 60, ?, 200, 'EGP', 'per_session', ?, ?, ?)",
              {lesson, teacher, a.privateStudent, when, k == 0 ? "attended" : "scheduled",
               k == 0 ? std::optional<int>(4) : std::nullopt, started, started});
    const QString due = routeWalkId();
    c.execute("INSERT INTO billing_obligations (id, student_id, session_id, category, billing_mode, source_type,"
              " description, original_amount, adjusted_amount, currency, due_date, created_at, updated_at)"
              " VALUES (?, ?, ?, 'tuition', 'per_session', 'session', 'finance.sessionTuition', 200, 200, 'EGP', ?, ?,"
              " ?)",
              {due, a.privateStudent, lesson, when, when, when});
    if (k != 0) continue;
    const QDateTime paidAt = when.addSecs(3 * 3600);
    const QString payment = routeWalkId();
    c.execute("INSERT INTO payments (id, student_id, session_id, amount, currency, amount_in_base_currency,"
              " exchange_rate_used, finance_ledger_version, category, paid_at, method, created_at, updated_at)"
              " VALUES (?, ?, ?, 200, 'EGP', 200, 1.0, 1, 'tuition', ?, 'cash', ?, ?)",
              {payment, a.privateStudent, lesson, paidAt, paidAt, paidAt});
    c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
              " VALUES (?, ?, ?, 200, 'EGP', ?)",
              {routeWalkId(), payment, due, paidAt});
  }
  // An exam with scores, one student absent, linked to a lesson.
  a.exam = routeWalkId();
  const QString examName = t(u"اختبار الشهر", "Monthly test");
  // Held in the group's last recorded lesson.
  c.execute("INSERT INTO exams (id, group_id, session_id, name, date, max_score, created_at, updated_at)"
            " VALUES (?, ?, ?, ?, ?, 100, ?, ?)",
            {a.exam, a.group, a.lesson, examName, now.addDays(-5), now.addDays(-5), now.addDays(-5)});
  for (int m = 0; m < members.size(); ++m)
    c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES (?, ?, ?, ?, ?)",
              {routeWalkId(), a.exam, members[m], m == 2 ? std::optional<double>() : std::optional<double>(73 + 10 * m),
               m == 2});
  a.data << examName << groupName << grade;
  // A second exam with one score not entered yet (neither a mark nor absent).
  a.incompleteExam = routeWalkId();
  const QString incompleteName = t(u"اختبار المراجعة", "Revision test");
  c.execute("INSERT INTO exams (id, group_id, name, date, max_score, created_at, updated_at) VALUES (?, ?, ?, ?, 50,"
            " ?, ?)",
            {a.incompleteExam, a.group, incompleteName, now.addDays(-2), now.addDays(-2), now.addDays(-2)});
  for (int m = 0; m < members.size(); ++m)
    c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES (?, ?, ?, ?, 0)",
              {routeWalkId(), a.incompleteExam, members[m],
               m == 1 ? std::optional<double>() : std::optional<double>(m == 0 ? 44 : 31)});
  a.data << incompleteName;
  // A certificate.
  a.certificate = routeWalkId();
  const QString reason = t(u"للتفوق في اختبار الشهر", "For excellence in the monthly test");
  c.execute("INSERT INTO certificates (id, student_id, group_id, certificate_type, template_id, title_snapshot,"
            " student_name_snapshot, reason_snapshot, group_name_snapshot, issue_date, template_config_snapshot,"
            " created_at, updated_at) VALUES (?, ?, ?, 'excellence', 'premium_dark_v1', ?, ?, ?, ?, ?, '{}', ?, ?)",
            {a.certificate, a.student, a.group, t(u"شهادة تفوق", "Certificate of Excellence"), names[0], reason,
             groupName, now.addDays(-2), now.addDays(-2), now.addDays(-2)});
  a.data << reason;
  // A note and an expense.
  const QString noteTitle = t(u"تذكير", "Reminder");
  const QString noteText = t(u"إحضار أوراق المراجعة", "Bring the revision sheets");
  c.execute("INSERT INTO teacher_notes (id, teacher_id, title, content) VALUES (?, ?, ?, ?)",
            {routeWalkId(), teacher, noteTitle, noteText});
  const QString expense = t(u"إيجار القاعة", "Hall rent");
  c.execute("INSERT INTO expenses (id, teacher_id, category, description, amount, amount_in_base_currency, paid_at,"
            " month, year) VALUES (?, ?, 'rent', ?, 500, 500, ?, ?, ?)",
            {routeWalkId(), teacher, expense, now.addDays(-1), now.date().month(), now.date().year()});
  a.data << noteTitle << noteText << expense;
  // A group billed by packages of four lessons paid before they are taught:
  // its one student's first package is due, one lesson of it taught.
  a.cycleGroup = routeWalkId();
  const QString cycleGroupName = t(u"مجموعة الكيمياء", "Chemistry group");
  const QDateTime cycleStart = QDateTime(now.date().addDays(-20), QTime(11, 0));
  c.execute("INSERT INTO student_groups (id, teacher_id, name, grade, group_type, payment_type, session_price,"
            " currency, sessions_per_billing_cycle, session_cycle_collection_timing, billing_config_effective_at,"
            " group_start_date, created_at, updated_at) VALUES (?, ?, ?, ?, 'center', 'specific_sessions', 400, 'EGP',"
            " 4, 'before', ?, ?, ?, ?)",
            {a.cycleGroup, teacher, cycleGroupName, grade, cycleStart, cycleStart, cycleStart, cycleStart});
  a.cycleStudent = routeWalkId();
  const QString cycleStudentName = t(u"عمر سامي", "Omar Samy");
  c.execute("INSERT INTO students (id, teacher_id, code, name, phone, parent_phone, grade, enrollment_type,"
            " group_id, session_price, currency, payment_type, start_date, created_at, updated_at)"
            " VALUES (?, ?, 'B00004', ?, '01012345679', '01212345679', ?, 'group', ?, 400, 'EGP', 'specific_sessions',"
            " ?, ?, ?)",
            {a.cycleStudent, teacher, cycleStudentName, grade, a.cycleGroup, cycleStart, cycleStart, cycleStart});
  c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
            {routeWalkId(), a.cycleGroup, a.cycleStudent, cycleStart});
  const QString cycleSource = u"group:"_s + a.cycleGroup;
  const QString cycle = billing_obligation_id::sessionCycle(cycleSource, a.cycleStudent, 1);
  c.execute("INSERT INTO billing_obligations (id, student_id, group_id, billing_cycle_index, category, billing_mode,"
            " source_type, source_id, unit_count_snapshot, description, original_amount, adjusted_amount, currency,"
            " discount_value_snapshot, lifecycle, started_at, became_due_at, due_date, created_at, updated_at)"
            " VALUES (?, ?, ?, 1, 'tuition', 'prepaid_session_package', 'package', ?, 4, 'finance.sessionPackage', 400,"
            " 400, 'EGP', 0, 'due', ?, ?, ?, ?, ?)",
            {cycle, a.cycleStudent, a.cycleGroup, cycleSource, cycleStart, cycleStart, cycleStart, cycleStart,
             cycleStart});
  const QString cycleLesson = routeWalkId();
  const QDateTime cycleLessonAt = QDateTime(now.date().addDays(-6), QTime(16, 0));
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status, session_price,"
            " currency, created_at, updated_at) VALUES (?, ?, ?, ?, 90, 'attended', 400, 'EGP', ?, ?)",
            {cycleLesson, teacher, a.cycleGroup, cycleLessonAt, cycleStart, cycleLessonAt.addSecs(600)});
  c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at)"
            " VALUES (?, ?, ?, 'attended', ?)",
            {routeWalkId(), cycleLesson, a.cycleStudent, cycleLessonAt.addSecs(600)});
  c.execute("INSERT INTO obligation_consumptions (id, obligation_id, session_id, units, consumed_at, created_at)"
            " VALUES (?, ?, ?, 1, ?, ?)",
            {routeWalkId(), cycle, cycleLesson, cycleLessonAt.addSecs(600), cycleLessonAt.addSecs(600)});
  // A payment of the cycle's student entered by mistake and deleted: the
  // student's only payment, so the first of its history's rows.
  const QDateTime mistakeAt = cycleStart.addDays(1).addSecs(3600);
  c.execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
            " exchange_rate_used, finance_ledger_version, category, paid_at, method, created_at, updated_at,"
            " is_deleted, deleted_at) VALUES (?, ?, ?, 400, 'EGP', 400, 1.0, 1, 'tuition', ?, 'cash', ?, ?, 1, ?)",
            {routeWalkId(), a.cycleStudent, a.cycleGroup, mistakeAt, mistakeAt, mistakeAt.addSecs(600),
             mistakeAt.addSecs(600)});
  a.data << cycleGroupName << cycleStudentName << u"B00004"_s << u"01012345679"_s << u"01212345679"_s;
  return a;
}

QStringList routeTablePatterns() {
  QStringList out;
  std::function<void(const QString&, const std::vector<RouteEntry>&)> walk = [&](const QString& parent,
                                                                                  const std::vector<RouteEntry>& es) {
    for (const RouteEntry& e : es) {
      const QString full = parent.isEmpty() ? e.pattern
                           : parent.endsWith(u'/') ? parent + e.pattern
                                                   : parent + u'/' + e.pattern;
      out << full;
      walk(full, e.children);
    }
  };
  const RouteTable table = appRouteTable(u"/dashboard"_s);
  walk({}, table.routes);
  for (const ShellBranch& b : table.branches) walk({}, b.routes);
  return out;
}


// ---------------------------------------------------------------------------
// The allow-list: each exception with the reason it stands.

std::vector<TextAllowRow> routeTextAllowList(bool english) {
  auto row = [](const char* rule, const QString& re, const char* reason, const QString& widget = {}) {
    return TextAllowRow{QString::fromLatin1(rule), QRegularExpression(re), QString::fromUtf8(reason),
                        QRegularExpression(widget)};
  };
  // A row for exactly these texts (or lines of them wrapped), nothing else
  // the widgets draw.
  auto kept = [&row](const char* rule, const QStringList& texts, const char* reason, const QString& widget) {
    TextAllowRow r = row(rule, u".*"_s, reason, widget);
    r.texts = texts;
    return r;
  };
  // What the help centre keeps in Arabic in both languages: all but the
  // questions' heading and the questions.
  const QStringList helpCentreTexts = {
      u"تواصل معنا والدعم"_s,
      u"نحن هنا لمساعدتك وسماع صوتك"_s,
      u"سواء كان لديك استفسار أو اقتراح لتطوير التطبيق، تواصل معنا مباشرة وسنقوم بالرد عليك في أسرع وقت."_s,
      u"اقتراحات واستفسارات"_s,
      u"تقديم اقتراح"_s,
      u"شاركنا أفكارك لتطوير Quorvi"_s,
      u"استفسار أو مساعدة"_s,
      u"اسأل عن أي ميزة في التطبيق"_s,
      u"التواصل المباشر عبر الواتساب"_s,
      u"تابعنا على منصاتنا الرسمية"_s,
      u"الموقع الإلكتروني الرسمي"_s,
      u"صفحتنا على فيسبوك"_s,
      u"صفحتنا على انستغرام"_s,
  };
  // What the about page keeps in Arabic in both languages: the texts
  // without an English partner.
  const QStringList aboutTexts = {
      u"Quorvi - كورفي"_s,
      // The version pill's word, before the version and its build number.
      u"الإصدار"_s,
      u"المساعد الذكي المتكامل للمعلم ومراكز التدريس لإدارة الطلاب، الحضور والغياب، المجموعات، والماليات بكل سهولة وأمان."_s,
      u"رؤيتنا وهدفنا"_s,
      AboutAppScreen::aimParagraph(),
      u"أبرز مميزات التطبيق"_s,
      u"إدارة الطلاب والمجموعات"_s,
      u"تسجيل ومتابعة بيانات الطلاب، صفوفهم، المجموعات الدراسية، وأسعار الحصص."_s,
      u"تسجيل الحضور السريع بـ QR"_s,
      u"تسجيل حضور وغياب الطلاب في أسرع وقت عبر طباعة ومسح بطاقات الباركود."_s,
      u"بوابة ولي الأمر الأسرية"_s,
      u"إنشاء رابط متابعة مخصص لولي الأمر لمتابعة حضور ودرجات ومستحقات طفله."_s,
      u"تقارير مالية وأكاديمية تفصيلية"_s,
      u"متابعة الأرباح الشهرية، المستحقات المتأخرة، وإحصائيات نسبة الحضور."_s,
      u"أمان البيانات والنسخ السحابي"_s,
      u"تخزين محلي بخصوصية تامّة، مع خيار النسخ السحابي لاستعادة البيانات عند التغيير."_s,
      u"المساعد الشخصي الذكي"_s,
      u"تحليلات ذكية ومقترحات آليّة لرفع جودة العملية التعليمية وإدارة الجدول."_s,
      u"المعلومات الفنية والمصممون"_s,
      u"أغسطس 2026"_s,
      u"قاعدة البيانات"_s,
      u"تخزين محلي وسحابي ونسخ احتياطي اختياري"_s,
      u"مجتمع ومواقع Quorvi"_s,
      u"الموقع الإلكتروني الرسمي"_s,
      u"فيسبوك الرسمي"_s,
      u"انستغرام الرسمي"_s,
      u"© 2026 Quorvi. جميع الحقوق محفوظة."_s,
      u"صُنع خصيصاً لدعم المعلم العربي"_s,
  };
  if (english)
    return {
        // Texts the app keeps Arabic in both languages.
        row("arabic-on-english", u".*"_s, "finance reset screen: Arabic in both languages",
            u"finance-reset|FinanceFullPage"_s),
        kept("arabic-on-english", helpCentreTexts, "help centre: the same in both languages",
             u"HelpCenterScreen|HelpInquiryCard|HelpSuggestionCard|HelpWebsiteTile|HelpDirectChatTile|"
             u"QuorviPageHero|InfoSectionHeader"_s),
        kept("arabic-on-english", aboutTexts, "about page: the same in both languages", u"About|InfoSectionHeader"_s),
        row("arabic-on-english", u".*"_s, "privacy page: the whole policy, the same in both languages", u"Privacy"_s),
        row("arabic-on-english", u"(?=.*آخر)(?=.*تحديث).*"_s, "privacy page's date line"),
        row("arabic-on-english", u"^(إجمالي الدخل|المتوقع|المحصّل)$"_s,
            "three income labels, Arabic in both languages", u"income"_s),
        row("arabic-on-english", u".*"_s, "teacher profile wizard: a text given alone",
            u"TeacherProfileField"_s),
        row("arabic-on-english", u".*"_s, "data and backup title, the same in both languages",
            u"DataBackupAppBar"_s),
        row("arabic-on-english", u"^(الاسم|الهاتف) ?$"_s, "manual search tabs, Arabic in both languages",
            u"ManualStudentSearchSheet"_s),
        kept("arabic-on-english", {u"جميع الصفوف"_s}, "all-grades chip, Arabic in both languages",
             u"students-filter-grade-all"_s),
        row("arabic-on-english", u".*"_s, "follow-up field names, stored once in Arabic",
            u"followUpFieldList"_s),
        row("arabic-on-english", u".*"_s, "chat screen: fixed Arabic texts",
            u"ChatPage|ChatEmptyState|chatInput"_s),
        row("arabic-on-english", u".*"_s, "the parent message templates' own text",
            u"parentReportMessage"_s),
        // The teacher row the first start seeds, named before the sign-up
        // (account data; the seeded default is Arabic).
        row("arabic-on-english", u"^(المعلم|ا)$"_s, "the seeded teacher row's name (account data)",
            u"SidebarTeacherCard|TeacherAvatar|reportText|ParentReportBrandingForm"_s),
        row("arabic-on-english", u".*"_s, "the parent report's text preview: the report template's own text",
            u"reportText"_s),
        row("arabic-on-english", u"^(تفاصيل الدخل|تفاصيل الدخل حسب العملة)$"_s,
            "income details title and heading, Arabic in both languages"),
        row("arabic-on-english", u"^التقرير المالي$"_s, "the reports page's financial tab, Arabic in both languages"),
        row("arabic-on-english", u".*"_s, "expenses report: the category labels, Arabic in both languages",
            u"ReportDonutCard"_s),
        row("arabic-on-english", u".*"_s, "detailed student report: title, search and hint given once, Arabic in both "
            "languages", u"studentDetailedReportScreen"_s),
        row("arabic-on-english", u".*"_s,
            "student inquiry sheet: its texts are the same in both languages, but the student's card",
            u"^(?!.*StudentDetailInfoCard).*StudentInquiryBottomSheet"_s),
        kept("arabic-on-english",
             {u"إيجار"_s, u"إنترنت"_s, u"أدوات وخامات"_s, u"نسبة السنتر"_s, u"اشتراكات"_s, u"مواصلات"_s, u"أخرى"_s},
             "add-expense sheet: the category tiles, Arabic in both languages",
             u"add-expense-body > QAbstractButton#expense-category-"_s),
    };
  std::vector<TextAllowRow> allow = {
      row("latin-on-arabic", u"\\b(Quorvi|Tavrin|Nuvaris)\\b"_s, "the product's name"),
      row("latin-on-arabic", u"\\b(PDF|Excel|USB|SQLite)\\b"_s, "names of file formats and products"),
      // What the app gives a file dialog: a filter's file patterns, and the
      // names of its exports (ASCII names, times in milliseconds).
      row("latin-on-arabic", u"\\((\\*\\.[a-z]+ ?)+\\)$"_s, "a file dialog's filter: its file patterns",
          u"^QFileDialog > filter$"_s),
      row("latin-on-arabic", u"[A-Za-z0-9_.-]+"_s, "a suggested file name: the ASCII name of an export",
          u"^QFileDialog > suggested name$"_s),
      row("western-digit-on-arabic", u"[A-Za-z0-9_.-]+"_s,
          "a suggested file name: the ASCII name of an export", u"^QFileDialog > suggested name$"_s),
      row("latin-on-arabic", u"\\.(pdf|png|xlsx|zip)$"_s, "a file dialog titled with the file's name: its extension",
          u"^QFileDialog > title$"_s),
      row("western-digit-on-arabic", u"_[0-9]+\\.(pdf|png|xlsx|zip)$"_s,
          "a file dialog titled with the file's name: the counter that keeps it apart from a file written before",
          u"^QFileDialog > title$"_s),
      row("western-digit-on-arabic", u"^[0-9]+$"_s, "a student code (Western digits)",
          u"student-code|studentCodePill"_s),
      row("*", u".*"_s, "the about and privacy pages' fixed texts", u"About|Privacy"_s),
      row("western-digit-on-arabic", u"يوليو 2026"_s, "the privacy page's date line"),
      // Texts whose numbers are Western digits in both languages.
      row("western-digit-on-arabic", u"^[0-9]+$"_s, "page help: point numbers in the digits 0 to 9 in both languages",
          u"help-point-number"_s),
      row("western-digit-on-arabic", u"^[0-9]+$"_s, "filter chips: counts in plain digits", u"FilterChoiceChip"_s),
      row("western-digit-on-arabic", u"^(الخطوة|خطوة) [0-9]+ من [0-9]+$"_s, "step counters in plain digits",
          u"WizardHeader|SessionStepper"_s),
      row("western-digit-on-arabic", u"\\x{200E}?[0-9+][0-9 ]{6,}"_s, "a phone number as the phone formatter spaces it",
          u"tileSubtitle"_s),
      row("western-digit-on-arabic", u"[0-9]+"_s,
          "exam views: scores, totals, counts, percentages and the picked date in Western digits",
          u"ExamSummaryCard|GroupExamsListBody|ExamListItem|ExamScoresOverview|StudentScoreListItem|AddExamBottomSheet|"
          u"exam-stats-"_s),
      row("percent-sign", u"%"_s, "exam views: percentages in Western digits with \"%\"",
          u"ExamPercentBadge|exam-stats-pass-rate"_s),
      // A lesson's exam as its attendance shows it: the score and the total
      // as the exam views write them.
      row("western-digit-on-arabic", u"^الامتحان: [0-9.]+ / [0-9]+$"_s,
          "attendance: a lesson's exam score and total in Western digits, as in the exam views",
          u"AttendanceCardText"_s),
      row("western-digit-on-arabic", u"^[0-9]+$"_s,
          "attendance: the lesson's exam total field starts with the exam's total, as typed",
          u"attendance-session-exam-max"_s),
      row("western-digit-on-arabic", u"[0-9]+"_s, "group sessions: the month header's and the cards' counts",
          u"GroupSessionsMonthHeader|group-session-status-text"_s),
      row("western-digit-on-arabic", u"[0-9]+(?= (يوم|طلاب|طالب))"_s, "overdue alert: student count and days late",
          u"OverduePaymentsAlertWidget|OverduePaymentRow"_s),
      row("western-digit-on-arabic", u"[0-9]+"_s, "groups screen and its filter: counts in Western digits",
          u"GroupsHero|GroupsList|GroupFilterSheet"_s),
      row("western-digit-on-arabic", u"(?<=تم إنشاء )[0-9]+(?= حصص سابقة)"_s, "back-filled lessons count of a new group",
          u"AppSnackBarNotice"_s),
      row("western-digit-on-arabic", u"[0-9]+"_s, "group header: member count and price as plain integers",
          u"group-detail-price-tile|group-detail-students-tile"_s),
      row("money-form", u"\\bEGP\\b"_s, "group header: the price with its currency code", u"group-detail-price-tile"_s),
      // Numbers a session cycle's views join into texts of their own.
      row("western-digit-on-arabic", u"^[0-9]+$"_s, "cycle group's plan card: the cycle's size in Western digits",
          u"group-cycle-config-target"_s),
      row("western-digit-on-arabic", u"[0-9]+ / [0-9]+|(?<=باقي )[0-9]+(?= حص)"_s,
          "a cycle's progress: lessons taught of its size, and the lessons left, in Western digits",
          u"group-cycle-row-progress|SessionCycleSummaryCard|session-cycle-payment-progress"_s),
      row("western-digit-on-arabic", u"(?<= )[0-9]+$"_s, "cycle filter chips: each count after its label in Western digits",
          u"session-cycle-filter-"_s),
      // A payment sheet offers the amount still due as the teacher would
      // type it, with the due's currency code beside the field's label.
      row("western-digit-on-arabic", u"^[0-9]+$"_s, "payment sheets: the amount field starts with the amount due",
          u"quick-payment-amount|session-cycle-payment-amount"_s),
      row("money-form", u"\\((EGP|USD|SAR|AED|EUR|KWD|GBP)\\)$"_s,
          "quick payment sheet: the amount's label with the due's currency code", u"quick-payment-amount-label"_s),
      row("western-digit-on-arabic", u"(?<=مدة الحصة: )[0-9]+"_s, "group schedule rows: minutes in Western digits",
          u"GroupScheduleRow"_s),
      row("western-digit-on-arabic", u"^[0-9]+"_s, "guide: step counts in Western digits", u"guide-step-count"_s),
      row("western-digit-on-arabic", u"^[0-9]+ (مرة واحدة|مرتين|مرات)$"_s,
          "student card: the absences count in plain digits", u"StudentFinancialStatusRows"_s),
      row("western-digit-on-arabic", u"^[0-9]+ بيانات ناقصة$"_s, "parent reports: the incomplete count in plain digits",
          u"RosterMissingNote"_s),
      row("western-digit-on-arabic", u"^[0-9]+ حصص +· +حضور [0-9]+%( +· +تسميع [0-9]+\\.[0-9])?$"_s,
          "parent reports: a roster row's lessons, attendance and recitation in plain digits",
          u"ParentReportRosterList"_s),
      row("western-digit-on-arabic", u"(?<=· )[0-9]+(?= (حصة|اتسجلت|لسه)( +·|$))"_s,
          "agenda: the day's lesson counts after the date in plain digits", u"agenda-hero"_s),
      row("western-digit-on-arabic", u"^[0-9]+(?= أقسام)"_s, "report presets: the section count",
          u"ParentReportPresetCard"_s),
      row("western-digit-on-arabic", u"^[0-9]+(?= طالب)"_s, "groups report: each group's line count",
          u"group-cards"_s),
      row("western-digit-on-arabic", u"[0-9]+"_s, "weekly schedule: counts joined into its summary",
          u"weekly-overview"_s),
      row("western-digit-on-arabic", u"^(مثال: (20|50)|مثال: كيمياء 3 ثانوي)$|(?<=محمد )01012345678$"_s,
          "example hints quoted as written",
          u"group-name-field|group-add-schedule-price|add-exam-total|private-exam-max|bulk-paste-box"_s),
      row("western-digit-on-arabic", u"[0-9]{1,2}:[0-9]{2}$"_s, "notification settings: a time as it is stored",
          u"NotificationExtraValue"_s),
      row("western-digit-on-arabic", u"^(10 تصميمات، كلها بمقاس البطاقة القياسي|أصغر خط 6 نقاط|هامش أمان 3 مم|"
                                     u"[0-9.]+ × [0-9.]+ مم)$"_s,
          "card settings: fixed texts and the card's size in plain decimals", u"CardSettingsGroup|CardFactPill"_s),
      row("western-digit-on-arabic", u"^[0-9]+$"_s, "recurring slot sheet: the duration field starts as plain text",
          u"durationField"_s),
      row("western-digit-on-arabic", u"^[0-9]+%$"_s, "report cards' progress rings: Western digits and \"%\"",
          u"KpiCard#\\w+ > QWidget$"_s),
      row("percent-sign", u"^[0-9]+%$"_s, "report cards' progress rings: Western digits and \"%\"",
          u"KpiCard#\\w+ > QWidget$"_s),
      // Report screens write amounts with the currency code and "%" after
      // localised digits.
      row("money-form", u"\\b(EGP|USD|SAR|AED|EUR|KWD|GBP)\\b"_s, "report screens: amounts with the currency code",
          u"group-cards|student-lines|ReportCollectionProgressCard|figureCurrency|paidLine"_s),
      row("percent-sign", u"%"_s, "report screens: rates with \"%\"",
          u"QWidget#overview >|group-cards|ReportCollectionProgressCard|figureValue|metricValue|StudentReportRing"_s),
      row("percent-sign", u"%"_s, "lesson summary and report roster: attendance rates with \"%\"",
          u"profileThisMonthSummary|ParentReportRosterList"_s),
      row("latin-on-arabic", u"\\bBarcode\\b"_s, "the scan source and reader texts name the barcode reader in Latin letters",
          u"BarcodeScanSourceSelector|UsbScannerPanel|CameraScanUnavailablePanel"_s),
      // The path is one left-to-right isolate; the recording joins its runs
      // in the Arabic line's order, which breaks the path apart.
      row("latin-on-arabic", u"الملف في: .*"_s, "a saved file's path, read left to right",
          u"AppSnackBarNotice"_s),
      row("western-digit-on-arabic", u"الملف في: .*"_s, "a saved file's path, read left to right",
          u"AppSnackBarNotice"_s),
      row("money-form", u"^(EGP|USD|SAR|EUR|AED)$"_s, "add-expense sheet: the currency picker offers the codes",
          u"add-expense-body > QComboBox"_s),
      row("western-digit-on-arabic", u"^0$"_s, "add-expense sheet: the amount's hint, as typed", u"add-expense-amount"_s),
      row("western-digit-on-arabic", u"^[0-9]{4}-[0-9]{2}-[0-9]{2}$"_s,
          "add-expense sheet: the payment date written yyyy-MM-dd", u"add-expense-body > quorvi::IsoDateEdit"_s),
      row("latin-on-arabic", u"^الكود \\S+$"_s, "the student code in the header chip: the code's letters, its digits localised",
          u"hero-chip"_s),
  };
  (void)english;
  return allow;
}

std::vector<DrawnText> fileDialogTexts(const QFileDialog& dialog) {
  std::vector<DrawnText> out;
  auto add = [&](const QString& text, QWidget* widget, const QString& part) {
    if (text.trimmed().isEmpty()) return;
    DrawnText drawn;
    drawn.text = text;
    drawn.shown = text;
    drawn.widget = widget;
    drawn.direction = widget->layoutDirection();
    drawn.widgetPath = u"QFileDialog > "_s + part;
    out.push_back(std::move(drawn));
  };
  auto* self = const_cast<QFileDialog*>(&dialog);
  add(dialog.windowTitle(), self, u"title"_s);
  // The toolkit's own filter stands in when the app names none.
  for (const QString& filter : dialog.nameFilters())
    if (filter != QFileDialog::tr("All Files (*)")) add(filter, self, u"filter"_s);
  if (dialog.acceptMode() == QFileDialog::AcceptSave)
    if (auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s)) add(name->text(), name, u"suggested name"_s);
  return out;
}

std::vector<DrawnText> modalTexts(QWidget& modal) {
  if (auto* files = qobject_cast<QFileDialog*>(&modal)) return fileDialogTexts(*files);
  return ScreenTextAudit::record(modal);
}

const char* walkedKindName(WalkedKind kind) {
  switch (kind) {
    case WalkedKind::Page: return "page";
    case WalkedKind::Sheet: return "sheet";
    case WalkedKind::Modal: return "modal";
    case WalkedKind::Screen: return "screen";
  }
  return "?";
}

// ---------------------------------------------------------------------------

struct RouteWalker::Parts {
  // Links a button opens go nowhere.
  QObject linkSink;
  // The process's own settings file in a folder of this walk: what an
  // earlier run left in the user's file (the English run's teacher name,
  // say) must not show in this one.
  TempDir settingsFolder;
  std::unique_ptr<LocalAppRoad> app;
};

RouteWalker::RouteWalker(Options options) : options_(options), parts_(std::make_unique<Parts>()) {}
RouteWalker::~RouteWalker() = default;

QWidget* RouteWalker::window() const { return parts_->app ? parts_->app->window() : nullptr; }
AppRouter& RouteWalker::router() const { return parts_->app->router(); }
QString RouteWalker::teacherName() const { return options_.english ? u"Mona Adel"_s : u"منى عادل"_s; }
QString RouteWalker::teacherEmail() { return u"mona@example.com"_s; }

bool RouteWalker::start() {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(language()));
  QApplication::setLayoutDirection(options_.english ? Qt::LeftToRight : Qt::RightToLeft);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), options_.dark));
  for (const char* scheme : {"http", "https", "file", "mailto", "whatsapp", "tel"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &parts_->linkSink, "deleteLater");
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, parts_->settingsFolder.path());
  // The guide's button rests at its first place in every walk, and its
  // first-start callout, which comes and goes on timers of its own, is
  // seen already: two walks draw it alike.
  QuorviGuidePreferences& guide = QuorviGuidePreferences::instance();
  guide.load();
  (void)guide.setPosition(QPointF(QuorviGuidePreferences::kDefaultX, QuorviGuidePreferences::kDefaultY));
  (void)guide.setEnabled(true);
  (void)guide.markIntroSeen();
  parts_->app = std::make_unique<LocalAppRoad>(u"/login/email"_s, options_.size, options_.makeWindow);
  if (!parts_->app->showAndSignUp(teacherName(), teacherEmail())) return false;
  // A notice stays until the next one takes its place, so the states after
  // the action that raised it read it however long the walk takes.
  AppSnackBarHost::of(window()).setDisplayDurationMs(10 * 60 * 1000);
  account_ = seedRouteWalkAccount(sl().get<AppDatabase>().connection(), storedTeacherId(parts_->app->settings()),
                                  options_.english);
  sl().get<GroupsCubit>().loadGroups();
  // The other app's invitation opens once the teacher has been idle on the
  // dashboard a while, which a slow walk may or may not be: as put off
  // today, it stays shut for the whole walk.
  if (sl().isRegistered<NuvarisPromoService>()) sl().get<NuvarisPromoService>().onMaybeLater();
  // The sign-up built the dashboard before the seed, and its parts that
  // follow the repositories' changes miss rows written here: the router
  // builds its pages again, as it does on a language change, so every walk
  // starts from the seeded account whatever the first reads raced.
  QEvent rebuild(QEvent::LanguageChange);
  QCoreApplication::sendEvent(router().view(), &rebuild);
  return true;
}

void RouteWalker::switchTheme(bool dark) {
  const AppColorScheme before = AppTheme::current().scheme;
  (void)updateTheme(dark ? ThemeMode::dark : ThemeMode::light);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
  processEvents();
  expectNoThemeColourLeftovers(before, AppTheme::current().scheme);
}

void expectNoThemeColourLeftovers(const AppColorScheme& before, const AppColorScheme& after) {
  const std::vector<QString> left = themeColourLeftovers(before, after);
  EXPECT_TRUE(left.empty()) << left.size() << " widgets hold a colour of the scheme switched from:\n"
                            << QStringList(left.begin(), left.end()).join(u'\n').toStdString();
}

namespace {

// A sanitized build runs the app several times slower: the walker's waits
// stretch by this much there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kRouteWalkWaitScale = 4;
#else
constexpr int kRouteWalkWaitScale = 1;
#endif

// What keeps the app from being still while `root` shows: a busy indicator,
// a page that says it is loading, an animation that ends, a read of the account, a pooled task or the
// account's start-up maintenance. Empty when it is still.
QString routeWalkWhatMoves(const QWidget& root) {
  QStringList moving;
  // Under an open sheet or dialog, what the page shows as under way (a
  // share button's ring while its preview is open) waits for the sheet.
  const QWidget* shown = &root;
  if (const AppDialogOverlay* overlay = AppDialogOverlay::topmost(&root)) shown = overlay;
  if (const QWidget* busy = shownBusyIndicator(*shown)) {
    QStringList path;
    for (const QWidget* w = busy; w && w != &root && path.size() < 4; w = w->parentWidget())
      path.prepend(QString::fromLatin1(w->metaObject()->className()) +
                   (w->objectName().isEmpty() ? QString() : u'#' + w->objectName()));
    moving << path.join(u" > "_s);
  }
  // What the shown page says it is still loading (a read without a spinner):
  // the page's own end of loading, not a window that has stopped changing.
  if (const QWidget* loading = shownPageLoading(*shown); loading && !isBusyIndicator(loading))
    moving << QString::fromLatin1(loading->metaObject()->className()) +
                  (loading->objectName().isEmpty() ? QString() : u'#' + loading->objectName()) + u" loading"_s;
  for (const QAbstractAnimation* a : root.findChildren<QAbstractAnimation*>()) {
    if (a->state() != QAbstractAnimation::Running || a->totalDuration() == -1) continue;
    const QObject* owner = a->parent();
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    const auto* widget = static_cast<const QWidget*>(owner);
    if (widget && (!widget->isVisible() || isBusyIndicator(widget))) continue;
    moving << u"an animation of "_s + (widget ? QString::fromLatin1(widget->metaObject()->className()) : QString());
  }
  ServiceLocator& l = sl();
  if (l.isBuilt<DatabaseReadWorker>() && l.get<DatabaseReadWorker>().readsInFlight() > 0)
    moving << u"reads of the account"_s;
  if (QThreadPool::globalInstance()->activeThreadCount() > 0 || appWorkerPool().activeThreadCount() > 0)
    moving << u"a pooled task"_s;
  if (const std::optional<QString> uid = liveAccountUid(); uid && accountMaintenanceRun(*uid))
    moving << u"the account's start-up maintenance"_s;
  return moving.join(u", "_s);
}

// Counts the events handed to the UI thread's objects.
class RouteWalkDeliveries final : public QObject {
public:
  int count = 0;
  bool eventFilter(QObject*, QEvent*) override {
    ++count;
    return false;
  }
};

// What moves, once the events already posted are handled. A task that
// started and ended within the loop's last pass (a small account's read)
// left its result posted for a pass to come, which nothing else shows: the
// posted events are handed out, pass after pass, until one finds none and
// nothing moves. Nothing posts to this thread then but a task that still
// runs, and that counts as moving.
QString routeWalkPostedSettled(const QWidget& root) {
  RouteWalkDeliveries deliveries;
  QCoreApplication::instance()->installEventFilter(&deliveries);
  const auto removeFilter = qScopeGuard([&] { QCoreApplication::instance()->removeEventFilter(&deliveries); });
  QString moving = routeWalkWhatMoves(root);
  for (int pass = 0; moving.isEmpty() && pass < 50; ++pass) {
    deliveries.count = 0;
    QCoreApplication::sendPostedEvents();
    if (deliveries.count == 0) return {};
    moving = routeWalkWhatMoves(root);
  }
  // A widget that posts again on every pass (one that asks to be drawn
  // while it draws) is judged by its recordings alone.
  return moving;
}

bool routeWalkSameRecording(const std::vector<DrawnText>& a, const std::vector<DrawnText>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const DrawnText& x, const DrawnText& y) {
           return x.text == y.text && x.rect == y.rect && x.cut == y.cut && x.widgetRect == y.widgetRect;
         });
}

}  // namespace

std::vector<DrawnText> RouteWalker::settled(QWidget& root, const QString& state) {
  // A page still reading or building what it shows is not recorded: the
  // walk waits until the app is still (a busy machine can take seconds),
  // then for two recordings in a row with the same texts in the same
  // places, a turn of the event loop apart (widgets a layout has just taken
  // are shown on the next turn). A screen that never settles fails the
  // walk, saying what kept moving, rather than being judged half-built.
  const int limitMs = 60'000 * kRouteWalkWaitScale;
  QElapsedTimer waited;
  waited.start();
  QString moving;
  std::vector<DrawnText> last;
  bool first = true;
  const bool still = QTest::qWaitFor(
      [&] {
        moving = routeWalkPostedSettled(root);
        if (!moving.isEmpty()) {
          first = true;
          return false;
        }
        std::vector<DrawnText> next = ScreenTextAudit::record(root);
        const bool same = !first && routeWalkSameRecording(next, last);
        first = false;
        last = std::move(next);
        if (!same) moving = u"the texts drawn"_s;
        return same;
      },
      limitMs);
  if (!still) {
    ADD_FAILURE() << state.toStdString() << ": the screen did not come to rest in " << waited.elapsed()
                  << " ms: " << moving.toStdString();
    if (last.empty()) last = ScreenTextAudit::record(root);
  }
  return last;
}

namespace {
QString routeWalkStateName(QString location) {
  location.replace(QRegularExpression(u"[^A-Za-z0-9]+"_s), u"_"_s);
  return location.isEmpty() ? u"root"_s : location;
}

// What a press opened is named after the button pressed and its place, not
// after its turn: two walks whose pages list a button more or fewer still
// name the same sheet alike.
QString routeWalkPressName(const QAbstractButton& button) {
  const QString shown = button.objectName().isEmpty() ? QString::fromLatin1(button.metaObject()->className())
                                                      : button.objectName();
  // Not its text: some buttons show what each run makes anew (a code).
  const QPoint at = button.mapTo(button.window(), QPoint());
  const QString key = shown + u'|' + QString::number(at.x()) + u',' + QString::number(at.y());
  return routeWalkStateName(shown) + u'_' +
         QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}
}  // namespace

namespace {
QString routeWalkFilledIn(const char* text, const RouteWalkAccount& account) {
  QString location = QString::fromUtf8(text);
  location.replace(u"{cycleGroup}"_s, account.cycleGroup)
      .replace(u"{cycleStudent}"_s, account.cycleStudent)
      .replace(u"{incompleteExam}"_s, account.incompleteExam)
      .replace(u"{group}"_s, account.group)
      .replace(u"{studentName}"_s, account.studentName)
      .replace(u"{student}"_s, account.student)
      .replace(u"{private}"_s, account.privateStudent)
      .replace(u"{exam}"_s, account.exam)
      .replace(u"{lesson}"_s, account.lesson)
      .replace(u"{certificate}"_s, account.certificate);
  return location;
}
}  // namespace

QString routeWalkLocation(const RouteWalkRow& row, const RouteWalkAccount& account) {
  return routeWalkFilledIn(row.location, account);
}

QString routeWalkRowName(const RouteWalkRow& row) {
  const QString base = routeWalkStateName(QString::fromLatin1(row.pattern));
  for (const RouteWalkRow& other : routeWalkRows()) {
    if (&other == &row) return base;
    if (qstrcmp(other.pattern, row.pattern) == 0) break;
  }
  return base + u"__"_s + routeWalkStateName(QString::fromLatin1(row.location) + u' ' + QString::fromLatin1(row.select));
}

namespace {
// A visible widget of `root` with the object name or class `name`, the
// shown page's first.
QWidget* routeWalkSelectTarget(QWidget& root, const QString& name) {
  for (QWidget* w : root.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (w->objectName() == name || w->inherits(name.toLatin1().constData())) return w;
  }
  return nullptr;
}
}  // namespace

namespace {
// A shown button of `root` whose text or spoken name is one of `texts`
// (the sidebar's tools are named by their labels alone).
QWidget* routeWalkButtonTitled(QWidget& root, const QStringList& texts) {
  for (QAbstractButton* b : root.findChildren<QAbstractButton*>())
    if (b->isVisible() && (texts.contains(b->text().trimmed()) || texts.contains(b->accessibleName().trimmed())))
      return b;
  return nullptr;
}

// One step of a selection; false when it found nothing to work on.
bool routeWalkSelectStep(QWidget& window, const RouteWalkRow& row, const QString& step) {
  QString name = step;
  QString typed;
  bool typing = false;
  int nth = -1;
  const bool scrollTo = step.startsWith(u'^');
  if (scrollTo) {
    name = step.mid(1);
  } else if (const qsizetype eq = step.indexOf(u'='); eq > 0) {
    name = step.left(eq);
    typed = step.mid(eq + 1);
    typing = true;
  } else if (const qsizetype colon = step.lastIndexOf(u':'); colon > 0 && colon + 1 < step.size()) {
    bool number = false;
    const int n = step.mid(colon + 1).toInt(&number);
    if (number) {
      name = step.left(colon);
      nth = n;
    }
  }
  QWidget* target = nullptr;
  // What the page reads before it shows the part (a list of rows) may land
  // after the page first comes to rest.
  (void)QTest::qWaitFor(
      [&] {
        target = name.startsWith(u'~') ? routeWalkButtonTitled(window, name.mid(1).split(u'|'))
                                       : routeWalkSelectTarget(window, name);
        return target != nullptr;
      },
      10'000 * kRouteWalkWaitScale);
  if (!target) {
    ADD_FAILURE() << row.pattern << ": nothing named " << name.toStdString() << " to select";
    return false;
  }
  if (scrollTo) {
    // Scrolled into view, whole, as a person scrolls to read it.
    for (QWidget* up = target->parentWidget(); up; up = up->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(target)) {
        area->ensureWidgetVisible(target, 0, 0);
        break;
      }
    }
    processEvents();
    return true;
  }
  if (typing) {
    auto* field = qobject_cast<QLineEdit*>(target);
    if (!field) field = target->findChild<QLineEdit*>();
    if (!field) {
      ADD_FAILURE() << row.pattern << ": " << name.toStdString() << " has no field to type in";
      return false;
    }
    field->setFocus();
    // Key by key, as typed (the test library's keys are ASCII only).
    for (const QChar c : typed) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(field, &press);
      QCoreApplication::sendEvent(field, &release);
    }
    processEvents();
    return true;
  }
  QPoint at = target->rect().center();
  if (nth >= 0) {
    auto* bar = qobject_cast<QuorviSegmentedTabBar*>(target);
    if (!bar) bar = target->findChild<QuorviSegmentedTabBar*>();
    auto* list = qobject_cast<QAbstractItemView*>(target);
    if (bar) {
      if (nth >= bar->count()) {
        ADD_FAILURE() << row.pattern << ": " << name.toStdString() << " has no tab " << nth;
        return false;
      }
      target = bar;
      at = bar->tabRects().at(nth).center().toPoint();
    } else if (list) {
      // A list: its n-th row.
      if (!list->model() || nth >= list->model()->rowCount()) {
        ADD_FAILURE() << row.pattern << ": " << name.toStdString() << " has no row " << nth;
        return false;
      }
      at = list->visualRect(list->model()->index(nth, 0)).center();
      target = list->viewport();
    } else {
      // A row of pills: its n-th shown button.
      QList<QAbstractButton*> pills;
      for (QAbstractButton* b : target->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(target)) pills << b;
      if (nth >= pills.size()) {
        ADD_FAILURE() << row.pattern << ": " << name.toStdString() << " has no tab " << nth;
        return false;
      }
      target = pills.at(nth);
      at = target->rect().center();
    }
  }
  QTest::mouseClick(target, Qt::LeftButton, {}, at);
  processEvents();
  return true;
}
}  // namespace

void routeWalkSelect(QWidget& window, const RouteWalkRow& row, const RouteWalkAccount& account) {
  if (!row.select) return;
  const QStringList steps = routeWalkFilledIn(row.select, account).split(u" > "_s);
  for (int i = 0; i < steps.size(); ++i) {
    // Each step works on what the one before it showed, once it is there.
    if (i > 0) (void)RouteWalker::settled(window, QString::fromLatin1(row.pattern) + u" selecting "_s + steps[i]);
    if (!routeWalkSelectStep(window, row, steps[i])) return;
  }
}

bool routeWalkShowsAnotherPage(const QPointer<QWidget>& before, const QWidget* now) {
  return before.isNull() || before.data() != now;
}

bool routeMovesOnWhenSignedIn(const QString& pattern) {
  return pattern == u"/login"_s || pattern == u"/login/email"_s;
}

struct RouteWalkStrayDialogs::Parts {
  QTimer timer;
  bool inRound = false;
  bool visiting = false;
  QPointer<QWidget> visited;
};

RouteWalkStrayDialogs::RouteWalkStrayDialogs() : parts_(std::make_unique<Parts>()) {
  parts_->timer.setInterval(50);
  QObject::connect(&parts_->timer, &QTimer::timeout, [p = parts_.get()] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || (p->visiting ? modal == p->visited : p->inRound)) return;
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    else modal->close();
  });
  parts_->timer.start();
}

RouteWalkStrayDialogs::~RouteWalkStrayDialogs() = default;

void RouteWalkStrayDialogs::setInRound(bool inRound) { parts_->inRound = inRound; }

void RouteWalkStrayDialogs::setVisited(QWidget* modal) {
  parts_->visiting = modal != nullptr;
  parts_->visited = modal;
}

RouteWalker::Tally RouteWalker::walk(const Visit& visit) {
  Tally tally;
  AppRouter& router = this->router();
  QWidget* window = this->window();
  // A dialog that a press's work opens once its round is over (a slow
  // export's save or print dialog), or over the dialog visited, is no state
  // of any press: it is closed, or the walk would wait in it for ever.
  RouteWalkStrayDialogs strays;
  for (const RouteWalkRow& row : routeWalkRows()) {
    if (!row.location) {
      tally.leftOut << QString::fromLatin1(row.pattern) + u" ("_s + QString::fromUtf8(row.leftOut) + u')';
      continue;
    }
    const QString pattern = QString::fromLatin1(row.pattern);
    if (options_.rows && !options_.rows(pattern)) continue;
    const QString location = routeWalkLocation(row, account_);
    const QString page = routeWalkRowName(row);
    router.go(location);
    processEvents();
    if (row.select) {
      (void)settled(*window, page);
      routeWalkSelect(*window, row, account_);
      // A selection that opened a sheet is that sheet's visit; it is closed
      // before the next row.
      if (AppDialogOverlay* overlay = AppDialogOverlay::topmost(window)) {
        visit(WalkedState{WalkedKind::Sheet, page, pattern, window, overlay, settled(*window, page)});
        ++tally.routes;
        ++tally.sheets;
        for (int i = 0; i < 4 && AppDialogOverlay::topmost(window); ++i) {
          AppDialogOverlay::topmost(window)->dismiss();
          processEvents();
        }
        continue;
      }
    }
    visit(WalkedState{WalkedKind::Page, page, pattern, window, nullptr, settled(*window, page)});
    ++tally.routes;
    if (!row.buttons || !options_.pressButtons) continue;

    // Each visible button once: a sheet or dialog it opens is visited and
    // closed; a page it opens is left.
    const QString shownAt = router.location();
    QStringList pressed;
    for (int round = 0; round < 14; ++round) {
      strays.setInRound(true);
      const auto roundEnds = qScopeGuard([&strays] { strays.setInRound(false); });
      // Held weakly: once it is deleted, a page built anew may take its
      // address, and a raw pointer would take it for the page pressed on.
      const QPointer<QWidget> top = router.topPage();
      if (!top) break;
      QAbstractButton* next = nullptr;
      QString pressName;
      for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        const QString key = QString::fromLatin1(b->metaObject()->className()) + u'|' + b->text() + u'|' +
                            b->toolTip() + u'|' + b->accessibleName() + u'|' +
                            QString::number(b->mapTo(top, QPoint()).x()) + u',' +
                            QString::number(b->mapTo(top, QPoint()).y());
        if (!b->isVisibleTo(window) || !b->isEnabled() || pressed.contains(key)) continue;
        if (b->isCheckable()) continue;  // tabs and toggles change the page, not open sheets
        if (routeWalkSkipsButton(b->text() + u' ' + b->toolTip() + u' ' + b->accessibleName())) continue;
        pressed << key;
        next = b;
        pressName = routeWalkPressName(*b);
        break;
      }
      if (!next) break;
      // A dialog run in a loop of its own is visited and closed from inside
      // it.
      QTimer closer;
      closer.setInterval(30);
      QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (QWidget* modal = QApplication::activeModalWidget()) {
          // The toolkit's print dialog draws none of the app's texts, and
          // whether a print's dialog comes within the press's round depends
          // on how fast its pages render: it is closed, not visited.
          if (modal->inherits("QAbstractPrintDialog")) {
            static_cast<QDialog*>(modal)->reject();
            return;
          }
          const QString name = page + u"__modal_"_s + pressName;
          strays.setVisited(modal);
          visit(WalkedState{WalkedKind::Modal, name, pattern, modal, modal, modalTexts(*modal)});
          strays.setVisited(nullptr);
          ++tally.sheets;
          if (QApplication::activeModalWidget() == modal) {
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            else modal->close();
          }
        }
      });
      closer.start();
      QList<QWidget*> before;
      for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) before << w;
      QTest::mouseClick(next, Qt::LeftButton);
      processEvents();
      // What the press started (another period's read, an export ending in
      // a dialog) is shown before the next button is picked: the buttons a
      // walk finds, and where, do not hang on how fast that was.
      (void)settled(*window, page + u" pressed "_s + pressName);
      // The closer runs to the end of the round: a dialog that the press's
      // work opens late (an export's save dialog) may come while the walker
      // waits for the page shown again.
      // A screen laid over the whole window outside the router (a preview)
      // is visited and closed.
      for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || before.contains(w) || qobject_cast<AppDialogOverlay*>(w)) continue;
        if (w->inherits("quorvi::AppSnackBarNotice") || w->inherits("quorvi::AppSnackBarHost")) continue;
        const QString name = page + u"__screen_"_s + pressName;
        // The visit may close the screen itself, and a turn of the event loop
        // then deletes it.
        QPointer<QWidget> screen(w);
        visit(WalkedState{WalkedKind::Screen, name, pattern, window, w, settled(*window, name)});
        ++tally.sheets;
        if (screen) {
          screen->hide();
          screen->deleteLater();
        }
        processEvents();
      }
      if (AppDialogOverlay* overlay = AppDialogOverlay::topmost(window)) {
        const QString name = page + u"__sheet_"_s + pressName;
        visit(WalkedState{WalkedKind::Sheet, name, pattern, window, overlay, settled(*window, name)});
        ++tally.sheets;
        // Closes every overlay the press opened, the top one first.
        for (int i = 0; i < 4 && AppDialogOverlay::topmost(window); ++i) {
          AppDialogOverlay::topmost(window)->dismiss();
          processEvents();
        }
      }
      // A page the press opened (with or without a location of its own) is
      // left the way a person leaves it.
      for (int i = 0; i < 4 && routeWalkShowsAnotherPage(top, router.topPage()) && router.canPop(); ++i) {
        router.pop();
        processEvents();
      }
      if (router.location() != shownAt || routeWalkShowsAnotherPage(top, router.topPage())) {
        router.go(location);
        processEvents();
        // A page built anew shows none of the selection: it is made again.
        if (row.select && routeWalkShowsAnotherPage(top, router.topPage())) {
          (void)settled(*window, page);
          routeWalkSelect(*window, row, account_);
        }
        // Its buttons are picked once it shows them again, as on the first visit.
        (void)settled(*window, page);
      }
    }
  }
  return tally;
}

}  // namespace quorvi::testing
