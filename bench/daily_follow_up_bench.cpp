// The daily follow-up reads over an account shaped as the main road grows
// it: 200 monthly groups of 15 students with two weekly slots each (about
// 400 group lessons a week), every past lesson recorded with one attendance
// row per member, and a group of 40 students with today's lesson and its
// follow-ups. Measured: the follow-up home's last 7 days once the rosters
// are complete (the first call, which completes them, is printed apart),
// and the drafts of the 40-student lesson without and with monthly dues in
// the report. Prints each median against its target.
#include "core/database/app_database.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/platform/app_directories.h"
#include "features/daily_followup/data/daily_follow_up_draft_loader_impl.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/usecases/get_student_finance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

// The big group comes on top of these 200 and takes the next index, g200.
constexpr int kFollowUpBenchGroups = 200;
constexpr int kFollowUpBenchMembers = 15;
constexpr int kFollowUpBenchBigGroup = 40;

QString followUpBenchId(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

// One account for the whole run, at a fixed moment. Its constructor fills the database, builds the
// finance services and makes the first home read, so all benchmarks start from completed rosters.
class FollowUpBenchAccount {
public:
  static FollowUpBenchAccount& instance() {
    static FollowUpBenchAccount account;
    return account;
  }
  AppDatabase& app() { return *app_; }
  [[nodiscard]] QDateTime now() const { return now_; }
  // Set once by the constructor, in milliseconds, and printed by main() after the table.
  double firstRecentMs = 0;

  // The service gets the account's fixed clock in place of the system time, so "the last 7 days"
  // always covers the lessons filled in below. The lambda holds this, which is fine for an object
  // that lives as long as the process.
  DailyFollowUpHomeService home() { return DailyFollowUpHomeService(*app_, [this] { return now_; }); }
  // Without finance the report service gets a null pointer in its place; with it, the shared
  // GetStudentFinance.
  DailyFollowUpDraftLoaderImpl loader(bool withFinance) {
    return DailyFollowUpDraftLoaderImpl({.database = app_.get(),
                                         .reports = std::make_shared<DailyFollowUpReportServiceImpl>(
                                             *app_, withFinance ? finance_ : nullptr)});
  }
  // Changes the shared database, so the setting lasts beyond the benchmark that made it. Callers
  // therefore set it explicitly both ways and do not rely on run order. The monthly_dues
  // definition must exist, because the looked-up value is used without a check.
  void showMonthlyDues(bool shown) {
    auto& fields = app_->connection().dao<FollowUpFieldDao>();
    const QString id = app_->connection()
                           .scalar("SELECT id FROM follow_up_field_definitions WHERE key = 'monthly_dues'")
                           ->toText();
    fields.setEnabled(id, shown);
    fields.setIncludeInReport(id, shown);
  }

private:
  FollowUpBenchAccount() {
    auto& c = app_->connection();
    std::fprintf(stderr, "Filling the account...\n");
    c.transaction([&] { fill(c); });
    c.execute("ANALYZE");
    rates_ = std::make_unique<ExchangeRateService>(c.dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    reads_ = std::make_unique<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c, .rates = rates_.get()});
    billing_ = std::make_unique<BillingRepositoryImpl>(c);
    // The two callbacks that ensure monthly dues do nothing here, so calling them adds no work to
    // the timed load. The reads and billing objects are passed as plain pointers and must outlive
    // this one, which the member order ensures.
    finance_ = std::make_shared<GetStudentFinance>(GetStudentFinance::Dependencies{
        .reads = reads_.get(),
        .billing = billing_.get(),
        .ensureGroupMonthlyDues = [](int, int, const QString&) {},
        .ensurePrivateMonthlyDues = [](int, int, const QString&) {}});
    // Timed here because it can be measured just once: this call completes the rosters that later
    // calls find complete.
    QElapsedTimer t;
    t.start();
    (void)home().loadRecentSessions(std::nullopt, 7);
    firstRecentMs = double(t.nsecsElapsed()) / 1e6;
  }

  void fill(DatabaseConnection& c) {
    const QDate today = now_.date();
    // Thirty days with both ends counted, 17 February to 18 March 2026.
    const QDate firstDay = today.addDays(-29);
    const QDateTime started = today.addDays(-364).startOfDay();
    static const char* const kStatuses[] = {"attended", "attended", "late", "absent", "attended", "excused"};
    int student = 0;
    // The bound is inclusive: the extra round, g = 200, makes the big group. The student counter
    // runs on across groups, so ids stay unique from s0 to s3039.
    for (int g = 0; g <= kFollowUpBenchGroups; ++g) {
      const bool big = g == kFollowUpBenchGroups;
      const QString group = followUpBenchId("g", g);
      c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at, updated_at) "
                "VALUES (?, '1', ?, ?, ?, ?)",
                {group, QStringLiteral(u"مجموعة %1").arg(g + 1), started, started, started});
      QStringList members;
      for (int m = 0; m < (big ? kFollowUpBenchBigGroup : kFollowUpBenchMembers); ++m, ++student) {
        const QString id = followUpBenchId("s", student);
        members << id;
        c.execute("INSERT INTO students (id, teacher_id, name, group_id, created_at, updated_at) "
                  "VALUES (?, '1', ?, ?, ?, ?)",
                  {id, QStringLiteral(u"طالب %1").arg(student + 1), group, started, started});
        c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
                  {followUpBenchId("m", student), group, id, started});
      }
      // The two weekdays always differ, being three apart modulo 7. Start times run from 14:00 to
      // 21:30, with odd groups on the half hour.
      const int days[2] = {g % 7, (g + 3) % 7};
      const QTime at(14 + g % 8, (g % 2) * 30);
      for (QDate day = firstDay; day <= today; day = day.addDays(1)) {
        // Qt numbers Monday 1 to Sunday 7, and the modulo turns Sunday into 0 to match the values
        // above. Group 0 has days 0 and 3, so it meets on Sunday and Wednesday. The big group has
        // one lesson, today.
        const bool lessonDay = big ? day == today : (day.dayOfWeek() % 7 == days[0] || day.dayOfWeek() % 7 == days[1]);
        if (!lessonDay) continue;
        const QDateTime when(day, big ? QTime(9, 0) : at);
        // Strictly earlier than now, so a lesson starting at this very moment stays scheduled: g14
        // meets today, a Wednesday, at 20:00, which equals the fixed time. Such lessons get no
        // attendance or follow-up rows.
        const bool recorded = when < now_;
        // Group and day identify the lesson, as a group has at most one a day. bigLesson()
        // rebuilds this text, so the two must keep the same form.
        const QString lesson = group + u'-' + day.toString(Qt::ISODate);
        c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, created_at, updated_at) "
                  "VALUES (?, '1', ?, ?, ?, ?, ?)",
                  {lesson, group, when, recorded ? "attended" : "scheduled", started, started});
        if (!recorded) continue;
        for (int m = 0; m < members.size(); ++m) {
          // The status moves on by day and by member: today is day 77 of the year, so member 0
          // gets index 77 % 6 = 5, excused. Every fifth member, from the first on, has a note and
          // the others have null.
          c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, notes, created_at) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {lesson + u':' + members[m], lesson, members[m], kStatuses[(day.dayOfYear() + m) % 6],
                     m % 5 == 0 ? std::optional<QString>(QStringLiteral(u"ملاحظة")) : std::nullopt, when});
          c.execute("INSERT INTO daily_follow_ups (id, session_id, student_id, memorization, homework, interaction) "
                    "VALUES (?, ?, ?, 'good', 'done', 'active')",
                    {QStringLiteral("f:") + lesson + u':' + members[m], lesson, members[m]});
        }
      }
    }
  }

  // Initialised in this order: the documents path is in place over the temporary folder before the
  // database is made, and it is released after the database closes. The fixed time gives the same
  // lessons on each run.
  QDateTime now_ = QDateTime(QDate(2026, 3, 18), QTime(20, 0));
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  std::unique_ptr<ExchangeRateService> rates_;
  std::unique_ptr<FinanceReadRepositoryImpl> reads_;
  std::unique_ptr<BillingRepositoryImpl> billing_;
  std::shared_ptr<GetStudentFinance> finance_;
};

// Gives g200-2026-03-18, the lesson filled in above. It is built once, so calling it in a timed
// loop costs almost nothing after the first call.
const QString& bigLesson() {
  static const QString id = followUpBenchId("g", kFollowUpBenchGroups) + u'-' +
                            FollowUpBenchAccount::instance().now().date().toString(Qt::ISODate);
  return id;
}

// 200 groups with two slots a week give about 400 lessons in seven days; a list under 300 means
// the account was not filled or read as expected.
void BM_FollowUpHomeLast7Days(benchmark::State& state) {
  auto home = FollowUpBenchAccount::instance().home();
  for (auto _ : state) {
    const auto listed = home.loadRecentSessions(std::nullopt, 7);
    if (!listed || listed->size() < 300) state.SkipWithError("the week's lessons are missing");
    benchmark::DoNotOptimize(listed);
  }
}

// One flag sets both the report field and the finance source, so the dues are either shown and
// computed or absent from both. This happens before the loop, and the time covers load() and the
// check of its 40 drafts.
void loadBigLesson(benchmark::State& state, bool withDues) {
  auto& account = FollowUpBenchAccount::instance();
  account.showMonthlyDues(withDues);
  auto loader = account.loader(withDues);
  for (auto _ : state) {
    const auto bundle = loader.load(bigLesson());
    if (!bundle || bundle->drafts.size() != kFollowUpBenchBigGroup) state.SkipWithError("the lesson did not load");
    benchmark::DoNotOptimize(bundle);
  }
}

void BM_LoadLessonOf40Students(benchmark::State& state) { loadBigLesson(state, false); }
void BM_LoadLessonOf40StudentsWithMonthlyDues(benchmark::State& state) { loadBigLesson(state, true); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  (void)FollowUpBenchAccount::instance();
  // The account is ready at this point, so filling it is not measured. The target of 1e9 for the
  // variant with dues is so high that it sets no practical limit.
  const int rc = quorvi::bench::runAgainstTarget(
      argc, argv, "Daily follow-up reads",
      {{"BM_FollowUpHomeLast7Days", &BM_FollowUpHomeLast7Days, 80.0},
       {"BM_LoadLessonOf40Students", &BM_LoadLessonOf40Students, 30.0},
       {"BM_LoadLessonOf40StudentsWithMonthlyDues", &BM_LoadLessonOf40StudentsWithMonthlyDues, 1e9}},
      30.0);
  // Printed after the run so that it follows the benchmark results. It has no target and does not
  // affect the exit code, which was fixed above.
  std::printf("  %-40s %8.4f ms  (first call, rosters completed by it)\n", "BM_FollowUpHomeLast7Days first",
              FollowUpBenchAccount::instance().firstRecentMs);
  return rc;
}
