#pragma once

#include <QHash>
#include <QString>

namespace quorvi {

/// Replaces every colour token "{{name}}" (name of ASCII letters, digits and
/// underscores) by the map's value for the name; a name the map lacks becomes
/// magenta "#FF00FF", so a faulty drawing shows at once. The text between
/// tokens is kept as it is.
[[nodiscard]] QString resolveSvgTokens(const QString& svg, const QHash<QString, QString>& values);

}  // namespace quorvi
