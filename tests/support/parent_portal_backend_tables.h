#pragma once

// The hosted backend's two parent-portal tables on a BackendPeer:
// `parent_portal_links` (one row per token) and `student_portal_data` (one
// row per student), with the unique columns the writer upserts on.

#include "backend_peer.h"

namespace quorvi::testing {

inline constexpr auto kPortalLinksTable = "parent_portal_links";
inline constexpr auto kPortalDataTable = "student_portal_data";

void addParentPortalBackendTables(BackendPeer& peer);

}  // namespace quorvi::testing
