#pragma once

// The hosted side of the road: the backend peer with the workspace and the
// parent-portal tables and the guardian's functions over what the teacher's
// side uploads. Sign-in is the local identity service, whose tokens the
// peer never issued: it takes a token of that service's shape as the one
// account of this machine, as the hosted side takes a token its identity
// provider signed.
#include "ai_proxy_peer.h"
#include "backend_peer.h"
#include "guardian_portal_backend.h"
#include "workspace_backend_peer.h"

#include <QString>

namespace quorvi::e2e {

class RoadBackend {
public:
  /// Answers for the road's teacher, whose local account lives under `dir`.
  explicit RoadBackend(const QString& dir);

  /// What the app asked of the hosted side, one line a request, for the log.
  [[nodiscard]] QString requestLog() const;

  testing::BackendPeer peer;
  /// The AI assistant's proxy function on the peer's port.
  testing::AiProxyPeer assistant{peer};

private:
  testing::WorkspaceBackendPeer workspace_;
  testing::GuardianPortalBackend guardian_;
};

}  // namespace quorvi::e2e
