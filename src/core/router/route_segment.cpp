#include "core/router/route_segment.h"

#include <QStringDecoder>
#include <QUrl>

namespace quorvi {

QString routeSegment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString routeSegmentValue(QStringView segment) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(QByteArray::fromPercentEncoding(segment.toUtf8()));
}

}  // namespace quorvi
