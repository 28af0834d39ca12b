// The parent report build and store over an account shaped as the main road
// grows it: 200 monthly groups of 15 students with two weekly slots each,
// started a year ago, every past lesson recorded with one attendance row per
// member, twelve monthly dues per student and their payments (every tenth
// student two months behind, every seventh paying half of this month).
// Measured: a this-month report with finance for the student with the most
// lessons (the build reads the lessons' follow-up, the dues and the next
// lesson), and writing and reading back its snapshot row. Prints each
// median against its target, and beside them the cost of committing one
// tiny write to the same file (the disk's sync floor every write pays).
#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/platform/app_directories.h"
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/session_cycle_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/parent_reports/data/canonical_parent_daily_report_repository_impl.h"
#include "features/parent_reports/data/parent_daily_report_local_data_source.h"
#include "features/parent_reports/data/parent_report_finance_facts.h"
#include "features/parent_reports/domain/usecases/build_parent_daily_report.h"

#include "features/parent_reports/data/batch/parent_report_group_period_summary_service_impl.h"
#include "features/parent_reports/data/pdf/parent_daily_report_pdf_renderer.h"
#include "features/parent_reports/domain/messages/parent_report_message_template_engine.h"
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"
#include "features/parent_reports/domain/parent_report_preset.h"
#include "l10n/app_localizations_ar.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

// The test run builds four groups of the same shape.
const int kReportBenchGroups = quorvi::bench::sized(200, 4);
// Also the stride of the student numbers: member m of group g is student g * 15 + m, so member 2
// of group 3 is s47. Filling the students and filling the dues both rely on it.
constexpr int kReportBenchMembers = 15;
// Serves as the group's price, the amount of each due and the full payment, so a full payment
// settles its due exactly.
constexpr qint64 kReportBenchMonthly = 300;

// Joins prefix and number, as in g3 or s47. The one-letter prefixes keep the ids of different
// tables apart.
QString reportBenchId(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

// One filled account shared by all the benchmarks. The constructor fills the database first, then
// builds the services on it, and last picks the student and prepares the request, which needs the
// rows in place.
class ParentReportBenchAccount {
public:
  // The account is created on the first call and kept until the program ends, so the slow filling
  // is paid once. It hands out a reference, because the clocks inside capture the address of this
  // one object.
  static ParentReportBenchAccount& instance() {
    static ParentReportBenchAccount account;
    return account;
  }

  [[nodiscard]] QDateTime now() const { return now_; }
  ParentDailyReportLocalDataSource& local() { return *local_; }
  DatabaseConnection& connection() { return app_->connection(); }
  AppDatabase& app() { return *app_; }
  CanonicalParentDailyReportRepositoryImpl& repository() { return *repository_; }
  [[nodiscard]] const ParentDailyReportBuildRequest& thisMonth() const { return request_; }

private:
  ParentReportBenchAccount() {
    auto& c = app_->connection();
    std::fprintf(stderr, "Filling the account...\n");
    // One transaction around all the inserts. Committed one by one, each would pay the disk's sync
    // and the filling would take far longer.
    c.transaction([&] { fill(c); });
    // Comes after the filling so that the query planner's statistics describe the full tables and
    // not empty ones.
    c.execute("ANALYZE");
    rates_ = std::make_unique<ExchangeRateService>(c.dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    reads_ = std::make_unique<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c, .rates = rates_.get()});
    billing_ = std::make_unique<BillingRepositoryImpl>(c);
    cycles_ = std::make_unique<SessionCycleReadRepositoryImpl>(c);
    // Both hooks that would ensure monthly dues do nothing, because fill() has already written
    // twelve dues per student. The clock returns the account's set time, so what is owed doesn't
    // depend on the day of the run.
    finance_ = std::make_shared<GetStudentFinance>(GetStudentFinance::Dependencies{
        .reads = reads_.get(),
        .billing = billing_.get(),
        .ensureGroupMonthlyDues = [](int, int, const QString&) {},
        .ensurePrivateMonthlyDues = [](int, int, const QString&) {},
        .clock = [this] { return now_; }});
    cycleHistory_ = std::make_shared<GetStudentSessionCycleHistory>(*cycles_);
    financeFacts_ = std::make_unique<ParentReportFinanceFacts>(ParentReportFinanceFacts::Dependencies{
        .studentFinance = finance_.get(), .cycleHistory = cycleHistory_.get()});
    local_ = std::make_unique<ParentDailyReportLocalDataSource>(*app_);
    // The repository borrows the database, local source, finance facts and session as raw
    // pointers, all members declared before it. A new follow-up service is made each time the
    // factory is called, and each new id is a random UUID.
    repository_ = std::make_unique<CanonicalParentDailyReportRepositoryImpl>(
        CanonicalParentDailyReportRepositoryImpl::Dependencies{
            .database = app_.get(),
            .local = local_.get(),
            .finance = financeFacts_.get(),
            .followUp = [this] { return std::make_shared<DailyFollowUpReportServiceImpl>(*app_); },
            .session = &session_,
            .clock = [this] { return now_; },
            .newId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); }});

    // The student with the most recorded lessons, in his group.
    const QString student = c.scalar("SELECT student_id FROM group_session_attendance GROUP BY student_id "
                                     "ORDER BY COUNT(*) DESC, student_id LIMIT 1")
                                ->toText();
    // Ties in the count go to the first id in text order, which makes the choice repeatable. Here
    // it is s0: his group g0 meets on Sundays and Wednesdays, and the 365 days up to 18 March 2026
    // hold 52 Sundays and 53 Wednesdays, so he has 105 recorded lessons.
    request_.studentId = student;
    // fill() gives each student exactly one membership, so the query has one answer. Both lookups
    // are dereferenced without a check and rely on the tables being filled.
    request_.groupId = c.scalar("SELECT group_id FROM group_members WHERE student_id = ?", {student})->toText();
    request_.period = ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisMonth, now_);
    // The period is resolved from the account's clock and the report is dated at its end, so the
    // two can't disagree.
    request_.reportDate = request_.period.periodTo;
    ResolvedParentReportConfig config;
    config.sections = {ParentReportSection::summary, ParentReportSection::attendance, ParentReportSection::homework,
                       ParentReportSection::performance, ParentReportSection::finance,
                       ParentReportSection::nextSession};
    request_.config = config;
    // The same sections go into the configuration and the presentation. Finance has to stay among
    // them, as the build benchmark rejects a report without finance facts.
    request_.presentation.visibleSections = config.sections;
  }

  // Writes each group before its students, lessons before their attendance, and dues and payments
  // before the allocations that join them, so a row that names another always comes after it. The
  // values are computed from indexes and dates, with nothing random, so each run measures the same
  // account.
  void fill(DatabaseConnection& c) {
    const QDate today = now_.date();
    // 364 days back from 18 March 2026 is 19 March 2025; with both ends counted that is 365 days.
    const QDate firstDay = today.addDays(-364);
    const QDateTime started = firstDay.startOfDay();
    // Seven entries, matched by the % 7 that picks one below. Changing the length means changing
    // that modulus too.
    static const char* const kStatuses[] = {"attended", "attended", "attended", "late", "absent", "attended", "excused"};
    for (int g = 0; g < kReportBenchGroups; ++g) {
      const QString group = reportBenchId("g", g);
      c.execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, session_price, currency, "
                "group_start_date, created_at, updated_at) VALUES (?, '1', ?, 'monthly', ?, 'EGP', ?, ?, ?)",
                {group, QStringLiteral(u"مجموعة %1").arg(g + 1), kReportBenchMonthly, started, started, started});
      QStringList members;
      for (int m = 0; m < kReportBenchMembers; ++m) {
        const int s = g * kReportBenchMembers + m;
        const QString id = reportBenchId("s", s);
        members << id;
        c.execute("INSERT INTO students (id, teacher_id, name, parent_phone, enrollment_type, group_id, currency, "
                  "payment_type, created_at, updated_at) VALUES (?, '1', ?, ?, 'group', ?, 'EGP', 'monthly', ?, ?)",
                  {id, QStringLiteral(u"طالب %1").arg(s + 1), QStringLiteral("0120%1").arg(2000000 + s), group,
                   started, started});
        c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
                  {reportBenchId("m", s), group, id, started});
      }
      // The second day lies three after the first, so the two always differ: group 5 gets days 5
      // and 1. Zero stands for Sunday.
      const int days[2] = {g % 7, (g + 3) % 7};
      // Start times run from 14:00 to 21:30, on the hour for even groups and at half past for odd
      // ones. Even the latest lesson of 90 minutes ends on the same day.
      const QTime at(14 + g % 8, (g % 2) * 30);
      // A year of lessons and the next weeks' ones still to come.
      for (QDate day = firstDay; day <= today.addDays(14); day = day.addDays(1)) {
        // Qt numbers the days from Monday as 1 to Sunday as 7; % 7 turns Sunday into 0 so that it
        // can be compared with days.
        if (day.dayOfWeek() % 7 != days[0] && day.dayOfWeek() % 7 != days[1]) continue;
        const QDateTime when(day, at);
        // A lesson counts as held only if its 90 minutes ended before now. On 18 March at 20:00,
        // one that began at 18:00 is recorded, while one that began at 19:30 is still scheduled.
        const bool recorded = when.addSecs(90 * 60) < now_;
        // A group meets at most once a day, so group and date make a unique id, such as
        // g3-2026-03-14.
        const QString lesson = group + u'-' + day.toString(Qt::ISODate);
        c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status, "
                  "created_at, updated_at) VALUES (?, '1', ?, ?, 90, ?, ?, ?)",
                  {lesson, group, when, recorded ? "attended" : "scheduled", started, started});
        // Coming lessons get no attendance rows. They are there so that the report has a next
        // lesson to find; two weeks ahead gives every group four of them.
        if (!recorded) continue;
        for (int m = 0; m < members.size(); ++m) {
          // Status, score and homework all follow from the day of the year plus the member's
          // index. For member 0 on 14 March 2026, day 73: 73 % 7 is 3, so late; the score is 1 +
          // 73 % 5 = 4; 73 % 3 is not 0, so the homework is done.
          c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, performance_score, "
                    "is_homework_done, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {lesson + u':' + members[m], lesson, members[m], kStatuses[(day.dayOfYear() + m) % 7],
                     qint64(1 + (day.dayOfYear() + m) % 5), (day.dayOfYear() + m) % 3 != 0, when});
        }
      }
      for (int m = 0; m < kReportBenchMembers; ++m) {
        // Must be the same formula as in the loop that inserted the students, because the due and
        // payment ids use s while the rows refer to members[m].
        const int s = g * kReportBenchMembers + m;
        for (int back = 11; back >= 0; --back) {
          // Steps back from the first of the month, a day that every month has, so no date is
          // clamped. With back at 11 this is 1 April 2025, with 0 it is 1 March 2026.
          const QDate month = QDate(today.year(), today.month(), 1).addMonths(-back);
          const QDateTime opened = month.startOfDay();
          const QString due = reportBenchId("d", s) + u'-' + QString::number(back);
          // The due is written whether or not a payment follows, which is what leaves the unpaid
          // months open. It falls due on the 5th, four days after the month opens.
          c.execute("INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type,"
                    " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
                    " created_at, updated_at) VALUES (?, ?, ?, 'tuition', 'monthly', 'monthly_period',"
                    " 'finance.monthlyTuition', ?, ?, 'EGP', ?, ?, ?, ?, ?)",
                    {due, members[m], group, kReportBenchMonthly, kReportBenchMonthly, month.month(), month.year(),
                     opened.addDays(4), opened, opened});
          // Every tenth student has no payment for the current month or the one before. This test
          // comes before the half payment, so student 70, who fits both rules, pays nothing for
          // March.
          if (s % 10 == 0 && back < 2) continue;
          // Student 7 pays 150 of 300 for March and the full amount in the earlier months.
          const qint64 amount = s % 7 == 0 && back == 0 ? kReportBenchMonthly / 2 : kReportBenchMonthly;
          // Payments fall at 10:00 between the 2nd and the 21st. In March the later ones would lie
          // in the future, so they are moved to an hour before now: student 19 would pay on the
          // 21st and is set to the 18th at 19:00.
          QDateTime paidAt = opened.addDays(1 + s % 20).addSecs(10 * 3600);
          if (paidAt > now_) paidAt = now_.addSecs(-3600);
          const QString payment = reportBenchId("p", s) + u'-' + QString::number(back);
          // The account's currency is used throughout at a rate of 1.0, so the amount is bound
          // twice, once as paid and once in the base currency.
          c.execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
                    " exchange_rate_used, finance_ledger_version, category, target_month, target_year, paid_at,"
                    " method, created_at, updated_at) VALUES (?, ?, ?, ?, 'EGP', ?, 1.0, 1, 'subscription', ?, ?, ?,"
                    " 'cash', ?, ?)",
                    {payment, members[m], group, amount, amount, month.month(), month.year(), paidAt, paidAt, paidAt});
          // Each payment goes whole to the one due of its month. A half payment of 150 thus leaves
          // 150 open on that due.
          c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
                    " VALUES (?, ?, ?, ?, 'EGP', ?)",
                    {payment + QStringLiteral("-a"), payment, due, amount, paidAt});
        }
      }
    }
  }

  // Stands in for the real clock everywhere in this account. Moving it shifts the lessons and dues
  // and can break the minimum lesson counts that the benchmarks check.
  QDateTime now_ = QDateTime(QDate(2026, 3, 18), QTime(20, 0));
  // The order of these members matters. The temporary directory and the documents path must exist
  // before forUser() opens the database, and on destruction the database goes first, while its
  // directory is still there.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  WorkspaceSessionService session_;
  // Later members hold pointers or references to earlier ones. Members are destroyed in reverse,
  // so each service goes before what it borrows; keep that order when adding one.
  std::unique_ptr<ExchangeRateService> rates_;
  std::unique_ptr<FinanceReadRepositoryImpl> reads_;
  std::unique_ptr<BillingRepositoryImpl> billing_;
  std::unique_ptr<SessionCycleReadRepositoryImpl> cycles_;
  std::shared_ptr<GetStudentFinance> finance_;
  std::shared_ptr<GetStudentSessionCycleHistory> cycleHistory_;
  std::unique_ptr<ParentReportFinanceFacts> financeFacts_;
  std::unique_ptr<ParentDailyReportLocalDataSource> local_;
  std::unique_ptr<CanonicalParentDailyReportRepositoryImpl> repository_;
  ParentDailyReportBuildRequest request_;
};

// Builds the report once and hands the same object to all callers, so its id stays the same from
// one benchmark to the next. A failed build prints its reason and aborts, since the snapshot, PDF
// and template benchmarks need a report to work on.
const ParentDailyReport& builtReport() {
  static const ParentDailyReport report = [] {
    auto& account = ParentReportBenchAccount::instance();
    auto built = account.repository().build(account.thisMonth());
    if (!built) {
      std::fprintf(stderr, "The build failed: %s\n", qPrintable(built.error().message()));
      std::abort();
    }
    return *built;
  }();
  return report;
}

void BM_BuildThisMonthReport(benchmark::State& state) {
  auto& account = ParentReportBenchAccount::instance();
  BuildParentDailyReport build(account.repository());
  for (auto _ : state) {
    const auto report = build.call(account.thisMonth());
    // The checks run from left to right, so the report and its aggregate are known to exist before
    // the count is read. Six is what the chosen student reaches by 18 March: lessons on the 1st,
    // 4th, 8th, 11th, 15th and 18th.
    if (!report || !report->facts.periodAggregate || report->facts.periodAggregate->sessionsCount < 6 ||
        !report->facts.finance)
      state.SkipWithError("the month's report is incomplete");
    benchmark::DoNotOptimize(report);
  }
}

void BM_WriteSnapshot(benchmark::State& state) {
  auto& local = ParentReportBenchAccount::instance().local();
  // A copy, so that moving its timestamp leaves the shared report as it was.
  ParentDailyReport report = builtReport();
  for (auto _ : state) {
    // Each pass stores a report that differs from the last one by a later timestamp, under the
    // same id.
    report.updatedAt = report.updatedAt.addMSecs(1);
    local.replaceMutable(report);
  }
}

// The cost of committing one tiny write to the same file: the disk's sync
// floor that any write of the account pays, printed beside the snapshot write.
void BM_CommitFloor(benchmark::State& state) {
  DatabaseConnection& c = ParentReportBenchAccount::instance().connection();
  c.execute("CREATE TABLE IF NOT EXISTS bench_commit_floor (n INTEGER)");
  // Adds the single row only while the table is empty. The library may call this function several
  // times to settle on an iteration count, and the setup must give the same table each time.
  c.execute("INSERT INTO bench_commit_floor (n) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM bench_commit_floor)");
  for (auto _ : state) {
    // Changes the value each time, so every commit has something to write.
    c.transaction([&] { c.execute("UPDATE bench_commit_floor SET n = n + 1"); });
  }
}

void BM_ReadSnapshot(benchmark::State& state) {
  auto& local = ParentReportBenchAccount::instance().local();
  // Stores the row first, so this benchmark also works when it is run alone, without the write
  // benchmark before it.
  local.replaceMutable(builtReport());
  for (auto _ : state) {
    const auto report = local.getById(builtReport().id);
    if (!report) state.SkipWithError("the snapshot is missing");
    benchmark::DoNotOptimize(report);
  }
}

// The group roster of the largest group for this month: one read of the
// group's lessons, each held lesson's projections built once for all.
void BM_SummarizeLargestGroupMonth(benchmark::State& state) {
  auto& account = ParentReportBenchAccount::instance();
  const QString group =
      account.connection()
          .scalar("SELECT group_id FROM group_members GROUP BY group_id ORDER BY COUNT(*) DESC, group_id LIMIT 1")
          ->toText();
  // All groups have the same number of members, so the query above settles on the first id in text
  // order, g0, and this list holds its 15 students.
  QStringList students;
  account.connection().forEachRow("SELECT student_id FROM group_members WHERE group_id = ? ORDER BY student_id",
                                  {group}, [&](const RowReader& r) { students << r.get<QString>(0); });
  // The service is made once outside the loop, and each pass repeats the whole summary on it.
  ParentReportGroupPeriodSummaryServiceImpl service({.database = &account.app(),
                                                     .followUp = [&account] {
                                                       return std::make_shared<DailyFollowUpReportServiceImpl>(
                                                           account.app());
                                                     },
                                                     .clock = [&account] { return account.now(); }});
  const ParentReportPeriod month = ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisMonth, account.now());
  for (auto _ : state) {
    const auto aggregates = service.summarize(group, account.now().date().addYears(-1), month, students);
    // The size is compared first: with 15 students asked for, a matching size means that there is
    // an entry for begin() to read. The group has six recorded lessons this month, so a count
    // below 4 shows that the month was read incompletely.
    if (aggregates.size() != std::size_t(students.size()) || aggregates.begin()->second.sessionsCount < 4)
      state.SkipWithError("the roster's month is incomplete");
    benchmark::DoNotOptimize(aggregates);
  }
}

// A monthly report of 31 lessons and 10 exams as an Arabic PDF.
void BM_MonthlyReportPdf(benchmark::State& state) {
  ParentDailyReport report = builtReport();
  // Refers into the local copy, so the edits don't reach the shared report. It relies on the build
  // having produced an aggregate.
  ParentReportPeriodAggregate& a = *report.facts.periodAggregate;
  // Only the two lists are replaced; the aggregate's other figures stay as they were built.
  a.sessionEntries.clear();
  a.examEntries.clear();
  for (int day = 1; day <= 31; ++day) {
    // Homework is missing on every third day and a note appears on every fourth, so the rows
    // differ in content: day 12 has a note and no homework, day 13 the reverse.
    a.sessionEntries.push_back({QStringLiteral("m%1").arg(day), QDateTime(QDate(2026, 3, day), QTime(17, 30)),
                                SessionFollowUpAttendance::attended, day % 3 != 0, 8, 10, 4,
                                day % 4 == 0 ? std::optional(QStringLiteral(u"تركيز جيد")) : std::nullopt});
  }
  for (int e = 0; e < 10; ++e) {
    // The exams reuse the ids and times of the first ten lessons, m1 to m10.
    a.examEntries.push_back({QStringLiteral("m%1").arg(e + 1), QDateTime(QDate(2026, 3, e + 1), QTime(17, 30)),
                             QStringLiteral(u"اختبار %1").arg(e + 1), 20, 15.5, false});
  }
  // Replaces the sections of the request, which include neither recitation, exams nor the
  // teacher's note.
  report.presentation.visibleSections = {ParentReportSection::summary, ParentReportSection::attendance,
                                         ParentReportSection::homework, ParentReportSection::recitation,
                                         ParentReportSection::performance, ParentReportSection::exams,
                                         ParentReportSection::teacherNote, ParentReportSection::finance};
  static const AppLocalizationsAr arabic;
  for (auto _ : state) {
    const QByteArray pdf = ParentDailyReportPdfRenderer::render(arabic, u"ar", report);
    // A PDF file begins with these four characters. This catches empty or failed output and says
    // nothing about the pages.
    if (!pdf.startsWith("%PDF")) state.SkipWithError("no PDF");
    benchmark::DoNotOptimize(pdf);
  }
}

// The built-in message template filled from the month's report.
void BM_BuiltInTemplate(benchmark::State& state) {
  ParentDailyReport report = builtReport();
  static const AppLocalizationsAr arabic;
  const QString& templ = ParentReportPreset::builtInMessageTemplate();
  for (auto _ : state) {
    // The tokens are built from the report in every pass, so the time covers both collecting them
    // and filling the template.
    const QString text =
        ParentReportMessageTemplateEngine::render(templ, ParentReportTemplateTokens::build(arabic, u"ar", report));
    if (text.isEmpty()) state.SkipWithError("empty message");
    benchmark::DoNotOptimize(text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The PDF needs fonts, which need a GUI application; no window opens.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform is chosen when this object is constructed, so the variable has to be set above
  // it. A value that is already set in the environment is kept.
  QGuiApplication app(argc, argv);
  (void)builtReport();
  // The report was built just before, so neither filling the account nor the first build falls
  // into a measurement. The commit floor has a target far beyond any real time, as it is there for
  // comparison and not to pass or fail.
  return quorvi::bench::runAgainstTarget(argc, argv, "Parent report build and store",
                                         {{"BM_BuildThisMonthReport", &BM_BuildThisMonthReport, 30.0},
                                          {"BM_WriteSnapshot", &BM_WriteSnapshot, 1.0},
                                          {"BM_ReadSnapshot", &BM_ReadSnapshot, 1.0},
                                          {"BM_CommitFloor", &BM_CommitFloor, 1e9},
                                          {"BM_SummarizeLargestGroupMonth", &BM_SummarizeLargestGroupMonth, 100.0},
                                          {"BM_MonthlyReportPdf", &BM_MonthlyReportPdf, 150.0},
                                          {"BM_BuiltInTemplate", &BM_BuiltInTemplate, 1.0}},
                                         30.0);
}
