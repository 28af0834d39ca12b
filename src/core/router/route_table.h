#pragma once

#include "core/router/route_state.h"

#include <QString>

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace quorvi {

class AppRouter;

/// Builds the page of a route for the resolved location; pages navigate
/// through `router`.
using PageBuilder = std::function<QWidget*(AppRouter& router, const RouteState& state, QWidget* parent)>;

/// One route: a pattern (segments; ":name" is a path parameter; relative to
/// the parent for children), a page or a route-level redirect, and children
/// in matching order.
struct RouteEntry {
  QString pattern;
  PageBuilder page;
  /// A route without a page sends its location on.
  std::function<QString(const RouteState& state)> redirect;
  /// Decides which page the route builds; when the answer changes on a
  /// refresh the page is built again (one route picks its page by the
  /// workspace context).
  std::function<QString(AppRouter& router, const RouteState& state)> pageVariant;
  std::vector<RouteEntry> children;
};

/// One branch of the shell: its root routes (the first one is where the
/// branch opens) with their children.
struct ShellBranch {
  std::vector<RouteEntry> routes;
};

/// The whole table: the routes outside the shell in matching order, then the
/// shell's five branches (matched after them).
struct RouteTable {
  std::vector<RouteEntry> routes;
  std::array<ShellBranch, 5> branches;
  /// Whether a navigation's extra hands over a student to edit (the
  /// workspace guard then asks the add form for the edit permission); none
  /// counts as never.
  std::function<bool(const std::any& extra)> carriesStudent;
};

/// A matched route: the chain of entries from the top-level route down to
/// the one that matched the whole path, and where it lives.
struct RouteMatch {
  /// -1 outside the shell, else the branch.
  int branch = -1;
  std::vector<const RouteEntry*> chain;
  /// The full pattern of each entry of the chain.
  std::vector<QString> patterns;
  QHash<QString, QString> pathParameters;
};

/// The first route of `table` whose pattern matches all of `path`, or none.
[[nodiscard]] std::optional<RouteMatch> matchRoute(const RouteTable& table, const QString& path);

}  // namespace quorvi
