#pragma once

#include "features/groups/domain/student_group.h"
#include "features/private_students/presentation/lesson_actions.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "features/students/domain/student.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>

namespace quorvi {

/// The Sessions tab of a private student: the month view of the lessons
/// with "Add Session" under an empty month, and the student's groups.
class PrivateStudentSessionsTab final : public QWidget {
public:
  using Push = std::function<void(const QString& location, std::any extra,
                                  std::function<void(const std::any& result)> onResult)>;

  struct Dependencies {
    /// Adds the lesson window's load event to the page's sessions state holder.
    std::function<void()> reloadLessons;
    /// The lesson's editor (the sheet's edit action).
    LessonEditorOpener openEditor;
    /// The follow-up sheet of one lesson.
    LessonDetailsAction showLessonDetails;
    /// The router's push, for "Add Session" and the group rows.
    Push push;
    /// The month view's reads and clock.
    StudentPeriodLessonsView::Dependencies lessons;
    [[nodiscard]] static Dependencies fromContainer();
  };

  PrivateStudentSessionsTab(const Student& student, QList<Session> lessons, QList<StudentGroup> groups,
                            Dependencies deps, QWidget* parent = nullptr,
                            std::optional<LessonWindow> lessonsWindow = std::nullopt);

  /// New host data; `lessonsWindow` is what the lessons were loaded for.
  void setData(const Student& student, QList<Session> lessons, QList<StudentGroup> groups,
               std::optional<LessonWindow> lessonsWindow = std::nullopt);

  [[nodiscard]] StudentPeriodLessonsView* lessonsView() const { return view_; }

  /// Opens the lesson's editor for the student (the sheet's edit action);
  /// reloads the page's lessons when it reports a change.
  void openLessonEditor(QWidget* context, const Session& lesson, std::function<void(bool)> done);
  /// "Add Session": the add-lesson flow for the student.
  void addSession();

private:
  [[nodiscard]] StudentPeriodLessonsView::Options viewOptions() const;

  Student student_;
  QList<StudentGroup> groups_;
  Dependencies deps_;
  StudentPeriodLessonsView* view_ = nullptr;
};

}  // namespace quorvi
