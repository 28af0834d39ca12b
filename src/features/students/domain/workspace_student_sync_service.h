#pragma once

namespace quorvi {

/// Mirrors the students table to the shared workspace.
class WorkspaceStudentSyncService {
public:
  virtual ~WorkspaceStudentSyncService() = default;
  /// Starts one sync run; nobody waits for it, and it reports its own failures.
  virtual void syncNow() = 0;
};

}  // namespace quorvi
