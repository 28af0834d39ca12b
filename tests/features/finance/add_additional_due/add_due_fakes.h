/*
 * Replaces the group read and the issue call with promises that a test completes by hand. The
 * callbacks from deps() record each call and return an unfinished future; answerRead() and
 * answerIssue() finish it and process events, so that the cubit can react before they return. The
 * callbacks capture this struct, so it must stay in place and outlive the cubit.
 */
#pragma once

// Group reads and issues for the add-due holder, answered when a test says so.
#include "features/finance/domain/usecases/issue_additional_due_by_name.h"
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_cubit.h"

#include "test_support.h"

#include <QPromise>

#include <map>
#include <memory>
#include <vector>

namespace quorvi::testing {

// Answers group reads and issues when the test says so.
struct AddDueFakes {
  std::map<QString, std::vector<std::shared_ptr<QPromise<Result<QStringList>>>>> reads;
  std::vector<IssueAdditionalDueByNameParams> issued;
  // Holds the latest issue only; a new call replaces it.
  std::shared_ptr<QPromise<Result<AdditionalDuesIssueResult>>> pendingIssue;
  QString currency = QStringLiteral("EGP");

  AddAdditionalDueCubit::Dependencies deps() {
    AddAdditionalDueCubit::Dependencies d;
    d.readGroupStudents = [this](const QString& groupId) {
      auto p = std::make_shared<QPromise<Result<QStringList>>>();
      p->start();
      reads[groupId].push_back(p);
      return p->future();
    };
    d.issue = [this](const IssueAdditionalDueByNameParams& params) {
      issued.push_back(params);
      pendingIssue = std::make_shared<QPromise<Result<AdditionalDuesIssueResult>>>();
      pendingIssue->start();
      return pendingIssue->future();
    };
    d.baseCurrency = [this] { return currency; };
    d.newId = [] { return QStringLiteral("issue-1"); };
    d.now = [] { return QDateTime(QDate(2026, 3, 3), QTime(10, 0)); };
    return d;
  }
  // A negative index answers the newest read of the group, otherwise it counts from 0 in call
  // order.
  void answerRead(const QString& groupId, Result<QStringList> answer, int which = -1) {
    auto& list = reads.at(groupId);
    auto& p = which < 0 ? list.back() : list.at(which);
    p->addResult(std::move(answer));
    p->finish();
    processEvents();
  }
  void answerIssue(Result<AdditionalDuesIssueResult> answer) {
    pendingIssue->addResult(std::move(answer));
    pendingIssue->finish();
    processEvents();
  }
};

}  // namespace quorvi::testing
