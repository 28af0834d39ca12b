/*
 * Reads a row member as text and gives none for a non-object, missing key or other type.
 */
#include "core/workspace_sync/workspace_sync_types.h"

namespace quorvi {

std::optional<QString> remoteRowText(const RemoteRow& row, const char* key) {
  if (!row.is_object()) return std::nullopt;
  const auto it = row.find(key);
  if (it == row.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace quorvi
