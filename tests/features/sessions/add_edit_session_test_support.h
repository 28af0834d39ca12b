/*
 * Sets up a fixed clock, an off-screen window, two groups and two students, then opens the form
 * over a new bloc on request. What the form reports through its callbacks is collected in lists
 * and counters that a test reads afterwards, so no route or real date picker is needed. A test
 * sets any stored rows and dateAnswer first, calls open(), acts on the current step and calls
 * settle() before it checks. The form holds plain pointers to the bloc and the state holders,
 * which is why it is deleted ahead of them.
 */
#pragma once

// The add and edit session form over a real lesson database: the real
// repository and sessions state holder, groups and students the test sets,
// and a shown window to put the form in.
#include "core/theme/app_fonts.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_form.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "../schedule/schedule_widgets_test_support.h"
#include "sessions_test_support.h"

#include <QApplication>
#include <QVBoxLayout>

#include <memory>

namespace quorvi::testing {

class AddEditSessionHarness : public SessionsFixture {
protected:
  // The clock stands at noon on 10 March 2024, so times before and after it on that day are past
  // and future in every run. Reduced motion and the theme are global settings, and TearDown puts
  // them back.
  void SetUp() override {
    SessionsFixture::SetUp();
    clock.set(at(2024, 3, 10, 12, 0));
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    uikit::useTheme(true, false);
    window = new QWidget();
    // The window counts as shown, so layouts, visibility and focus work, but nothing appears on
    // the desktop.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(900, 1100);
    layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    window->show();
    QApplication::setActiveWindow(window);
    StudentGroup physics = scheduleGroup(QStringLiteral("g"), QStringLiteral("Physics"), QStringLiteral("monthly"),
                                         150, QStringLiteral("SAR"));
    physics.grade = QStringLiteral("Grade 9");
    physics.color = QStringLiteral("2196F3");
    groups = std::make_unique<DrivenCubit<GroupsState>>(groupsLoadedWith(
        {physics, scheduleGroup(QStringLiteral("g2"), QStringLiteral("Chemistry"))}));
    Student ali = scheduleStudent(QStringLiteral("s1"), QStringLiteral("Ali"));
    // Ali gets his own price, currency, payment type and phone, while Badr keeps what the helper
    // gives, so a test can tell a student with set prices from a plain one.
    ali.sessionPrice = 120;
    ali.currency = QStringLiteral("USD");
    ali.paymentType = QStringLiteral("per_session");
    ali.phone = QStringLiteral("01000000001");
    students = std::make_unique<DrivenCubit<StudentsState>>(
        studentsLoadedWith({ali, scheduleStudent(QStringLiteral("s2"), QStringLiteral("Badr"))}));
    processEvents();
  }

  // The order matters: the form goes first because it points at the bloc, then the bloc is closed,
  // then the window goes. Deferred deletions are run before the base tear-down, while the database
  // objects that they may touch still exist.
  void TearDown() override {
    delete form;
    form = nullptr;
    if (bloc) bloc->close();
    delete window;
    window = nullptr;
    processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
    SessionsFixture::TearDown();
  }

  std::unique_ptr<SessionsBloc> makeBloc() { return std::make_unique<SessionsBloc>(sessionsBlocDependencies()); }

  /// Opens the form as the route would; replaces an open one.
  AddEditSessionForm* open(AddEditSessionInputs inputs) {
    // The old form goes before its bloc is closed and replaced, so it is never left pointing at a
    // destroyed one. On a first call both are null and nothing happens.
    delete form;
    if (bloc) bloc->close();
    bloc = makeBloc();
    AddEditSessionForm::Dependencies deps;
    deps.bloc = bloc.get();
    deps.groups = groups.get();
    deps.students = students.get();
    deps.sessions = repository.get();
    deps.sessionDao = &sessions();
    deps.close = [this](bool saved) { closed << saved; };
    deps.openForEdit = [this](const Session& s) { reopenedFor << s.id; };
    deps.showSuccess = [this](const QString& m) { successes << m; };
    // Stands in for the date dialog and answers at once, inside the call. With dateAnswer empty,
    // picked is not called, as when a user closes the picker without choosing.
    deps.pickDate = [this](QWidget*, QDate initial, QDate first, QDate last, std::function<void(QDate)> picked) {
      datePickerAsked << initial << first << last;
      if (dateAnswer) picked(*dateAnswer);
    };
    deps.clock = clock.fn();
    // The id is the same on each call, so a test can look the saved lesson up by it, and the
    // counter tells how often one was asked for.
    deps.newSessionId = [this] {
      ++idsAsked;
      return QStringLiteral("new-lesson");
    };
    form = new AddEditSessionForm(std::move(inputs), std::move(deps), window);
    layout->addWidget(form);
    settle();
    return form;
  }

  // Lays out the window, handles pending events, runs deferred deletions, and then handles the
  // events those caused. One pass would leave the replaced step alive or its successor not yet
  // laid out.
  void settle() {
    window->layout()->activate();
    processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    processEvents();
  }

  // Null when the step shown is of another type, so it also serves to check which step the form is
  // on. A form must be open.
  template <class W>
  W* step() const {
    return qobject_cast<W*>(form->stepView());
  }

  // Gives an empty string when no notice is shown, so a test can compare the text without a null
  // check.
  [[nodiscard]] QString snack() const {
    AppSnackBarNotice* n = AppSnackBarHost::of(window).current();
    return n == nullptr ? QString() : n->message();
  }

  [[nodiscard]] AppDialogOverlay* overlay() const { return AppDialogOverlay::topmost(window); }

  // The query must yield a value, such as SELECT COUNT(*), as the result is dereferenced directly.
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }

  QWidget* window = nullptr;
  QVBoxLayout* layout = nullptr;
  std::unique_ptr<DrivenCubit<GroupsState>> groups;
  std::unique_ptr<DrivenCubit<StudentsState>> students;
  std::unique_ptr<SessionsBloc> bloc;
  AddEditSessionForm* form = nullptr;
  QList<bool> closed;
  QStringList reopenedFor;
  QStringList successes;
  // Grows by three dates for each request: the initial day, then the first and last that may be
  // picked. The second request therefore starts at index 3.
  QList<QDate> datePickerAsked;
  std::optional<QDate> dateAnswer;
  int idsAsked = 0;
};

}  // namespace quorvi::testing
