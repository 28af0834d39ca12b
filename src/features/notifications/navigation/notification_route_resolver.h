#pragma once

#include "features/groups/domain/student_group.h"
#include "features/notifications/navigation/notification_destination.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quorvi {

/// A lookup of the resolver that could not be answered (not a missing row).
class NotificationLookupException : public std::runtime_error {
public:
  explicit NotificationLookupException(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  [[nodiscard]] const QString& message() const { return message_; }
  /// "NotificationLookupException: " + message.
  [[nodiscard]] QString toString() const { return QStringLiteral("NotificationLookupException: ") + message_; }

private:
  QString message_;
};

/// Turns a notification target into a route of the open account: the
/// entity's own page when it is found, else the type's fallback page with
/// the reason.
class NotificationRouteResolver final {
public:
  struct Lookups {
    /// The group, or none (a failure counts as not found).
    std::function<std::optional<StudentGroup>(const QString& groupId)> groupById;
    /// The lesson, or none; throws NotificationLookupException on a failure.
    std::function<std::optional<Session>(const QString& sessionId)> sessionById;
    /// Throws NotificationLookupException on a failure.
    std::function<std::vector<Student>()> allStudents;
    /// The time the unrecorded rule is applied at.
    std::function<QDateTime()> clock;
  };

  explicit NotificationRouteResolver(Lookups lookups);

  /// Lookups through the repositories of the open account scope.
  [[nodiscard]] static NotificationRouteResolver fromServiceLocator();

  /// The destination; an error other than a failed lookup is held by the
  /// future.
  [[nodiscard]] QFuture<NotificationDestination> resolve(const NotificationTarget& target) const;

private:
  [[nodiscard]] NotificationDestination destinationOf(const NotificationTarget& target) const;
  [[nodiscard]] NotificationDestination resolveStudent(const QString& id) const;
  [[nodiscard]] NotificationDestination resolveGroup(const QString& id) const;
  [[nodiscard]] NotificationDestination resolveSession(const QString& id) const;
  [[nodiscard]] NotificationDestination resolveUnrecordedSession(const QString& id) const;
  [[nodiscard]] std::optional<NotificationDestination> lessonDestination(const Session& session) const;
  [[nodiscard]] std::optional<NotificationDestination> groupAttendance(const Session& session) const;
  [[nodiscard]] std::optional<Student> findStudent(const QString& id) const;

  Lookups lookups_;
};

}  // namespace quorvi
