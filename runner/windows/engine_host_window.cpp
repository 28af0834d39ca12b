#include "engine_host_window.h"

#include <vector>

#include "plugin_registrant.h"

namespace quorvi::runner {

EngineViewController::EngineViewController(int width, int height, const EngineProject& project) {
  std::vector<const char*> argv;
  argv.reserve(project.entry_point_arguments().size());
  for (const std::string& argument : project.entry_point_arguments()) argv.push_back(argument.c_str());

  QuorviEngineProperties properties{};
  properties.struct_size = sizeof(properties);
  properties.assets_path = project.assets_path().c_str();
  properties.icu_data_path = project.icu_data_path().c_str();
  properties.app_library_path = project.app_library_path().c_str();
  properties.entry_point = project.entry_point().empty() ? nullptr : project.entry_point().c_str();
  properties.entry_point_argc = static_cast<int>(argv.size());
  properties.entry_point_argv = argv.empty() ? nullptr : argv.data();

  controller_ = QuorviEngineViewControllerCreate(width, height, QuorviEngineCreate(&properties));
}

EngineViewController::~EngineViewController() {
  if (controller_ != nullptr) QuorviEngineViewControllerRelease(controller_);
}

QuorviEngineRef EngineViewController::engine() const {
  return controller_ != nullptr ? QuorviEngineViewControllerGetEngine(controller_) : nullptr;
}

QuorviEngineViewRef EngineViewController::view() const {
  return controller_ != nullptr ? QuorviEngineViewControllerGetView(controller_) : nullptr;
}

EngineHostWindow::EngineHostWindow(const EngineProject& project) : project_(project) {}

EngineHostWindow::~EngineHostWindow() {
  // The base destructor only runs the base OnDestroy: release the engine here.
  engine_view_controller_.reset();
}

bool EngineHostWindow::OnCreate() {
  if (!Win32Window::OnCreate()) return false;

  const RECT frame = ClientArea();
  // Replaces (and so releases) any controller held before.
  engine_view_controller_ =
      std::make_unique<EngineViewController>(frame.right - frame.left, frame.bottom - frame.top, project_);
  if (engine_view_controller_->engine() == nullptr || engine_view_controller_->view() == nullptr) return false;

  RegisterPlugins(engine_view_controller_->engine());
  SetChildContent(QuorviEngineViewGetWindow(engine_view_controller_->view()));

  QuorviEngineSetNextFrameCallback(
      engine_view_controller_->engine(), [](void* window) { static_cast<EngineHostWindow*>(window)->Show(); }, this);
  // A frame must be pending now that the callback is set, or the window
  // would stay hidden.
  QuorviEngineViewControllerForceRedraw(engine_view_controller_->handle());
  return true;
}

void EngineHostWindow::OnDestroy() {
  engine_view_controller_.reset();
  Win32Window::OnDestroy();
}

LRESULT EngineHostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  if (engine_view_controller_) {
    LRESULT result = 0;
    if (QuorviEngineViewControllerHandleTopLevelMessage(engine_view_controller_->handle(), window, message, wparam,
                                                        lparam, &result)) {
      return result;
    }
  }
  if (message == WM_FONTCHANGE && engine_view_controller_) {
    QuorviEngineReloadSystemFonts(engine_view_controller_->engine());
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

}  // namespace quorvi::runner
