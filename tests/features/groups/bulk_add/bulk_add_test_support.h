/*
 * Connects the bulk add page to callbacks that read and write the public fields of
 * `BulkAddHarness`. A test can change `answer`, `draws`, `clipboard` and the like after
 * construction, and the page's next call sees the new value. What the page sends out is kept in
 * `saved`, `savedGroupId`, `pickerBounds` and `closedWith`. The callbacks answer before they
 * return, so a test needs no waiting beyond processing events.
 */
#pragma once

// A students state holder over a fixed roster, the bulk page's screen in a
// shown offscreen window with recorded saves, and screenshot helpers.
#include "core/theme/app_fonts.h"
#include "core/usecases/usecase.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/groups/presentation/pages/bulk_add_students_screen.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QVBoxLayout>

#include <deque>

namespace quorvi::testing {

// Turns a function into a use case that answers within the call. The function must not be empty,
// or calling it throws.
template <class T, class P>
class BulkAddUseCase final : public UseCase<T, P> {
public:
  explicit BulkAddUseCase(std::function<Result<T>(const P&)> answer) : answer_(std::move(answer)) {}
  Result<T> call(const P& params) override { return answer_(params); }

private:
  std::function<Result<T>(const P&)> answer_;
};

// The id is built from the name (`stored-Karim`), so names within a roster must differ. An empty
// `code` leaves the student's default in place.
inline Student bulkStoredStudent(const QString& name, std::optional<QString> phone, QString code = {}) {
  Student s;
  s.id = QStringLiteral("stored-") + name;
  s.name = name;
  s.phone = std::move(phone);
  if (!code.isEmpty()) s.code = std::move(code);
  return s;
}

/// A loaded students state holder over `roster`.
inline std::shared_ptr<StudentsCubit> bulkStudentsCubit(std::vector<Student> roster) {
  StudentsCubit::Dependencies deps;
  deps.getAllStudents = std::make_shared<BulkAddUseCase<std::vector<Student>, NoParams>>(
      [roster](const NoParams&) -> Result<std::vector<Student>> { return roster; });
  // Updates and deletes report success but leave the roster alone, so a later load returns the
  // same students.
  deps.updateStudent =
      std::make_shared<BulkAddUseCase<Unit, StudentParams>>([](const StudentParams&) -> Result<Unit> { return Unit{}; });
  deps.deleteStudent =
      std::make_shared<BulkAddUseCase<Unit, QString>>([](const QString&) -> Result<Unit> { return Unit{}; });
  auto cubit = std::make_shared<StudentsCubit>(std::move(deps));
  cubit->loadStudents();
  return cubit;
}

// The screen tests compare against these values, such as the price of 250 and the start on 10
// January 2026, so a change here has to be made there too.
inline StudentGroup bulkGroup() {
  StudentGroup g;
  g.id = QStringLiteral("g1");
  g.name = QStringLiteral("Physics 3");
  g.grade = QStringLiteral("Grade 3");
  g.paymentType = QStringLiteral("monthly");
  g.sessionPrice = 250;
  g.currency = QStringLiteral("EGP");
  g.groupStartDate = QDate(2026, 1, 10).startOfDay();
  return g;
}

// For example, `fresh` in English and light gives `bulk_add_fresh_en_light.png`.
inline QString bulkShot(const QString& what, bool english, bool dark) {
  return screenshotPath(QStringLiteral("bulk_add_%1_%2_%3.png")
                            .arg(what, english ? QStringLiteral("en") : QStringLiteral("ar"),
                                 dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

/// The page in a shown window, 14 May 2026 at 10:00, every save recorded.
struct BulkAddHarness {
  explicit BulkAddHarness(std::vector<Student> roster = {}, QSize size = {520, 1100}) {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    // Set before `show()`: the widgets then count as visible without a window appearing on the
    // desktop.
    window.setAttribute(Qt::WA_DontShowOnScreen, true);
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    students = bulkStudentsCubit(std::move(roster));
    BulkAddStudentsScreen::Dependencies deps;
    deps.students = students;
    deps.addStudentsBulk = [this](const QString& groupId, const std::vector<Student>& sent) {
      // The list is recorded before the answer is worked out, so a save that fails is counted as
      // well. `duringSave` runs in between, while the page is still waiting.
      savedGroupId = groupId;
      saved.push_back(sent);
      if (duringSave) duringSave();
      return answer(sent);
    };
    deps.teacherId = [this] { return teacherId; };
    deps.storedCodes = [this] { return storedCodes; };
    deps.drawCode = [this] {
      // Prepared codes come first; once they run out the real generator takes over, so tests that
      // do not care about codes set nothing.
      if (draws.empty()) return BulkAddStudentsScreen::drawEightDigitCode();
      QString next = draws.front();
      draws.pop_front();
      return next;
    };
    deps.clock = [this] { return now; };
    deps.pickDate = [this](QWidget*, const QDate& initial, const QDate& first, const QDate& last,
                           std::function<void(std::optional<QDate>)> done) {
      // Keeps the limits the page asked for and answers at once. With `pickAnswer` unset, the page
      // is told that no date was picked.
      pickerBounds = {initial, first, last};
      done(pickAnswer);
    };
    deps.clipboardText = [this] { return clipboard; };
    deps.close = [this](const BulkStudentAddResult& result) { closedWith = result; };
    // Owned by `window` through the parent pointer, and destroyed with it.
    screen = new BulkAddStudentsScreen(bulkGroup(), std::move(deps), &window);
    layout->addWidget(screen);
    window.show();
    // `QApplication::focusWidget()` gives a widget only within the active window, so the keyboard
    // tests depend on this.
    QApplication::setActiveWindow(&window);
    processEvents();
  }
  // Switches the setting off whatever it was before, so two harnesses should not be alive at the
  // same time.
  ~BulkAddHarness() { ReduceMotion::setEnabled(false); }

  // Gives an empty string when no notice is showing, so a test can compare the text directly.
  [[nodiscard]] QString snack() {
    AppSnackBarNotice* notice = AppSnackBarHost::of(&window).current();
    return notice == nullptr ? QString() : notice->message();
  }

  QDateTime now{QDate(2026, 5, 14), QTime(10, 0)};
  QWidget window;
  std::shared_ptr<StudentsCubit> students;
  BulkAddStudentsScreen* screen = nullptr;
  /// Every student added unless a test says otherwise.
  std::function<Result<BulkStudentAddResult>(const std::vector<Student>&)> answer =
      [](const std::vector<Student>& sent) -> Result<BulkStudentAddResult> {
    return BulkStudentAddResult{int(sent.size()), 0, 0};
  };
  std::function<void()> duringSave;
  std::vector<std::vector<Student>> saved;
  QString savedGroupId;
  QString teacherId = QStringLiteral("teacher-7");
  QSet<QString> storedCodes;
  std::deque<QString> draws;
  std::optional<QDate> pickAnswer;
  struct Bounds {
    QDate initial, first, last;
  } pickerBounds;
  QString clipboard;
  // Empty until the page asks to close. The harness does not remove the page then, so it can still
  // be inspected afterwards.
  std::optional<BulkStudentAddResult> closedWith;
};

}  // namespace quorvi::testing
