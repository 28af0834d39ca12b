#include "core/router/route_state.h"

namespace quorvi {

std::optional<QString> RouteState::queryParameter(const QString& name) const {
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

}  // namespace quorvi
