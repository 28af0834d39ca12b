#pragma once

// Additional dues: one-off charges outside tuition (a book, an exam fee, a
// trip), issued from saved types to students. The money of each lives in an
// ordinary due; these types say where a due came from.
#include "core/database/daos/additional_dues_dao.h"
#include "features/finance/domain/entities/billing_obligation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

/// A saved kind of due with its default amount.
struct AdditionalDueType {
  QString id;
  QString name;
  qint64 defaultAmount = 0;
  QString currency = QStringLiteral("EGP");
  std::optional<QString> notes;
  bool isActive = true;
  QDateTime createdAt;
  QDateTime updatedAt;
  bool isDeleted = false;

  friend bool operator==(const AdditionalDueType&, const AdditionalDueType&) = default;
};

/// One act of issuing, with the name, amount and currency used then.
struct AdditionalDueIssue {
  QString id;
  QString dueTypeId;
  QString nameSnapshot;
  qint64 amountSnapshot = 0;
  QString currencySnapshot;
  std::optional<QString> notes;
  /// How the students were chosen ("single", "multiple" or "group"); only
  /// "group" ties the dues to the group.
  QString targetMode;
  std::optional<QString> groupId;
  QDateTime issuedAt;
  std::optional<QDateTime> dueDate;
  QDateTime createdAt;

  friend bool operator==(const AdditionalDueIssue&, const AdditionalDueIssue&) = default;
};

/// One student who received an issue, with the issue and the due.
struct AdditionalDueAssignment {
  QString id;
  QString issueId;
  QString studentId;
  QString obligationId;
  QDateTime createdAt;
  AdditionalDueIssue issue;
  BillingObligation obligation;

  friend bool operator==(const AdditionalDueAssignment&, const AdditionalDueAssignment&) = default;
};

// AdditionalDuesIssueResult (issue id, created, already assigned, total
// amount) is the storage's own answer, used as it stands.

/// An assignment with the money state of its due.
struct StudentAdditionalDueView {
  AdditionalDueAssignment assignment;
  ObligationBalance balance;

  friend bool operator==(const StudentAdditionalDueView&, const StudentAdditionalDueView&) = default;
};

/// A student's additional dues with the allocations read for them.
struct StudentAdditionalDuesResult {
  /// The currency of the first due listed; empty without dues.
  QString currency;
  std::vector<StudentAdditionalDueView> dues;
  std::vector<PaymentAllocation> allocations;

  friend bool operator==(const StudentAdditionalDuesResult&, const StudentAdditionalDuesResult&) = default;
};

/// The arguments of one issuing (amount and currency under their snapshot
/// names). Repeated with a stored issue id, only the id and the students
/// count: the stored issue's values are used.
using AdditionalDueIssueRequest = AdditionalDuesDao::IssueDueRequest;

}  // namespace quorvi
