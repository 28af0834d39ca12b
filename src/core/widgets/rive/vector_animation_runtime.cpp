/*
 * One process-wide slot holds the runtime that instance() hands out, and it starts with the
 * unavailable one.
 */
#include "core/widgets/rive/vector_animation_runtime.h"

#include "core/widgets/rive/asset_bundle.h"

namespace quorvi {

namespace {

std::unique_ptr<VectorAnimationRuntime>& slot() {
  static std::unique_ptr<VectorAnimationRuntime> runtime = std::make_unique<UnavailableVectorAnimationRuntime>();
  return runtime;
}

}  // namespace

// The slot is never left null, so it can be dereferenced unchecked. The reference lasts only as
// long as that runtime: after setInstance() the caller owns the old one and decides when it dies.
VectorAnimationRuntime& VectorAnimationRuntime::instance() { return *slot(); }

std::unique_ptr<VectorAnimationRuntime> VectorAnimationRuntime::setInstance(
    std::unique_ptr<VectorAnimationRuntime> runtime) {
  if (!runtime) runtime = std::make_unique<UnavailableVectorAnimationRuntime>();
  return std::exchange(slot(), std::move(runtime));
}

std::expected<std::shared_ptr<VectorAnimationFile>, QString> UnavailableVectorAnimationRuntime::loadAsset(
    const QString& bundlePath) {
  // Reading comes first so that a missing asset reports its own error rather than the general one.
  const auto bytes = AssetBundle::read(bundlePath);
  if (!bytes) return std::unexpected(bytes.error());
  return std::unexpected(QStringLiteral("the vector-animation runtime is not available on this platform"));
}

std::expected<std::unique_ptr<VectorAnimationController>, QString>
UnavailableVectorAnimationRuntime::makeController(VectorAnimationFile&, const QString& stateMachine) {
  return std::unexpected(QStringLiteral("no state machine \"%1\"").arg(stateMachine));
}

}  // namespace quorvi
