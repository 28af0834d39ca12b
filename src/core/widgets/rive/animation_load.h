#pragma once

#include "core/widgets/rive/vector_animation_runtime.h"

#include <functional>
#include <memory>

class QWidget;

namespace quorvi {

/// Starts, without waiting, the load of an animation asset for `owner` and
/// makes the controller of `stateMachine`. `onReady` runs (once, on the UI
/// thread) only when that succeeds while `owner` still exists. A failure is
/// written to the debug log as "Failed to load <file>: <error>", also when the
/// owner has gone meanwhile; a file that does not decode is dropped quietly.
void startAnimationLoad(QWidget* owner, const QString& bundlePath, const QString& stateMachine,
                        std::function<void(std::unique_ptr<VectorAnimationController>)> onReady);

}  // namespace quorvi
