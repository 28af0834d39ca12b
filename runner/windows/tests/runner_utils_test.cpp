/*
 * Tests the UTF-16 conversion directly, and the command line and console functions in a child
 * process, since both depend on how a process was started. RunSelf starts this same program with a
 * flag that names a result file, waits for it to end and returns the file's lines. Arguments
 * travel in hex, so empty and non-ASCII ones can be compared exactly.
 */
#include <windows.h>
#include <shellapi.h>

#include "runner_utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using quorvi::runner::CommandLineArgumentsUtf8;
using quorvi::runner::Utf16ToUtf8;

TEST(RunnerUtilsTest, Utf16ToUtf8Converts) {
  const wchar_t lone_high[] = {L'a', 0xD800, L'b', 0};
  const wchar_t lone_low[] = {0xDC00, 0};
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four bytes in UTF-8.
  const wchar_t pair[] = {0xD83D, 0xDE00, 0};  // one character outside the basic plane
  struct Case {
    const char* name;
    const wchar_t* input;
    std::string expected;
  };
  // One unpaired surrogate empties the whole result: the input with a and b around it gives no
  // text, not "ab".
  const Case cases[] = {
      {"null", nullptr, ""},
      {"empty", L"", ""},
      {"ascii", L"abc", "abc"},
      {"u umlaut", L"\u00fc", "\xc3\xbc"},
      {"arabic", L"\u0642\u0648\u0631\u0641\u064a", "\xd9\x82\xd9\x88\xd8\xb1\xd9\x81\xd9\x8a"},
      {"surrogate pair", pair, "\xf0\x9f\x98\x80"},
      {"lone high surrogate", lone_high, ""},
      {"lone low surrogate", lone_low, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToUtf8(c.input), c.expected);
  }
}

TEST(RunnerUtilsTest, Utf16ToUtf8CutsAt32767Units) {
  struct Case {
    size_t units;
    size_t expected;
  };
  // One below, at and one above the limit, then far beyond it: 32768 units lose just the last one.
  for (const Case c : {Case{32766, 32766}, Case{32767, 32767}, Case{32768, 32767}, Case{40000, 32767}}) {
    SCOPED_TRACE(c.units);
    const std::wstring long_text(c.units, L'x');
    EXPECT_EQ(Utf16ToUtf8(long_text.c_str()), std::string(c.expected, 'x'));
  }
  // The cut counts units: two-byte characters give twice the bytes.
  const std::wstring umlauts(33000, L'\u00fc');
  // 33000 characters are cut to 32767 and each takes two bytes, so 65534 bytes are expected.
  EXPECT_EQ(Utf16ToUtf8(umlauts.c_str()).size(), 2u * 32767u);
}

std::wstring SelfPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::wstring(path, length);
}

std::wstring ResultFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  // GetTempPathW ends its result with a backslash, so the name can follow directly.
  return std::wstring(folder) + name + std::to_wstring(GetCurrentProcessId()) + L".txt";
}

// Starts this program again with `tail` after its path and waits; the
// child's result file as lines.
std::vector<std::string> RunSelf(const std::wstring& flag, const std::wstring& result_file, const std::wstring& tail,
                                 DWORD creation_flags = 0) {
  // Without this, a file left by an earlier run could pass for the child's answer.
  DeleteFileW(result_file.c_str());
  // `tail` brings its own leading space; an empty one leaves the flag as the last argument.
  std::wstring command_line = L"\"" + SelfPath() + L"\" " + flag + result_file + tail;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own modifiable buffer.
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, creation_flags, nullptr, nullptr,
                      &startup, &process)) {
    ADD_FAILURE() << "could not start the child";
    return {};
  }
  // An EXPECT, so that after a timeout the handles below are still closed.
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  // Preset to a value other than 0, so a failed query cannot look like success. A child still
  // running reports 259, which fails as well.
  DWORD exit_code = 99;
  GetExitCodeProcess(process.hProcess, &exit_code);
  EXPECT_EQ(exit_code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  std::vector<std::string> lines;
  FILE* file = _wfopen(result_file.c_str(), L"rb");
  if (file == nullptr) {
    ADD_FAILURE() << "no result from the child";
    return lines;
  }
  // Hex doubles the length of an argument, hence the large buffer; a line that does not fit would
  // be split in two.
  char buffer[70000];
  while (std::fgets(buffer, sizeof buffer, file)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  std::fclose(file);
  DeleteFileW(result_file.c_str());
  return lines;
}

// Has to match the format EchoArguments writes: "ab" becomes [6162] and empty text becomes [].
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out = "[";
  // Taken as unsigned, since a negative char would give a negative index after the shift.
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out + "]";
}

TEST(RunnerUtilsTest, CommandLineArgumentsUtf8GivesTheArgumentsAfterTheProgramPath) {
  const std::wstring result_file = ResultFile(L"quorvi_echo_");
  // Only the program path is left out of the arguments, so the child reports this flag as its
  // first one.
  const std::string flag = "--echo-arguments=" + Utf16ToUtf8(result_file.c_str());
  const wchar_t lone_surrogate[] = {L' ', L'x', L' ', 0xD800, L' ', L'y', 0};
  struct Case {
    const char* name;
    std::wstring tail;
    std::vector<std::string> expected;  // after the flag
  };
  const Case cases[] = {
      {"none", L"", {}},
      {"a, b c, u umlaut", L" a \"b c\" \u00fc", {"a", "b c", "\xc3\xbc"}},
      {"empty and quoted quotes", L" \"\" \"say \\\"hi\\\"\"", {"", "say \"hi\""}},
      {"a lone surrogate becomes empty text in its place", lone_surrogate, {"x", "", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> expected = {Hex(flag)};
    for (const std::string& argument : c.expected) expected.push_back(Hex(argument));
    EXPECT_EQ(RunSelf(L"--echo-arguments=", result_file, c.tail), expected);
  }
}

TEST(RunnerUtilsTest, AttachDebugConsoleOpensAConsoleAndResyncsTheEngine) {
  const std::wstring result_file = ResultFile(L"quorvi_console_");
  const std::wstring log_file = ResultFile(L"quorvi_console_log_");
  DeleteFileW(log_file.c_str());
  // The child inherits this environment, so the variable is set before the start and removed once
  // the child has ended.
  SetEnvironmentVariableW(L"QUORVI_STUB_LOG", log_file.c_str());
  // A process of its own without a console, as a debugged double-click start.
  const std::vector<std::string> report = RunSelf(L"--attach-debug-console=", result_file, L"", DETACHED_PROCESS);
  SetEnvironmentVariableW(L"QUORVI_STUB_LOG", nullptr);
  // No console before the call, a console window after it, and a print to standard output that was
  // written and flushed.
  EXPECT_EQ(report, (std::vector<std::string>{"before 0", "after 1", "stdout 1"}));

  std::string log;
  if (FILE* file = _wfopen(log_file.c_str(), L"rb")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file)) log += buffer;
    std::fclose(file);
  }
  DeleteFileW(log_file.c_str());
  // Compares the whole log, so a second resync or any other line fails too.
  EXPECT_EQ(log, "resync\n");
}

}  // namespace
