// The UI engine's Windows embedding interface as the runner uses it: a small
// C interface exported by quorvi_engine.dll. The runner only starts the
// engine, parents its view and forwards window events; everything else is
// the engine's business.
#pragma once

#include <stddef.h>
#include <windows.h>

#if defined(QUORVI_ENGINE_IMPLEMENTATION)
#define QUORVI_ENGINE_EXPORT __declspec(dllexport)
#else
#define QUORVI_ENGINE_EXPORT __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QuorviEngine* QuorviEngineRef;
typedef struct QuorviEngineView* QuorviEngineViewRef;
typedef struct QuorviEngineViewController* QuorviEngineViewControllerRef;
typedef struct QuorviPluginRegistrar* QuorviPluginRegistrarRef;

// What the engine is started with. The paths are absolute.
typedef struct {
  size_t struct_size;              // sizeof(QuorviEngineProperties)
  const wchar_t* assets_path;      // the asset bundle folder
  const wchar_t* icu_data_path;    // the Unicode data file
  const wchar_t* app_library_path; // the application library
  const char* entry_point;         // NULL or "": the library's default entry point
  int entry_point_argc;
  const char** entry_point_argv;   // UTF-8
} QuorviEngineProperties;

typedef void (*QuorviEngineFrameCallback)(void* user_data);

// An engine started from the properties, or NULL when start-up failed.
QUORVI_ENGINE_EXPORT QuorviEngineRef QuorviEngineCreate(const QuorviEngineProperties* properties);

// A controller of a view of width x height physical pixels. Takes the engine
// (which may be NULL); never NULL itself. Its engine and view are NULL when
// start-up failed.
QUORVI_ENGINE_EXPORT QuorviEngineViewControllerRef QuorviEngineViewControllerCreate(int width, int height,
                                                                                   QuorviEngineRef engine);
// Stops the engine and destroys the view.
QUORVI_ENGINE_EXPORT void QuorviEngineViewControllerRelease(QuorviEngineViewControllerRef controller);
QUORVI_ENGINE_EXPORT QuorviEngineRef QuorviEngineViewControllerGetEngine(QuorviEngineViewControllerRef controller);
QUORVI_ENGINE_EXPORT QuorviEngineViewRef QuorviEngineViewControllerGetView(QuorviEngineViewControllerRef controller);
// Schedules a frame.
QUORVI_ENGINE_EXPORT void QuorviEngineViewControllerForceRedraw(QuorviEngineViewControllerRef controller);
// Offers a top-level window message to the engine. Returns TRUE and sets
// *result when the engine handled it.
QUORVI_ENGINE_EXPORT BOOL QuorviEngineViewControllerHandleTopLevelMessage(QuorviEngineViewControllerRef controller,
                                                                          HWND window, UINT message, WPARAM wparam,
                                                                          LPARAM lparam, LRESULT* result);

QUORVI_ENGINE_EXPORT HWND QuorviEngineViewGetWindow(QuorviEngineViewRef view);

// The registrar a plug-in's registration entry takes.
QUORVI_ENGINE_EXPORT QuorviPluginRegistrarRef QuorviEngineGetPluginRegistrar(QuorviEngineRef engine,
                                                                             const char* plugin_name);
// Called once, on the UI thread, when the engine has produced its next frame.
QUORVI_ENGINE_EXPORT void QuorviEngineSetNextFrameCallback(QuorviEngineRef engine, QuorviEngineFrameCallback callback,
                                                           void* user_data);
QUORVI_ENGINE_EXPORT void QuorviEngineReloadSystemFonts(QuorviEngineRef engine);

// The monitor's dots per inch, 96 at 100 %.
QUORVI_ENGINE_EXPORT UINT QuorviEngineGetDpiForMonitor(HMONITOR monitor);
// Makes the engine's own output follow reopened standard streams.
QUORVI_ENGINE_EXPORT void QuorviEngineResyncOutputStreams(void);

#ifdef __cplusplus
}
#endif
