/*
 * Runs a join request through the injected join function and publishes its progress, then either
 * the resulting context or an error text, as states.
 */
#include "features/workspace/presentation/bloc/workspace_join_cubit.h"

#include "core/di/async_support.h"
#include "core/platform/future_support.h"

#include <QPromise>

namespace quorvi {

WorkspaceJoinCubit::WorkspaceJoinCubit(Join join)
    : SafeEmitMixin(WorkspaceJoinState{}), join_(std::move(join)), life_(std::make_shared<int>(0)) {}

WorkspaceJoinCubit::~WorkspaceJoinCubit() = default;

void WorkspaceJoinCubit::close() {
  // Pending answers hold only a weak reference to this, so they stop emitting once it is gone.
  life_.reset();
  SafeEmitMixin::close();
}

QFuture<void> WorkspaceJoinCubit::submit(const QString& code, const std::optional<QString>& displayName,
                                         const std::optional<QString>& email) {
  if (code.trimmed().isEmpty() || isClosed()) return readyFuture();
  emit(WorkspaceJoinState{true, std::nullopt, std::nullopt});
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<WorkspaceContext> joining;
  try {
    // Missing values are passed as empty strings.
    joining = join_(code, displayName.value_or(QString()), email.value_or(QString()));
  } catch (...) {
    // A throw from the call itself takes the same path as a failed future.
    joining = failedFuture<WorkspaceContext>(std::current_exception());
  }
  std::weak_ptr<int> life = life_;
  whenFinished(joining, [this, life, promise](const QFuture<WorkspaceContext>& done) {
    if (!life.expired()) {
      if (std::exception_ptr error = futureException(done)) {
        emit(WorkspaceJoinState{false, std::nullopt, describeException(error)});
      } else {
        emit(WorkspaceJoinState{false, done.result(), std::nullopt});
      }
    }
    // Finished even after close, so that a caller awaiting the future is not left hanging; errors
    // show only in the state.
    promise->finish();
  });
  return promise->future();
}

}  // namespace quorvi
