// The group page's Students page offscreen: a group of 400 members among
// 3,000 students. One search keystroke, from the typed text until the
// members model holds the new rows and the visible tiles are painted.
// Prints the median against the 16 ms target.
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_list.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "fixed_roster_students.h"
#include "screen_bench_main.h"

namespace {

using namespace quorvi;

constexpr int kRosterBenchStudents = 3000;
constexpr int kRosterBenchMembers = 400;

std::shared_ptr<StudentsCubit> rosterBenchStudents() {
  std::vector<Student> roster;
  // Spreads the members over the roster: 3000 / 400 gives 7 in whole numbers, so students 0, 7, 14
  // and so on belong to the group.
  const int stride = kRosterBenchStudents / kRosterBenchMembers;
  for (int i = 0; i < kRosterBenchStudents; ++i) {
    Student s;
    s.id = QStringLiteral("st%1").arg(i);
    s.teacherId = QStringLiteral("1");
    s.name = QStringLiteral("طالبة رقم %1 أحمد").arg(i);
    s.code = QStringLiteral("C%1").arg(i);
    // Eight padded digits after the prefix give every student an 11-digit number: student 42 gets
    // 01000000042.
    s.phone = QStringLiteral("010%1").arg(i, 8, 10, QChar(u'0'));
    s.parentPhone = QStringLiteral("012%1").arg(i, 8, 10, QChar(u'0'));
    // The second condition stops at exactly 400 members. Multiples of 7 run on to 2996, and the 29
    // from 2800 upwards would otherwise join as well.
    s.groupIds = {i % stride == 0 && i / stride < kRosterBenchMembers ? QStringLiteral("g1") : QStringLiteral("g2")};
    roster.push_back(s);
  }
  auto cubit = bench::fixedRosterStudentsCubit(std::move(roster));
  cubit->loadStudents();
  return cubit;
}

void BM_GroupRosterSearchKeystroke(benchmark::State& state) {
  auto students = rosterBenchStudents();
  StudentGroup group;
  group.id = QStringLiteral("g1");
  group.name = QStringLiteral("فيزياء تالتة ثانوي");
  GroupDetailRegisteredStudents page(group, students, nullptr, {});
  page.setAttribute(Qt::WA_DontShowOnScreen, true);
  page.resize(600, 900);
  page.show();
  QCoreApplication::processEvents();
  // The page is not on the screen, so painting goes into this image, allocated once outside the
  // timing.
  QImage frame(page.size(), QImage::Format_ARGB32_Premultiplied);
  // Alternating the queries makes every iteration a real change of text. The second has two words
  // and spells the name without the hamza it has in the roster.
  const QString queries[] = {QStringLiteral("1"), QStringLiteral("احمد 12")};
  int turn = 0;
  for (auto _ : state) {
    page.setSearchText(queries[turn++ % 2]);
    QCoreApplication::sendPostedEvents();  // the view's delayed layout
    QPainter painter(&frame);
    page.listView()->viewport()->render(&painter);
  }
  // Counts the group's members, not the rows a query leaves, so it must be 400 whichever search
  // ran last.
  if (page.listView()->membersModel()->memberCount() != kRosterBenchMembers) state.SkipWithError("wrong members");
  students->close();
}

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Group page, 400 members of 3,000 students",
                                         {{"BM_GroupRosterSearchKeystroke", BM_GroupRosterSearchKeystroke}}, 16.0);
}
