#pragma once

#include "core/workspace_sync/workspace_sync_types.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// The wire form of the synced tables' workspace rows: times travel as UTC
/// ISO 8601 texts; a pulled row's members are read strictly, so a missing
/// required member, a member of the wrong type or an unparsable time fails
/// the apply (std::invalid_argument naming the member).
struct WorkspaceRowWire {
  /// The time in UTC, with milliseconds and "Z".
  [[nodiscard]] static RemoteRow time(const QDateTime& at);
  /// As time(), or null without a time.
  [[nodiscard]] static RemoteRow time(const std::optional<QDateTime>& at);

  /// The text, or null without one.
  [[nodiscard]] static RemoteRow text(const std::optional<QString>& value);

  [[nodiscard]] static QString requiredText(const RemoteRow& row, const char* key);
  /// None when absent or null.
  [[nodiscard]] static std::optional<QString> optionalText(const RemoteRow& row, const char* key);
  /// `fallback` when absent or null.
  [[nodiscard]] static bool boolOr(const RemoteRow& row, const char* key, bool fallback);
  /// A number truncated towards zero; `fallback` when absent or null.
  [[nodiscard]] static qint64 integerOr(const RemoteRow& row, const char* key, qint64 fallback);
  [[nodiscard]] static QDateTime requiredTime(const RemoteRow& row, const char* key);
  /// None when absent or null.
  [[nodiscard]] static std::optional<QDateTime> optionalTime(const RemoteRow& row, const char* key);
  /// An ISO 8601 text (any fraction of a second, "Z" or an offset) as a
  /// time; none when it cannot be read.
  [[nodiscard]] static std::optional<QDateTime> parseTime(const QString& text);
};

}  // namespace quorvi
