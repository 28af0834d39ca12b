/*
 * Decides which of three views fills the page: loading, an error or the workspace. The student
 * comes from a read by id over a worker channel or from the loaded roster, the groups and lessons
 * from their state holders. State changes and finished reads lead to refresh(), which judges the
 * current states afresh and either swaps the view through showOnly() or hands new data to the open
 * workspace.
 */
#include "features/private_students/presentation/pages/private_student_loader.h"

#include "core/database/database_read_worker.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/page_loading.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/router/route_navigation.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

namespace quorvi {

// Subscribes to the holders first and draws once at the end, so the page has a view even if no
// holder ever reports a change.
PrivateStudentLoader::PrivateStudentLoader(QString studentId, Holders holders, MakeWorkspace makeWorkspace,
                                           std::function<void()> back, QWidget* parent)
    : QWidget(parent),
      studentId_(std::move(studentId)),
      holders_(std::move(holders)),
      makeWorkspace_(std::move(makeWorkspace)),
      back_(std::move(back)) {
  setObjectName(QStringLiteral("PrivateStudentLoader"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The channel's existence selects the mode for the whole class: with it the student is read by
  // id, without it the roster is searched.
  if (holders_.readWorker && holders_.studentRead)
    studentChannel_ = std::make_unique<DatabaseReadChannel>(holders_.readWorker);
  QPointer<PrivateStudentLoader> self(this);
  // The reported state is ignored, because refresh() combines several holders and reads the
  // current state of each.
  const auto follow = [self](const auto&) {
    if (self) self->refresh();
  };
  if (holders_.students) {
    // A changed roster may hold an edit of this student: read it again.
    if (studentChannel_)
      holders_.students->listen(this, [self](const auto&) {
        if (self) self->reloadStudent();
      });
    else
      holders_.students->listen(this, follow);
  }
  if (holders_.groups) holders_.groups->listen(this, follow);
  if (holders_.sessions) holders_.sessions->listen(this, follow);
  if (studentChannel_) reloadStudent();
  refresh();
}

// Defaulted here, where DatabaseReadChannel is a complete type, as destroying studentChannel_
// requires.
PrivateStudentLoader::~PrivateStudentLoader() = default;

// Starts a new read while readStudent_ keeps the previous answer, so an open workspace stays on
// screen until the new one arrives. Does nothing in roster mode.
void PrivateStudentLoader::reloadStudent() {
  if (!studentChannel_) return;
  readingStudent_ = true;
  QPointer<PrivateStudentLoader> self(this);
  studentChannel_->read<std::optional<Student>>(holders_.studentRead(), [self](Result<std::optional<Student>> student) {
    if (!self) return;
    self->readingStudent_ = false;
    // A failure replaces the earlier student too, so the refresh that follows shows the error
    // instead of the old data.
    self->readStudent_ = std::move(student);
    self->refresh();
  });
}

// Copies everything into the result, so the workspace keeps no pointer into a holder's state.
// Unless the groups or lessons are loaded, their part stays empty.
PrivateStudentWorkspaceData PrivateStudentLoader::collect(const Student& student, const GroupsState& groups,
                                                          const SessionsState& sessions) {
  PrivateStudentWorkspaceData data;
  data.student = student;
  // A failed groups read shows no groups: the workspace still opens.
  if (const GroupsLoaded* loaded = loadedGroupsOf(groups)) {
    const QSet<QString> ids(student.groupIds.begin(), student.groupIds.end());
    for (const StudentGroup& group : loaded->groups) {
      // Names are kept for all loaded groups, the groups themselves only for the student's own.
      // With groups A and B loaded and a student in A, groupNames has both and groups has just A.
      data.groupNames.insert(group.id, group.name);
      if (ids.contains(group.id)) data.groups << group;
    }
  }
  if (const auto* lessons = std::get_if<SessionsLoaded>(&sessions)) {
    data.lessons = QList<Session>(lessons->sessions.begin(), lessons->sessions.end());
    // The window is set only when both ends are known; a half-open span leaves it unset.
    if (lessons->from && lessons->to) data.lessonsWindow = LessonWindow{*lessons->from, *lessons->to};
  }
  data.lessonsLoading =
      std::holds_alternative<SessionsInitial>(sessions) || std::holds_alternative<SessionsLoading>(sessions);
  return data;
}

// The order of checks sets what wins: the student's own loading, error or absence, then the
// enrollment type, then a lessons error, then the wait for groups. Only past all of these is the
// workspace opened or updated.
void PrivateStudentLoader::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const Student* found = nullptr;
  if (studentChannel_) {
    // The first read is still in flight; later ones keep what was read.
    if (!readStudent_) return showLoading();
    // readStudent_ has three layers: no read finished yet, a read that failed, and a read that
    // found no student. Each is peeled off in turn before the student is used.
    if (!*readStudent_) return showError(readStudent_->error().message());
    if (studentId_.isEmpty() || !**readStudent_) return showError(l10n.pick(kNotFoundArabic, kNotFoundEnglish));
    found = &***readStudent_;
  } else {
    // Read in place: the roster holds every student of the account.
    static const StudentsState kNoStudents = StudentsInitial{};
    // The fallback is static because a reference to it is held below.
    const StudentsState& students = holders_.students ? holders_.students->state() : kNoStudents;
    if (const auto* failed = std::get_if<StudentsError>(&students)) return showError(failed->message);
    const StudentsLoaded* loaded = loadedStudentsOf(students);
    if (!loaded) return showLoading();
    // The whole roster, not the list's filtered view.
    for (const Student& s : loaded->students)
      if (!studentId_.isEmpty() && s.id == studentId_) found = &s;
    if (!found) return showError(l10n.pick(kNotFoundArabic, kNotFoundEnglish));
  }
  // Also checked on later refreshes, so a student moved to another enrollment type loses an
  // already open workspace.
  if (found->enrollmentType != student_values::kIndividual) {
    return showError(l10n.pick(u"هذا الطالب غير مسجل كطالب برايفت.",
                               u"This student is not enrolled as a private student."));
  }
  static const SessionsState kNoSessions = SessionsLoaded{};
  // With no sessions holder the lessons count as loaded and empty, so the page does not appear to
  // load forever.
  const SessionsState& sessions = holders_.sessions ? holders_.sessions->state() : kNoSessions;
  // Unlike a failed groups read, a failed lessons read replaces even an open workspace.
  if (const auto* failed = std::get_if<SessionsError>(&sessions)) return showError(failed->message);
  static const GroupsState kNoGroups = GroupsInitial{};
  const GroupsState& groups = holders_.groups ? holders_.groups->state() : kNoGroups;
  // The groups' first read is on the worker: the workspace opens with them.
  if (shows_ != Shows::workspace && std::holds_alternative<GroupsLoading>(groups)) return showLoading();
  PrivateStudentWorkspaceData data = collect(*found, groups, sessions);
  // The workspace opens before its lessons: the page is still loading them.
  setPageLoading(this, data.lessonsLoading);
  if (shows_ == Shows::workspace && workspace_) {
    // The open workspace is updated rather than rebuilt, and equal data is skipped, so unrelated
    // state changes cause no redraw.
    if (!(workspace_->data() == data)) workspace_->setData(data);
    return;
  }
  PrivateStudentWorkspace* workspace = makeWorkspace_ ? makeWorkspace_(data, this) : nullptr;
  if (!workspace) return showError(l10n.pick(kNotFoundArabic, kNotFoundEnglish));
  workspace_ = workspace;
  showOnly(Shows::workspace, workspace);
}

void PrivateStudentLoader::showLoading() {
  // shownOnce_ sets the first call apart: the column is still empty then, so the loading view must
  // be built whatever shows_ holds.
  if (shows_ == Shows::loading && shownOnce_) return;
  showOnly(Shows::loading, withBack(new AppLoadingIndicator));
}

void PrivateStudentLoader::showError(const QString& message) {
  // The same message again keeps the current page; a different one builds a new page.
  if (shows_ == Shows::error && errorMessage_ == message) return;
  errorMessage_ = message;
  // No retry: the app bar's back leaves the page.
  auto* error = new AppErrorState(message);
  error->setObjectName(QStringLiteral("private-student-error"));
  showOnly(Shows::error, withBack(error));
}

// The loading and error pages keep an empty app bar with the way back.
QWidget* PrivateStudentLoader::withBack(QWidget* content) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 4, 8, 4);
  // The button gets its own copy of the callback, so its click does not go through the loader.
  std::function<void()> back = back_;
  auto* button = new AppBackButton([back] {
    if (back) back();
  }, page, 26);
  button->setObjectName(QStringLiteral("private-student-back"));
  setPageBackButton(button);
  row->addWidget(button);
  row->addStretch(1);
  column->addLayout(row);
  content->setParent(page);
  column->addWidget(content, 1);
  return page;
}

// The single place where the view changes, which keeps shows_, errorMessage_ and workspace_ in
// step with what the column contains.
void PrivateStudentLoader::showOnly(Shows shows, QWidget* content) {
  shownOnce_ = true;
  shows_ = shows;
  if (shows != Shows::error) errorMessage_.clear();
  // Dropped before the column is cleared, so a later refresh cannot send data to a workspace on
  // its way out.
  if (shows != Shows::workspace) workspace_ = nullptr;
  // Later: the call may come from a button of the view being replaced.
  clearLayoutWidgets(column_);
  content->setParent(this);
  column_->addWidget(content, 1);
  // Qt hides a widget when its parent is set, so it has to be shown explicitly.
  content->show();
}

}  // namespace quorvi
