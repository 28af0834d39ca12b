#pragma once

#include "core/workspace_sync/workspace_sync_types.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace quorvi {

/// The wire form of the workspace tables' rows: times travel as UTC
/// ISO 8601 texts; a pulled row's members are read strictly, so a missing
/// required member or an unparsable time fails the apply (std::invalid_argument
/// naming the member).
struct WorkspaceSyncWire {
  /// The time in UTC, with milliseconds and "Z".
  [[nodiscard]] static RemoteRow time(const QDateTime& at);
  /// As time(), or null without a time.
  [[nodiscard]] static RemoteRow time(const std::optional<QDateTime>& at);
  /// The value, or null without one.
  [[nodiscard]] static RemoteRow text(const std::optional<QString>& value);
  [[nodiscard]] static RemoteRow number(const std::optional<qint64>& value);
  /// A row's workspace as the push reads it: none when it has none or an
  /// empty one, so the row is never pushed.
  [[nodiscard]] static std::optional<QString> workspaceOf(const std::optional<QString>& workspaceId);

  [[nodiscard]] static QString requiredText(const RemoteRow& row, const char* key);
  /// None when absent or null.
  [[nodiscard]] static std::optional<QString> optionalText(const RemoteRow& row, const char* key);
  /// `fallback` when absent or null.
  [[nodiscard]] static bool boolOr(const RemoteRow& row, const char* key, bool fallback);
  [[nodiscard]] static QDateTime requiredTime(const RemoteRow& row, const char* key);
  /// None when absent or null.
  [[nodiscard]] static std::optional<QDateTime> optionalTime(const RemoteRow& row, const char* key);
  /// An ISO 8601 text (any fraction of a second, "Z" or an offset) as a
  /// time; none when it cannot be read.
  [[nodiscard]] static std::optional<QDateTime> parseTime(const QString& text);
  /// A whole number; a number with a fraction or any other value is refused.
  [[nodiscard]] static qint64 requiredWhole(const RemoteRow& row, const char* key);
  /// Any number, cut toward zero; none when absent or null.
  [[nodiscard]] static std::optional<qint64> optionalTruncated(const RemoteRow& row, const char* key);
  /// Any number as a decimal; none when absent or null.
  [[nodiscard]] static std::optional<double> optionalDecimal(const RemoteRow& row, const char* key);
  /// The "student_id" and "group_id" of a row that belongs to exactly one of
  /// them; any other row is refused.
  [[nodiscard]] static std::pair<std::optional<QString>, std::optional<QString>> singleOwner(const RemoteRow& row);
};

}  // namespace quorvi
