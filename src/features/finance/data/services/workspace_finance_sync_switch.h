#pragma once

namespace quorvi {

/// Whether the account scope registers the workspace finance sync. Off:
/// finance rows reach the backend only through the parent-portal data and
/// the cloud backup, and the finance triggers queue nothing.
inline constexpr bool kWorkspaceFinanceSyncEnabled = false;

}  // namespace quorvi
