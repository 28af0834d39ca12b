#pragma once

// The hosted backend's two parent-portal tables on a BackendPeer:
// `parent_portal_links` (one row per token) and `student_portal_data` (one
// row per student), with the unique columns the writer upserts on. A
// document that holds a section its student's active link does not grant
// is refused as a policy violation (403, 42501).

#include "backend_peer.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi::testing {

inline constexpr auto kPortalLinksTable = "parent_portal_links";
inline constexpr auto kPortalDataTable = "student_portal_data";

/// `peer` must outlive its tables.
void addParentPortalBackendTables(BackendPeer& peer);

/// The first section of the portal document that holds data although
/// `permissions` does not grant it.
[[nodiscard]] std::optional<QString> ungrantedPortalSection(const PeerJson& document, const QStringList& permissions);

}  // namespace quorvi::testing
