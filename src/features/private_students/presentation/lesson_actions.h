#pragma once

// Offered for reuse by other features.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quorvi {

struct Session;
struct Student;
struct StudentGroup;

/// Opens a lesson's attendance and follow-up editor from `context`; `done`
/// gets true when something may have changed.
using LessonEditAction = std::function<void(QWidget* context, const Session& lesson, std::function<void(bool)> done)>;

/// Opens the follow-up sheet of one lesson over `context`; `done` gets true
/// when the lesson may have changed while the sheet was open. The lesson
/// views take it so that their hosts decide which sheet opens.
using LessonDetailsAction =
    std::function<void(QWidget* context, const Student& student, const Session& lesson,
                       const std::optional<QString>& groupName, LessonEditAction onEditLesson,
                       std::function<void(bool)> done)>;

/// Opens the lesson's editor for the student: the group's attendance page
/// for a group lesson, the private lesson editor otherwise.
using LessonEditorOpener =
    std::function<void(QWidget* context, const std::optional<StudentGroup>& group, const Session& lesson,
                       const Student& student, std::function<void(bool)> done)>;

}  // namespace quorvi
