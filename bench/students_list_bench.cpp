// The students page offscreen with 3,000 students: one search keystroke,
// from the new state until the list model holds the new rows and the
// visible cards are painted, and one page of scrolling in the grid and in
// the single column. Prints the medians against the 16 ms target.
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/students/presentation/widgets/list/students_list_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include "fixed_roster_students.h"
#include "screen_bench_main.h"

namespace {

using namespace quorvi;

constexpr int kListBenchStudents = 3000;

// Every field is derived from the index, so each call builds the same roster. The remainders mix
// the cards: payment types alternate, grades run from 0 to 5, and every fifth student is
// individual, which makes 600 of 3,000.
std::shared_ptr<StudentsCubit> listBenchCubit() {
  std::vector<Student> roster;
  for (int i = 0; i < kListBenchStudents; ++i) {
    Student s;
    s.id = QStringLiteral("st%1").arg(i);
    s.teacherId = QStringLiteral("1");
    s.name = QStringLiteral("طالب رقم %1").arg(i);
    s.code = QStringLiteral("C%1").arg(i);
    // Pads the index with zeros to eight digits, so student 42 gets 01000000042 and every number
    // has eleven digits.
    s.phone = QStringLiteral("010%1").arg(i, 8, 10, QChar(u'0'));
    s.grade = QStringLiteral("الصف %1").arg(i % 6);
    s.paymentType = i % 2 ? QStringLiteral("monthly") : QStringLiteral("per_session");
    s.enrollmentType = i % 5 ? QStringLiteral("group") : QStringLiteral("individual");
    roster.push_back(s);
  }
  return bench::fixedRosterStudentsCubit(std::move(roster));
}

// Members are destroyed in reverse order, so the screen goes before this struct's hold on the
// cubit. Keep the cubit declared first; the constructor also hands it to the screen.
struct ListBenchPage {
  explicit ListBenchPage(QSize size) : cubit(listBenchCubit()) {
    StudentsListScreen::Services services;
    services.students = cubit;
    screen = std::make_unique<StudentsListScreen>(std::move(services));
    // With this attribute show() still lays out and polishes the widgets, but no window appears.
    // It must be set before show().
    screen->setAttribute(Qt::WA_DontShowOnScreen, true);
    screen->resize(size);
    screen->show();
    QCoreApplication::processEvents();
    frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
  }
  void paintList() {
    StudentsListView* list = screen->listView();
    QCoreApplication::sendPostedEvents();  // the view's delayed layout
    QPainter painter(&frame);
    list->viewport()->render(&painter);
  }
  std::shared_ptr<StudentsCubit> cubit;
  std::unique_ptr<StudentsListScreen> screen;
  QImage frame;
};

void BM_StudentsSearchKeystroke(benchmark::State& state) {
  ListBenchPage page(QSize(1100, 900));
  // The two texts alternate, so each iteration searches for something other than the one before:
  // "12" narrows the rows of "1", and "1" widens them again.
  const QString queries[] = {QStringLiteral("1"), QStringLiteral("12")};
  int turn = 0;
  for (auto _ : state) {
    page.cubit->search(queries[turn++ % 2]);
    page.paintList();
  }
}

void scrollOnePage(benchmark::State& state, QSize size) {
  ListBenchPage page(size);
  QScrollBar* bar = page.screen->listView()->verticalScrollBar();
  const int step = page.screen->listView()->viewport()->height();
  for (auto _ : state) {
    // Wraps to the top when a full page no longer fits. With a maximum of 1000 and a step of 400
    // the positions are 0, 400, 800, then 0, since 1200 is past the end.
    const int next = bar->value() + step > bar->maximum() ? 0 : bar->value() + step;
    bar->setValue(next);
    page.paintList();
  }
}

// Both scroll runs share one height, so only the width, 1100 or 600, chooses the layout being
// measured.
void BM_StudentsScrollPageGrid(benchmark::State& state) { scrollOnePage(state, QSize(1100, 900)); }
void BM_StudentsScrollPageColumn(benchmark::State& state) { scrollOnePage(state, QSize(600, 900)); }

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Students page, 3,000 students",
                                         {{"BM_StudentsSearchKeystroke", BM_StudentsSearchKeystroke},
                                          {"BM_StudentsScrollPageGrid", BM_StudentsScrollPageGrid},
                                          {"BM_StudentsScrollPageColumn", BM_StudentsScrollPageColumn}},
                                         16.0);
}
