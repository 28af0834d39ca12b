#pragma once

#include <any>
#include <functional>

class QString;
class QWidget;

namespace quorvi {

/// The page of "/sessions/today" over the container's state holders: the
/// shared students, groups and today's-lessons holders and a new SessionsBloc.
[[nodiscard]] QWidget* todaySessionsRoutePage(std::function<void(const QString&, std::any)> push, QWidget* parent);

}  // namespace quorvi
