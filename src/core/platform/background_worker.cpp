#include "core/platform/background_worker.h"

#include "core/platform/future_support.h"

namespace quorvi {

// The desktop has no periodic-task service to hand the scan to.
QFuture<void> BackgroundWorker::init() {
  return exceptionalFuture<void>(UnimplementedError("BackgroundWorker.init() has not been implemented on this platform."));
}

QFuture<void> BackgroundWorker::registerPeriodicScan() {
  return exceptionalFuture<void>(
      UnimplementedError("BackgroundWorker.registerPeriodicScan() has not been implemented on this platform."));
}

}  // namespace quorvi
