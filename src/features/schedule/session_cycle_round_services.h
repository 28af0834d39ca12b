#pragma once

// Offered for reuse by other features.

#include "features/finance/presentation/widgets/session_cycle/session_cycle_round_panel.h"

namespace quorvi {

/// The round panel's services over the account scope's round and renewal
/// services: the round read while the round service is registered, and the
/// renewal.
[[nodiscard]] SessionCycleRoundPanel::Dependencies sessionCycleRoundPanelServicesFromContainer();

}  // namespace quorvi
