#pragma once

namespace quorvi {

/// Mirrors groups and memberships to the shared workspace's two tables.
class WorkspaceGroupsSyncService {
public:
  virtual ~WorkspaceGroupsSyncService() = default;
  /// Starts one sync (groups, then memberships); nobody waits for it, and it
  /// reports its own failures.
  virtual void syncNow() = 0;
};

}  // namespace quorvi
