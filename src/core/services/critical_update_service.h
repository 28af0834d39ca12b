#pragma once

#include "core/services/store_version_checker.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

/// The store-version checker behind the shell's update alert, and the answer
/// to whether a required (blocking) update is pending.
class CriticalUpdateService {
public:
  using BlockingUpdateCheck = std::function<QFuture<bool>()>;

  /// Without a checker, the platform's one is made with Arabic messages,
  /// whatever the application language.
  explicit CriticalUpdateService(std::shared_ptr<StoreVersionChecker> checker = {},
                                 BlockingUpdateCheck blockingUpdateCheck = {});

  [[nodiscard]] StoreVersionChecker& checker() const { return *checker_; }

  /// True when a required update is pending. Evaluated once per instance:
  /// every call returns the future of the first. A check that cannot be made
  /// (offline, no store listing, any error) answers false: no update is known,
  /// so nothing is blocked.
  [[nodiscard]] QFuture<bool> hasBlockingUpdate();

private:
  [[nodiscard]] QFuture<bool> evaluateBlockingUpdate();

  std::shared_ptr<StoreVersionChecker> checker_;
  BlockingUpdateCheck blockingUpdateCheck_;
  std::optional<QFuture<bool>> blocking_;
};

}  // namespace quorvi
