/*
 * Answers two repository interfaces from three public vectors that a test fills directly or
 * through add() and pay(). The reads copy out the matching entries, and an assignment meets its
 * allocations through the obligation id that both helpers derive from the assignment id.
 * Operations that would change the store return a failure and leave the vectors as they were.
 * There is no locking, so the test and the code that reads must not touch the vectors at the same
 * time.
 */
#pragma once

// An in-memory additional dues store for the history screens: the
// assignments as given and the allocations on their dues. Writes refuse.
#include "features/finance/domain/repositories/additional_dues_repository.h"
#include "features/finance/domain/repositories/billing_repository.h"

#include <QSet>

namespace quorvi::testing {

class AdditionalDuesStoreFake final : public AdditionalDuesRepository, public BillingRepository {
public:
  std::vector<AdditionalDueAssignment> assignments;
  // Linked to `assignments` by `obligationId` alone. An entry for an unknown due is kept here and
  // simply goes unmatched.
  std::vector<PaymentAllocation> allocations;
  std::vector<AdditionalDueType> types;
  // Makes getActiveTypes, getAssignmentsForStudent and getAllAssignments fail. The other reads do
  // not look at it, so allocations still load while it is set.
  bool failReads = false;
  // Counts calls of getAssignmentsForStudent and getAllAssignments, refused ones included, because
  // the count goes up before `failReads` is tested.
  int reads = 0;

  Result<std::vector<AdditionalDueType>> getActiveTypes() override {
    if (failReads) return refused<std::vector<AdditionalDueType>>();
    std::vector<AdditionalDueType> active;
    for (const auto& t : types)
      if (t.isActive && !t.isDeleted) active.push_back(t);
    return active;
  }
  // Empty whatever `types` holds; only getActiveTypes reads that vector.
  Result<std::vector<AdditionalDueType>> getAllTypes() override { return std::vector<AdditionalDueType>{}; }
  Result<QString> createType(const AdditionalDueType&) override { return refused<QString>(); }
  Result<bool> updateType(const AdditionalDueType&) override { return refused<bool>(); }
  Result<bool> setTypeActive(const QString&, bool) override { return refused<bool>(); }
  Result<bool> deleteTypeIfUnused(const QString&) override { return refused<bool>(); }
  Result<QString> resolveOrCreateTypeByName(qint64, const QString&, const QString&) override {
    return refused<QString>();
  }
  Result<AdditionalDuesIssueResult> issueDue(const AdditionalDueIssueRequest&) override {
    return refused<AdditionalDuesIssueResult>();
  }
  Result<std::vector<AdditionalDueAssignment>> getAssignmentsForGroup(const QString&) override {
    return std::vector<AdditionalDueAssignment>{};
  }
  Result<std::vector<AdditionalDueAssignment>> getAssignmentsForStudent(const QString& studentId) override {
    ++reads;
    if (failReads) return refused<std::vector<AdditionalDueAssignment>>();
    std::vector<AdditionalDueAssignment> mine;
    for (const auto& a : assignments)
      if (a.studentId == studentId) mine.push_back(a);
    return mine;
  }
  Result<std::vector<AdditionalDueAssignment>> getAllAssignments() override {
    ++reads;
    if (failReads) return refused<std::vector<AdditionalDueAssignment>>();
    return assignments;
  }

  Result<std::vector<BillingObligation>> getStudentObligations(const QString&) override {
    return std::vector<BillingObligation>{};
  }
  Result<std::vector<PaymentAllocation>> getAllocationsForObligations(const QStringList& ids) override {
    // The set collapses repeated ids, so an allocation comes back once even if its due is asked
    // for twice. The result keeps the order of `allocations`.
    const QSet<QString> wanted(ids.begin(), ids.end());
    std::vector<PaymentAllocation> kept;
    for (const auto& a : allocations)
      if (wanted.contains(a.obligationId)) kept.push_back(a);
    return kept;
  }

  /// One due of `amount` on `studentId`, issued under `name`.
  AdditionalDueAssignment& add(const QString& id, const QString& studentId, const QString& name, qint64 amount,
                               const QString& currency = QStringLiteral("EGP")) {
    // Derives the linked ids from one: `id` "a1" gives issue "a1-issue" and due "a1-due". pay()
    // builds the same due id, so the suffix must stay equal in both.
    AdditionalDueAssignment a;
    a.id = id;
    a.issueId = id + QStringLiteral("-issue");
    a.studentId = studentId;
    a.obligationId = id + QStringLiteral("-due");
    a.issue.id = a.issueId;
    a.issue.nameSnapshot = name;
    a.issue.amountSnapshot = amount;
    a.issue.currencySnapshot = currency;
    // One fixed moment for each added due, so dues tie when sorted by issue time unless the test
    // changes it through the returned reference.
    a.issue.issuedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    a.obligation.id = a.obligationId;
    a.obligation.studentId = studentId;
    a.obligation.adjustedAmount = amount;
    a.obligation.originalAmount = amount;
    a.obligation.currency = currency;
    assignments.push_back(a);
    // The reference points into the vector: use it before the next add(), which may reallocate and
    // leave it dangling.
    return assignments.back();
  }
  /// A payment `paymentId` putting `amount` on the due of assignment `id`.
  void pay(const QString& id, const QString& paymentId, qint64 amount, qint64 reversed = 0) {
    // Only an allocation is stored; the assignment's own obligation keeps its amounts. Payment
    // "p1" on "a1" gets the id "p1-alloc-a1", so paying the same pair twice yields two entries
    // with one id.
    PaymentAllocation p;
    p.id = paymentId + QStringLiteral("-alloc-") + id;
    p.paymentId = paymentId;
    p.obligationId = id + QStringLiteral("-due");
    p.amount = amount;
    p.reversedAmount = reversed;
    allocations.push_back(p);
  }

private:
  template <class T>
  static Result<T> refused() {
    return failed<T>(DatabaseFailure(QStringLiteral("The fake store cannot do that.")));
  }
};

}  // namespace quorvi::testing
