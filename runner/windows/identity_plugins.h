#ifndef QUORVI_RUNNER_WINDOWS_IDENTITY_PLUGINS_H_
#define QUORVI_RUNNER_WINDOWS_IDENTITY_PLUGINS_H_

#include "engine_embedding.h"

namespace quorvi::runner {

// The identity-service plug-ins are part of the program itself.
void RegisterIdentityAuthPlugin(QuorviPluginRegistrarRef registrar);
void RegisterIdentityCorePlugin(QuorviPluginRegistrarRef registrar);

}  // namespace quorvi::runner

#endif  // QUORVI_RUNNER_WINDOWS_IDENTITY_PLUGINS_H_
