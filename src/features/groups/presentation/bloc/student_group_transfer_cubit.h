#pragma once

#include "core/bloc/cubit.h"
#include "core/error/failures.h"
#include "features/groups/domain/entities/student_group_transfer.h"

#include <QFuture>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace quorvi {

class StudentGroupTransferRepository;

/// No destination chosen yet.
struct StudentGroupTransferInitial {
  friend bool operator==(const StudentGroupTransferInitial&, const StudentGroupTransferInitial&) = default;
};
struct StudentGroupTransferPreviewLoading {
  friend bool operator==(const StudentGroupTransferPreviewLoading&,
                         const StudentGroupTransferPreviewLoading&) = default;
};
/// The preview of the current inputs; the transfer may be confirmed.
struct StudentGroupTransferReady {
  TransferFinancialPreview preview;
  friend bool operator==(const StudentGroupTransferReady&, const StudentGroupTransferReady&) = default;
};
struct StudentGroupTransferSubmitting {
  TransferFinancialPreview preview;
  friend bool operator==(const StudentGroupTransferSubmitting&, const StudentGroupTransferSubmitting&) = default;
};
/// Stored now, or before under the same operation id.
struct StudentGroupTransferSuccess {
  StudentGroupTransferResult result;
  friend bool operator==(const StudentGroupTransferSuccess&, const StudentGroupTransferSuccess&) = default;
};
/// The preview or the transfer failed.
struct StudentGroupTransferFailure {
  Failure failure;
  friend bool operator==(const StudentGroupTransferFailure&, const StudentGroupTransferFailure&) = default;
};

// Equal over the payloads: a new preview with other figures is a new state,
// one with the same figures is dropped by the Cubit.
using StudentGroupTransferState =
    std::variant<StudentGroupTransferInitial, StudentGroupTransferPreviewLoading, StudentGroupTransferReady,
                 StudentGroupTransferSubmitting, StudentGroupTransferSuccess, StudentGroupTransferFailure>;

/// The preview of a Ready or Submitting state; null otherwise.
[[nodiscard]] const TransferFinancialPreview* transferPreviewOf(const StudentGroupTransferState& state);

/// Drives one transfer dialog: previews of the current inputs, then the
/// transfer. A new one per dialog, closed with it.
class StudentGroupTransferCubit final : public SafeEmitMixin<Cubit<StudentGroupTransferState>> {
public:
  /// Both may throw or answer a future holding the repository's error.
  struct Dependencies {
    std::function<QFuture<TransferFinancialPreview>(const StudentGroupTransferRequest&)> preview;
    std::function<QFuture<StudentGroupTransferResult>(const StudentGroupTransferRequest&)> transfer;
  };

  /// Calls the repository on this thread; its answers still arrive through
  /// the event loop, as every other answer does.
  [[nodiscard]] static Dependencies fromRepository(std::shared_ptr<StudentGroupTransferRepository> repository);

  explicit StudentGroupTransferCubit(std::shared_ptr<StudentGroupTransferRepository> repository);
  explicit StudentGroupTransferCubit(Dependencies deps);
  ~StudentGroupTransferCubit() override;

  /// Loading, then Ready or Failure. Only the newest preview's answer
  /// counts; ignored while a transfer runs.
  QFuture<void> preview(const StudentGroupTransferRequest& request);
  /// Only from Ready: Submitting with its preview, then Success or Failure.
  QFuture<void> submit(const StudentGroupTransferRequest& request);

  void close() override;

  /// Argument and state errors are validation failures with their text; a
  /// thrown Failure (a refused permission, a conflicting operation id) stays
  /// as it is; anything else is a database failure.
  [[nodiscard]] static Failure failureOf(const std::exception_ptr& error);

private:
  Dependencies deps_;
  std::unique_ptr<QObject> context_;
  // Raised by every preview, so that the answer of an older one is dropped.
  quint64 previewGeneration_ = 0;
};

}  // namespace quorvi
