#include "features/private_students/presentation/pages/private_student_details_screen.h"

#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/pages/private_student_loader.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorvi {

PrivateStudentDetailsScreen::PrivateStudentDetailsScreen(QString studentId, Dependencies deps, QWidget* parent)
    : QWidget(parent), studentId_(std::move(studentId)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("PrivateStudentDetailsScreen"));
  setAttribute(Qt::WA_StyledBackground);
  // The shared holders, then the page's own. The roster and the groups
  // are read on the worker: the page shows what they hold meanwhile, and
  // waits for the groups only when none were read yet. A page that reads
  // its one student leaves the roster alone.
  if (deps_.students && !readsOneStudent()) deps_.students->loadStudents();
  if (deps_.groups) deps_.groups->loadGroupsOnWorker();
  if (deps_.makeSessions) sessions_ = deps_.makeSessions();
  reloadLessons();
  if (deps_.makeScheduleSetup) setup_ = deps_.makeScheduleSetup();
  if (setup_ && !studentId_.isEmpty()) setup_->load(studentId_);

  PrivateStudentWorkspace::Dependencies workspace = deps_.workspace;
  QPointer<PrivateStudentDetailsScreen> self(this);
  workspace.reloadLessons = [self] {
    if (self) self->reloadLessons();
  };
  std::shared_ptr<StudentsCubit> students = deps_.students;
  workspace.reloadStudent = [students, self] {
    if (students) students->loadStudents(false);
    if (self && self->loader_) self->loader_->reloadStudent();
  };
  workspace.scheduleSetup = setup_.get();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  PrivateStudentLoader::Holders holders{deps_.students, deps_.groups, sessions_.get()};
  if (readsOneStudent()) {
    holders.readWorker = deps_.readWorker;
    holders.studentRead = [read = deps_.studentRead, id = studentId_] { return read(id); };
  }
  loader_ = new PrivateStudentLoader(
      studentId_, std::move(holders),
      [workspace](const PrivateStudentWorkspaceData& data, QWidget* parent) {
        return new PrivateStudentWorkspace(data, workspace, parent);
      },
      workspace.back, this);
  column->addWidget(loader_);
}

PrivateStudentDetailsScreen::~PrivateStudentDetailsScreen() {
  // The views listen to the page's state holders: they go first.
  delete loader_;
  if (setup_) setup_->close();
  if (sessions_) sessions_->close();
}

bool PrivateStudentDetailsScreen::readsOneStudent() const { return deps_.readWorker && deps_.studentRead; }

void PrivateStudentDetailsScreen::reloadShared() {
  if (readsOneStudent()) {
    if (loader_) loader_->reloadStudent();
  } else if (deps_.students) {
    deps_.students->loadStudents();
  }
  if (deps_.groups) deps_.groups->loadGroupsOnWorker();
}

void PrivateStudentDetailsScreen::reloadLessons() {
  if (sessions_ && !studentId_.isEmpty()) sessions_->add(PrivateStudentLessonPeriod::loadEvent(studentId_));
}

void PrivateStudentDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous shows (the window restored) are no return to the page.
  if (event->spontaneous()) return;
  if (shownOnce_ && hiddenSinceShown_) reloadShared();
  shownOnce_ = true;
  hiddenSinceShown_ = false;
}

void PrivateStudentDetailsScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) hiddenSinceShown_ = true;
}

}  // namespace quorvi
