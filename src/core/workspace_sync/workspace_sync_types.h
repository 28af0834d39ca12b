#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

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

/// Thrown by an adapter for a pulled row that refers to a record this
/// device does not hold yet (a membership of a student still to come): the
/// row waits aside and is applied once that record has arrived.
class RemoteRowWaitsException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// The text member `key` of a row, or none when absent or not a text.
[[nodiscard]] std::optional<QString> remoteRowText(const RemoteRow& row, const char* key);

}  // namespace quorvi
