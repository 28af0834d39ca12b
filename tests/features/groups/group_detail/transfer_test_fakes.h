/*
 * Stands in for the transfer repository in the cubit and dialog tests and records each preview and
 * transfer request it gets. Answers come straight from a script, or for previews from promises
 * that the test completes by index, in whatever order it likes.
 */
#pragma once

// A transfer repository whose answers the test writes, and previews that
// answer only when the test says so.
#include "features/groups/domain/student_group_transfer_repository.h"
#include "features/groups/presentation/bloc/student_group_transfer_cubit.h"

#include <QPromise>

#include <functional>
#include <memory>
#include <vector>

namespace quorvi::testing {

class ScriptedTransferRepository final : public StudentGroupTransferRepository {
public:
  StudentGroupTransferResult transfer(const StudentGroupTransferRequest& request) override {
    // Recorded before the script runs, so a request whose script throws is still counted.
    transfers.push_back(request);
    if (onTransfer) return onTransfer(request);
    return {.transferId = QStringLiteral("t-1"), .preview = {}};
  }
  TransferFinancialPreview previewTransfer(const StudentGroupTransferRequest& request) override {
    previews.push_back(request);
    if (onPreview) return onPreview(request);
    return {};
  }
  std::vector<StudentGroupTransferHistoryEntry> getTransfersForStudent(const QString&) override { return {}; }

  // An unset script is allowed: transfers then succeed with the id t-1, and previews come back
  // with default values.
  std::function<StudentGroupTransferResult(const StudentGroupTransferRequest&)> onTransfer;
  std::function<TransferFinancialPreview(const StudentGroupTransferRequest&)> onPreview;
  std::vector<StudentGroupTransferRequest> previews;
  std::vector<StudentGroupTransferRequest> transfers;
};

/// Previews held open until `answer(i, ...)`; transfers from the repository.
struct HeldTransferPreviews {
  explicit HeldTransferPreviews(std::shared_ptr<ScriptedTransferRepository> repo) : repository(std::move(repo)) {}

  // Takes the repository's own dependencies and replaces only the preview. The lambda keeps a
  // pointer to this object, which must therefore outlive each cubit built from the result.
  [[nodiscard]] StudentGroupTransferCubit::Dependencies dependencies() {
    StudentGroupTransferCubit::Dependencies d = StudentGroupTransferCubit::fromRepository(repository);
    d.preview = [this](const StudentGroupTransferRequest& request) {
      requests.push_back(request);
      auto promise = std::make_shared<QPromise<TransferFinancialPreview>>();
      promise->start();
      pending.push_back(promise);
      return promise->future();
    };
    return d;
  }
  // Completes request i, counted from 0 in the order asked. An index not asked for yet throws
  // out_of_range from at(). Each request can be answered once, as a finished promise takes no more
  // results.
  void answer(size_t i, const TransferFinancialPreview& preview) {
    pending.at(i)->addResult(preview);
    pending.at(i)->finish();
  }

  std::shared_ptr<ScriptedTransferRepository> repository;
  // Grows in step with pending, so requests[i] is what pending[i] will answer.
  std::vector<StudentGroupTransferRequest> requests;
  std::vector<std::shared_ptr<QPromise<TransferFinancialPreview>>> pending;
};

// Sets only the due, the billing start and the choice flag; a test fills in other amounts itself.
inline TransferFinancialPreview transferPreviewWith(qint64 currentDue, bool requiresChoice = true) {
  TransferFinancialPreview p;
  p.currentGroupDue = currentDue;
  p.billingStartDate = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
  p.requiresFinancialChoice = requiresChoice;
  return p;
}

}  // namespace quorvi::testing
