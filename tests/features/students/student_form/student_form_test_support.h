/*
 * Puts the form in a test window and turns its side effects into plain members that tests can
 * read. open() replaces the closing callback and both dialogs with lambdas that record the call
 * and answer at once; save() runs the form and waits until queued work and the roster read have
 * landed. The lambdas write into the fixture, so the form must not outlive it, and TearDown
 * deletes the form before anything else.
 */
#pragma once

// The student form in an opened account scope (a file database): the
// account's own state holders and set-up repository, with scripted answers
// for the confirmation and conflict dialogs.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/schedule/domain/entities/recurring_conflict_check_result.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QElapsedTimer>
#include "account_scope_test_support.h"

#include <QLineEdit>

#include <deque>

namespace quorvi::testing {

class StudentFormHarness : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    window->resize(820, 1400);
    scope = std::make_unique<OpenedAccountScope>(QStringLiteral("form-teacher"));
  }
  // The order matters: the form goes first, its pending events run while the account's services
  // still exist, then the scope closes, and the window goes last.
  void TearDown() override {
    delete screen;
    screen = nullptr;
    processEvents();
    scope.reset();
    UiKitTest::TearDown();
  }

  // Looked up on each call, so this works only while the account scope is open.
  DatabaseConnection& db() { return sl().get<AppDatabase>().connection(); }
  StudentsCubit& students() { return sl().get<StudentsCubit>(); }

  void addGroup(const QString& id, const QString& name, const QString& grade, const QString& paymentType,
                qint64 price, const QString& currency) {
    db().execute("INSERT INTO student_groups (id, teacher_id, name, grade, payment_type, session_price, currency) "
                 "VALUES (?, '1', ?, ?, ?, ?, ?)",
                 {id, name, grade, paymentType, price, currency});
  }

  AddEditStudentScreen* open(AddEditStudentScreen::Arguments arguments = {}) {
    // Harmless on the first call, when the pointer is null. Only the closing result is reset here;
    // recorded questions, queued answers and the conflict count carry over between forms.
    delete screen;
    closedWith.reset();
    AddEditStudentScreen::Dependencies deps = AddEditStudentScreen::Dependencies::fromContainer([this](std::any r) {
      // Closing without a value counts as false. A value of another type than bool would throw.
      closedWith = r.has_value() && std::any_cast<bool>(r);
      return true;
    });
    deps.confirm = [this](QWidget*, const QString& title, const QString& message, const QString&, const QString&) {
      asked << title;
      askedMessages << message;
      // Answers are used from the front, and an empty queue means yes: {false} declines the first
      // question and accepts the rest.
      const bool yes = confirmAnswers.empty() ? true : confirmAnswers.front();
      if (!confirmAnswers.empty()) confirmAnswers.pop_front();
      return QtFuture::makeReadyFuture(yes);
    };
    deps.conflicts = [this](QWidget*, const RecurringConflictCheckResult& result) {
      // Recorded even when the count is 0, so an empty optional means that no dialog was shown.
      conflictShown = result.conflicts.size();
      return QtFuture::makeReadyFuture(createAnyway);
    };
    screen = new AddEditStudentScreen(std::move(arguments), std::move(deps), window);
    layout->addWidget(screen);
    settle();
    return screen;
  }

  void settle() {
    // Several rounds, because handling one event may queue another.
    for (int i = 0; i < 4; ++i) processEvents();
    // The roster is read on the account's read worker: wait for it to land.
    QElapsedTimer waited;
    // Waits at most ten seconds and then returns without failing, leaving the test's own checks to
    // report the missing data.
    waited.start();
    while (students().isReadingRoster() && waited.elapsed() < 10'000) processEvents();
  }

  /// Saves and lets the dialogs' answers arrive.
  void save() {
    screen->saveStudent();
    settle();
  }

  [[nodiscard]] QString snack() const {
    AppSnackBarNotice* n = AppSnackBarHost::of(window).current();
    return n == nullptr ? QString() : n->message();
  }

  qint64 count(const char* sql) { return db().scalar(sql)->toInt64(); }

  /// The stored student of an id, as the students list has it.
  std::optional<Student> stored(const QString& name) {
    // Matches the exact name; when two students share it, the first in the list is returned.
    students().loadStudents(false);
    settle();
    const StudentsLoaded* loaded = std::get_if<StudentsLoaded>(&students().state());
    // After an operation the list may be in its success state, which carries the same students.
    if (!loaded) loaded = std::get_if<StudentOperationSuccess>(&students().state());
    if (loaded)
      for (const Student& s : loaded->students)
        if (s.name == name) return s;
    return std::nullopt;
  }

  std::unique_ptr<OpenedAccountScope> scope;
  AddEditStudentScreen* screen = nullptr;
  std::optional<bool> closedWith;
  std::deque<bool> confirmAnswers;
  QStringList asked;
  QStringList askedMessages;
  bool createAnyway = false;
  std::optional<std::size_t> conflictShown;
};

}  // namespace quorvi::testing
