/*
 * Makes UUID texts without braces: a v5 id depends on the name alone, a v4 id is random at each
 * call.
 */
#include "core/database/identity/deterministic_uuid.h"

#include <QUuid>

namespace quorvi {

QString uuidV5InUrlNamespace(const QString& name) {
  static const QUuid urlNamespace(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));
  return QUuid::createUuidV5(urlNamespace, name.toUtf8()).toString(QUuid::WithoutBraces);
}

QString newUuidV4() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace quorvi
