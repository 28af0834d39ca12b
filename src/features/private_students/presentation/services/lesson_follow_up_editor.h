#pragma once

// Offered for reuse by other features.

#include "core/error/result.h"
#include "features/groups/domain/student_group.h"

#include <QString>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace quorvi {

struct Session;
struct Student;

/// `/groups/<groupId>/attendance?sessionId=…&studentId=…`: each id encoded
/// as its own path segment or query value, so an id with "/", "&", "?" or
/// "%" reaches the page as it is.
[[nodiscard]] QString lessonAttendanceLocation(const QString& groupId, const QString& sessionId,
                                               const QString& studentId);

/// What `openLessonFollowUpEditor` opens the editors through.
struct LessonFollowUpEditorServices {
  /// Puts a route on top; `onClosed` runs when its page closes.
  std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)> onClosed)> push;
  /// Empty: no group can be read.
  std::function<Result<StudentGroup>(const QString& groupId)> getGroupById;
  /// The private lesson's editor as a full page titled `title`; `closed`
  /// runs when it is left.
  std::function<void(QWidget* context, const QString& sessionId, const QString& title, std::function<void()> closed)>
      openPrivateEditor;

  /// The application's router, the container's groups and the shared
  /// private lesson editor over that router.
  [[nodiscard]] static LessonFollowUpEditorServices fromContainer();
  /// The same, pushing through `push`.
  [[nodiscard]] static LessonFollowUpEditorServices fromContainer(
      std::function<void(const QString&, std::any, std::function<void(const std::any&)>)> push);
};

/// Opens the lesson's editor for the student: the private lesson editor for
/// a lesson without a group, the group's attendance page on that lesson and
/// student otherwise (the given group when it is the lesson's, else the
/// group read by id). `done` gets true once an editor was shown and closed,
/// false when none could open (the group is gone, or `context` went away).
void openLessonFollowUpEditorWith(const LessonFollowUpEditorServices& services, QWidget* context,
                                  const std::optional<StudentGroup>& group, const Session& lesson,
                                  const Student& student, std::function<void(bool)> done);

/// openLessonFollowUpEditorWith over the container's services.
void openLessonFollowUpEditor(QWidget* context, const std::optional<StudentGroup>& group, const Session& lesson,
                              const Student& student, std::function<void(bool)> done);

}  // namespace quorvi
