// The groups page with 200 groups: one search keystroke, measured from the
// new state through the list model's update and the page's layout to the
// offscreen painting of the cards inside the page's viewport. Prints the
// median against the 16 ms target.
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/groups_list.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include "fixed_groups_repository.h"
#include "screen_bench_main.h"

namespace {

using namespace quorvi;

constexpr int kScreenBenchGroups = 200;

/// The same 200 groups every time.
std::vector<StudentGroup> screenBenchGroups() {
  std::vector<StudentGroup> groups;
  for (int i = 0; i < kScreenBenchGroups; ++i) {
    StudentGroup g;
    g.id = QStringLiteral("sg%1").arg(i);
    g.teacherId = QStringLiteral("1");
    g.name = QStringLiteral("مجموعة رياضيات %1").arg(i);
    g.grade = QStringLiteral("الصف الأول الثانوي");
    g.groupType = i % 3 == 0 ? QStringLiteral("online") : QStringLiteral("center");
    g.studentCount = i % 30;
    g.sessionPrice = 100 + i;
    groups.push_back(g);
  }
  return groups;
}

void BM_GroupsSearchKeystroke(benchmark::State& state) {
  GroupsCubit::Dependencies deps;
  deps.repository = std::make_shared<bench::FixedGroupsRepository>(screenBenchGroups());
  GroupsCubit cubit(std::move(deps));
  cubit.loadGroups();
  GroupsScreen screen(cubit, {});

  screen.setAttribute(Qt::WA_DontShowOnScreen, true);
  screen.resize(1100, 900);
  screen.show();
  QCoreApplication::processEvents();
  QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
  // Alternating queries, each matching a part of the list.
  const QString queries[] = {QStringLiteral("1"), QStringLiteral("12")};
  int turn = 0;
  for (auto _ : state) {
    cubit.search(queries[turn++ % 2]);
    QCoreApplication::sendPostedEvents();  // the list's delayed layout
    // What a repaint after the keystroke draws: the part of the list that
    // is inside the page's viewport.
    GroupsList* list = screen.list();
    const QRect visible =
        QRect(list->mapTo(screen.scrollArea()->viewport(), QPoint()), list->size())
            .intersected(screen.scrollArea()->viewport()->rect())
            .translated(-list->mapTo(screen.scrollArea()->viewport(), QPoint()));
    QPainter painter(&frame);
    list->render(&painter, QPoint(), QRegion(visible));
  }
}

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Groups page, 200 groups, one search keystroke",
                                         {{"BM_GroupsSearchKeystroke", BM_GroupsSearchKeystroke}}, 16.0);
}
