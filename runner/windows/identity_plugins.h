#pragma once

#include "engine_embedding.h"

namespace quorvi::runner {

// The identity-service plug-ins are part of the program itself.
void RegisterIdentityAuthPlugin(QuorviPluginRegistrarRef registrar);
void RegisterIdentityCorePlugin(QuorviPluginRegistrarRef registrar);

}  // namespace quorvi::runner
