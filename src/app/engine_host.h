#pragma once

// The contract between the runner and the application library: the runner
// loads data/app.so, calls its entry point without arguments, and the entry
// point finds the host window and the process arguments on the application
// object under these property names.
#include <QSize>

namespace quorvi::engine_host {

// The exported entry point of the application library.
inline constexpr char kEntryPointSymbol[] = "quorvi_main";
using EntryPoint = void (*)();

// Its end, called by the host before it destroys the window (the library
// also runs it itself when the event loop quits): the root view goes, then
// the account and every thread of the library, while Qt still exists.
// Later calls do nothing.
inline constexpr char kExitPointSymbol[] = "quorvi_exit";

// QObject* of the widget the root view is mounted into.
inline constexpr char kHostProperty[] = "quorvi.engineHost";
// QList<QByteArray>: the process arguments after the program path, UTF-8.
inline constexpr char kArgumentsProperty[] = "quorvi.entryArguments";

// The least size of the window, in logical pixels: a 1280 x 800 laptop
// screen at 125 % scaling. The root view takes it as its minimum, so the
// host window, which lays the view out, refuses a smaller size.
inline constexpr QSize kMinimumWindowSize(1024, 640);

}  // namespace quorvi::engine_host
