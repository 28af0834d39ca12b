/*
 * Hosts the month view of one private student's lessons in a scroll area and supplies what that
 * view leaves to its host: the lesson editor, the button under an empty month and the group
 * footer. Student, lessons and groups come in through the constructor and later through setData,
 * which passes them down to the view. News of a change goes the other way: a saved new lesson or a
 * changed edit runs reloadLessons, and the tab does not touch its lists itself. Callbacks that
 * need the tab hold a QPointer, so a late answer finds null and not a deleted widget.
 */
#include "features/private_students/presentation/widgets/lessons/private_student_sessions_tab.h"

#include "core/router/app_router.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/private_students/presentation/widgets/lessons/private_student_group_memberships.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

PrivateStudentSessionsTab::Dependencies PrivateStudentSessionsTab::Dependencies::fromContainer() {
  Dependencies d;
  d.lessons = StudentPeriodLessonsView::Dependencies::fromContainer();
  // Copied up to the tab's level because that copy wins: the constructor writes it over the view's
  // whenever it is set.
  d.showLessonDetails = d.lessons.showLessonDetails;
  d.push = [](const QString& location, std::any extra, std::function<void(const std::any&)> onResult) {
    if (AppRouter* router = appRouter()) router->push(location, std::move(extra), std::move(onResult));
  };
  // reloadLessons and openEditor stay empty here, so both are tested before each call.
  return d;
}

PrivateStudentSessionsTab::PrivateStudentSessionsTab(const Student& student, QList<Session> lessons,
                                                     QList<StudentGroup> groups, Dependencies deps, QWidget* parent,
                                                     std::optional<LessonWindow> lessonsWindow)
    : QWidget(parent), student_(student), groups_(std::move(groups)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("PrivateStudentSessionsTab"));
  // Has to come before the view is made, which takes deps_.lessons as it is then.
  if (deps_.showLessonDetails) deps_.lessons.showLessonDetails = deps_.showLessonDetails;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  StudentPeriodLessonsView::Options options = viewOptions();
  // viewOptions() leaves the window out because it belongs to the lessons; setData passes it with
  // them as well.
  options.lessonsWindow = std::move(lessonsWindow);
  view_ = new StudentPeriodLessonsView(student_, std::move(lessons), std::move(options), deps_.lessons, content);
  column->addWidget(view_);
  column->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(transparentScrollArea(content, this));
}

StudentPeriodLessonsView::Options PrivateStudentSessionsTab::viewOptions() const {
  StudentPeriodLessonsView::Options options;
  options.includeGroupLessons = false;
  // The method is const but the callbacks call non-const methods later, hence the cast.
  QPointer<PrivateStudentSessionsTab> self(const_cast<PrivateStudentSessionsTab*>(this));
  options.onEditLesson = [self](QWidget* context, const Session& lesson, std::function<void(bool)> done) {
    if (!self) {
      if (done) done(false);
      return;
    }
    self->openLessonEditor(context, lesson, std::move(done));
  };
  options.emptyAction = [self](QWidget* parent) -> QWidget* {
    const AppLocalizations& l10n = AppLocalizations::of(parent);
    auto* add = new AppButton(l10n.pick(u"إضافة حصة", u"Add Session"), AppButtonVariant::primary,
                              AppButtonSize::md, parent);
    add->setObjectName(QStringLiteral("private-add-session"));
    add->setButtonIcon(HugeIcons::calendarAdd01);
    add->setOnPressed([self] {
      if (self) self->addSession();
    });
    return add;
  };
  if (!groups_.isEmpty()) {
    // The footer builder works on copies and never reads groups_ again, so new groups reach it
    // only through new options.
    const QList<StudentGroup> groups = groups_;
    const Push push = deps_.push;
    options.footer = [groups, push](QWidget* parent) -> QWidget* {
      return new PrivateStudentGroupMemberships(groups, [push](const QString& location, std::any extra) {
        if (push) push(location, std::move(extra), {});
      }, parent);
    };
  }
  return options;
}

void PrivateStudentSessionsTab::setData(const Student& student, QList<Session> lessons, QList<StudentGroup> groups,
                                        std::optional<LessonWindow> lessonsWindow) {
  // Compared before the move below overwrites groups_.
  const bool groupsChanged = groups != groups_;
  student_ = student;
  groups_ = std::move(groups);
  view_->setStudent(student_);
  // New options rebuild the footer and the month's body, so they are set only when the groups
  // differ.
  if (groupsChanged) view_->setOptions(viewOptions());
  view_->setLessons(std::move(lessons), std::move(lessonsWindow));
}

void PrivateStudentSessionsTab::addSession() {
  if (!deps_.push) return;
  QPointer<PrivateStudentSessionsTab> self(this);
  deps_.push(QStringLiteral("/sessions/add"), std::any(student_), [self](const std::any& result) {
    // The pointer form of any_cast gives null for an empty result or another type and does not
    // throw; both count as "not saved", as does false.
    const bool* saved = std::any_cast<bool>(&result);
    if (!saved || !*saved || !self) return;
    if (self->deps_.reloadLessons) self->deps_.reloadLessons();
  });
}

void PrivateStudentSessionsTab::openLessonEditor(QWidget* context, const Session& lesson,
                                                 std::function<void(bool)> done) {
  // Stays empty for an individual lesson and for a group that is not in groups_; the editor opens
  // either way.
  std::optional<StudentGroup> group;
  if (lesson.groupId) {
    for (const StudentGroup& candidate : groups_) {
      if (candidate.id == *lesson.groupId) {
        group = candidate;
        break;
      }
    }
  }
  if (!deps_.openEditor) {
    if (done) done(false);
    return;
  }
  QPointer<PrivateStudentSessionsTab> self(this);
  deps_.openEditor(context, group, lesson, student_, [self, done = std::move(done)](bool changed) {
    // Also when the sheet was opened from the history: the page's list reloads.
    if (changed && self && self->deps_.reloadLessons) self->deps_.reloadLessons();
    // Runs even when the tab is gone, since the caller still waits for its answer.
    if (done) done(changed);
  });
}

}  // namespace quorvi
