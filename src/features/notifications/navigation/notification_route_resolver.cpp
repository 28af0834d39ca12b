/*
 * Finds the entity a notification target names and builds the route to its page. The lookups are
 * injected functions; fromServiceLocator binds them to the registered repositories. An entity that
 * is not found leads to a general page with a reason, while a failed session or student read is
 * thrown as NotificationLookupException and becomes the fallback "repository_failure". Other
 * exceptions leave through the future that resolve returns.
 */
#include "features/notifications/navigation/notification_route_resolver.h"

#include "core/router/route_segment.h"
#include "core/di/service_locator.h"
#include "core/error/failures.h"
#include "features/groups/domain/groups_repository.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/sessions/domain/unrecorded_session_policy.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/navigation/student_destination.h"


namespace quorvi {

namespace {

NotificationDestination notificationFallbackOf(NotificationTargetType type, std::optional<QString> reason = {}) {
  return {notificationFallbackRoute(type), std::nullopt, std::move(reason)};
}

NotificationDestination notificationDashboardWith(std::optional<QString> reason) {
  return {QStringLiteral("/dashboard"), std::nullopt, std::move(reason)};
}

}  // namespace

NotificationRouteResolver::NotificationRouteResolver(Lookups lookups) : lookups_(std::move(lookups)) {}

NotificationRouteResolver NotificationRouteResolver::fromServiceLocator() {
  Lookups lookups;
  // Unlike the session and student lookups, this one reports a failed read as an empty result, so
  // the tap ends with a not-found reason and not with "repository_failure".
  lookups.groupById = [](const QString& id) -> std::optional<StudentGroup> {
    try {
      const auto group = sl().get<GroupsRepository>().getGroupById(id);
      if (group) return *group;
    } catch (const std::exception&) {
      // Not found, like a failed read.
    }
    return std::nullopt;
  };
  lookups.sessionById = [](const QString& id) -> std::optional<Session> {
    const auto session = sl().get<SessionsRepository>().getSessionById(id);
    if (!session) throw NotificationLookupException(session.error().message());
    return *session;
  };
  lookups.allStudents = [] {
    auto students = sl().get<StudentsRepository>().getAllStudents();
    if (!students) throw NotificationLookupException(students.error().message());
    return std::move(*students);
  };
  lookups.clock = [] { return QDateTime::currentDateTime(); };
  return NotificationRouteResolver(std::move(lookups));
}

QFuture<NotificationDestination> NotificationRouteResolver::resolve(const NotificationTarget& target) const {
  try {
    // The lookups run inside this call, on the caller's thread; the future is already finished
    // when it is returned.
    return QtFuture::makeReadyFuture(destinationOf(target));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<NotificationDestination>(std::current_exception());
  }
}

NotificationDestination NotificationRouteResolver::destinationOf(const NotificationTarget& target) const {
  using T = NotificationTargetType;
  // A target that needs an id but has none goes to its fallback without a reason, so the
  // coordinator logs no fallback for it.
  if (!notificationTargetNeedsId(target.target) || !target.id) return notificationFallbackOf(target.target);
  const QString& id = *target.id;
  try {
    switch (target.target) {
      case T::student: return resolveStudent(id);
      case T::group: return resolveGroup(id);
      case T::session: return resolveSession(id);
      case T::unrecordedSession: return resolveUnrecordedSession(id);
      // The check above lets only the four id types through. This case matters if
      // notificationTargetNeedsId gains a type that has no case here.
      default: return notificationFallbackOf(target.target);
    }
  } catch (const NotificationLookupException&) {
    // Only lookup failures become a fallback here; anything else passes on to resolve.
    return notificationFallbackOf(target.target, QStringLiteral("repository_failure"));
  }
}

std::optional<Student> NotificationRouteResolver::findStudent(const QString& id) const {
  if (!lookups_.allStudents) throw NotificationLookupException(QStringLiteral("no students lookup"));
  // The loop variable is a non-const reference into the temporary list, so the match can be moved
  // out instead of copied. The scan is linear and the first match wins.
  for (Student& student : lookups_.allStudents()) {
    if (student.id == id) return std::move(student);
  }
  return std::nullopt;
}

NotificationDestination NotificationRouteResolver::resolveStudent(const QString& id) const {
  const auto student = findStudent(id);
  if (!student) return {QStringLiteral("/students"), std::nullopt, QStringLiteral("entity_not_found")};
  return {studentDestination(*student), std::nullopt, std::nullopt};
}

NotificationDestination NotificationRouteResolver::resolveGroup(const QString& id) const {
  // A missing group lookup counts as "not found", while a missing session or student lookup throws
  // and ends as "repository_failure".
  const auto group = lookups_.groupById ? lookups_.groupById(id) : std::nullopt;
  if (!group) return {QStringLiteral("/groups"), std::nullopt, QStringLiteral("entity_not_found")};
  // The group just read is handed on with the route, so it reaches the page as extra data.
  return {QStringLiteral("/groups/") + routeSegment(group->id), group, std::nullopt};
}

NotificationDestination NotificationRouteResolver::resolveSession(const QString& id) const {
  if (!lookups_.sessionById) throw NotificationLookupException(QStringLiteral("no sessions lookup"));
  const auto session = lookups_.sessionById(id);
  if (!session) return {QStringLiteral("/sessions"), std::nullopt, QStringLiteral("entity_not_found")};
  if (auto destination = lessonDestination(*session)) return *destination;
  // The session exists, but its group or student does not, or it names neither.
  return {QStringLiteral("/sessions"), std::nullopt, QStringLiteral("session_owner_not_found")};
}

NotificationDestination NotificationRouteResolver::resolveUnrecordedSession(const QString& id) const {
  if (!lookups_.sessionById) throw NotificationLookupException(QStringLiteral("no sessions lookup"));
  const auto session = lookups_.sessionById(id);
  if (!session) return notificationDashboardWith(QStringLiteral("entity_not_found"));
  const QDateTime now = lookups_.clock ? lookups_.clock() : QDateTime::currentDateTime();
  // The notice may be tapped long after it was shown, so the policy is asked again with the
  // current time. A session that no longer qualifies leads to the dashboard, not to its attendance
  // page.
  if (!UnrecordedSessionPolicy::shouldNotify(*session, now)) {
    return notificationDashboardWith(QStringLiteral("session_no_longer_unrecorded"));
  }
  // Without a group there is no attendance page to open. The dashboard is then the regular
  // destination, so no reason is given and the student is not looked up.
  if (!session->groupId) return notificationDashboardWith(std::nullopt);
  if (auto destination = groupAttendance(*session)) return *destination;
  return notificationDashboardWith(QStringLiteral("group_not_found"));
}

std::optional<NotificationDestination> NotificationRouteResolver::lessonDestination(const Session& session) const {
  // The group takes precedence: when a session names a group that cannot be found, its student is
  // not tried.
  if (session.groupId) return groupAttendance(session);
  if (session.studentId) {
    if (const auto student = findStudent(*session.studentId)) {
      return NotificationDestination{studentDestination(*student), std::nullopt, std::nullopt};
    }
  }
  return std::nullopt;
}

// Returns nothing when the session has no group, the lookup is missing or the group is unknown.
// The callers choose the reason: resolveSession reports "session_owner_not_found",
// resolveUnrecordedSession "group_not_found".
std::optional<NotificationDestination> NotificationRouteResolver::groupAttendance(const Session& session) const {
  if (!session.groupId || !lookups_.groupById) return std::nullopt;
  const auto group = lookups_.groupById(*session.groupId);
  if (!group) return std::nullopt;
  return NotificationDestination{
      QStringLiteral("/groups/") + routeSegment(group->id) + QStringLiteral("/attendance?sessionId=") + routeSegment(session.id), group,
      std::nullopt};
}

}  // namespace quorvi
