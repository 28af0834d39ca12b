// The follow-up screens over the reports' year of lessons (200 groups of 15,
// two lessons a week each: about 400 lessons in the last seven days) and one
// group of 60 students with today's lesson recorded. Measured: the home's
// first paint (recent, all groups), the 60-student lesson's page painted,
// and one search keystroke on that page. Prints each median against its
// target.
#include "core/database/app_database.h"
#include "core/platform/app_directories.h"
#include "core/widgets/filters/app_search_field.h"
#include "features/daily_followup/daily_followup_wiring.h"
#include "features/daily_followup/data/daily_follow_up_draft_loader_impl.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_page.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_card.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_student_row.h"
#include "core/bloc/closing_holder.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"
#include "year_of_lessons_account.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

// The fill inserts this many students and the page benchmark expects the same total on the summary
// card, so both sides of the check move together.
constexpr int kBigLessonStudents = 60;

// Two lessons a week per group: the last seven days hold about twice the
// groups; the check allows for an eighth fewer.
std::size_t minimumRecentLessons() { return std::size_t(bench::kYearGroups) * 7 / 4; }

// One account shared by the benchmarks through instance(), so the long fill is paid once per
// process. The instance is a function-local static and lives until exit, which is why the lambdas
// below may hold a plain reference or pointer to it.
class FollowUpScreensAccount {
public:
  static FollowUpScreensAccount& instance() {
    static FollowUpScreensAccount account;
    return account;
  }
  AppDatabase& app() { return *app_; }
  std::shared_ptr<DailyFollowUpReportService> reports() { return reports_; }

private:
  FollowUpScreensAccount() {
    auto& c = app_->connection();
    std::fprintf(stderr, "Filling the account...\n");
    // One transaction around the whole fill means one commit instead of one per inserted row.
    c.transaction([&] {
      (void)bench::fillYearOfLessons(c, now_, false);
      const QDateTime started = now_.addYears(-1);
      c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) "
                "VALUES ('big', '1', ?, ?, ?)",
                {QStringLiteral(u"مجموعة الستين"), started, started});
      const QDateTime lesson(now_.date(), QTime(8, 0));
      c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) VALUES ('big-today', '1', "
                "'big', ?, 'attended')",
                {lesson});
      // With the i % 6 test below, 50 of the 60 students get a row: 20 attended (two of the five
      // slots), 10 late, 10 absent and 10 excused.
      static const char* const kStatuses[] = {"attended", "late", "absent", "excused", "attended"};
      for (int i = 0; i < kBigLessonStudents; ++i) {
        const QString id = QStringLiteral("big-s%1").arg(i);
        // Adding 1000 keeps the last part at four digits, so the phones run from 01000001000 to
        // 01000001059 and have equal length.
        c.execute("INSERT INTO students (id, teacher_id, name, group_id, parent_phone) VALUES (?, '1', ?, 'big', ?)",
                  {id, QStringLiteral(u"طالب الستين %1").arg(i + 1), QStringLiteral("0100000%1").arg(1000 + i)});
        c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, 'big', ?, ?)",
                  {QStringLiteral("big-m%1").arg(i), id, started});
        // Every sixth student (i = 5, 11, ... 59) gets no attendance row, so the lesson also has
        // members with nothing recorded.
        if (i % 6 != 5)
          c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES (?, "
                    "'big-today', ?, ?)",
                    {QStringLiteral("big-today:") + id, id, kStatuses[i % 5]});
      }
    });
    // Run after the fill, so that the query planner's statistics describe the finished tables and
    // not empty ones.
    c.execute("ANALYZE");
    reports_ = std::make_shared<DailyFollowUpReportServiceImpl>(*app_);
    // Listing completes the rosters once; the screens then read.
    (void)DailyFollowUpHomeService(*app_).loadRecentSessions();
    (void)reports_->buildSessionReports(QStringLiteral("big-today"));
  }

  // The order of these members matters. The documents path must point at the temporary folder
  // before app_ is created, and destruction runs in reverse, releasing the reports and the
  // database before the folder is removed.
  QDateTime now_ = QDateTime::currentDateTime();
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::shared_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  std::shared_ptr<DailyFollowUpReportService> reports_;
};

// Paints the widget into an image without a window appearing. The size and the attribute are set
// before show(), so the first layout already has its final size and nothing reaches the screen.
void paintFrame(QWidget& w) {
  w.resize(1000, 900);
  w.setAttribute(Qt::WA_DontShowOnScreen);
  w.show();
  QImage frame(w.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&frame);
  w.render(&p);
}

// Each call builds a new cubit and page over the shared account and report service, so no page
// state carries over from one iteration to the next.
std::unique_ptr<DailyFollowUpPage> bigLessonPage() {
  auto& account = FollowUpScreensAccount::instance();
  AppDatabase* db = &account.app();
  std::shared_ptr<DailyFollowUpReportService> reports = account.reports();
  auto cubit = std::make_unique<DailyFollowUpCubit>(reports, [db, reports] {
    return std::make_unique<DailyFollowUpDraftLoaderImpl>(
        DailyFollowUpDraftLoaderImpl::Dependencies{.database = db, .reports = reports});
  });
  return std::make_unique<DailyFollowUpPage>(QStringLiteral("big-today"), closingHolder(std::move(cubit)),
                                             DailyFollowUpSessionView::Dependencies{}, [] {});
}

void BM_HomeRecentFirstPaint(benchmark::State& state) {
  auto& account = FollowUpScreensAccount::instance();
  size_t lessons = 0;
  for (auto _ : state) {
    // Service, cubit and view are all built anew inside the loop, so the read behind the first
    // paint is timed with it.
    DailyFollowUpHomeView::Dependencies deps{
        .makeCubit = [&account] {
          return std::make_unique<DailyFollowUpHomeCubit>(
              dailyFollowUpHomeReads(std::make_shared<DailyFollowUpHomeService>(account.app())));
        },
        .push = {}};
    DailyFollowUpHomeView view(std::nullopt, std::nullopt, std::move(deps));
    paintFrame(view);
    // No event loop runs before this count, so the sessions must already be in the cubit's state
    // when paintFrame returns.
    lessons = view.cubit()->state().sessions.size();
  }
  // Checked once, on the last iteration's count. With 200 groups the minimum is 200 * 7 / 4 = 350
  // lessons.
  if (lessons < minimumRecentLessons()) state.SkipWithError("the last seven days are missing lessons");
  state.counters["lessons"] = double(lessons);
}

// The read alone, to tell the database's share of the first paint.
void BM_HomeRecentRead(benchmark::State& state) {
  // One service serves the whole run, unlike the first paint, which builds one per view.
  DailyFollowUpHomeService service(FollowUpScreensAccount::instance().app());
  for (auto _ : state) {
    auto sessions = service.loadRecentSessions();
    if (!sessions || sessions->size() < minimumRecentLessons())
      state.SkipWithError("the last seven days are missing lessons");
    benchmark::DoNotOptimize(sessions);
  }
}

void BM_SixtyStudentLessonPagePainted(benchmark::State& state) {
  for (auto _ : state) {
    auto page = bigLessonPage();
    paintFrame(*page);
    if (page->view()->summaryCard()->total() != kBigLessonStudents) state.SkipWithError("students are missing");
  }
}

// The page is built and painted once, outside the loop. An iteration covers the edit, the list's
// new layout and the painting of its viewport, not the rest of the page.
void BM_SearchKeystroke(benchmark::State& state) {
  auto page = bigLessonPage();
  paintFrame(*page);
  QLineEdit* edit = page->view()->searchField()->lineEdit();
  QWidget* list = page->view()->studentList()->viewport();
  QImage frame(list->size(), QImage::Format_ARGB32_Premultiplied);
  int n = 0;
  for (auto _ : state) {
    // The two texts alternate, so each iteration really changes the field. Of the 60 names, 11
    // contain the first text (1 and 10 to 19) and one contains the second.
    const QString text = ++n % 2 ? QStringLiteral(u"الستين 1") : QStringLiteral(u"الستين 12");
    // As a key press does: the field reports edits, not programmatic text.
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
    // Lays the rows out at once. A layout left to the event loop would fall outside the measured
    // iteration.
    page->view()->studentList()->doItemsLayout();
    QPainter p(&frame);
    list->render(&p);
  }
}

}  // namespace

// Benchmarks run from this table of name, function and target, not from the BENCHMARK macro, so a
// new one has to be added here.
int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Follow-up screens (a year of lessons, a 60-student lesson)",
                                       {{"BM_HomeRecentRead", &BM_HomeRecentRead, 100.0},
                                        {"BM_HomeRecentFirstPaint", &BM_HomeRecentFirstPaint, 100.0},
                                        {"BM_SixtyStudentLessonPagePainted", &BM_SixtyStudentLessonPagePainted, 100.0},
                                        {"BM_SearchKeystroke", &BM_SearchKeystroke, 16.0}},
                                       100.0);
}
