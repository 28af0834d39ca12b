/*
 * Lets callers request a student sync run without getting a result.
 */
#pragma once

namespace quorvi {

class WorkspaceStudentSyncService {
public:
  virtual ~WorkspaceStudentSyncService() = default;
  virtual void syncNow() = 0;
};

}  // namespace quorvi
