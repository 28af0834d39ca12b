#pragma once

#include "features/groups/domain/student_group.h"
#include "features/notifications/domain/notification_target.h"

#include <QString>

#include <optional>

namespace quorvi {

/// Where a tapped notification leads: a route, the group handed to its page
/// as extra data, and why a fallback was chosen when one was.
struct NotificationDestination {
  QString location;
  std::optional<StudentGroup> group;
  std::optional<QString> reason;

  friend bool operator==(const NotificationDestination&, const NotificationDestination&) = default;
};

/// The page of a target type when no more precise destination is found
/// ("/students" for a student, "/finance?mode=overdue" for overdue dues).
[[nodiscard]] QString notificationFallbackRoute(NotificationTargetType type);

}  // namespace quorvi
