#include "core/workspace_sync/remote_field_diff.h"

namespace quorvi {

std::optional<QStringList> RemoteFieldDiff::compare(const std::optional<RemoteRow>& before, const RemoteRow& after) {
  if (!before) return std::nullopt;
  QStringList changed;
  if (!after.is_object()) return changed;
  for (const auto& [key, value] : after.items()) {
    const auto old = before->is_object() ? before->find(key) : before->end();
    if (old == before->end() || *old != value) changed.append(QString::fromStdString(key));
  }
  return changed;
}

}  // namespace quorvi
