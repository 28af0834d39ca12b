#include "core/router/route_segment.h"

#include <QUrl>

namespace quorvi {

QString routeSegment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace quorvi
