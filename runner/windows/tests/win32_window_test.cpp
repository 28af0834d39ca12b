/*
 * Tests the window base class with real windows and reads the results back from the system. The
 * fixture swaps the static function pointer for title bar attributes for a recorder, so theme
 * tests can check which calls were made, and fixes the DPI through an environment variable.
 * ThemeValue writes the registry value that the windows read, and ProbeWindow counts the virtual
 * calls and can refuse creation. Window objects share one window class and a live count, so no
 * window object may outlive its test.
 */
#include "win32_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using quorvi::runner::Win32Window;

// The DWM calls the windows make, in place of the system's.
struct DwmCall {
  HWND window;
  DWORD attribute;
  BOOL value;
};
// One list for the recorder and the tests. It lives for the whole program, so whoever counts calls
// has to clear it first.
std::vector<DwmCall>& RecordedDwmCalls() {
  static std::vector<DwmCall> calls;
  return calls;
}
HRESULT WINAPI RecordDwmCall(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  // -1 is neither TRUE nor FALSE, so a value of another size cannot match an expected flag.
  BOOL flag = -1;
  // Copied during the call, because the pointer may refer to a local variable of the caller.
  if (size == sizeof(BOOL)) flag = *static_cast<const BOOL*>(value);
  RecordedDwmCalls().push_back({window, attribute, flag});
  return S_OK;
}

constexpr const wchar_t* kPersonalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The theme value of the prefix's user, put back as it was afterwards.
class ThemeValue {
 public:
  // Deletes the value at both ends, so a test starts without one and leaves none behind.
  ThemeValue() { Remove(); }
  ~ThemeValue() { Remove(); }
  void SetDword(DWORD value) {
    // RegSetKeyValueW creates the key if it does not exist. A failed ASSERT leaves only this
    // method; the calling test goes on.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", REG_DWORD, &value,
                              sizeof value),
              ERROR_SUCCESS);
  }
  void SetText(const wchar_t* text) {
    // The registry wants bytes including the terminator: the text "0" takes (1 + 1) * 2 = 4.
    const DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", REG_SZ, text, bytes),
              ERROR_SUCCESS);
  }
  // The result is ignored because the value is often absent already.
  void Remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme"); }
};

// Null removes the variable.
void SetStubDpi(const wchar_t* dpi) { SetEnvironmentVariableW(L"QUORVI_STUB_DPI", dpi); }

// Asks the system itself, independently of the class's own ClassRegistered(), so the tests can
// compare the two.
bool ClassIsRegistered() {
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info) != 0;
}

// Drops posted messages (and notes whether a quit came).
bool DrainMessagesSawQuit() {
  bool quit = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Keeps going after a quit, so the queue is empty on return and no quit message reaches a
    // later check.
    if (message.message == WM_QUIT) quit = true;
    DispatchMessageW(&message);
  }
  return quit;
}

// A window that counts its OnCreate and OnDestroy and may refuse WM_CREATE.
class ProbeWindow : public Win32Window {
 public:
  bool refuse_create = false;
  int on_create_calls = 0;
  int on_destroy_calls = 0;

  using Win32Window::ApplySystemTheme;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override {
    // Returning -1 from WM_CREATE makes the system destroy the window, and CreateWindowExW then
    // returns null. The base never sees the message.
    if (message == WM_CREATE && refuse_create) return -1;
    return Win32Window::HandleMessage(window, message, wparam, lparam);
  }
  bool OnCreate() override {
    ++on_create_calls;
    return true;
  }
  void OnDestroy() override { ++on_destroy_calls; }
};

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer is static and shared by all windows, so the earlier function is kept here and
    // put back in TearDown.
    previous_ = Win32Window::setWindowAttribute;
    Win32Window::setWindowAttribute = &RecordDwmCall;
    RecordedDwmCalls().clear();
    SetStubDpi(L"96");
  }
  void TearDown() override {
    // Leftover messages are dispatched while the recorder is still in place, so they cannot reach
    // the system's function.
    DrainMessagesSawQuit();
    Win32Window::setWindowAttribute = previous_;
    SetStubDpi(nullptr);
  }

 private:
  Win32Window::SetWindowAttributeFunction previous_ = nullptr;
};

TEST_F(Win32WindowTest, ScalesOriginAndSizeByTheMonitorsDpiTruncating) {
  struct Case {
    const wchar_t* dpi;
    RECT expected;  // left, top, right, bottom
  };
  // At 120 DPI the factor is 1.25: the origin 10 becomes 12.5 and is cut to 12, where rounding
  // would give 13, and 1280 becomes 1600.
  const Case cases[] = {
      {L"96", {10, 10, 10 + 1280, 10 + 720}},
      {L"120", {12, 12, 12 + 1600, 12 + 900}},
      {L"144", {15, 15, 15 + 1920, 15 + 1080}},
      // 10 * 100 / 96 = 10.41, 1280 * 100 / 96 = 1333.3, 720 * 100 / 96 = 750
      {L"100", {10, 10, 10 + 1333, 10 + 750}},
      // 10 * 1.75 = 17.5, 1280 * 1.75 = 2240, 720 * 1.75 = 1260
      {L"168", {17, 17, 17 + 2240, 17 + 1260}},
      // 10 * 1.1458 = 11.46, 1280 * 1.1458 = 1466.7, 720 * 1.1458 = 825
      {L"110", {11, 11, 11 + 1466, 11 + 825}},
  };
  for (const Case& c : cases) {
    // The DPI texts are plain digits, so copying them unit by unit into a narrow string loses
    // nothing.
    SCOPED_TRACE(testing::Message() << "dpi " << std::string(c.dpi, c.dpi + wcslen(c.dpi)));
    // Set before Create, which scales the origin and size.
    SetStubDpi(c.dpi);
    ProbeWindow window;
    ASSERT_TRUE(window.Create(L"Scale", {10, 10}, {1280, 720}));
    RECT rect{};
    GetWindowRect(window.GetHandle(), &rect);
    EXPECT_EQ(rect.left, c.expected.left);
    EXPECT_EQ(rect.top, c.expected.top);
    // Width and height are compared apart from the position, so a wrong origin does not show up as
    // a wrong size.
    EXPECT_EQ(rect.right - rect.left, c.expected.right - c.expected.left);
    EXPECT_EQ(rect.bottom - rect.top, c.expected.bottom - c.expected.top);
    EXPECT_FALSE(IsWindowVisible(window.GetHandle())) << "created hidden";
  }
}

TEST_F(Win32WindowTest, TheLastWindowObjectUnregistersTheClassAndALaterCreateRegistersIt) {
  // Stops at once if a window object from elsewhere is alive, because it would keep the class
  // registered.
  ASSERT_EQ(Win32Window::LiveWindowCount(), 0);
  EXPECT_FALSE(ClassIsRegistered());
  {
    ProbeWindow first;
    ProbeWindow second;
    ASSERT_TRUE(first.Create(L"First", {10, 10}, {300, 200}));
    ASSERT_TRUE(second.Create(L"Second", {20, 20}, {300, 200}));
    EXPECT_TRUE(ClassIsRegistered());
    EXPECT_EQ(Win32Window::LiveWindowCount(), 2);

    // Closing a window keeps the class while window objects exist.
    DestroyWindow(first.GetHandle());
    // The object forgets its handle when the window is destroyed, even though DestroyWindow was
    // called from outside.
    EXPECT_EQ(first.GetHandle(), nullptr);
    EXPECT_GE(first.on_destroy_calls, 1);
    EXPECT_TRUE(ClassIsRegistered());
    EXPECT_TRUE(Win32Window::ClassRegistered());
    // No window is open now, but both objects exist, and it is the objects that keep the class.
    DestroyWindow(second.GetHandle());
    EXPECT_TRUE(ClassIsRegistered()) << "WM_DESTROY never unregisters";

    // An object whose window is gone can create again.
    ASSERT_TRUE(first.Create(L"Again", {10, 10}, {300, 200}));
  }
  // The last destructor (with a window still open) unregisters.
  EXPECT_EQ(Win32Window::LiveWindowCount(), 0);
  // A class cannot be unregistered while one of its windows is open, so this also shows that the
  // destructor closed the reopened window first.
  EXPECT_FALSE(ClassIsRegistered());
  EXPECT_FALSE(Win32Window::ClassRegistered());

  ProbeWindow later;
  ASSERT_TRUE(later.Create(L"Later", {10, 10}, {300, 200}));
  EXPECT_TRUE(ClassIsRegistered());
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  // Reads the class as registered the second time, after the first registration was removed.
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info));
  // A change of width or of height repaints the whole client area.
  EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_NE(info.hIcon, nullptr) << "icon 101 of the program";
  EXPECT_NE(info.hCursor, nullptr);
  // Without a brush the system does not fill the background before the content is drawn.
  EXPECT_EQ(info.hbrBackground, nullptr);
  EXPECT_EQ(info.lpfnWndProc, &Win32Window::WindowProc);
}

TEST_F(Win32WindowTest, TitleBarFollowsAppsUseLightTheme) {
  // nullopt: nothing is set, the title bar keeps the system's default.
  struct Case {
    const char* name;
    std::optional<DWORD> dword;
    const wchar_t* text;
    std::optional<BOOL> dark;
  };
  // Only the number 0 means dark; 2 and 0xffffffff count as light. Text is not read as a number,
  // so "0" leaves the title bar alone just as a missing value does.
  const Case cases[] = {
      {"dark", 0u, nullptr, TRUE},
      {"light", 1u, nullptr, FALSE},
      {"other value", 2u, nullptr, FALSE},
      {"all bits", 0xffffffffu, nullptr, FALSE},
      {"missing", std::nullopt, nullptr, std::nullopt},
      {"text, not a number", std::nullopt, L"0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Inside the loop, so a value set by one case is gone before the next.
    ThemeValue theme;
    if (c.dword) theme.SetDword(*c.dword);
    if (c.text) theme.SetText(c.text);
    // Drops the calls of earlier cases, so exactly one is left to expect from this Create.
    RecordedDwmCalls().clear();
    ProbeWindow window;
    ASSERT_TRUE(window.Create(L"Theme", {10, 10}, {300, 200}));
    if (!c.dark) {
      EXPECT_TRUE(RecordedDwmCalls().empty());
      continue;
    }
    ASSERT_EQ(RecordedDwmCalls().size(), 1u);
    EXPECT_EQ(RecordedDwmCalls()[0].window, window.GetHandle());
    EXPECT_EQ(RecordedDwmCalls()[0].attribute, 20u);
    EXPECT_EQ(RecordedDwmCalls()[0].value, *c.dark);
  }
}

TEST_F(Win32WindowTest, ThemeChangeWhileRunningUpdatesTheTitleBarBothWays) {
  ThemeValue theme;
  theme.SetDword(1);
  ProbeWindow window;
  ASSERT_TRUE(window.Create(L"Theme", {10, 10}, {300, 200}));
  ASSERT_EQ(RecordedDwmCalls().size(), 1u);
  EXPECT_EQ(RecordedDwmCalls().back().value, FALSE);

  theme.SetDword(0);
  // SendMessageW returns after the window has handled the message, so the new call can be checked
  // without a message loop.
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
  ASSERT_EQ(RecordedDwmCalls().size(), 2u);
  EXPECT_EQ(RecordedDwmCalls().back().value, TRUE);

  theme.SetDword(1);
  SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  ASSERT_EQ(RecordedDwmCalls().size(), 3u);
  EXPECT_EQ(RecordedDwmCalls().back().value, FALSE);

  // The value removed meanwhile: the title bar stays as it is.
  theme.Remove();
  SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  // Still three: without a readable value no call is made, not even one that sets light.
  EXPECT_EQ(RecordedDwmCalls().size(), 3u);
}

TEST_F(Win32WindowTest, ChildContentFillsTheClientAreaAndTakesTheFocus) {
  ProbeWindow window;
  ASSERT_TRUE(window.Create(L"Child", {10, 10}, {400, 300}));
  // Starts out under HWND_MESSAGE and only 10 by 10, so both the new parent and the new size must
  // come from SetChildContent.
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(child, nullptr);
  window.Show();
  window.SetChildContent(child);
  EXPECT_EQ(GetParent(child), window.GetHandle());

  // Reads both rectangles again on each call, so the same check works after a resize.
  auto child_fills_client = [&] {
    RECT client = window.ClientArea();
    RECT child_rect{};
    GetWindowRect(child, &child_rect);
    // GetWindowRect gives screen coordinates; mapping the rectangle's two corners makes them
    // comparable with the client area.
    MapWindowPoints(nullptr, window.GetHandle(), reinterpret_cast<POINT*>(&child_rect), 2);
    EXPECT_EQ(child_rect.left, client.left);
    EXPECT_EQ(child_rect.top, client.top);
    EXPECT_EQ(child_rect.right, client.right);
    EXPECT_EQ(child_rect.bottom, client.bottom);
  };
  child_fills_client();
  EXPECT_EQ(GetFocus(), child);

  // WM_SIZE: resized, the child still fills the client area.
  SetWindowPos(window.GetHandle(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The size in this message is 0 by 0, so the child stays full only if the window measures its
  // own client area.
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_SIZE, SIZE_RESTORED, 0), 0);
  child_fills_client();
  RECT client = window.ClientArea();
  // The new outer width is 640, so even without the borders more than 400 is left; this shows that
  // the resize took place.
  EXPECT_GT(client.right, 400);

  // WM_ACTIVATE puts the focus back into the child.
  SetFocus(window.GetHandle());
  // Without this the last check could pass although WM_ACTIVATE did nothing.
  ASSERT_EQ(GetFocus(), window.GetHandle());
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_ACTIVATE, WA_ACTIVE, 0), 0);
  EXPECT_EQ(GetFocus(), child);
}

TEST_F(Win32WindowTest, DpiChangeMovesToTheSuggestedRectangle) {
  ProbeWindow window;
  ASSERT_TRUE(window.Create(L"Dpi", {10, 10}, {400, 300}));
  // 144 DPI is 1.5 times 96, so 400 by 300 becomes 600 by 450. The origin differs from 10, 10 to
  // show that the window moves as well.
  RECT suggested{50, 60, 50 + 600, 60 + 450};
  // The rectangle is passed by address and is a local variable, so the message has to be sent, not
  // posted.
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested)),
            0);
  RECT rect{};
  GetWindowRect(window.GetHandle(), &rect);
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 60);
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 450);
}

TEST_F(Win32WindowTest, ClosingPostsTheQuitMessageOnlyWhenAsked) {
  for (const bool quit_on_close : {true, false}) {
    SCOPED_TRACE(quit_on_close ? "quit on close" : "no quit on close");
    // A quit left over from the previous round would otherwise be counted for this one.
    DrainMessagesSawQuit();
    ProbeWindow window;
    ASSERT_TRUE(window.Create(L"Close", {10, 10}, {300, 200}));
    window.SetQuitOnClose(quit_on_close);
    SendMessageW(window.GetHandle(), WM_CLOSE, 0, 0);
    // WM_CLOSE destroys the window within the send, so the handle is already gone here.
    EXPECT_EQ(window.GetHandle(), nullptr);
    EXPECT_EQ(DrainMessagesSawQuit(), quit_on_close);
  }
}

TEST_F(Win32WindowTest, AWindowRefusingCreationMakesCreateFailWithoutThemeOrOnCreate) {
  ThemeValue theme;
  // With a dark theme set, a title bar call would be made and recorded if creation got that far.
  theme.SetDword(0);
  ProbeWindow window;
  window.refuse_create = true;
  EXPECT_FALSE(window.Create(L"Refused", {10, 10}, {300, 200}));
  EXPECT_EQ(window.GetHandle(), nullptr);
  EXPECT_EQ(window.on_create_calls, 0);
  EXPECT_TRUE(RecordedDwmCalls().empty());

  // The same object creates once it accepts.
  window.refuse_create = false;
  EXPECT_TRUE(window.Create(L"Accepted", {10, 10}, {300, 200}));
  EXPECT_EQ(window.on_create_calls, 1);
  // One call after two attempts: it belongs to the accepted window, and the refused one added
  // none.
  EXPECT_EQ(RecordedDwmCalls().size(), 1u);
}

TEST_F(Win32WindowTest, CreateOnAWindowThatExistsReplacesIt) {
  ProbeWindow window;
  ASSERT_TRUE(window.Create(L"One", {10, 10}, {300, 200}));
  // Kept because the object forgets this handle once it creates again.
  HWND first = window.GetHandle();
  ASSERT_TRUE(window.Create(L"Two", {10, 10}, {300, 200}));
  EXPECT_NE(window.GetHandle(), first);
  // The old window has really been destroyed, not just dropped by the object while staying open.
  EXPECT_FALSE(IsWindow(first));
}

}  // namespace
