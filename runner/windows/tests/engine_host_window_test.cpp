/*
 * Runs real top-level windows on an engine that logs what happens to it, and checks the text,
 * number and order of the log lines. A StubLogFile is made before the window, so the engine finds
 * QUORVI_STUB_LOG set and the window is destroyed while the log still exists. Other QUORVI_STUB_
 * variables choose the DPI, a message to claim or a start that fails, and they have to be set
 * before Create. Frames arrive through the message loop, so tests that wait for one call
 * PumpUntil.
 */
#include "engine_host_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using quorvi::runner::EngineHostWindow;
using quorvi::runner::EngineProject;
using quorvi::runner::Win32Window;

// Cuts the program's path before its last separator: C:\out\tests.exe gives C:\out, with no
// separator at the end.
std::wstring ProgramFolderForTest() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  folder.resize(folder.find_last_of(L"\\/"));
  return folder;
}

// The stand-in engine's log of one test.
class StubLogFile {
 public:
  StubLogFile() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // The process id keeps test programs running side by side apart. Two objects alive in one
    // process would share the file.
    path_ = std::wstring(folder) + L"quorvi_host_log_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    // Lines left by an earlier log would be counted too, so the file goes before the variable
    // names it.
    DeleteFileW(path_.c_str());
    SetEnvironmentVariableW(L"QUORVI_STUB_LOG", path_.c_str());
  }
  ~StubLogFile() {
    // Unset before the file is deleted, so nothing that logs later can create it again.
    SetEnvironmentVariableW(L"QUORVI_STUB_LOG", nullptr);
    DeleteFileW(path_.c_str());
  }
  // Reads the file afresh on each call, so a test sees what has been logged up to that moment. A
  // file that does not exist gives no lines, and a line beyond 1023 bytes would be split into
  // several.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    if (FILE* file = _wfopen(path_.c_str(), L"rb")) {
      char buffer[1024];
      while (std::fgets(buffer, sizeof buffer, file)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
      }
      std::fclose(file);
    }
    return lines;
  }
  int Count(const std::string& line) const {
    int count = 0;
    for (const std::string& l : Lines()) count += l == line ? 1 : 0;
    return count;
  }
  // Zero-based position of the first equal line, or -1; two positions compared show which event
  // came first.
  int IndexOf(const std::string& line) const {
    const std::vector<std::string> lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::wstring path_;
};

// Runs the message loop until `done` or `limit_ms` passed.
template <typename Done>
bool PumpUntil(Done done, ULONGLONG limit_ms = 2000) {
  const ULONGLONG end = GetTickCount64() + limit_ms;
  while (!done() && GetTickCount64() < end) {
    MSG message;
    // Empties the whole queue before `done` is asked again, so one round can handle several
    // messages.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
  // Asked once more, so a condition met in the last round before the limit still counts.
  return done();
}

class EngineHostWindowTest : public ::testing::Test {
 protected:
  // At 96 DPI nothing is scaled, so the logged 10 10 640 480 equals what the tests pass to Create.
  void SetUp() override { SetEnvironmentVariableW(L"QUORVI_STUB_DPI", L"96"); }
  void TearDown() override {
    SetEnvironmentVariableW(L"QUORVI_STUB_DPI", nullptr);
    SetEnvironmentVariableW(L"QUORVI_STUB_CLAIM_MESSAGE", nullptr);
    SetEnvironmentVariableW(L"QUORVI_STUB_FAIL", nullptr);
    // The condition is never true, so this pumps for the full 20 ms and leftover messages do not
    // run into the next test.
    PumpUntil([] { return false; }, 20);
  }
  EngineProject project_{ProgramFolderForTest() + L"\\data"};
};

TEST_F(EngineHostWindowTest, ShowsTheWindowOnlyWithTheEnginesFirstFrame) {
  StubLogFile log;
  EngineHostWindow window(project_);
  ASSERT_TRUE(window.Create(L"Host", {10, 10}, {640, 480}));
  EXPECT_FALSE(IsWindowVisible(window.GetHandle())) << "no frame yet";
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(window.GetHandle()) != FALSE; }));
  // visible=0 is the window's state as the frame was logged: the frame comes first and the window
  // is shown after it.
  EXPECT_EQ(log.Count("frame host 10 10 640 480 visible=0"), 1);
}

TEST_F(EngineHostWindowTest, OffersEveryMessageToTheEngineFirst) {
  StubLogFile log;
  // The message goes over as decimal text; WM_CLOSE is 0x0010, so the variable holds 16.
  SetEnvironmentVariableW(L"QUORVI_STUB_CLAIM_MESSAGE", std::to_wstring(WM_CLOSE).c_str());
  EngineHostWindow window(project_);
  ASSERT_TRUE(window.Create(L"Host", {10, 10}, {640, 480}));

  // The engine's result is the window procedure's, and the message goes no
  // further: the window stays open.
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_CLOSE, 0, 0), 0x51);
  EXPECT_TRUE(IsWindow(window.GetHandle()));
  EXPECT_EQ(log.Count("claimed " + std::to_string(WM_CLOSE)), 1);

  // A message the engine leaves alone still reaches the base, and a font
  // change also makes the engine re-read the fonts.
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_FONTCHANGE, 0, 0), 0);
  const int offered = log.IndexOf("top-level WM_FONTCHANGE");
  ASSERT_GE(offered, 0);
  // The reload has to be the very next line: a message offered at index 5 needs its reload at 6.
  EXPECT_EQ(log.IndexOf("fonts reloaded"), offered + 1);
}

TEST_F(EngineHostWindowTest, ClosingReleasesTheEngineOnce) {
  StubLogFile log;
  {
    EngineHostWindow window(project_);
    ASSERT_TRUE(window.Create(L"Host", {10, 10}, {640, 480}));
    EXPECT_EQ(log.Count("released"), 0);
    // Releases the engine while the window object still lives. The destructor at the end of the
    // block then must not release it a second time.
    DestroyWindow(window.GetHandle());
    EXPECT_EQ(log.Count("released"), 1);
    // Without a controller a font change reaches no engine.
    EXPECT_EQ(log.Count("fonts reloaded"), 0);
  }
  EXPECT_EQ(log.Count("released"), 1);
  EXPECT_EQ(Win32Window::LiveWindowCount(), 0);
  EXPECT_FALSE(Win32Window::ClassRegistered());
}

TEST_F(EngineHostWindowTest, CreateFailsWhenTheEngineOrItsViewCannotStart) {
  struct Case {
    const char* name;
    const wchar_t* fail;
    bool without_data;
    const char* logged;
  };
  const Case cases[] = {
      {"no data beside the program", nullptr, true, "missing Z:\\nonexistent\\data\\app_assets"},
      {"no engine", L"engine", false, "engine failed"},
      {"no view", L"view", false, "view failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the counts below start from an empty log.
    StubLogFile log;
    // A null value removes the variable, so the first case fails through its data folder alone.
    SetEnvironmentVariableW(L"QUORVI_STUB_FAIL", c.fail);
    {
      EngineHostWindow window(c.without_data ? EngineProject(L"Z:\\nonexistent\\data") : project_);
      EXPECT_FALSE(window.Create(L"Host", {10, 10}, {640, 480}));
      EXPECT_EQ(log.Count(c.logged), 1);
      // Long enough for a pending frame to have shown the window.
      PumpUntil([] { return false; }, 200);
      // Either no window is left or it stays hidden; both count as a failed start.
      EXPECT_FALSE(window.GetHandle() != nullptr && IsWindowVisible(window.GetHandle()));
    }
    EXPECT_EQ(log.Count("released"), 1) << "the failed controller is released with the window";
    // rfind from position 0 matches only at the start of a line, so no line may begin with the
    // word registrar after a failed start.
    for (const std::string& line : log.Lines()) EXPECT_NE(line.rfind("registrar ", 0), 0u) << line;
  }
}

}  // namespace
