// Stand-ins for the native plug-ins: each registration entry only notes the
// registrar it was given (in QUORVI_STUB_LOG), so the order and the pairing
// of names and registrars can be checked.
#include <windows.h>

#include <cstdio>

#include "quorvi_plugins.h"

extern "C" {

// Appends one line per call, the word plugin, the name and the pointer. With no usable log it
// returns without a sign, so registration goes on as before.
void QuorviPluginNoteRegistrar(const char* plugin_name, QuorviPluginRegistrarRef registrar) {
  wchar_t path[4096];
  // Gives the text length without the terminator, 0 for an unset or empty variable, or the needed
  // size when the buffer is too small. So 4096 or more means that path holds no usable text.
  const DWORD length = GetEnvironmentVariableW(L"QUORVI_STUB_LOG", path, 4096);
  if (length == 0 || length >= 4096) return;
  // Append mode keeps the lines already logged, and closing after each line writes it out before
  // the next call.
  FILE* file = _wfopen(path, L"ab");
  if (file == nullptr) return;
  std::fprintf(file, "plugin %s %p\n", plugin_name, static_cast<void*>(registrar));
  std::fclose(file);
}

// The name is passed separately because it lacks the Register ending of the entry function.
#define QUORVI_STAND_IN_PLUGIN(entry, name) \
  void entry(QuorviPluginRegistrarRef registrar) { QuorviPluginNoteRegistrar(name, registrar); }

QUORVI_STAND_IN_PLUGIN(QuorviDeepLinksPluginRegister, "QuorviDeepLinksPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviAudioPlaybackPluginRegister, "QuorviAudioPlaybackPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviConnectivityPluginRegister, "QuorviConnectivityPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviFileDialogsPluginRegister, "QuorviFileDialogsPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviSecureStoragePluginRegister, "QuorviSecureStoragePlugin")
QUORVI_STAND_IN_PLUGIN(QuorviTimeZonePluginRegister, "QuorviTimeZonePlugin")
QUORVI_STAND_IN_PLUGIN(QuorviPermissionsPluginRegister, "QuorviPermissionsPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviPrintingPluginRegister, "QuorviPrintingPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviVectorAnimationPluginRegister, "QuorviVectorAnimationPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviShareSheetPluginRegister, "QuorviShareSheetPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviSqliteLibraryPluginRegister, "QuorviSqliteLibraryPlugin")
QUORVI_STAND_IN_PLUGIN(QuorviUrlLauncherPluginRegister, "QuorviUrlLauncherPlugin")

#undef QUORVI_STAND_IN_PLUGIN

}  // extern "C"
