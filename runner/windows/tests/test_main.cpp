// The cross tests' main. Two helper modes let a test start this program
// again as a child with a command line or a console state of its own:
//   --echo-arguments=<file>     writes CommandLineArgumentsUtf8(), one
//                               argument a line in hex, and exits
//   --attach-debug-console=<file>  drops any console, runs
//                               AttachDebugConsole() and writes what it left
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runner_utils.h"

namespace {

FILE* OpenResultFile(const char* argument, const char* flag) {
  const std::string path = argument + std::strlen(flag);
  return std::fopen(path.c_str(), "wb");
}

int EchoArguments(FILE* out) {
  static const char digits[] = "0123456789abcdef";
  for (const std::string& argument : quorvi::runner::CommandLineArgumentsUtf8()) {
    std::string hex;
    for (unsigned char c : argument) {
      hex.push_back(digits[c >> 4]);
      hex.push_back(digits[c & 15]);
    }
    std::fprintf(out, "[%s]\n", hex.c_str());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

int AttachConsoleAndReport(FILE* out) {
  FreeConsole();
  const bool had_console = GetConsoleWindow() != nullptr;
  quorvi::runner::AttachDebugConsole();
  std::fprintf(out, "before %d\nafter %d\n", had_console ? 1 : 0, GetConsoleWindow() != nullptr ? 1 : 0);
  // Standard output now writes to the console, not to the old stream.
  std::fprintf(out, "stdout %d\n", std::fprintf(stdout, "on the console\n") > 0 && std::fflush(stdout) == 0);
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kEcho = "--echo-arguments=";
  constexpr const char* kConsole = "--attach-debug-console=";
  if (argc >= 2 && std::strncmp(argv[1], kEcho, std::strlen(kEcho)) == 0) {
    FILE* out = OpenResultFile(argv[1], kEcho);
    return out != nullptr ? EchoArguments(out) : 2;
  }
  if (argc >= 2 && std::strncmp(argv[1], kConsole, std::strlen(kConsole)) == 0) {
    FILE* out = OpenResultFile(argv[1], kConsole);
    return out != nullptr ? AttachConsoleAndReport(out) : 2;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
