// The query plans of what the main pages read: each statement the pages'
// state holders run against a migrated account is recorded as it runs, then
// explained; a filtered statement that scans a whole table that grows with
// the account (attendance, lessons, payments, dues) fails the test. Reads
// that run on the read worker are left out: they read whole tables by nature.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "features/attendance/domain/attendance_repository.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/groups/presentation/bloc/group_sessions_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/notifications/presentation/bloc/notification_history_cubit.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "account_scope_test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

const QStringList kGrowingTables = {u"attendance"_s, u"group_session_attendance"_s, u"payments"_s,
                                    u"billing_obligations"_s, u"sessions"_s};

// Every statement the connection starts, once each, as written.
struct StatementRecorder {
  QStringList statements;
  QSet<QString> seen;

  static int onTrace(unsigned kind, void* context, void* statement, void*) {
    if (kind != SQLITE_TRACE_STMT) return 0;
    auto* self = static_cast<StatementRecorder*>(context);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql == nullptr) return 0;
    const QString text = QString::fromUtf8(sql).trimmed();
    if (!self->seen.contains(text)) {
      self->seen.insert(text);
      self->statements << text;
    }
    return 0;
  }
};

// The growing table a plan line's "SCAN <name>" reads: the name itself or
// the table it is an alias of in the statement.
QString scannedGrowingTable(const QString& detail, const QString& sql, const QStringList& growing = kGrowingTables) {
  static const QRegularExpression scan(u"^SCAN ([A-Za-z0-9_]+)"_s);
  const QRegularExpressionMatch m = scan.match(detail);
  if (!m.hasMatch()) return {};
  const QString name = m.captured(1);
  if (growing.contains(name)) return name;
  for (const QString& table : growing) {
    const QRegularExpression alias(u"\\b"_s + table + u"\\s+(AS\\s+)?"_s + QRegularExpression::escape(name) + u"\\b"_s,
                                   QRegularExpression::CaseInsensitiveOption);
    if (alias.match(sql).hasMatch()) return table;
  }
  return {};
}

// The plan's lines; its parameters stay unbound (the plan does not depend
// on their values). Empty when SQLite cannot prepare the statement.
QStringList planOf(sqlite3* db, const QString& sql) {
  QStringList lines;
  sqlite3_stmt* stmt = nullptr;
  const QByteArray text = (u"EXPLAIN QUERY PLAN "_s + sql).toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
    return lines;
  }
  while (sqlite3_step(stmt) == SQLITE_ROW)
    lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
  sqlite3_finalize(stmt);
  return lines;
}

// Reads that take the whole account by nature and still run on the UI
// thread: they belong on the read worker, and are reported, not failed, until
// they move. Anything else that scans fails.
const QStringList kWholeAccountReads = {
    // The payments that still hold credit, for the payments workspace: one
    // aggregate over the ledger payments' partial index.
    u"WITH payment_net AS MATERIALIZED ("_s,
};

bool isKnownWholeAccountRead(const QString& sql) {
  const QString text = sql.simplified();
  for (const QString& known : kWholeAccountReads)
    if (known.endsWith(u'(') ? text.startsWith(known) : text == known) return true;
  return false;
}

bool isFilteredRead(const QString& sql) {
  static const QRegularExpression read(u"^(SELECT|WITH)\\b"_s, QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression where(u"\\bWHERE\\b"_s, QRegularExpression::CaseInsensitiveOption);
  return read.match(sql).hasMatch() && where.match(sql).hasMatch();
}

// A small account: one group with a student, a lesson with its attendance,
// a due and its payment, so every read finds rows and takes its full path.
void seedAccount(DatabaseConnection& c) {
  if (!c.scalar("SELECT id FROM teachers LIMIT 1")) c.execute("INSERT INTO teachers (id, name) VALUES ('t1', 'Mona')");
  const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime started = now.addDays(-60);
  const QDate month(now.date().year(), now.date().month(), 1);
  c.execute("INSERT INTO student_groups (id, teacher_id, name, grade, group_type, payment_type, session_price, currency,"
            " group_start_date, created_at, updated_at) VALUES ('g1', ?, 'Group', 'G1', 'center', 'monthly', 300, 'EGP',"
            " ?, ?, ?)",
            {teacher, started, started, started});
  c.execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, duration_minutes,"
            " session_price, currency, starts_on, created_at, updated_at) VALUES ('r1', ?, 'g1', 1, '16:00', 90, 300,"
            " 'EGP', ?, ?, ?)",
            {teacher, started, started, started});
  c.execute("INSERT INTO students (id, teacher_id, code, name, phone, grade, enrollment_type, group_id, session_price,"
            " currency, payment_type, start_date, created_at, updated_at) VALUES ('s1', ?, 'C1', 'Ali', '01000000001',"
            " 'G1', 'group', 'g1', 300, 'EGP', 'monthly', ?, ?, ?)",
            {teacher, started, started, started});
  c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES ('m1', 'g1', 's1', ?)", {started});
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, duration_minutes,"
            " status, currency, is_recurring, created_at, updated_at) VALUES ('l1', ?, 'g1', 'r1', ?, 90, 'attended',"
            " 'EGP', 1, ?, ?)",
            {teacher, now.addSecs(-3 * 3600), started, now});
  c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at)"
            " VALUES ('a1', 'l1', 's1', 'attended', ?)",
            {now.addSecs(-3600)});
  c.execute("INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type, description,"
            " original_amount, adjusted_amount, currency, target_month, target_year, due_date, created_at, updated_at)"
            " VALUES ('d1', 's1', 'g1', 'tuition', 'monthly', 'monthly_period', 'finance.monthlyTuition', 300, 300, 'EGP',"
            " ?, ?, ?, ?, ?)",
            {month.month(), month.year(), month.startOfDay().addDays(4), started, started});
  c.execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
            " exchange_rate_used, finance_ledger_version, category, target_month, target_year, paid_at, method,"
            " created_at, updated_at) VALUES ('p1', 's1', 'g1', 150, 'EGP', 150, 1.0, 1, 'subscription', ?, ?, ?,"
            " 'cash', ?, ?)",
            {month.month(), month.year(), now.addDays(-1), now.addDays(-1), now.addDays(-1)});
  c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
            " VALUES ('pa1', 'p1', 'd1', 150, 'EGP', ?)",
            {now.addDays(-1)});
}

TEST(QueryPlanTest, ThePagesReadsUseIndexesOnTheTablesThatGrow) {
  testing::OpenedAccountScope scope(u"query-plan"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  // No statistics: the planner then judges every table large, as the big
  // account's are; on this small one it would rightly prefer scans.
  seedAccount(c);

  StatementRecorder recorder;
  sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, &StatementRecorder::onTrace, &recorder);

  // What the routed pages load first: the lists, the group's and the
  // student's pages, the money pages, the log and the notices.
  ServiceLocator& l = sl();
  l.get<StudentsCubit>().loadStudents();
  l.get<GroupsCubit>().loadGroups();
  l.get<FinanceCubit>().loadCurrentMonth();
  // The whole log is read by the read worker, by nature a scan; today's is not.
  ASSERT_TRUE(l.get<AttendanceRepository>().getTodayAttendanceLog().has_value());
  // The student page's month: the group lessons still ahead that the
  // student's attendance was not taken on.
  const QDateTime now = QDateTime::currentDateTime();
  ASSERT_TRUE(l.get<SessionsRepository>().getScheduledGroupSessionsWithoutAttendance(u"s1"_s, now, now.addDays(31)));
  auto groupLessons = l.create<GroupSessionsCubit>();
  groupLessons->loadSessions(u"g1"_s);
  auto studentFinance = l.create<StudentFinanceCubit>();
  studentFinance->load(u"s1"_s);
  auto payments = l.create<PaymentsManagementCubit>();
  payments->loadMonth(QDateTime::currentDateTime());
  auto credits = l.create<CreditBalancesCubit>();
  credits->load();
  auto dues = l.create<AdditionalDuesOverviewCubit>();
  dues->load();
  auto notices = l.create<NotificationHistoryCubit>();
  notices->loadNotifications();
  // Loads that answer through the event loop land here: every page has
  // left its first and loading states.
  const auto settled = [](const auto& state, auto... pending) {
    return !(std::holds_alternative<decltype(pending)>(state) || ...);
  };
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return settled(l.get<StudentsCubit>().state(), StudentsInitial{}, StudentsLoading{}) &&
               settled(l.get<GroupsCubit>().state(), GroupsInitial{}, GroupsLoading{}) &&
               settled(l.get<FinanceCubit>().state(), FinanceInitial{}, FinanceLoading{}) &&
               settled(groupLessons->state(), GroupSessionsLoading{}) &&
               settled(studentFinance->state(), StudentFinanceInitial{}, StudentFinanceLoading{}) &&
               !payments->state().isGroupSummaryLoading &&
               !credits->state().isLoading &&
               settled(dues->state(), AdditionalDuesOverviewInitial{}, AdditionalDuesOverviewLoading{}) &&
               !notices->state().isLoading;
      },
      10000))
      << "the pages' loads did not land";
  sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
  groupLessons->close();
  studentFinance->close();
  payments->close();
  credits->close();
  dues->close();
  notices->close();

  ASSERT_GT(recorder.statements.size(), 10) << "the pages read (almost) nothing";
  QStringList scans;
  QStringList known;
  int explained = 0;
  for (const QString& sql : recorder.statements) {
    if (!isFilteredRead(sql)) continue;
    ++explained;
    for (const QString& detail : planOf(c.handle(), sql)) {
      const QString table = scannedGrowingTable(detail, sql);
      if (table.isEmpty()) continue;
      const QString line = table + u": "_s + detail + u"\n    in: "_s + sql.simplified();
      (isKnownWholeAccountRead(sql) ? known : scans) << line;
    }
  }
  EXPECT_GT(explained, 10);
  for (const QString& line : known) std::printf("whole-account read still on the UI thread: %s\n", qPrintable(line));
  EXPECT_TRUE(scans.isEmpty()) << scans.size() << " full scans:\n  " << scans.join(u"\n  "_s).toStdString();
}

// The performance dashboard reads a whole period of lessons with their
// rosters, attendance, exams and scores, and every student's memberships:
// each of those reads finds its rows through an index.
TEST(QueryPlanTest, ThePerformancePeriodReadsUseIndexes) {
  testing::OpenedAccountScope scope(u"query-plan-performance"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  seedAccount(c);
  const QDateTime now = QDateTime::currentDateTime();
  c.execute("INSERT INTO exams (id, group_id, session_id, name, date, max_score) VALUES ('e1', 'g1', 'l1', 'Exam', ?, 20)",
            {now.addSecs(-3 * 3600)});
  c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES ('es1', 'e1', 's1', 15, 0)");
  c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status, created_at, updated_at) "
            "SELECT 'p1', id, 's1', ?, 'attended', ?, ? FROM teachers LIMIT 1",
            {now.addSecs(-5 * 3600), now, now});

  StatementRecorder recorder;
  sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, &StatementRecorder::onTrace, &recorder);
  const PerformancePeriodDataSource periods(c, std::make_shared<FollowUpProjectionReaderImpl>());
  const auto input = PerformanceDashboardDataSource(periods).load(PerformanceReportPeriod::month(now), now);
  sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
  ASSERT_EQ(input.projections.at(u"s1"_s).size(), 2u) << "the read found nothing to explain";

  const QStringList growing = kGrowingTables + QStringList{u"group_session_roster"_s, u"group_members"_s, u"exams"_s,
                                                           u"exam_scores"_s};
  QStringList scans;
  for (const QString& sql : recorder.statements) {
    // Joins filter in their ON clauses, so every read counts here.
    static const QRegularExpression read(u"^(SELECT|WITH)\\b"_s, QRegularExpression::CaseInsensitiveOption);
    if (!read.match(sql).hasMatch()) continue;
    for (const QString& detail : planOf(c.handle(), sql)) {
      // An automatic index is built from the whole table on every run.
      const QString table = detail.contains(u"AUTOMATIC"_s) ? u"automatic index"_s
                                                             : scannedGrowingTable(detail, sql, growing);
      if (!table.isEmpty()) scans << table + u": "_s + detail + u"\n    in: "_s + sql.simplified();
    }
  }
  EXPECT_TRUE(scans.isEmpty()) << scans.size() << " full scans:\n  " << scans.join(u"\n  "_s).toStdString();
}

}  // namespace
}  // namespace quorvi
