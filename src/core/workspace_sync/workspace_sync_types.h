#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace quorvi {

/// A row of a workspace table as the backend sends and takes it: a JSON
/// object keyed by remote column names, members in order.
using RemoteRow = nlohmann::ordered_json;

/// The answer of a conditional push.
struct ConditionalUpsertResult {
  bool conflict = false;
  /// The record's new `updated_at` on the server, when it was written.
  std::optional<QString> serverUpdatedAt;
};

/// The text member `key` of a row, or none when absent or not a text.
[[nodiscard]] std::optional<QString> remoteRowText(const RemoteRow& row, const char* key);

}  // namespace quorvi
