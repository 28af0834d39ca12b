#pragma once

#include "core/database/database_accessor.h"

#include <QString>

#include <optional>

namespace quorvi {

class AppDatabase;

/// The account's key-value preferences (`app_preferences`): one-shot repair
/// markers and small counters and dates, every value stored as text.
class AppPreferencesDao final : public DatabaseAccessor {
public:
  explicit AppPreferencesDao(AppDatabase& database);
  explicit AppPreferencesDao(DatabaseConnection& db) : DatabaseAccessor(db) {}

  /// The stored text, or none when the key has no row.
  [[nodiscard]] std::optional<QString> getString(const QString& key);
  /// Inserts the key or replaces its value.
  void setString(const QString& key, const QString& value);

  /// True exactly when the stored text is "true".
  [[nodiscard]] bool getBool(const QString& key);
  /// Stores "true" (or "false").
  void setBool(const QString& key, bool value = true);

  /// The stored text as a decimal whole number; 0 when missing or not one.
  [[nodiscard]] qint64 getInt(const QString& key);
  void setInt(const QString& key, qint64 value);
};

}  // namespace quorvi
