#pragma once

#include <QHashFunctions>

namespace quorvi {

/// What a workspace member may be allowed to do.
enum class WorkspacePermission {
  viewStudents,
  createStudents,
  editStudents,
};

inline size_t qHash(WorkspacePermission permission, size_t seed = 0) noexcept {
  return ::qHash(static_cast<int>(permission), seed);
}

}  // namespace quorvi
