/*
 * Reads one student's history synchronously and emits loading, then loaded or error; a filter
 * change afterwards re-emits over the same snapshot.
 */
#include "features/finance/presentation/bloc/payment_history/student_payment_history_cubit.h"

#include "features/finance/domain/usecases/get_student_payment_history.h"

namespace quorvi {

StudentPaymentHistoryCubit::StudentPaymentHistoryCubit(std::shared_ptr<GetStudentPaymentHistory> getHistory)
    : SafeEmitMixin(StudentPaymentHistoryInitial{}), getHistory_(std::move(getHistory)) {}

void StudentPaymentHistoryCubit::load(const QString& studentId) {
  // Remembered before the read, so retry also works after a load that failed.
  studentId_ = studentId;
  emit(StudentPaymentHistoryLoading{});
  // Starts as a failure, so a null use case ends in the error state without a branch of its own.
  Result<StudentPaymentHistorySnapshot> read =
      std::unexpected(DatabaseFailure(QStringLiteral("The payment history cannot be read.")));
  try {
    if (getHistory_) read = getHistory_->call(studentId);
  } catch (const std::exception& e) {
    read = std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
  }
  if (read) {
    // A reload puts the filter back to all, whatever was chosen before.
    emit(StudentPaymentHistoryLoaded(std::move(*read), StudentPaymentHistoryFilter::all));
  } else {
    emit(StudentPaymentHistoryError{read.error().message()});
  }
}

void StudentPaymentHistoryCubit::retry() {
  if (studentId_) load(*studentId_);
}

void StudentPaymentHistoryCubit::selectFilter(StudentPaymentHistoryFilter filter) {
  const auto* loaded = std::get_if<StudentPaymentHistoryLoaded>(&state());
  if (!loaded || loaded->filter == filter) return;
  emit(loaded->copyWith(filter));
}

}  // namespace quorvi
