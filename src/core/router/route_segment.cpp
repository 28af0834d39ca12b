#include "core/router/route_segment.h"

#include <QStringDecoder>
#include <QUrl>

namespace quorvi {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

QString routeSegment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString routeSegmentValue(QStringView segment) {
  // A "%" not followed by two hex digits is a literal "%": dropping it (or
  // the letters after it) could leave a segment of nothing, and the same
  // location would read differently once normalised again.
  const QByteArray bytes = segment.toUtf8();
  QByteArray decoded;
  decoded.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const int high = bytes[i] == '%' && i + 2 < bytes.size() ? hexValue(bytes[i + 1]) : -1;
    const int low = high >= 0 ? hexValue(bytes[i + 2]) : -1;
    if (low >= 0) {
      decoded += char(high * 16 + low);
      i += 2;
    } else {
      decoded += bytes[i];
    }
  }
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(decoded);
}

}  // namespace quorvi
