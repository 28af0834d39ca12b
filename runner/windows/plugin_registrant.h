#pragma once

#include "engine_embedding.h"

namespace quorvi::runner {

// The native plug-ins, in the order they are registered.
struct PluginEntry {
  const char* name;
  void (*registerWithRegistrar)(QuorviPluginRegistrarRef registrar);
};
inline constexpr int kPluginCount = 14;
const PluginEntry* Plugins();

// Registers every native plug-in with the engine, in a fixed order.
void RegisterPlugins(QuorviEngineRef engine);

}  // namespace quorvi::runner
