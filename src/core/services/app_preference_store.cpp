/*
 * Forwards text preferences to the account's DAO and converts stored text to counts, flags and
 * dates, with a quiet fallback for unreadable values.
 */
#include "core/services/app_preference_store.h"

#include "core/database/daos/app_preferences_dao.h"

#include <QDateTime>

namespace quorvi {

std::optional<QString> DaoAppPreferenceStore::getString(const QString& key) { return dao_.getString(key); }

void DaoAppPreferenceStore::setString(const QString& key, const QString& value) { dao_.setString(key, value); }

namespace prefvalues {

qint64 count(const std::optional<QString>& text) {
  if (!text) return 0;
  bool ok = false;
  // Text too large for 64 bits also clears ok and counts as 0.
  const qint64 value = text->trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

bool flag(const std::optional<QString>& text) { return text && *text == u"true"; }

std::optional<QDateTime> dateTime(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  QDateTime parsed = QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
  if (!parsed.isValid()) parsed = QDateTime::fromString(text->trimmed(), Qt::ISODate);
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

// Converted to local time first, so the text carries no zone and dateTime() reads it back as
// local.
QString formatDateTime(const QDateTime& local) { return local.toLocalTime().toString(Qt::ISODateWithMs); }

}  // namespace prefvalues

}  // namespace quorvi
