#pragma once

#include <windows.h>

#include <string>

namespace quorvi::runner {

// A top-level window scaled to its monitor's DPI, following the system's
// light or dark app theme in its title bar, with one child window (the
// engine's view) filling its client area.
class Win32Window {
 public:
  struct Point {
    unsigned int x;
    unsigned int y;
  };
  struct Size {
    unsigned int width;
    unsigned int height;
  };

  // Sets a window attribute; the system's DwmSetWindowAttribute unless a
  // test puts its own in place.
  using SetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  static SetWindowAttributeFunction setWindowAttribute;

  static constexpr const wchar_t* kClassName = L"APP_RUNNER_WIN32_WINDOW";

  Win32Window();
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden, origin and size in logical pixels. False when
  // no window was created or OnCreate failed.
  bool Create(const std::wstring& title, const Point& origin, const Size& size);
  // Shows the window; true when it was visible before.
  bool Show();
  // Closes the window; unregisters the class when no window object is left.
  void Destroy();
  void SetChildContent(HWND content);
  [[nodiscard]] RECT ClientArea() const;
  [[nodiscard]] HWND GetHandle() const { return window_handle_; }
  void SetQuitOnClose(bool quit_on_close) { quit_on_close_ = quit_on_close; }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

  // Process-wide state, for tests.
  [[nodiscard]] static int LiveWindowCount() { return live_window_count_; }
  [[nodiscard]] static bool ClassRegistered() { return class_registered_; }

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  virtual bool OnCreate();
  virtual void OnDestroy();

  static void ApplySystemTheme(HWND window);

 private:
  static void RegisterWindowClass();

  bool quit_on_close_ = false;
  HWND window_handle_ = nullptr;
  HWND child_content_ = nullptr;

  static int live_window_count_;
  static bool class_registered_;
};

}  // namespace quorvi::runner
