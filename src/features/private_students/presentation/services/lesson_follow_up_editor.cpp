/*
 * Opens an editor for one student's lesson and reports back when it closes. The core routine
 * reaches the editors and the groups only through a bundle of functions, which the container
 * versions fill from the service locator and the router. A lesson without a group goes straight to
 * the private editor; one with a group first needs the group itself, given or read, because it
 * travels with the route as its extra. The checks made here answer false at once, while true comes
 * later, from the editor's closing callback.
 */
#include "features/private_students/presentation/services/lesson_follow_up_editor.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/pages/private_lesson_editor.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

namespace quorvi {

namespace {

// Percent-encoding leaves plain ASCII, so the Latin-1 conversion loses nothing. An id "a/b"
// becomes "a%2Fb" and stays one path segment.
QString lessonEditorSegment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace

QString lessonAttendanceLocation(const QString& groupId, const QString& sessionId, const QString& studentId) {
  QUrlQuery query;
  // Encoded first: QUrlQuery keeps "&", "=" and "+" of a value as they are.
  query.addQueryItem(QStringLiteral("sessionId"), lessonEditorSegment(sessionId));
  query.addQueryItem(QStringLiteral("studentId"), lessonEditorSegment(studentId));
  return QStringLiteral("/groups/") + lessonEditorSegment(groupId) + QStringLiteral("/attendance?") +
         query.toString(QUrl::FullyEncoded);
}

LessonFollowUpEditorServices LessonFollowUpEditorServices::fromContainer() {
  return fromContainer([](const QString& location, std::any extra, std::function<void(const std::any&)> onClosed) {
    // The router is looked up at each push, not when the bundle is made.
    if (AppRouter* router = appRouter()) router->push(location, std::move(extra), std::move(onClosed));
    else qDebug().noquote() << "[LessonEditor] no router location=" << location;
  });
}

LessonFollowUpEditorServices LessonFollowUpEditorServices::fromContainer(
    std::function<void(const QString&, std::any, std::function<void(const std::any&)>)> push) {
  LessonFollowUpEditorServices s;
  // Copied, not moved: the private editor's lambda below captures the same function.
  s.push = push;
  if (sl().isRegistered<GroupsRepository>()) {
    // The lambda shares ownership, so the repository lives at least as long as the bundle's copies
    // of it.
    std::shared_ptr<GroupsRepository> groups = sl().getShared<GroupsRepository>();
    s.getGroupById = [groups](const QString& id) { return groups->getGroupById(id); };
  }
  s.openPrivateEditor = [push](QWidget* context, const QString& sessionId, const QString& title,
                               std::function<void()> closed) {
    openPrivateLessonEditor(context, sessionId, title, std::move(closed), push);
  };
  return s;
}

void openLessonFollowUpEditorWith(const LessonFollowUpEditorServices& services, QWidget* context,
                                  const std::optional<StudentGroup>& group, const Session& lesson,
                                  const Student& student, std::function<void(bool)> done) {
  auto answer = [done = std::move(done)](bool shown) {
    if (done) done(shown);
  };
  QPointer<QWidget> guard(context);
  if (!lesson.groupId) {
    if (!context || !services.openPrivateEditor) return answer(false);
    services.openPrivateEditor(context, lesson.id, student.name, [answer] { answer(true); });
    return;
  }
  const QString groupId = *lesson.groupId;
  std::optional<StudentGroup> shown;
  // A given group with another id is passed over: for a lesson of "g2", a given "g1" leads to a
  // read of "g2".
  if (group && group->id == groupId) {
    shown = group;
  } else if (services.getGroupById) {
    if (auto read = services.getGroupById(groupId)) shown = std::move(*read);
    else qDebug().noquote() << "[LessonEditor] group unreadable groupId=" << groupId
                            << "error=" << read.error().message();
  }
  // Checked after the read, so a context destroyed meanwhile stops the push, as a null one does.
  if (!shown || !guard || !services.push) return answer(false);
  services.push(lessonAttendanceLocation(groupId, lesson.id, student.id), std::any(*shown),
                [answer](const std::any&) { answer(true); });
}

void openLessonFollowUpEditor(QWidget* context, const std::optional<StudentGroup>& group, const Session& lesson,
                              const Student& student, std::function<void(bool)> done) {
  openLessonFollowUpEditorWith(LessonFollowUpEditorServices::fromContainer(), context, group, lesson, student,
                               std::move(done));
}

}  // namespace quorvi
