// The private student's page over the house account (200 groups of 15
// students, a year of lessons, dues and payments) with one private student
// added: three years of weekly lessons, each with its due, most of them
// paid. The account scope is opened as the app opens it, and the views use
// the container's reads. Each case runs from the user's action until the
// data has landed (payment states included) and a frame has been painted;
// medians are printed against the targets.
//
// Cases:
// - BM_SessionsTabUncachedMonth: the Sessions tab switched to a month it
//   has not read yet (target under 50 ms).
// - BM_LessonHistoryCurrentYear: the lesson history opened on this year,
//   every month built and painted (target under 100 ms).
// - BM_PrivateStudentPageOpen: the routed page opened on the student, until
//   its workspace shows the lessons and the finance and the overview has
//   been painted (target under 100 ms).
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/pages/private_student_details_route.h"
#include "features/private_students/presentation/pages/private_student_details_screen.h"
#include "features/private_students/presentation/pages/private_student_loader.h"
#include "features/private_students/presentation/pages/private_student_workspace.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/private_student_sessions_tab.h"
#include "features/private_students/presentation/widgets/lessons/student_lesson_history_screen.h"
#include "features/private_students/presentation/widgets/lesson_payment_states.h"
#include "features/sessions/domain/session_use_cases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "house_account.h"
#include "screen_bench_main.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

// QUORVI_HOUSE_GROUPS=N grows N groups instead of 200; the test run grows 3.
int privatePageHouseGroups() {
  const int groups = qEnvironmentVariableIntValue("QUORVI_HOUSE_GROUPS");
  return groups > 0 ? groups : quorvi::bench::sized(200, 3);
}
constexpr int kPrivatePageWaitMs = 30'000;
constexpr int kPrivatePageYears = 3;
constexpr qint64 kPrivateLessonPrice = 200;
const QString kPrivateStudentId = QStringLiteral("bench-private-student");

bool privatePageSpinUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > kPrivatePageWaitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!done()) QThread::usleep(100);
  }
  return true;
}

void privatePagePaint(QWidget& w) {
  QImage frame(w.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&frame);
  w.render(&p);
}

// The opened account scope with the grown house account and the private
// student, made once for every case.
class PrivatePageAccount {
public:
  static PrivatePageAccount& instance() {
    static PrivatePageAccount account;
    return account;
  }
  [[nodiscard]] const Student& student() const { return student_; }
  [[nodiscard]] const QList<Session>& windowLessons() const { return windowLessons_; }
  [[nodiscard]] const LessonWindow& window() const { return window_; }

private:
  PrivatePageAccount() {
    PlatformServices services;
    services.backend = std::make_shared<HostedBackend>();
    installPlatformServices(services);
    hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    initDependencies(settings_);
    QFuture<void> opened = initializeUserScope(QStringLiteral("bench-private-page"));
    privatePageSpinUntil([&] { return opened.isFinished(); });
    opened.waitForFinished();

    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    std::fprintf(stderr, "Growing the house account...\n");
    const QDateTime now = QDateTime::currentDateTime();
    const bench::RoadGrowth grown = c.transaction([&] { return bench::growHouseAccount(c, privatePageHouseGroups(), now); });
    const int lessons = c.transaction([&] { return growPrivateStudent(c, now); });
    c.execute("ANALYZE");
    std::fprintf(stderr, "%lld students, %lld lessons, %lld payments; the private student: %d lessons\n",
                 static_cast<long long>(grown.students), static_cast<long long>(grown.lessons),
                 static_cast<long long>(grown.payments), lessons);

    student_.id = kPrivateStudentId;
    student_.name = QStringLiteral("ليلى حسن");
    student_.enrollmentType = student_values::kIndividual;
    student_.paymentType = QStringLiteral("per_session");
    student_.sessionPrice = kPrivateLessonPrice;
    student_.currency = QStringLiteral("EGP");
    // The page's own list: the lesson window the sessions state holder loads.
    const LoadSessionsByStudent load = PrivateStudentLessonPeriod::loadEvent(kPrivateStudentId);
    window_ = {*load.from, *load.to};
    auto read = sl().get<GetStudentSessions>().call(
        GetStudentSessionsParams{kPrivateStudentId, true, false, load.from, load.to});
    if (read) windowLessons_ = QList<Session>(read->begin(), read->end());
  }

  // Weekly lessons from three years back to four weeks ahead, each with a
  // per-lesson due; nine in ten of the past ones paid.
  static int growPrivateStudent(DatabaseConnection& c, const QDateTime& now) {
    const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
    const QDateTime started = now.addYears(-kPrivatePageYears);
    c.execute("INSERT INTO students (id, teacher_id, name, phone, enrollment_type, session_price, currency,"
              " payment_type, start_date, created_at, updated_at)"
              " VALUES (?, ?, ?, '01011112222', 'individual', ?, 'EGP', 'per_session', ?, ?, ?)",
              {kPrivateStudentId, teacher, QStringLiteral("ليلى حسن"), kPrivateLessonPrice, started, started, started});
    static const char* const kPrivateStatuses[] = {"attended", "attended", "late", "attended", "absent", "attended"};
    int count = 0;
    for (QDateTime when = QDateTime(started.date(), QTime(17, 0)); when < now.addDays(28); when = when.addDays(7)) {
      const bool past = when.addSecs(3600) < now;
      const QString lesson = bench::roadUuid();
      c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, duration_minutes, status,"
                " session_price, currency, billing_type, performance_score, notes, created_at, updated_at)"
                " VALUES (?, ?, ?, ?, 60, ?, ?, 'EGP', 'per_session', ?, ?, ?, ?)",
                {lesson, teacher, kPrivateStudentId, when, past ? kPrivateStatuses[count % 6] : "scheduled",
                 kPrivateLessonPrice, past ? std::optional<int>(1 + count % 5) : std::nullopt,
                 count % 4 == 0 ? std::optional<QString>(QStringLiteral("ملاحظة الحصة")) : std::nullopt, started,
                 started});
      bench::growPrivateLessonDue(c, kPrivateStudentId, lesson, kPrivateLessonPrice, when, past && count % 10 != 0);
      ++count;
    }
    return count;
  }

  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  QSettings settings_{dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
  Student student_;
  QList<Session> windowLessons_;
  LessonWindow window_;
};

// The month view has its lessons, their payment states and no read left.
bool privateMonthLanded(StudentPeriodLessonsView& view) {
  return !view.isLoadingMonth() && view.dayList() && view.paymentStates() &&
         !view.paymentStates()->states().isEmpty();
}

void BM_SessionsTabUncachedMonth(benchmark::State& state) {
  PrivatePageAccount& account = PrivatePageAccount::instance();
  std::unique_ptr<PrivateStudentSessionsTab> tab;
  QDate month;
  const auto freshTab = [&] {
    tab = std::make_unique<PrivateStudentSessionsTab>(account.student(), account.windowLessons(), QList<StudentGroup>{},
                                                      PrivateStudentSessionsTab::Dependencies::fromContainer(), nullptr,
                                                      account.window());
    bench::firstPaint(*tab);
    privatePageSpinUntil([&] { return privateMonthLanded(*tab->lessonsView()); });
    // Two months back is the first month outside the window.
    month = tab->lessonsView()->month().addMonths(-2);
  };
  freshTab();
  for (auto _ : state) {
    tab->lessonsView()->select(month);
    if (!privatePageSpinUntil([&] { return privateMonthLanded(*tab->lessonsView()); })) {
      state.SkipWithError("the month did not load");
      break;
    }
    privatePagePaint(*tab);
    state.PauseTiming();
    month = month.addMonths(-1);
    // Past the student's first lessons: a new tab, with an empty cache.
    if (month < QDate::currentDate().addYears(-kPrivatePageYears).addMonths(1)) freshTab();
    state.ResumeTiming();
  }
}

void BM_LessonHistoryCurrentYear(benchmark::State& state) {
  PrivatePageAccount& account = PrivatePageAccount::instance();
  for (auto _ : state) {
    StudentLessonHistoryScreen screen(account.student(), false, {}, {},
                                      StudentLessonHistoryScreen::Dependencies::fromContainer());
    const bool landed = privatePageSpinUntil([&] {
      if (!screen.isLoaded(screen.year()) || screen.isBuilding()) return false;
      for (LessonPaymentStates* states : screen.paymentStates())
        if (states->readCount() == 0 || states->states().isEmpty()) return false;
      return true;
    });
    if (!landed || screen.dayLists().isEmpty()) {
      state.SkipWithError("the year did not load");
      break;
    }
    bench::firstPaint(screen);
  }
}

// ---- Opening the page ---------------------------------------------------------
// BM_PrivateStudentPageOpen: the route's page from its construction until its
// workspace shows the student's lessons and finance and the overview has been
// painted (target under 100 ms median).
bool privatePageOverviewLanded(PrivateStudentDetailsScreen& page) {
  PrivateStudentWorkspace* workspace = page.loader()->workspace();
  if (page.loader()->shows() != PrivateStudentLoader::Shows::workspace || !workspace) return false;
  const PrivateStudentWorkspaceData& data = workspace->data();
  if (data.lessonsLoading || data.lessons.isEmpty()) return false;
  return std::holds_alternative<StudentFinanceLoaded>(workspace->finance()->state());
}

void BM_PrivateStudentPageOpen(benchmark::State& state) {
  PrivatePageAccount& account = PrivatePageAccount::instance();
  for (auto _ : state) {
    PrivateStudentDetailsScreen page(account.student().id, privateStudentDetailsDependenciesFromContainer({}, {}));
    page.resize(1280, 900);
    if (!privatePageSpinUntil([&] { return privatePageOverviewLanded(page); })) {
      state.SkipWithError("the page did not open");
      break;
    }
    bench::firstPaint(page);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "The private student's page (house account)",
                                       {
                                           {"BM_SessionsTabUncachedMonth", BM_SessionsTabUncachedMonth, 50, true},
                                           {"BM_LessonHistoryCurrentYear", BM_LessonHistoryCurrentYear, 100, true},
                                           {"BM_PrivateStudentPageOpen", BM_PrivateStudentPageOpen, 100, true},
                                       },
                                       100);
}
