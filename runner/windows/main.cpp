#include <windows.h>
#include <objbase.h>

#include "engine_host_window.h"
#include "engine_project.h"
#include "runner_utils.h"

int APIENTRY wWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE prev, _In_ wchar_t* command_line,
                      _In_ int show_command) {
  (void)instance;
  (void)prev;
  (void)command_line;
  (void)show_command;

  // Use the console of a command prompt the program was started from;
  // open one only for a debugger.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    quorvi::runner::AttachDebugConsole();
  }

  // The engine and its plug-ins may use COM.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  // The data folder beside the program, never one in the working directory.
  quorvi::runner::EngineProject project(quorvi::runner::ProgramFolder() + L"\\data");
  project.set_entry_point_arguments(quorvi::runner::CommandLineArgumentsUtf8());

  int exit_code = 1;
  {
    quorvi::runner::EngineHostWindow window(project);
    if (window.Create(L"Quorvi", {10, 10}, {1280, 720})) {
      window.SetQuitOnClose(true);
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      CoUninitialize();
      exit_code = 0;
    }
  }
  return exit_code;
}
