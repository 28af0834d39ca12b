#pragma once

#include <QFuture>

#include <functional>
#include <utility>

namespace quorvi {

/// The sync the teacher asks for (a refresh, a retry): every workspace
/// table of the account, one after another, each pull also trying the rows
/// set aside before. Built over the account's sync services.
class WorkspaceManualSync {
public:
  using Run = std::function<QFuture<void>()>;

  explicit WorkspaceManualSync(Run run) : run_(std::move(run)) {}

  /// Completes once every table has synced. Never fails.
  [[nodiscard]] QFuture<void> run() const { return run_ ? run_() : QtFuture::makeReadyFuture(); }

private:
  Run run_;
};

}  // namespace quorvi
