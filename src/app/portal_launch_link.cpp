/*
 * Scans the process arguments in order and returns the portal location of the first one that is a
 * portal path or an address with such a path, or nothing.
 */
#include "app/portal_launch_link.h"

#include <QRegularExpression>
#include <QUrl>

namespace quorvi {

std::optional<QString> portalLaunchLocation(const QList<QByteArray>& arguments) {
  // A token is letters, digits, '-' and '_': nothing else reaches the router.
  static const QRegularExpression portalPath(QStringLiteral("^/p/([A-Za-z0-9_-]+)/?$"));
  for (const QByteArray& raw : arguments) {
    const QString argument = QString::fromUtf8(raw).trimmed();
    QString path = argument;
    if (!argument.startsWith(u'/')) {
      const QUrl url(argument, QUrl::StrictMode);
      if (!url.isValid() || url.scheme().isEmpty()) continue;
      path = url.path();
    }
    const QRegularExpressionMatch match = portalPath.match(path);
    // Rebuilding from the token drops a trailing slash: "/p/ab1/" gives "/p/ab1".
    if (match.hasMatch()) return QStringLiteral("/p/") + match.captured(1);
  }
  return std::nullopt;
}

}  // namespace quorvi
