#pragma once

#include <string>
#include <vector>

namespace quorvi::runner {

// Opens a console for a debugged process and points the standard streams at it.
void AttachDebugConsole();

// The process arguments after the program path, as UTF-8.
std::vector<std::string> CommandLineArgumentsUtf8();

// At most the first 32767 units of the text; empty for null or for text
// that is not valid UTF-16.
std::string Utf16ToUtf8(const wchar_t* utf16_string);

// The folder the program itself lies in (never the working directory), with
// no trailing separator; empty when it cannot be read.
std::wstring ProgramFolder();

}  // namespace quorvi::runner
