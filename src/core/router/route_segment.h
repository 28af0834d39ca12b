#pragma once

#include <QString>

namespace quorvi {

/// A value from stored data (an id, a name) as one segment of a location's
/// path or one value of its query: percent-encoded, so a "/", "?", "#", "&"
/// or "%" in it stays part of it. The router decodes it back.
[[nodiscard]] QString routeSegment(const QString& value);

/// One segment of a location back to its value: percent-decoded once as
/// UTF-8, a leading U+FEFF kept (it belongs to the value; no byte order
/// mark is dropped from it).
[[nodiscard]] QString routeSegmentValue(QStringView segment);

}  // namespace quorvi
