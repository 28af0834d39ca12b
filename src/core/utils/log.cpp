/*
 * Builds one line from a tag and its fields, quoting a value only where needed, and sends it to
 * Qt's debug output.
 */
#include "core/utils/log.h"

#include <QDebug>

namespace quorvi {

namespace {

bool needsQuotes(const QString& value) {
  if (value.isEmpty()) return true;
  for (QChar c : value) {
    if (c.isSpace() || c == u'"' || c == u'=') return true;
  }
  return false;
}

QString quoted(QString value) {
  // Backslashes go first; later they would double the ones the next steps add.
  value.replace(u'\\', QStringLiteral("\\\\"));
  value.replace(u'"', QStringLiteral("\\\""));
  value.replace(u'\n', QStringLiteral("\\n"));
  value.replace(u'\r', QStringLiteral("\\r"));
  return u'"' + value + u'"';
}

}  // namespace

QString formatLogLine(QStringView tag, std::initializer_list<LogField> fields) {
  QString line;
  line.reserve(64);
  line += u'[';
  line += tag;
  line += u']';
  for (const auto& [key, value] : fields) {
    line += u' ';
    line += key;
    line += u'=';
    line += needsQuotes(value) ? quoted(value) : value;
  }
  return line;
}

void logEvent(QStringView tag, std::initializer_list<LogField> fields) {
  // noquote() keeps QDebug from quoting and escaping the finished line again.
  qDebug().noquote() << formatLogLine(tag, fields);
}

}  // namespace quorvi
