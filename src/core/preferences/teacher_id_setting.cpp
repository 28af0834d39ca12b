/*
 * Reads the id as text; a missing key converts to an empty string and so takes the fallback too.
 */
#include "core/preferences/teacher_id_setting.h"

#include <QSettings>

namespace quorvi {

QString storedTeacherId(const QSettings& settings) {
  const QString stored = settings.value(QStringLiteral("teacher_id")).toString();
  return stored.isEmpty() ? QStringLiteral("1") : stored;
}

}  // namespace quorvi
