#include "win32_window.h"

#include <dwmapi.h>

#include "engine_embedding.h"
#include "resource.h"

namespace quorvi::runner {

namespace {

// Not every SDK names it; the value is fixed.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

constexpr const wchar_t* kPersonalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kLightThemeValue = L"AppsUseLightTheme";

// Scales a logical length by the factor, truncating toward zero.
int ScaleToPhysical(unsigned int logical, double factor) { return static_cast<int>(logical * factor); }

// Scales the title bar and borders with the DPI where the system offers it
// (Windows 10 before the per-monitor v2 manifest setting took over).
void EnableFullDpiSupportIfAvailable(HWND window) {
  HMODULE user32 = LoadLibraryW(L"User32.dll");
  if (user32 == nullptr) return;
  using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) enable(window);
  FreeLibrary(user32);
}

}  // namespace

Win32Window::SetWindowAttributeFunction Win32Window::setWindowAttribute = &DwmSetWindowAttribute;
int Win32Window::live_window_count_ = 0;
bool Win32Window::class_registered_ = false;

Win32Window::Win32Window() { ++live_window_count_; }

Win32Window::~Win32Window() {
  --live_window_count_;
  Destroy();
}

void Win32Window::RegisterWindowClass() {
  if (class_registered_) return;
  WNDCLASSW window_class{};
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kClassName;
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.cbClsExtra = 0;
  window_class.cbWndExtra = 0;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
  window_class.hbrBackground = nullptr;
  window_class.lpszMenuName = nullptr;
  window_class.lpfnWndProc = WindowProc;
  RegisterClassW(&window_class);
  class_registered_ = true;
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size) {
  Destroy();
  RegisterWindowClass();

  const POINT target_point{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
  HMONITOR monitor = MonitorFromPoint(target_point, MONITOR_DEFAULTTONEAREST);
  const UINT dpi = QuorviEngineGetDpiForMonitor(monitor);
  const double scale_factor = dpi / 96.0;

  HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                ScaleToPhysical(origin.x, scale_factor), ScaleToPhysical(origin.y, scale_factor),
                                ScaleToPhysical(size.width, scale_factor), ScaleToPhysical(size.height, scale_factor),
                                nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) {
    // WM_NCCREATE may have stored the handle of a window that refused
    // WM_CREATE and is gone now.
    window_handle_ = nullptr;
    return false;
  }

  ApplySystemTheme(window);
  return OnCreate();
}

bool Win32Window::Show() { return ShowWindow(window_handle_, SW_SHOWNORMAL) != 0; }

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create_struct = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create_struct->lpCreateParams));
    EnableFullDpiSupportIfAvailable(window);
    auto* that = static_cast<Win32Window*>(create_struct->lpCreateParams);
    that->window_handle_ = window;
  } else if (auto* that = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return that->HandleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      window_handle_ = nullptr;
      Destroy();
      if (quit_on_close_) PostQuitMessage(0);
      return 0;

    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE: {
      if (child_content_ != nullptr) {
        const RECT area = ClientArea();
        MoveWindow(child_content_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
      }
      return 0;
    }

    case WM_ACTIVATE:
      if (child_content_ != nullptr) SetFocus(child_content_);
      return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplySystemTheme(window);
      return 0;
  }
  // The window being handled, not the stored handle: after WM_DESTROY has
  // cleared that, WM_NCDESTROY must still reach the default procedure.
  return DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::OnCreate() { return true; }

void Win32Window::OnDestroy() {}

void Win32Window::Destroy() {
  OnDestroy();
  if (window_handle_ != nullptr) {
    DestroyWindow(window_handle_);
    window_handle_ = nullptr;
  }
  if (live_window_count_ == 0) {
    UnregisterClassW(kClassName, nullptr);
    class_registered_ = false;
  }
}

void Win32Window::SetChildContent(HWND content) {
  child_content_ = content;
  SetParent(content, window_handle_);
  const RECT area = ClientArea();
  MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  SetFocus(child_content_);
}

RECT Win32Window::ClientArea() const {
  RECT area{};
  GetClientRect(window_handle_, &area);
  return area;
}

void Win32Window::ApplySystemTheme(HWND window) {
  DWORD light_mode = 0;
  DWORD light_mode_size = sizeof(light_mode);
  const LSTATUS result = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD,
                                      nullptr, &light_mode, &light_mode_size);
  if (result != ERROR_SUCCESS) return;
  const BOOL enable_dark_mode = light_mode == 0;
  setWindowAttribute(window, kImmersiveDarkModeAttribute, &enable_dark_mode, sizeof(enable_dark_mode));
}

}  // namespace quorvi::runner
