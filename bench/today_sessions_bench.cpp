// Today's sessions page with 40 lessons, 10 of them billed by session
// cycles: one minute tick of the clock, measured from the rebuild through
// the layout to the offscreen painting of the page. The cycle labels keep
// their results, so a tick reads nothing; the reads are counted.
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/session_transition_builder.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"

namespace {

using namespace quorvi;

// Both load methods are empty, so a load or refresh requested by the page cannot replace the
// lessons. The state the benchmark uses arrives through set().
class BenchTodaySessionsCubit final : public TodaySessionsCubit {
public:
  BenchTodaySessionsCubit() : TodaySessionsCubit(nullptr) {}
  void loadToday(bool) override {}
  void refresh() override {}
  void set(TodaySessionsState s) { emit(std::move(s)); }
};

// Raised by the ownerSessions callback and never reset, so the per-tick figure is taken as a
// difference.
int gTodayBenchReads = 0;

void BM_TodaySessionsMinuteTick(benchmark::State& state) {
  const QDate day(2026, 5, 3);
  QDateTime now(day, QTime(8, 0));
  std::vector<Session> lessons;
  for (int i = 0; i < 40; ++i) {
    Session s;
    s.id = QStringLiteral("t%1").arg(i);
    s.studentId = QStringLiteral("s%1").arg(i % 12);
    // Every third lesson belongs to a group and drops its student: 14 of the 40, leaving 26 for
    // single students.
    if (i % 3 == 0) {
      s.groupId = QStringLiteral("g%1").arg(i % 5);
      s.studentId.reset();
    }
    // Starts are 20 minutes apart and lessons last 60, so neighbours overlap. The last one, i =
    // 39, starts 13 hours after 09:00, at 22:00, and ends on the same day.
    s.scheduledAt = QDateTime(day, QTime(9, 0)).addSecs(i * 20 * 60);
    s.durationMinutes = 60;
    // Picks i = 0, 4, ... 36, ten lessons; 0, 12, 24 and 36 are group lessons too.
    if (i % 4 == 0) {
      s.billingType = QStringLiteral("specific_sessions");
      s.billingCycleTargetSessions = 8;
    }
    lessons.push_back(s);
  }
  auto today = std::make_shared<BenchTodaySessionsCubit>();
  TodaySessionsScreen::Dependencies deps;
  deps.today = today;
  // Captures by reference, so moving now forward in the loop moves the page's clock. now is
  // declared before the screen and therefore outlives it.
  deps.clock = [&now] { return now; };
  deps.card.student = [](const QString& id) -> std::optional<Student> {
    Student st;
    st.id = id;
    st.name = QStringLiteral("طالب %1").arg(id);
    return st;
  };
  deps.card.group = [](const QString& id) -> std::optional<StudentGroup> {
    StudentGroup g;
    g.id = id;
    g.name = QStringLiteral("مجموعة %1").arg(id);
    return g;
  };
  deps.card.preview = [](const QString&, const std::optional<QString>&, bool, const std::optional<QString>&) {
    return LessonBillingImpact{};
  };
  deps.card.ownerSessions = [](const Session&) {
    ++gTodayBenchReads;
    std::vector<SessionData> rows(5);
    for (int i = 0; i < 5; ++i) {
      rows[size_t(i)].id = QStringLiteral("p%1").arg(i);
      rows[size_t(i)].status = QStringLiteral("attended");
      rows[size_t(i)].billingCycleTargetSessions = 8;
    }
    return rows;
  };
  TodaySessionsScreen screen(std::move(deps));
  screen.setAttribute(Qt::WA_DontShowOnScreen, true);
  screen.resize(1240, 900);
  screen.show();
  today->set({std::nullopt, lessons, false, std::nullopt});
  // Lets the page handle the new state before the counter is read, so reads made here stay out of
  // the per-tick figure.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  const int readsBefore = gTodayBenchReads;
  QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // The clock starts at 08:00, so the 60th tick reaches 09:00, when the first lesson begins.
    now = now.addSecs(60);
    screen.list()->transitions()->refresh();
    // Delivers the events posted by the refresh, layout requests among them, so the painting below
    // shows the new minute.
    QCoreApplication::sendPostedEvents();
    QPainter painter(&frame);
    screen.render(&painter);
  }
  // The lower bound of 1 keeps the division valid when no iteration ran.
  state.counters["reads_per_tick"] =
      double(gTodayBenchReads - readsBefore) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["label_reads_at_load"] = readsBefore;
}

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Today's sessions, 40 lessons, one minute tick",
                                         {{"BM_TodaySessionsMinuteTick", BM_TodaySessionsMinuteTick}}, 8.0);
}
