#include "plugin_registrant.h"

#include "identity_plugins.h"
#include "quorvi_plugins.h"

namespace quorvi::runner {

namespace {

constexpr PluginEntry kPluginTable[kPluginCount] = {
    {"QuorviDeepLinksPlugin", QuorviDeepLinksPluginRegister},
    {"QuorviAudioPlaybackPlugin", QuorviAudioPlaybackPluginRegister},
    {"QuorviConnectivityPlugin", QuorviConnectivityPluginRegister},
    {"QuorviFileDialogsPlugin", QuorviFileDialogsPluginRegister},
    {"QuorviIdentityAuthPlugin", RegisterIdentityAuthPlugin},
    {"QuorviIdentityCorePlugin", RegisterIdentityCorePlugin},
    {"QuorviSecureStoragePlugin", QuorviSecureStoragePluginRegister},
    {"QuorviTimeZonePlugin", QuorviTimeZonePluginRegister},
    {"QuorviPermissionsPlugin", QuorviPermissionsPluginRegister},
    {"QuorviPrintingPlugin", QuorviPrintingPluginRegister},
    {"QuorviVectorAnimationPlugin", QuorviVectorAnimationPluginRegister},
    {"QuorviShareSheetPlugin", QuorviShareSheetPluginRegister},
    {"QuorviSqliteLibraryPlugin", QuorviSqliteLibraryPluginRegister},
    {"QuorviUrlLauncherPlugin", QuorviUrlLauncherPluginRegister},
};

}  // namespace

const PluginEntry* Plugins() { return kPluginTable; }

void RegisterPlugins(QuorviEngineRef engine) {
  for (const PluginEntry& plugin : kPluginTable) {
    plugin.registerWithRegistrar(QuorviEngineGetPluginRegistrar(engine, plugin.name));
  }
}

}  // namespace quorvi::runner
