#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

/// The guardian portal's location named on the command line, so that a
/// portal link handed to the program opens the portal page: "/p/<token>",
/// or an address whose path is that. Other arguments are ignored.
[[nodiscard]] std::optional<QString> portalLaunchLocation(const QList<QByteArray>& arguments);

}  // namespace quorvi
