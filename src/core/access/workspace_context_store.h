#pragma once

#include <QFuture>

namespace quorvi {

struct WorkspaceContext;

/// Where the account's last known workspace membership is kept.
class WorkspaceContextStore {
public:
  virtual ~WorkspaceContextStore() = default;
  /// Stores the context as the account's entry.
  [[nodiscard]] virtual QFuture<void> write(const WorkspaceContext& context) = 0;
  /// Removes the account's entry.
  [[nodiscard]] virtual QFuture<void> clear() = 0;
};

}  // namespace quorvi
