#include "identity_plugins.h"

#include "quorvi_plugins.h"

namespace quorvi::runner {

// Stand-ins: the identity service's channels are answered by the engine's
// application library on this build.
void RegisterIdentityAuthPlugin(QuorviPluginRegistrarRef registrar) {
  QuorviPluginNoteRegistrar("QuorviIdentityAuthPlugin", registrar);
}

void RegisterIdentityCorePlugin(QuorviPluginRegistrarRef registrar) {
  QuorviPluginNoteRegistrar("QuorviIdentityCorePlugin", registrar);
}

}  // namespace quorvi::runner
