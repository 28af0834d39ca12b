// A stand-in for the UI engine, so the runner's own logic can be run and
// checked: it paints a plain page in a child view and reports its frames.
// Steered by environment variables:
//   QUORVI_STUB_LOG=<file>            appends a line per call worth checking
//   QUORVI_STUB_DPI=<n>               the DPI of every monitor, else the system's
//   QUORVI_STUB_FAIL=engine|view      start-up fails at that step
//   QUORVI_STUB_CLOSE_AFTER_FRAME=1   closes the host window after the first frame
//   QUORVI_STUB_SNAPSHOT=<file.bmp>   saves the shown host window once
//   QUORVI_STUB_CLAIM_MESSAGE=<n>     handles top-level message n itself (result 0x51)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_embedding.h"

struct QuorviEngine {
  std::vector<std::string> arguments;
  QuorviEngineFrameCallback frame_callback = nullptr;
  void* frame_user_data = nullptr;
  std::vector<QuorviPluginRegistrar*> registrars;
};

struct QuorviPluginRegistrar {
  std::string plugin_name;
};

struct QuorviEngineView {
  HWND window = nullptr;
  HBITMAP frame = nullptr;  // the last frame, painted off screen
  int width = 0;
  int height = 0;
};

struct QuorviEngineViewController {
  QuorviEngine* engine = nullptr;
  QuorviEngineView* view = nullptr;
};

namespace {

constexpr UINT kRenderMessage = WM_APP + 1;
constexpr UINT kAfterFrameMessage = WM_APP + 2;
constexpr const wchar_t* kViewClass = L"QUORVI_STAND_IN_ENGINE_VIEW";

std::wstring StubEnv(const wchar_t* name) {
  wchar_t buffer[4096];
  const DWORD length = GetEnvironmentVariableW(name, buffer, 4096);
  if (length == 0 || length >= 4096) return std::wstring();
  return std::wstring(buffer, length);
}

std::string StubUtf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

void StubLog(const std::string& line) {
  const std::wstring path = StubEnv(L"QUORVI_STUB_LOG");
  if (path.empty()) return;
  FILE* file = _wfopen(path.c_str(), L"ab");
  if (file == nullptr) return;
  std::fprintf(file, "%s\n", line.c_str());
  std::fclose(file);
}

std::string StubHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

bool StubPathExists(const wchar_t* path) {
  return path != nullptr && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

std::string StubHostState(HWND view) {
  HWND host = GetAncestor(view, GA_ROOT);
  if (host == nullptr || host == view) return "none";
  RECT rect{};
  GetWindowRect(host, &rect);
  char line[128];
  std::snprintf(line, sizeof line, "%ld %ld %ld %ld visible=%d", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, IsWindowVisible(host) ? 1 : 0);
  return line;
}

// The page: a white sheet under a teal band, with one card.
void StubPaintPage(HDC dc, int width, int height) {
  RECT all{0, 0, width, height};
  HBRUSH page = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, page);
  DeleteObject(page);
  RECT band{0, 0, width, height / 8};
  HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
  FillRect(dc, &band, teal);
  DeleteObject(teal);
  RECT card{width / 4, height / 4, width * 3 / 4, height * 3 / 4};
  HBRUSH grey = CreateSolidBrush(RGB(224, 224, 224));
  FillRect(dc, &card, grey);
  DeleteObject(grey);
}

void StubRender(QuorviEngineView* view) {
  RECT client{};
  GetClientRect(view->window, &client);
  view->width = client.right > 0 ? client.right : 1;
  view->height = client.bottom > 0 ? client.bottom : 1;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  if (view->frame != nullptr) DeleteObject(view->frame);
  view->frame = CreateCompatibleBitmap(screen, view->width, view->height);
  HGDIOBJ old = SelectObject(memory, view->frame);
  StubPaintPage(memory, view->width, view->height);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

bool StubWriteBmp(const std::wstring& path, HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  HDC window_dc = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(window_dc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, window_dc, 0, 0, SRCCOPY);
  GdiFlush();
  bool written = false;
  if (FILE* file = _wfopen(path.c_str(), L"wb")) {
    const DWORD image_size = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    BITMAPFILEHEADER header{};
    header.bfType = 0x4d42;
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + image_size;
    written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
              std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, file) == 1 &&
              std::fwrite(bits, image_size, 1, file) == 1;
    written = std::fclose(file) == 0 && written;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, window_dc);
  return written;
}

LRESULT CALLBACK StubViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* controller = reinterpret_cast<QuorviEngineViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case kRenderMessage: {
      if (controller == nullptr || controller->view == nullptr) return 0;
      StubRender(controller->view);
      InvalidateRect(window, nullptr, FALSE);
      QuorviEngine* engine = controller->engine;
      if (engine != nullptr && engine->frame_callback != nullptr) {
        StubLog("frame host " + StubHostState(window));
        const QuorviEngineFrameCallback callback = engine->frame_callback;
        engine->frame_callback = nullptr;
        callback(engine->frame_user_data);
        StubLog("after-frame host " + StubHostState(window));
        PostMessageW(window, kAfterFrameMessage, 0, 0);
      }
      return 0;
    }
    case kAfterFrameMessage: {
      HWND host = GetAncestor(window, GA_ROOT);
      const std::wstring snapshot = StubEnv(L"QUORVI_STUB_SNAPSHOT");
      if (!snapshot.empty() && host != nullptr) {
        RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        StubLog(StubWriteBmp(snapshot, host) ? "snapshot written" : "snapshot failed");
      }
      if (StubEnv(L"QUORVI_STUB_CLOSE_AFTER_FRAME") == L"1" && host != nullptr) {
        SendMessageW(host, WM_FONTCHANGE, 0, 0);
        PostMessageW(host, WM_CLOSE, 0, 0);
      }
      return 0;
    }
    case WM_SIZE:
      if (controller != nullptr && controller->view != nullptr) StubRender(controller->view);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (controller != nullptr && controller->view != nullptr && controller->view->frame != nullptr) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, controller->view->frame);
        BitBlt(dc, 0, 0, controller->view->width, controller->view->height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// The visible top-level windows of this thread, the host's among them.
int StubVisibleTopLevelWindows() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM counter) -> BOOL {
        if (IsWindowVisible(window)) ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

void StubRegisterViewClass() {
  WNDCLASSW view_class{};
  view_class.lpfnWndProc = StubViewProc;
  view_class.hInstance = GetModuleHandleW(nullptr);
  view_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  view_class.lpszClassName = kViewClass;
  RegisterClassW(&view_class);  // already registered by an earlier view: fine
}

}  // namespace

extern "C" {

QuorviEngineRef QuorviEngineCreate(const QuorviEngineProperties* properties) {
  if (properties == nullptr || properties->struct_size < sizeof(QuorviEngineProperties)) return nullptr;
  StubLog("assets " + StubUtf8(properties->assets_path ? properties->assets_path : L""));
  StubLog("icu " + StubUtf8(properties->icu_data_path ? properties->icu_data_path : L""));
  StubLog("app " + StubUtf8(properties->app_library_path ? properties->app_library_path : L""));
  StubLog("entry " + std::string(properties->entry_point ? properties->entry_point : ""));
  StubLog("console " + std::string(GetConsoleWindow() != nullptr ? "1" : "0"));
  auto* engine = new QuorviEngine;
  std::string argument_line = "args " + std::to_string(properties->entry_point_argc);
  for (int i = 0; i < properties->entry_point_argc; ++i) {
    engine->arguments.emplace_back(properties->entry_point_argv[i]);
    argument_line += " [" + StubHex(engine->arguments.back()) + "]";
  }
  StubLog(argument_line);
  const wchar_t* paths[] = {properties->assets_path, properties->icu_data_path, properties->app_library_path};
  for (const wchar_t* path : paths) {
    if (!StubPathExists(path)) {
      StubLog("missing " + StubUtf8(path ? path : L""));
      delete engine;
      return nullptr;
    }
  }
  if (StubEnv(L"QUORVI_STUB_FAIL") == L"engine") {
    StubLog("engine failed");
    delete engine;
    return nullptr;
  }
  StubLog("engine started");
  return engine;
}

QuorviEngineViewControllerRef QuorviEngineViewControllerCreate(int width, int height, QuorviEngineRef engine) {
  auto* controller = new QuorviEngineViewController;
  controller->engine = engine;
  StubLog("controller " + std::to_string(width) + " " + std::to_string(height));
  if (engine == nullptr || StubEnv(L"QUORVI_STUB_FAIL") == L"view") {
    if (engine != nullptr) StubLog("view failed");
    return controller;
  }
  StubRegisterViewClass();
  HWND window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    StubLog("view failed");
    return controller;
  }
  controller->view = new QuorviEngineView;
  controller->view->window = window;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller));
  return controller;
}

void QuorviEngineViewControllerRelease(QuorviEngineViewControllerRef controller) {
  if (controller == nullptr) return;
  StubLog("release visible-windows " + std::to_string(StubVisibleTopLevelWindows()));
  if (controller->view != nullptr) {
    StubLog("release host " + StubHostState(controller->view->window));
    SetWindowLongPtrW(controller->view->window, GWLP_USERDATA, 0);
    DestroyWindow(controller->view->window);
    if (controller->view->frame != nullptr) DeleteObject(controller->view->frame);
    delete controller->view;
  }
  if (controller->engine != nullptr) {
    for (QuorviPluginRegistrar* registrar : controller->engine->registrars) delete registrar;
    delete controller->engine;
  }
  delete controller;
  StubLog("released");
}

QuorviEngineRef QuorviEngineViewControllerGetEngine(QuorviEngineViewControllerRef controller) {
  return controller->engine;
}

QuorviEngineViewRef QuorviEngineViewControllerGetView(QuorviEngineViewControllerRef controller) {
  return controller->view;
}

void QuorviEngineViewControllerForceRedraw(QuorviEngineViewControllerRef controller) {
  if (controller->view == nullptr) return;
  StubLog("redraw host " + StubHostState(controller->view->window));
  PostMessageW(controller->view->window, kRenderMessage, 0, 0);
}

BOOL QuorviEngineViewControllerHandleTopLevelMessage(QuorviEngineViewControllerRef controller, HWND window,
                                                     UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  (void)controller;
  (void)window;
  (void)wparam;
  (void)lparam;
  if (message == WM_FONTCHANGE) StubLog("top-level WM_FONTCHANGE");
  const std::wstring claimed = StubEnv(L"QUORVI_STUB_CLAIM_MESSAGE");
  if (!claimed.empty() && std::wcstoul(claimed.c_str(), nullptr, 10) == message) {
    StubLog("claimed " + std::to_string(message));
    *result = 0x51;
    return TRUE;
  }
  return FALSE;
}

HWND QuorviEngineViewGetWindow(QuorviEngineViewRef view) { return view->window; }

QuorviPluginRegistrarRef QuorviEngineGetPluginRegistrar(QuorviEngineRef engine, const char* plugin_name) {
  auto* registrar = new QuorviPluginRegistrar{plugin_name ? plugin_name : ""};
  engine->registrars.push_back(registrar);
  char line[256];
  std::snprintf(line, sizeof line, "registrar %s %p", registrar->plugin_name.c_str(), static_cast<void*>(registrar));
  StubLog(line);
  return registrar;
}

void QuorviEngineSetNextFrameCallback(QuorviEngineRef engine, QuorviEngineFrameCallback callback, void* user_data) {
  engine->frame_callback = callback;
  engine->frame_user_data = user_data;
}

void QuorviEngineReloadSystemFonts(QuorviEngineRef engine) {
  (void)engine;
  StubLog("fonts reloaded");
}

UINT QuorviEngineGetDpiForMonitor(HMONITOR monitor) {
  const std::wstring forced = StubEnv(L"QUORVI_STUB_DPI");
  if (!forced.empty()) {
    const long dpi = std::wcstol(forced.c_str(), nullptr, 10);
    if (dpi > 0) return static_cast<UINT>(dpi);
  }
  (void)monitor;
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

void QuorviEngineResyncOutputStreams(void) { StubLog("resync"); }

}  // extern "C"
