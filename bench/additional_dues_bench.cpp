// 3,000 students with ten additional dues each: one keystroke in the
// additional dues history's search and in the add sheet's student picker,
// until the list model holds the rows.
#include "fixed_roster_students.h"
#include "median_reporter.h"

#include "../tests/support/additional_dues_store_fake.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"
#include "features/finance/presentation/pages/additional_dues_history_screen.h"
#include "features/finance/presentation/widgets/add_additional_due/additional_due_student_picker.h"
#include "features/finance/presentation/widgets/additional_dues_history/additional_dues_history_list.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>

namespace {

using namespace quorvi;

// The benchmark's 3,000 students.
std::vector<Student> duesBenchRoster() {
  // Odd numbers get أحمد and even ones منى, so the searched name stands in half of the 3,000
  // names. Number 11 becomes "طالب أحمد 11", which also contains the longer search text "أحمد 1".
  std::vector<Student> out;
  out.reserve(3000);
  for (int i = 0; i < 3000; ++i) {
    Student s;
    s.id = QStringLiteral("s%1").arg(i);
    s.teacherId = QStringLiteral("1");
    s.name = QStringLiteral("طالب %1 %2").arg(i % 2 ? QStringLiteral("أحمد") : QStringLiteral("منى")).arg(i);
    out.push_back(std::move(s));
  }
  return out;
}

void BM_HistorySearchKeystroke(benchmark::State& state) {
  testing::AdditionalDuesStoreFake store;
  const char* dues[] = {"Books", "Trip", "Uniform", "Club", "Exam", "Lab", "Bus", "Camp", "Print", "Sport"};
  // Makes 30,000 dues, with amounts from 100 for the first title to 190 for the tenth.
  for (int s = 0; s < 3000; ++s)
    for (int d = 0; d < 10; ++d) {
      const QString id = QStringLiteral("a%1-%2").arg(s).arg(d);
      store.add(id, QStringLiteral("s%1").arg(s), QString::fromLatin1(dues[d]), 100 + d * 10);
      // Pays 50 on one due in three, 10,000 in all. The smallest due is 100, so a payment covers
      // at most half. Student 0 has payments on dues 0, 3, 6 and 9, student 1 on 2, 5 and 8.
      if ((s + d) % 3 == 0) store.pay(id, QStringLiteral("p") + id, 50);
    }
  auto students = bench::fixedRosterStudentsCubit(duesBenchRoster());
  students->loadStudents();
  // The use case takes the one fake store for both of its arguments. The store and the students
  // cubit are declared before the screen, so they outlive it.
  AdditionalDuesHistoryScreen screen(
      std::make_unique<AdditionalDuesOverviewCubit>(std::make_shared<GetAllAdditionalDues>(store, store)), students.get(),
      {});
  screen.resize(460, 800);
  bool longer = false;
  for (auto _ : state) {
    // The text alternates because a QLineEdit given the text it already holds emits no
    // textChanged, and the round would then measure no search.
    screen.searchField()->setText(longer ? QStringLiteral("أحمد 1") : QStringLiteral("أحمد"));
    benchmark::DoNotOptimize(screen.model()->rowCount());
    longer = !longer;
  }
}

void BM_StudentPickerKeystroke(benchmark::State& state) {
  auto students = bench::fixedRosterStudentsCubit(duesBenchRoster());
  AdditionalDueStudentPicker picker(students.get(), {QStringLiteral("s7"), QStringLiteral("s8")}, false);
  picker.resize(460, 800);
  picker.show();
  // Handles the events of the first show before the loop, so they don't fall into the first
  // measured keystroke.
  QApplication::processEvents();
  bool longer = false;
  for (auto _ : state) {
    picker.searchField()->setText(longer ? QStringLiteral("أحمد 1") : QStringLiteral("أحمد"));
    // Events are handled inside the measured step here, so work the picker posts for later counts
    // as part of the keystroke. The history benchmark above measures only what happens during
    // setText and the row count.
    QApplication::processEvents();
    benchmark::DoNotOptimize(picker.model()->rowCount());
    longer = !longer;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the QApplication exists, since its constructor picks the platform plugin;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AppFonts::registerBundledFonts();
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  return quorvi::bench::runAgainstTarget(argc, argv, "Additional dues history, 3,000 students with ten dues each",
                                         {{"BM_HistorySearchKeystroke", BM_HistorySearchKeystroke},
                                          {"BM_StudentPickerKeystroke", BM_StudentPickerKeystroke}}, 16.0);
}
