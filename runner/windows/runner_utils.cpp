#include "runner_utils.h"

#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>

#include "engine_embedding.h"

namespace quorvi::runner {

void AttachDebugConsole() {
  if (!AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) {
    _dup2(_fileno(stdout), 1);
  }
  if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) {
    _dup2(_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio();
  QuorviEngineResyncOutputStreams();
}

std::vector<std::string> CommandLineArgumentsUtf8() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr) return {};
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf16ToUtf8(argv[i]));
  LocalFree(argv);
  return arguments;
}

std::string Utf16ToUtf8(const wchar_t* utf16_string) {
  if (utf16_string == nullptr) return std::string();
  constexpr size_t kMaxUnits = 32767;
  size_t length = 0;
  while (length < kMaxUnits && utf16_string[length] != L'\0') ++length;
  const int input_length = static_cast<int>(length);
  if (input_length == 0) return std::string();
  const int target_length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16_string, input_length, nullptr,
                                                0, nullptr, nullptr);
  if (target_length <= 0) return std::string();
  std::string utf8_string(static_cast<size_t>(target_length), '\0');
  const int converted_length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16_string, input_length,
                                                   utf8_string.data(), target_length, nullptr, nullptr);
  if (converted_length == 0) return std::string();
  return utf8_string;
}

std::wstring ProgramFolder() {
  // Long paths: grow the buffer until the whole name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return std::wstring();
    path.resize(path.size() * 2);
  }
  const size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return std::wstring();
  path.resize(separator);
  return path;
}

}  // namespace quorvi::runner
