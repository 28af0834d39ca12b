/*
 * Stores every preference as text in one key-value table: the bool and integer methods only
 * convert and then go through getString and setString. No type is recorded with a key, so a number
 * read as a bool gives false, and a bool read as a number gives 0.
 */
#include "core/database/daos/app_preferences_dao.h"

#include "core/database/app_database.h"
#include "core/database/tables/support_tables.h"

using namespace Qt::StringLiterals;

namespace quorvi {

AppPreferencesDao::AppPreferencesDao(AppDatabase& database) : DatabaseAccessor(database.connection()) {}

std::optional<QString> AppPreferencesDao::getString(const QString& key) {
  const auto value = db().scalar("SELECT value FROM app_preferences WHERE key = ?", {key});
  // A row holding NULL reads the same as no row.
  if (!value || value->isNull()) return std::nullopt;
  return value->toText();
}

void AppPreferencesDao::setString(const QString& key, const QString& value) {
  db().insertOnConflictUpdate(AppPreferencesTable::instance(), AppPreferencesCompanion::insert(key, value));
}

// A missing key gives an empty optional, which equals no text, so it reads as false.
bool AppPreferencesDao::getBool(const QString& key) { return getString(key) == u"true"_s; }

void AppPreferencesDao::setBool(const QString& key, bool value) {
  setString(key, value ? u"true"_s : u"false"_s);
}

qint64 AppPreferencesDao::getInt(const QString& key) {
  const auto text = getString(key);
  if (!text) return 0;
  // Strictly an optional sign and decimal digits: no spaces, no other base.
  const QString& t = *text;
  const qsizetype start = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
  if (t.size() == start) return 0;
  for (qsizetype i = start; i < t.size(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') return 0;
  }
  bool ok = false;
  const qint64 value = t.toLongLong(&ok, 10);
  // Digits alone do not prove a fit: 9223372036854775808 passes the loop, overflows qint64 and
  // gives 0.
  return ok ? value : 0;
}

void AppPreferencesDao::setInt(const QString& key, qint64 value) { setString(key, QString::number(value)); }

}  // namespace quorvi
