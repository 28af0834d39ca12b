/*
 * Carries a transfer dialog from preview to confirmed transfer as a chain of states. preview() and
 * submit() both call a function held in deps_, hand its future to onFinished with context_ as
 * receiver, and turn the answer or error into the next state. The preview figures move from Ready
 * into Submitting, so they can still be read while the transfer runs. A failure of either call
 * leaves Failure, not Ready, so a fresh preview must succeed before submit() does anything again.
 */
#include "features/groups/presentation/bloc/student_group_transfer_cubit.h"

#include "core/platform/future_support.h"
#include "features/groups/domain/student_group_transfer_repository.h"

#include <QPromise>

#include <stdexcept>

namespace quorvi {

namespace {

// Makes an unset function and a synchronous throw look like a failed future, so callers handle
// errors in one place only. T appears in no parameter and has to be named at the call.
template <class T, class F>
QFuture<T> startStudentGroupTransferCall(const F& call, const StudentGroupTransferRequest& request) {
  if (!call) return exceptionalFuture<T>(std::logic_error("The transfer is not available."));
  try {
    return call(request);
  } catch (...) {
    return exceptionalFuture<T>(std::current_exception());
  }
}

// Runs the call at once on the calling thread and wraps its value, or its exception, in a future
// that is already finished.
template <class T, class F>
QFuture<T> readyStudentGroupTransferAnswer(F&& call) {
  try {
    return QtFuture::makeReadyFuture(call());
  } catch (...) {
    return exceptionalFuture<T>(std::current_exception());
  }
}

}  // namespace

const TransferFinancialPreview* transferPreviewOf(const StudentGroupTransferState& state) {
  if (const auto* ready = std::get_if<StudentGroupTransferReady>(&state)) return &ready->preview;
  if (const auto* submitting = std::get_if<StudentGroupTransferSubmitting>(&state)) return &submitting->preview;
  return nullptr;
}

StudentGroupTransferCubit::Dependencies StudentGroupTransferCubit::fromRepository(
    std::shared_ptr<StudentGroupTransferRepository> repository) {
  Dependencies d;
  // The shared_ptr is captured by value, so the repository lives as long as the function does. The
  // inner lambda may capture by reference because it runs before this one returns.
  d.preview = [repository](const StudentGroupTransferRequest& request) {
    return readyStudentGroupTransferAnswer<TransferFinancialPreview>(
        [&] { return repository->previewTransfer(request); });
  };
  d.transfer = [repository](const StudentGroupTransferRequest& request) {
    return readyStudentGroupTransferAnswer<StudentGroupTransferResult>([&] { return repository->transfer(request); });
  };
  return d;
}

StudentGroupTransferCubit::StudentGroupTransferCubit(std::shared_ptr<StudentGroupTransferRepository> repository)
    : StudentGroupTransferCubit(fromRepository(std::move(repository))) {}

StudentGroupTransferCubit::StudentGroupTransferCubit(Dependencies deps)
    : SafeEmitMixin(StudentGroupTransferInitial{}), deps_(std::move(deps)), context_(std::make_unique<QObject>()) {}

StudentGroupTransferCubit::~StudentGroupTransferCubit() = default;

void StudentGroupTransferCubit::close() {
  // Answers still on their way find no context and are dropped.
  context_.reset();
  SafeEmitMixin::close();
}

// Rethrowing is the way to get at the type inside an exception_ptr. The handlers are tried in
// order, so logic_error must stay ahead of its base std::exception: an invalid_argument("x")
// becomes a ValidationFailure with "x", a runtime_error("x") a DatabaseFailure with "x". A null
// pointer throws nothing and reaches the last return.
Failure StudentGroupTransferCubit::failureOf(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const Failure& failure) {
    return failure;
  } catch (const std::logic_error& e) {
    // std::invalid_argument is a logic_error too.
    return ValidationFailure(QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    return DatabaseFailure(QString::fromUtf8(e.what()));
  } catch (...) {
  }
  return DatabaseFailure(QStringLiteral("The transfer failed for an unknown reason."));
}

QFuture<void> StudentGroupTransferCubit::preview(const StudentGroupTransferRequest& request) {
  if (isClosed() || !context_) return QtFuture::makeReadyFuture();
  // Refused here without raising the generation or leaving Submitting, so a running transfer keeps
  // its state.
  if (std::holds_alternative<StudentGroupTransferSubmitting>(state())) return QtFuture::makeReadyFuture();
  const quint64 generation = ++previewGeneration_;
  // Leaving Ready at this point makes submit() do nothing until the new figures have arrived.
  emit(StudentGroupTransferPreviewLoading{});

  // QPromise can only be moved; sharing it lets the lambda that holds it be copied.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  const QFuture<TransferFinancialPreview> answer =
      startStudentGroupTransferCall<TransferFinancialPreview>(deps_.preview, request);
  onFinished(answer, context_.get(), [this, generation, promise](const QFuture<TransferFinancialPreview>& f) {
    // A later preview (other inputs) has been asked for: this answer is stale.
    if (generation == previewGeneration_) {
      // The exception is asked for first because result() would throw it again inside the
      // callback.
      if (const std::exception_ptr error = futureException(f)) {
        emit(StudentGroupTransferFailure{failureOf(error)});
      } else {
        emit(StudentGroupTransferReady{f.result()});
      }
    }
    // Finished for a stale answer too, or the caller of the older preview would wait on its future
    // without end. With generations 1 and 2 pending, answer 1 emits nothing but still completes
    // its own future.
    promise->finish();
  });
  return done;
}

QFuture<void> StudentGroupTransferCubit::submit(const StudentGroupTransferRequest& request) {
  if (isClosed() || !context_) return QtFuture::makeReadyFuture();
  const auto* ready = std::get_if<StudentGroupTransferReady>(&state());
  if (!ready) return QtFuture::makeReadyFuture();
  // The preview is copied into the new state before emit replaces the one `ready` points into; do
  // not use `ready` after this line. No pending preview can overwrite Submitting, as Ready came
  // from the newest generation and older answers are dropped.
  emit(StudentGroupTransferSubmitting{ready->preview});

  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  const QFuture<StudentGroupTransferResult> answer =
      startStudentGroupTransferCall<StudentGroupTransferResult>(deps_.transfer, request);
  onFinished(answer, context_.get(), [this, promise](const QFuture<StudentGroupTransferResult>& f) {
    if (const std::exception_ptr error = futureException(f)) {
      emit(StudentGroupTransferFailure{failureOf(error)});
    } else {
      emit(StudentGroupTransferSuccess{f.result()});
    }
    promise->finish();
  });
  return done;
}

}  // namespace quorvi
