/*
 * Loads one student's dues and publishes loading, then loaded or error. A finance change that
 * concerns the student queues a zero-delay reload, which goes through the same load silently. The
 * queued reloads and the feed capture this object, so both are dropped on close and on
 * destruction.
 */
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"

#include "core/database/services/finance_revision_service.h"
#include "features/finance/domain/usecases/get_student_additional_dues.h"

#include <chrono>
#include <exception>

namespace quorvi {

StudentAdditionalDuesCubit::StudentAdditionalDuesCubit(std::shared_ptr<GetStudentAdditionalDues> getDues,
                                                       FinanceRevisionService* revisions, DelayScheduler delays)
    : SafeEmitMixin(StudentAdditionalDuesInitial{}), getDues_(std::move(getDues)), delays_(std::move(delays)) {
  if (!delays_) delays_ = qtDelayScheduler();
  if (!revisions) return;
  changes_ = revisions->listen([this](const FinanceChange& change) {
    if (isClosed() || !studentId_) return;
    // With student A loaded, a change naming B is skipped, while one naming A or nobody goes on.
    if (change.studentId && *change.studentId != *studentId_) return;
    // Read after the announcing write has returned, not inside it.
    const int id = ++nextReload_;
    queuedReloads_[id] = delays_(std::chrono::milliseconds(0), [this, id] {
      // Taking the entry out of the map keeps its subscription alive in `node` until the reload
      // has returned.
      auto node = queuedReloads_.extract(id);
      reload();
    });
  });
}

StudentAdditionalDuesCubit::~StudentAdditionalDuesCubit() {
  queuedReloads_.clear();
  changes_.cancel();
}

void StudentAdditionalDuesCubit::load(const QString& studentId, bool silent) {
  if (isClosed()) return;
  // Stored before the read, so that reload can try the same student again after a failure.
  studentId_ = studentId;
  if (!silent) emit(StudentAdditionalDuesLoading{});
  Result<StudentAdditionalDuesResult> read =
      failed<StudentAdditionalDuesResult>(DatabaseFailure(QStringLiteral("The additional dues cannot be read.")));
  try {
    // Without a use case the prepared failure stands and is shown as the error.
    if (getDues_) read = getDues_->call(studentId);
  } catch (const std::exception& e) {
    read = failed<StudentAdditionalDuesResult>(DatabaseFailure(QString::fromUtf8(e.what())));
  }
  if (read) {
    emit(StudentAdditionalDuesLoaded{std::move(*read), StudentAdditionalDuesFilter::all});
  } else {
    emit(StudentAdditionalDuesError{read.error().message()});
  }
}

void StudentAdditionalDuesCubit::reload() {
  if (!isClosed() && studentId_) load(*studentId_, true);
}

void StudentAdditionalDuesCubit::close() {
  changes_.cancel();
  queuedReloads_.clear();
  SafeEmitMixin::close();
}

}  // namespace quorvi
