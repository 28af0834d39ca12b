#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <concepts>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace quorvi {

/// One SQLite value: NULL, INTEGER, REAL, TEXT or BLOB. Statement arguments
/// and column maps use it; converting constructors keep call sites short:
/// `db.execute("UPDATE t SET a = ? WHERE id = ?", {42, id})`.
class SqlValue {
public:
  using Storage = std::variant<std::monostate, qint64, double, QString, QByteArray>;

  SqlValue() = default;
  SqlValue(std::nullptr_t) {}
  // Every integral type (bool included, stored as 0 or 1) is an INTEGER.
  template <std::integral I>
  SqlValue(I v) : v_(static_cast<qint64>(v)) {}
  template <std::floating_point F>
  SqlValue(F v) : v_(static_cast<double>(v)) {}
  SqlValue(QString v) : v_(std::move(v)) {}
  SqlValue(const char* utf8) : v_(QString::fromUtf8(utf8)) {}
  SqlValue(const char16_t* utf16) : v_(QString::fromUtf16(utf16)) {}
  SqlValue(QByteArray v) : v_(std::move(v)) {}
  /// Whole Unix seconds (milliseconds / 1000, truncated); an invalid date-time is NULL.
  SqlValue(const QDateTime& v);
  template <class T>
  SqlValue(const std::optional<T>& v) {
    if (v) *this = SqlValue(*v);
  }

  [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  [[nodiscard]] const Storage& storage() const { return v_; }
  /// SQLite's own conversions: a REAL is truncated, a TEXT parsed, NULL is 0.
  [[nodiscard]] qint64 toInt64() const;
  [[nodiscard]] double toDouble() const;
  [[nodiscard]] QString toText() const;
  [[nodiscard]] QByteArray toBlob() const;

  friend bool operator==(const SqlValue&, const SqlValue&) = default;

private:
  Storage v_;
};

using SqlArgs = std::vector<SqlValue>;

/// Column name to value, in column order.
using ColumnMap = std::vector<std::pair<QString, SqlValue>>;

/// Whole Unix seconds of a date-time as stored: milliseconds / 1000, truncated.
[[nodiscard]] inline qint64 toUnixSeconds(const QDateTime& t) { return t.toMSecsSinceEpoch() / 1000; }
/// The local date-time of stored Unix seconds.
[[nodiscard]] inline QDateTime fromUnixSeconds(qint64 secs) {
  return QDateTime::fromMSecsSinceEpoch(secs * 1000, Qt::LocalTime);
}

}  // namespace quorvi
