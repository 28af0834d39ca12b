#pragma once

#include <memory>

#include "engine_embedding.h"
#include "engine_project.h"
#include "win32_window.h"

namespace quorvi::runner {

// Owns the engine's view controller; releasing it stops the engine and
// removes the view.
class EngineViewController final {
 public:
  EngineViewController(int width, int height, const EngineProject& project);
  ~EngineViewController();
  EngineViewController(const EngineViewController&) = delete;
  EngineViewController& operator=(const EngineViewController&) = delete;

  [[nodiscard]] QuorviEngineRef engine() const;
  [[nodiscard]] QuorviEngineViewRef view() const;
  [[nodiscard]] QuorviEngineViewControllerRef handle() const { return controller_; }

 private:
  QuorviEngineViewControllerRef controller_ = nullptr;
};

// The top-level window that hosts the engine's view. Hidden until the engine
// has its first frame.
class EngineHostWindow final : public Win32Window {
 public:
  explicit EngineHostWindow(const EngineProject& project);
  ~EngineHostWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
  bool OnCreate() override;
  void OnDestroy() override;

 private:
  EngineProject project_;
  std::unique_ptr<EngineViewController> engine_view_controller_;
};

}  // namespace quorvi::runner
