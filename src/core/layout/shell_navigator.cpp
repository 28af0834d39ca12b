/*
 * Answers the shell's questions about the current location and hands its navigation requests to
 * AppRouter, joining the router's two change signals into one.
 */
#include "core/layout/shell_navigator.h"

#include "core/router/app_router.h"

namespace quorvi {

QString ShellNavigator::currentPath() const {
  const QString where = location();
  qsizetype cut = where.size();
  // The nearer mark wins: "/reports?x=1#top" has '?' at 8 and '#' at 12, so "/reports" is left.
  for (const QChar mark : {u'?', u'#'}) {
    const qsizetype at = where.indexOf(mark);
    if (at >= 0 && at < cut) cut = at;
  }
  return where.left(cut);
}

bool pathIsWithin(const QString& path, const QString& prefix) {
  if (!path.startsWith(prefix)) return false;
  // The sizes are compared first, since at(prefix.size()) would be out of range for equal strings.
  return path.size() == prefix.size() || path.at(prefix.size()) == u'/';
}

AppRouterShellNavigator::AppRouterShellNavigator(AppRouter& router, QObject* parent)
    : ShellNavigator(parent), router_(router) {
  connect(&router_, &AppRouter::locationChanged, this, &ShellNavigator::changed);
  connect(&router_, &AppRouter::branchChanged, this, &ShellNavigator::changed);
}

int AppRouterShellNavigator::currentBranchIndex() const { return router_.currentBranchIndex(); }

void AppRouterShellNavigator::goBranch(int index, bool initialLocation) { router_.goBranch(index, initialLocation); }

QString AppRouterShellNavigator::location() const { return router_.location(); }

void AppRouterShellNavigator::go(const QString& location) { router_.go(location); }

void AppRouterShellNavigator::push(const QString& location) { router_.push(location); }

}  // namespace quorvi
