// Registration entries of the native plug-ins that live in quorvi_plugins.dll.
#pragma once

#include "engine_embedding.h"

#if defined(QUORVI_PLUGINS_IMPLEMENTATION)
#define QUORVI_PLUGINS_EXPORT __declspec(dllexport)
#else
#define QUORVI_PLUGINS_EXPORT __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

QUORVI_PLUGINS_EXPORT void QuorviDeepLinksPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviAudioPlaybackPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviConnectivityPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviFileDialogsPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviSecureStoragePluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviTimeZonePluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviPermissionsPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviPrintingPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviVectorAnimationPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviShareSheetPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviSqliteLibraryPluginRegister(QuorviPluginRegistrarRef registrar);
QUORVI_PLUGINS_EXPORT void QuorviUrlLauncherPluginRegister(QuorviPluginRegistrarRef registrar);

// The stand-in plug-ins only note which registrar they were given.
QUORVI_PLUGINS_EXPORT void QuorviPluginNoteRegistrar(const char* plugin_name, QuorviPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif
