/*
 * Finds the route for a path by walking the table's tree depth first, one path segment at a time.
 * The top-level routes are tried before the branches, and the first full match in table order
 * wins. The match is filled while the recursion returns, from the innermost entry outwards.
 */
#include "core/router/route_table.h"

#include "core/router/route_segment.h"

#include <QUrl>

namespace quorvi {

namespace {

QStringList segmentsOf(QStringView path) {
  QStringList out;
  // Empty parts are dropped, so "/groups//12/" gives the same segments as "/groups/12", and "/"
  // gives none.
  for (QStringView part : path.split(u'/', Qt::SkipEmptyParts)) out.append(part.toString());
  return out;
}

QString joinPattern(const QString& parent, const QString& child) {
  if (parent.isEmpty()) return child;
  if (child.startsWith(u'/')) return child;
  // "/groups" and ":id" give "/groups/:id"; a parent of "/" adds no second slash.
  return parent == u"/" ? parent + child : parent + u'/' + child;
}

// Matches `entry` against segments from `offset`, then its children; fills
// `match` on success.
bool matchEntry(const RouteEntry& entry, const QString& parentPattern, const QStringList& segments, qsizetype offset,
                RouteMatch& match) {
  const QStringList own = segmentsOf(entry.pattern);
  if (offset + own.size() > segments.size()) return false;
  // Parameters stay local until the entry is accepted, so a failed attempt leaves `match`
  // untouched for the next sibling.
  QHash<QString, QString> params;
  for (qsizetype i = 0; i < own.size(); ++i) {
    const QString& want = own.at(i);
    const QString& have = segments.at(offset + i);
    if (want.startsWith(u':')) {
      params.insert(want.mid(1), routeSegmentValue(have));
    } else if (want != have) {
      return false;
    }
  }
  const QString full = joinPattern(parentPattern, entry.pattern);
  const qsizetype next = offset + own.size();
  const auto accept = [&] {
    // A child accepts before its parent, so inserting at the front puts the outermost entry first.
    // The chain points into the table, whose route lists must outlive the match unchanged. When
    // parent and child use the same parameter name, the parent's value is written last and stays.
    match.chain.insert(match.chain.begin(), &entry);
    match.patterns.insert(match.patterns.begin(), full);
    for (auto it = params.cbegin(); it != params.cend(); ++it) match.pathParameters.insert(it.key(), it.value());
    return true;
  };
  if (next == segments.size()) return accept();
  // Order matters among siblings: a literal "new" must stand before ":id", or "/groups/new"
  // matches with `id` as "new".
  for (const RouteEntry& child : entry.children) {
    if (matchEntry(child, full, segments, next, match)) return accept();
  }
  return false;
}

bool matchList(const std::vector<RouteEntry>& routes, const QStringList& segments, RouteMatch& match) {
  for (const RouteEntry& entry : routes) {
    if (matchEntry(entry, QString(), segments, 0, match)) return true;
  }
  return false;
}

}  // namespace

std::optional<RouteMatch> matchRoute(const RouteTable& table, const QString& path) {
  // Takes the path without its query, which would otherwise stay in the last segment.
  if (!path.startsWith(u'/')) return std::nullopt;
  const QStringList segments = segmentsOf(path);
  RouteMatch match;
  if (matchList(table.routes, segments, match)) return match;
  for (int b = 0; b < static_cast<int>(table.branches.size()); ++b) {
    match = RouteMatch{};
    if (matchList(table.branches[b].routes, segments, match)) {
      match.branch = b;
      return match;
    }
  }
  return std::nullopt;
}

}  // namespace quorvi
