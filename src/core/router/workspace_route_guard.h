#pragma once

#include "core/access/workspace_context.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace quorvi {

/// The workspace rules of navigation: a member whose membership is not
/// active stays on the workspace team page and the few pages open to it; an
/// assistant stays inside the areas an assistant may use. Paths are matched
/// exactly, areas by whole segments.
class WorkspaceRouteGuard final {
public:
  using Can = std::function<bool(const WorkspaceContext&, WorkspacePermission)>;

  /// The path to go to instead of `location` (a path without query), or
  /// none. `carriesStudent` tells that the navigation hands over a student
  /// to edit, so the add form needs the edit permission rather than create.
  [[nodiscard]] static std::optional<QString> resolve(const QString& location,
                                                      const std::optional<WorkspaceContext>& context, const Can& can,
                                                      bool carriesStudent = false);

  /// `location` equals `area` or lies below it (`area` followed by "/").
  [[nodiscard]] static bool isAtOrBelow(QStringView location, QStringView area);
  [[nodiscard]] static bool isAssistantAllowed(QStringView location);
  [[nodiscard]] static bool isStudentsRoute(QStringView location);
  [[nodiscard]] static bool isStudentsAddRoute(QStringView location);
};

}  // namespace quorvi
