#include "app/launch_location.h"

#include "app/routes/app_route_table.h"

#include <QRegularExpression>
#include <QUrl>

namespace quorvi {

namespace {

// The path an argument names: itself, or the path of an address.
std::optional<QString> launchPathOf(const QByteArray& raw) {
  const QString argument = QString::fromUtf8(raw).trimmed();
  if (argument.startsWith(u'/')) return argument;
  const QUrl url(argument, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
  // An escaped "/", "?" or "#" stays escaped (and so is refused below): a
  // fully decoded path would read "/p/abc%2F" as the portal of "abc".
  return url.path(QUrl::PrettyDecoded);
}

}  // namespace

std::optional<QString> launchLocation(const QList<QByteArray>& arguments) {
  // Segments (literal or parameter values) are letters, digits, '-' and
  // '_': no escapes, dots, queries or fragments reach the router.
  static const QRegularExpression safePath(QStringLiteral("^((?:/[A-Za-z0-9_-]+)+)/?$"));
  const RouteTable table = appRouteTable(QString());
  for (const QByteArray& raw : arguments) {
    const std::optional<QString> path = launchPathOf(raw);
    if (!path) continue;
    const QRegularExpressionMatch safe = safePath.match(*path);
    if (!safe.hasMatch()) continue;
    const QString location = safe.captured(1);
    // Start-up's own route and the portal without a token are no place to
    // open.
    if (location == u"/splash" || location == u"/p") continue;
    if (matchRoute(table, location)) return location;
  }
  return std::nullopt;
}

}  // namespace quorvi
