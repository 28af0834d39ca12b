#pragma once

#include "features/parent_portal/domain/entities/guardian_session.h"
#include "features/parent_portal/domain/entities/portal_data.h"

#include <QString>

#include <variant>

namespace quorvi {

struct PortalInitial {
  friend bool operator==(const PortalInitial&, const PortalInitial&) = default;
};
struct PortalLoading {
  friend bool operator==(const PortalLoading&, const PortalLoading&) = default;
};
struct PortalLoaded {
  GuardianSession session;
  PortalData data;
  friend bool operator==(const PortalLoaded&, const PortalLoaded&) = default;
};
/// Another student's document is being read; the session stays.
struct PortalSwitchingStudent {
  GuardianSession session;
  friend bool operator==(const PortalSwitchingStudent&, const PortalSwitchingStudent&) = default;
};
/// `message` is an error code or text of the repository.
struct PortalError {
  QString message;
  friend bool operator==(const PortalError&, const PortalError&) = default;
};

using PortalState = std::variant<PortalInitial, PortalLoading, PortalLoaded, PortalSwitchingStudent, PortalError>;

}  // namespace quorvi
