#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

/// The app location named on the command line, so that a link handed to the
/// program opens that page: a path of the route table ("/sessions/weekly",
/// "/p/<token>", "/students/<id>") or an address whose path is one. Only
/// exact paths of the table whose segments are letters, digits, '-' and '_'
/// count; other arguments are ignored. The router's guards still decide
/// where the location leads.
[[nodiscard]] std::optional<QString> launchLocation(const QList<QByteArray>& arguments);

}  // namespace quorvi
