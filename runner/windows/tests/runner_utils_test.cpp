#include <windows.h>
#include <shellapi.h>

#include "runner_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quorvi::runner::CommandLineArgumentsUtf8;
using quorvi::runner::Utf16ToUtf8;

TEST(RunnerUtilsTest, Utf16ToUtf8Converts) {
  const wchar_t lone_high[] = {L'a', 0xD800, L'b', 0};
  const wchar_t lone_low[] = {0xDC00, 0};
  const wchar_t pair[] = {0xD83D, 0xDE00, 0};  // one character outside the basic plane
  struct Case {
    const char* name;
    const wchar_t* input;
    std::string expected;
  };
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
  for (const Case c : {Case{32766, 32766}, Case{32767, 32767}, Case{32768, 32767}, Case{40000, 32767}}) {
    SCOPED_TRACE(c.units);
    const std::wstring long_text(c.units, L'x');
    EXPECT_EQ(Utf16ToUtf8(long_text.c_str()), std::string(c.expected, 'x'));
  }
  // The cut counts units: two-byte characters give twice the bytes.
  const std::wstring umlauts(33000, L'\u00fc');
  EXPECT_EQ(Utf16ToUtf8(umlauts.c_str()).size(), 2u * 32767u);
}

TEST(RunnerUtilsTest, CommandLineArgumentsUtf8SkipsTheProgramPath) {
  // This test program was started by wine with a plain command line; the
  // arguments are what followed the program path.
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  ASSERT_NE(argv, nullptr);
  std::vector<std::string> expected;
  for (int i = 1; i < argc; ++i) expected.push_back(Utf16ToUtf8(argv[i]));
  LocalFree(argv);
  EXPECT_EQ(CommandLineArgumentsUtf8(), expected);
}

}  // namespace
