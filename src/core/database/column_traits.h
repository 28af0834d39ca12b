/*
 * Maps each supported C++ field type to its SQLite storage, so that table code can bind, read,
 * convert and hash a field without knowing its type. The primary template is only declared, so a
 * field of an unsupported type fails to compile. The std::optional version wraps the traits of its
 * inner type and handles the empty case itself. readColumn() is the entry for reading, and it
 * covers NULL for the types that have no empty state.
 */
#pragma once

#include "core/database/sql_value.h"
#include "core/database/statement_io.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace quorvi {

/// What a column holds, as the row field's C++ type says.
enum class ValueKind { text, integer, real, blob, boolean, dateTime };

/// How one C++ field type is stored: its kind, binding, reading and the
/// plain forms used by column maps, JSON and text. std::optional<T> makes
/// the column nullable.
template <class T>
struct ColumnTraits;

template <>
struct ColumnTraits<QString> {
  static constexpr ValueKind kind = ValueKind::text;
  static constexpr bool nullable = false;
  static void bind(sqlite3_stmt* s, int i, const QString& v) { detail::bindText(s, i, v); }
  static QString read(sqlite3_stmt* s, int i) { return detail::textAt(s, i); }
  static SqlValue toSql(const QString& v) { return v; }
  static QVariant toVariant(const QString& v) { return v; }
  // An empty or null QString still counts as a value; only std::optional<QString> can say that a
  // text is absent.
  static bool isNullValue(const QString&) { return false; }
  // Counts UTF-16 code units, the unit of the bounds set with ColumnBuilder::length(). The other
  // plain types answer nullopt, meaning that they have no length to check.
  static std::optional<qsizetype> length(const QString& v) { return v.size(); }
  static size_t hash(const QString& v, size_t seed) { return qHash(v, seed); }
};

template <>
struct ColumnTraits<qint64> {
  static constexpr ValueKind kind = ValueKind::integer;
  static constexpr bool nullable = false;
  static void bind(sqlite3_stmt* s, int i, qint64 v) { detail::bindInt64(s, i, v); }
  static qint64 read(sqlite3_stmt* s, int i) { return detail::int64At(s, i); }
  static SqlValue toSql(qint64 v) { return v; }
  static QVariant toVariant(qint64 v) { return QVariant::fromValue(v); }
  static bool isNullValue(qint64) { return false; }
  static std::optional<qsizetype> length(qint64) { return std::nullopt; }
  // Qualified: a qHash overload declared in namespace quorvi hides Qt's
  // overloads for built-in types from unqualified lookup.
  static size_t hash(qint64 v, size_t seed) { return ::qHash(v, seed); }
};

template <>
struct ColumnTraits<int> {
  static constexpr ValueKind kind = ValueKind::integer;
  static constexpr bool nullable = false;
  static void bind(sqlite3_stmt* s, int i, int v) { detail::bindInt64(s, i, v); }
  // SQLite integers have 64 bits and the cast keeps only what fits an int, so a column that may
  // pass 2,147,483,647 needs a qint64 field.
  static int read(sqlite3_stmt* s, int i) { return static_cast<int>(detail::int64At(s, i)); }
  static SqlValue toSql(int v) { return v; }
  static QVariant toVariant(int v) { return v; }
  static bool isNullValue(int) { return false; }
  static std::optional<qsizetype> length(int) { return std::nullopt; }
  static size_t hash(int v, size_t seed) { return ::qHash(v, seed); }
};

template <>
struct ColumnTraits<double> {
  static constexpr ValueKind kind = ValueKind::real;
  static constexpr bool nullable = false;
  static void bind(sqlite3_stmt* s, int i, double v) { detail::bindDouble(s, i, v); }
  static double read(sqlite3_stmt* s, int i) { return detail::doubleAt(s, i); }
  static SqlValue toSql(double v) { return v; }
  static QVariant toVariant(double v) { return v; }
  static bool isNullValue(double) { return false; }
  static std::optional<qsizetype> length(double) { return std::nullopt; }
  static size_t hash(double v, size_t seed) { return ::qHash(v, seed); }
};

/// Stored as INTEGER 0 or 1; any other number reads as true.
template <>
struct ColumnTraits<bool> {
  // Kept apart from integer although both are stored as INTEGER: this kind is what makes
  // ColumnInfo::definitionSql() add the check for 0 or 1.
  static constexpr ValueKind kind = ValueKind::boolean;
  static constexpr bool nullable = false;
  static void bind(sqlite3_stmt* s, int i, bool v) { detail::bindInt64(s, i, v ? 1 : 0); }
  static bool read(sqlite3_stmt* s, int i) { return detail::int64At(s, i) != 0; }
  static SqlValue toSql(bool v) { return v; }
  static QVariant toVariant(bool v) { return v; }
  static bool isNullValue(bool) { return false; }
  static std::optional<qsizetype> length(bool) { return std::nullopt; }
  static size_t hash(bool v, size_t seed) { return ::qHash(v, seed); }
};

/// Stored as whole Unix seconds; read back as the local date-time. An invalid
/// QDateTime counts as NULL.
template <>
struct ColumnTraits<QDateTime> {
  static constexpr ValueKind kind = ValueKind::dateTime;
  static constexpr bool nullable = false;
  static void bind(sqlite3_stmt* s, int i, const QDateTime& v) {
    // An invalid date is bound as NULL, so in a NOT NULL column the database refuses it instead of
    // storing a made-up time.
    if (v.isValid()) detail::bindInt64(s, i, toUnixSeconds(v));
    else detail::bindNull(s, i);
  }
  static QDateTime read(sqlite3_stmt* s, int i) { return fromUnixSeconds(detail::int64At(s, i)); }
  static SqlValue toSql(const QDateTime& v) { return SqlValue(v); }
  static QVariant toVariant(const QDateTime& v) { return v; }
  // Agrees with bind(): the values reported as null here are the ones written as NULL. Keep the
  // two conditions in step.
  static bool isNullValue(const QDateTime& v) { return !v.isValid(); }
  static std::optional<qsizetype> length(const QDateTime&) { return std::nullopt; }
  // Hashes the instant in milliseconds, so the same moment expressed in two time zones gives the
  // same hash. Two times within one second hash differently here even though they are stored as
  // the same whole second.
  static size_t hash(const QDateTime& v, size_t seed) { return ::qHash(v.toMSecsSinceEpoch(), seed); }
};

template <>
struct ColumnTraits<QByteArray> {
  static constexpr ValueKind kind = ValueKind::blob;
  static constexpr bool nullable = false;
  static void bind(sqlite3_stmt* s, int i, const QByteArray& v) { detail::bindBlob(s, i, v); }
  static QByteArray read(sqlite3_stmt* s, int i) { return detail::blobAt(s, i); }
  static SqlValue toSql(const QByteArray& v) { return v; }
  static QVariant toVariant(const QByteArray& v) { return v; }
  static bool isNullValue(const QByteArray&) { return false; }
  // The size of a blob is not reported, so length bounds have nothing to measure on such a column.
  static std::optional<qsizetype> length(const QByteArray&) { return std::nullopt; }
  static size_t hash(const QByteArray& v, size_t seed) { return qHash(v, seed); }
};

template <class T>
struct ColumnTraits<std::optional<T>> {
  using Inner = ColumnTraits<T>;
  // The kind is that of the inner type, so std::optional<bool> is still a boolean column; only
  // nullable differs, and with it the NOT NULL clause.
  static constexpr ValueKind kind = Inner::kind;
  static constexpr bool nullable = true;
  static void bind(sqlite3_stmt* s, int i, const std::optional<T>& v) {
    if (v) Inner::bind(s, i, *v);
    else detail::bindNull(s, i);
  }
  static std::optional<T> read(sqlite3_stmt* s, int i) {
    // NULL has to be tested before the inner read, which returns a plain T and so could not tell
    // NULL from a real value such as 0.
    if (detail::isNullAt(s, i)) return std::nullopt;
    return Inner::read(s, i);
  }
  static SqlValue toSql(const std::optional<T>& v) { return v ? Inner::toSql(*v) : SqlValue(); }
  static QVariant toVariant(const std::optional<T>& v) { return v ? Inner::toVariant(*v) : QVariant(); }
  // An optional that holds an invalid QDateTime is null too, in line with bind(), which passes it
  // on to the inner type and ends up writing NULL.
  static bool isNullValue(const std::optional<T>& v) { return !v || Inner::isNullValue(*v); }
  static std::optional<qsizetype> length(const std::optional<T>& v) {
    return v ? Inner::length(*v) : std::nullopt;
  }
  static size_t hash(const std::optional<T>& v, size_t seed) {
    // An empty optional hashes like the int 0. Unequal values may share a hash, so this costs at
    // most a collision, and equality still has to tell them apart.
    return v ? Inner::hash(*v, seed) : ::qHash(0, seed);
  }
};

/// Reads a value of type T at a result column; NULL gives T{} (or nullopt).
template <class T>
[[nodiscard]] T readColumn(sqlite3_stmt* stmt, int index) {
  // Optional types test for NULL in their own read(), so the test is compiled only for the others.
  // A NULL date thus comes back as an invalid QDateTime, which isNullValue() reports as null, and
  // not as the start of 1970.
  if constexpr (!ColumnTraits<T>::nullable) {
    if (detail::isNullAt(stmt, index)) return T{};
  }
  return ColumnTraits<T>::read(stmt, index);
}

}  // namespace quorvi
