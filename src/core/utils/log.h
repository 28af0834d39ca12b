#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>

namespace quorvi {

using LogField = std::pair<QStringView, QString>;

/// Formats one diagnostic line: "[Tag] key=value key2=value2". Values that
/// hold blanks, quotes or '=' are quoted so a line stays machine-readable.
[[nodiscard]] QString formatLogLine(QStringView tag, std::initializer_list<LogField> fields);

/// Writes one line per event to the debug log. Never pass a token, password
/// or key as a value.
void logEvent(QStringView tag, std::initializer_list<LogField> fields);

}  // namespace quorvi
