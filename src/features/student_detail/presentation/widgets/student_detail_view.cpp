/*
 * Keeps exactly one view in its column and picks it from the states of three holders. Every change
 * in students, groups or sessions leads to refresh, which reads the students state first and goes
 * on to groups and sessions only once the student is found. A different view goes through
 * showOnly, which replaces the old widget; a student already on screen gets new data in the
 * existing body. shown_, body_ and error_ record what is displayed and let refresh skip needless
 * rebuilds.
 */
#include "features/student_detail/presentation/widgets/student_detail_view.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

StudentDetailView::StudentDetailView(QString studentId, Holders holders, StudentDetailBody::Services bodyServices,
                                     std::function<void()> back, QWidget* parent)
    : QWidget(parent),
      studentId_(std::move(studentId)),
      holders_(std::move(holders)),
      bodyServices_(std::move(bodyServices)),
      back_(std::move(back)) {
  setObjectName(QStringLiteral("StudentDetailView"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  QPointer<StudentDetailView> self(this);
  const auto follow = [self](const auto&) {
    if (self) self->refresh();
  };
  if (holders_.students) holders_.students->listen(this, follow);
  if (holders_.groups) holders_.groups->listen(this, follow);
  if (holders_.sessions) holders_.sessions->listen(this, follow);
  // Fills the column from the current states, so the first view does not wait for a holder to
  // change.
  refresh();
}

void StudentDetailView::refresh() {
  // The holders' states are read in place: on a large account a copy of the
  // roster costs more than the page. Nothing below emits to a holder before
  // the student is taken out.
  static const StudentsState kNoStudents{StudentsInitial{}};
  // Without a students holder the static Initial state stands in, which leads to the loading view.
  const StudentsState& state = holders_.students ? holders_.students->state() : kNoStudents;
  if (const auto* failed = std::get_if<StudentsError>(&state)) {
    // The same message again keeps the error view as it is; a different one builds a new view,
    // since the text is passed in at construction.
    if (shown_ == Shown::error && errorMessage_ == failed->message) return;
    errorMessage_ = failed->message;
    AppErrorState::Options options;
    // Retry captures the holder, not this view, and shares its ownership.
    std::shared_ptr<StudentsCubit> students = holders_.students;
    options.onRetry = [students] {
      if (students) students->loadStudents();
    };
    auto* error = new AppErrorState(errorMessage_, options);
    error_ = error;
    // error_ is set before this call and survives it, because showOnly clears it only for the
    // other views.
    showOnly(Shown::error, withBack(error));
    return;
  }
  if (std::holds_alternative<StudentsLoading>(state) || std::holds_alternative<StudentsInitial>(state)) {
    // A write runs (an edit, the notes): the student stays on screen with
    // its tabs until the reloaded list says otherwise.
    if (shown_ == Shown::student && body_) return;
    // Going from Initial to Loading keeps the running indicator instead of replacing it with a new
    // one.
    if (shown_ != Shown::loading) showOnly(Shown::loading, withBack(new AppLoadingIndicator));
    return;
  }
  const StudentsLoaded* loaded = loadedStudentsOf(state);
  if (!loaded) {
    // shown_ starts as nothing, so if the first state is of this kind no blank widget is added and
    // the column stays empty.
    if (shown_ != Shown::nothing) showOnly(Shown::nothing, new QWidget);
    return;
  }
  // Only this one student is copied out of the list; the data below is collected from the copy.
  const std::optional<Student> student = StudentDetailData::findStudent(*loaded, studentId_);
  if (!student) {
    if (shown_ == Shown::notFound) return;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(new QuorviIllustration(QuorviScene::profile, 200, box), 0, Qt::AlignHCenter);
    auto* text = new StyledText(
        kNotFoundText,
        [] {
          // Font and colour are passed as functions, so each call reads the theme current at that
          // moment.
          QFont f = AppTheme::current().textTheme.titleMedium.font();
          f.setWeight(QFont::Bold);
          return f;
        },
        [] { return AppTheme::current().scheme.onSurface; }, box);
    text->setObjectName(QStringLiteral("student-detail-not-found"));
    text->setHorizontalAlignment(Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(text);
    column->addStretch(1);
    showOnly(Shown::notFound, withBack(box));
    return;
  }
  static const GroupsState kNoGroups{GroupsInitial{}};
  static const SessionsState kNoSessions{SessionsInitial{}};
  const GroupsState& groups = holders_.groups ? holders_.groups->state() : kNoGroups;
  const SessionsState& sessions = holders_.sessions ? holders_.sessions->state() : kNoSessions;
  StudentDetailData data = StudentDetailData::collect(*student, groups, sessions);
  if (shown_ == Shown::student && body_) {
    // Updating in place keeps the body widget and its tabs; a new body would start them afresh.
    body_->setData(data);
    return;
  }
  auto* body = new StudentDetailBody(std::move(data), bodyServices_);
  body_ = body;
  // The body is not wrapped in withBack, as it brings its own way back.
  showOnly(Shown::student, body);
}

// The views without a top bar still offer the way back: a full-window page
// on the desktop has no other.
QWidget* StudentDetailView::withBack(QWidget* content) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 4, 8, 4);
  // The button gets a copy of the function, so a click does not reach into this view.
  std::function<void()> back = back_;
  auto* button = new AppBackButton([back] {
    if (back) back();
  }, page, 26);
  button->setObjectName(QStringLiteral("student-detail-back"));
  row->addWidget(button);
  row->addStretch(1);
  column->addLayout(row);
  content->setParent(page);
  column->addWidget(content, 1);
  return page;
}

void StudentDetailView::showOnly(Shown shown, QWidget* content) {
  shown_ = shown;
  // Cleared by hand because the replaced widget is deleted later: until then the guarded pointers
  // would still lead to a view that is no longer shown.
  if (shown != Shown::error) error_ = nullptr;
  if (shown != Shown::student) body_ = nullptr;
  // Later: the call may come from a button of the view being replaced.
  clearLayoutWidgets(column_);
  content->setParent(this);
  column_->addWidget(content, 1);
  // Qt does not at once show a child added to a parent that is already visible.
  content->show();
}

}  // namespace quorvi
