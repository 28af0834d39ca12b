/*
 * Reads query parameters and brings locations to one normal form. normalizedLocation takes the
 * path from locationPath, rebuilds it segment by segment and appends the untouched rest.
 */
#include "core/router/route_state.h"

#include "core/router/route_segment.h"

#include <QUrl>

namespace quorvi {

std::optional<QString> RouteState::queryParameter(const QString& name) const {
  // Keeps absent apart from empty: "?mode=" gives an empty string, no "mode" gives none.
  if (!query.hasQueryItem(name)) return std::nullopt;
  return query.queryItemValue(name, QUrl::FullyDecoded);
}

bool RouteState::queryEquals(const QString& name, QStringView literal) const {
  const std::optional<QString> value = queryParameter(name);
  return value && *value == literal;
}

QString locationPath(const QString& location) {
  qsizetype end = location.size();
  for (QChar stop : {u'?', u'#'}) {
    const qsizetype at = location.indexOf(stop);
    if (at >= 0 && at < end) end = at;
  }
  return location.left(end);
}

QString normalizedLocation(const QString& location) {
  const QString path = locationPath(location);
  // Only absolute paths match a route; anything else is left for the error page.
  if (!path.startsWith(u'/')) return location;
  // Example: "//groups/%41%2Fb/?x=1" has the segments "groups" and "%41%2Fb"; the second decodes
  // to "A/b" and is written as "A%2Fb", so the result is "/groups/A%2Fb?x=1".
  QString out;
  out.reserve(path.size());
  for (QStringView segment : QStringView(path).split(u'/', Qt::SkipEmptyParts)) {
    out += u'/';
    const QString decoded = routeSegmentValue(segment);
    for (QChar c : decoded) {
      if (c == u'%') out += QStringLiteral("%25");
      else if (c == u'/') out += QStringLiteral("%2F");
      else if (c == u'?') out += QStringLiteral("%3F");
      else if (c == u'#') out += QStringLiteral("%23");
      else out += c;
    }
  }
  if (out.isEmpty()) out = QStringLiteral("/");
  return out + location.mid(path.size());
}

}  // namespace quorvi
