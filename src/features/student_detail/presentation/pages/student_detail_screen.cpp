/*
 * Hosts one student's page as a thin shell. The constructor asks the holders for data, packs the
 * injected callbacks into the body's services and hands both to a single StudentDetailView that
 * fills the page. The first load and later returns share reload(), and two flags fed by the show
 * and hide events tell a return from the first show.
 */
#include "features/student_detail/presentation/pages/student_detail_screen.h"

#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace quorvi {

StudentDetailScreen::StudentDetailScreen(QString studentId, Dependencies deps, QWidget* parent)
    : QWidget(parent), studentId_(std::move(studentId)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("StudentDetailScreen"));
  setAttribute(Qt::WA_StyledBackground);
  if (deps_.makeSessions) sessions_ = deps_.makeSessions();
  reload();

  StudentDetailBody::Services body;
  body.topBar.students = deps_.students;
  std::function<void(const QString&, std::any, OnResult)> push = deps_.push;
  body.topBar.push = [push](const QString& to, std::any extra) {
    if (push) push(to, std::move(extra), {});
  };
  body.topBar.back = deps_.back;
  body.topBar.workspaceContext = deps_.workspaceContext;
  body.tabs = deps_.tabs;
  body.openLessonEditor = deps_.openLessonEditor;
  // The callback below keeps this raw pointer and ends up in the view. It stays valid because the
  // destructor deletes the view before sessions_ is released.
  SessionsBloc* sessions = sessions_.get();
  body.reloadSessions = [sessions](const Student& student) {
    if (sessions) sessions->add(loadEvent(student));
  };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new StudentDetailView(studentId_, {deps_.students, deps_.groups, sessions_.get()}, std::move(body),
                                deps_.back, this);
  column->addWidget(view_);
}

StudentDetailScreen::~StudentDetailScreen() {
  // The view listens to the sessions state holder: it goes first.
  delete view_;
  if (sessions_) sessions_->close();
}

LoadSessionsByStudent StudentDetailScreen::loadEvent(const QString& studentId) {
  return PrivateStudentLessonPeriod::loadEvent(studentId, true);
}

LoadSessionsByStudent StudentDetailScreen::loadEvent(const Student& student) { return loadEvent(student.id); }

// A holder that was not supplied is skipped, so the page also works with only some of them.
void StudentDetailScreen::reload() {
  if (deps_.students) deps_.students->loadStudents();
  if (deps_.groups) deps_.groups->loadGroupsOnWorker();
  if (sessions_) sessions_->add(loadEvent(studentId_));
}

void StudentDetailScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous shows (the window restored) are no return to the page.
  if (event->spontaneous()) return;
  // The constructor has already loaded, so the first show does nothing here. Show, hide, show
  // reloads once, at the second show.
  if (shownOnce_ && hiddenSinceShown_) reload();
  shownOnce_ = true;
  hiddenSinceShown_ = false;
}

void StudentDetailScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A minimised window sends a spontaneous hide, which must not count as leaving the page.
  if (!event->spontaneous()) hiddenSinceShown_ = true;
}

}  // namespace quorvi
