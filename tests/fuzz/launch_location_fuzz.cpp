// The app's location readers over any text: the launch location given on
// the command line (a path of the route table or an address whose path is
// one), the router's normal form of a location, and a guardian's portal
// link made from any token. Each line of the input is one argument.
#include "app/launch_location.h"
#include "app/routes/app_route_table.h"
#include "core/router/route_state.h"
#include "core/router/route_table.h"
#include "core/services/app_link_settings.h"
#include "fuzz_support.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

bool isPlainPath(const QString& path) {
  static const QRegularExpression plain(QStringLiteral("^(/[A-Za-z0-9_-]+)+$"));
  return plain.match(path).hasMatch();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  static const RouteTable table = appRouteTable(QString());
  const QList<QByteArray> arguments = fuzz::bytes(data, size).split('\n');

  if (const std::optional<QString> location = launchLocation(arguments)) {
    require(isPlainPath(*location), "a launch location is a plain path");
    require(*location != u"/splash" && *location != u"/p", "start-up's route and the bare portal are no launch location");
    require(matchRoute(table, *location).has_value(), "a launch location is a route");
  }

  for (const QByteArray& argument : arguments) {
    const QString text = QString::fromUtf8(argument);
    // An address opens the segments it names: an escape never splits or
    // joins them.
    const QByteArray address = text.trimmed().startsWith(u'/') ? "quorvi://open" + argument : argument;
    if (const std::optional<QString> opened = launchLocation({address})) {
      QStringList named;
      for (const QString& segment : QUrl(QString::fromUtf8(address).trimmed(), QUrl::StrictMode)
                                        .path(QUrl::FullyEncoded)
                                        .split(u'/', Qt::SkipEmptyParts)) {
        named << QUrl::fromPercentEncoding(segment.toUtf8());
      }
      require(opened->split(u'/', Qt::SkipEmptyParts) == named, "an address opens the segments it names");
    }

    const QString normal = normalizedLocation(text);
    require(normalizedLocation(normal) == normal, "the normal form of a location is its own normal form");
    if (normal.startsWith(u'/')) {
      const QString path = locationPath(normal);
      require(!path.contains(QStringLiteral("//")) && (path == u"/" || !path.endsWith(u'/')),
              "a normal path has no empty segment");
      (void)matchRoute(table, path);
    }

    // A guardian's link carries any token as one segment, back to the portal.
    if (!text.isEmpty()) {
      const QString link = AppLinkSettings::parentPortalLink(QUrl(QStringLiteral("https://portal.example.com/")), text);
      require(link.startsWith(QStringLiteral("https://portal.example.com/p/")), "a portal link is on the portal page");
      const QString routed = normalizedLocation(QUrl(link).path(QUrl::FullyEncoded));
      const std::optional<RouteMatch> match = matchRoute(table, locationPath(routed));
      require(match.has_value() && match->pathParameters.value(QStringLiteral("token")) ==
                                       QString::fromUtf8(text.toUtf8()),
              "a portal link opens the portal with its token");
    }
  }
  return 0;
}
