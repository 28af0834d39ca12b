#pragma once

#include <QString>

#include <vector>

namespace quorvi {

class DatabaseConnection;

/// A currency the account database always offers.
struct SeedCurrency {
  QString code;
  QString name;
  QString symbol;
  QString flag;
};

/// The seven seeded currencies, in seeding order: EGP, USD, SAR, EUR, AED, KWD, GBP.
[[nodiscard]] const std::vector<SeedCurrency>& defaultCurrencies();

/// Upserts the seven currencies one after the other: a currency whose code
/// exists gets the seed's name, symbol and flag back. Errors propagate.
void insertDefaultCurrencies(DatabaseConnection& db);

/// The teacher row every account database holds: id "1", name "المعلم".
[[nodiscard]] QString defaultTeacherId();
[[nodiscard]] QString defaultTeacherName();

/// Inserts the default teacher row, every other column at its default. A row
/// with id "1" that already exists is kept as it is, so a creation that is
/// retried after a failed opening does not fail on it.
void insertDefaultTeacher(DatabaseConnection& db);

/// One of the follow-up fields every account has.
struct BuiltInFollowUpField {
  QString key;
  /// A FollowUpFieldSource name.
  QString source;
  /// A FollowUpFieldValueType name.
  QString valueType;
  bool includeInReport;
  /// Stored once, in Arabic, for both languages.
  QString name;
};

/// The seven built-in fields; the position is the sort order they are seeded with.
[[nodiscard]] const std::vector<BuiltInFollowUpField>& builtInFollowUpFields();

/// Inserts the built-in fields whose key no definition row holds (archived
/// and custom rows count), each as a statement of its own. Rows that exist
/// are never touched, so it is safe to run at every opening and after a
/// partial run. Errors propagate.
void ensureBuiltInFollowUpFieldsSeeded(DatabaseConnection& db);

}  // namespace quorvi
