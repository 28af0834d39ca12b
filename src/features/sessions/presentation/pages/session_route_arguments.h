#pragma once

#include "core/router/route_state.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// `/sessions/add`: the lesson to edit (a Session extra), the student to
/// preselect (a Student extra), and from a map extra (QVariantMap) the
/// initial date and the session made up for.
struct SessionFormArguments {
  std::optional<Session> session;
  std::optional<Student> student;
  std::optional<QDateTime> initialDate;
  std::optional<QString> makeupForSessionId;
};
[[nodiscard]] SessionFormArguments sessionFormArguments(const RouteState& state);

}  // namespace quorvi
