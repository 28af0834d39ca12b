#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/additional_dues_tables.h"
#include "core/database/tables/ledger_tables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

/// What one issuing call did: students who got a new due row, students who
/// already held the issue (or whose due row for it already existed), and
/// the issue's amount over every distinct student of the call.
struct AdditionalDuesIssueResult {
  QString issueId;
  qint64 createdCount = 0;
  qint64 alreadyAssignedCount = 0;
  qint64 totalAmount = 0;
  friend bool operator==(const AdditionalDuesIssueResult&, const AdditionalDuesIssueResult&) = default;
};

/// One assignment with its issue and the due row that carries the money.
struct AdditionalDueAssignmentDetails {
  AdditionalDueAssignmentRow assignment;
  AdditionalDueIssueRow issue;
  BillingObligationRow obligation;
};

/// The teacher's saved kinds of additional due, and the issuing of a due to
/// students: per student an assignment and a due row in billing_obligations,
/// written in one transaction that the issue id makes safe to repeat.
class AdditionalDuesDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The arguments of an issuing. On a repeat of a stored issue id only
  /// `issueId` and `studentIds` are used; every other value comes from the
  /// stored issue.
  struct IssueDueRequest {
    qint64 amountSnapshot = 0;
    QString currencySnapshot;
    std::optional<QDateTime> dueDate;
    QString dueTypeId;
    std::optional<QString> groupId;
    QString issueId;
    QDateTime issuedAt;
    QString nameSnapshot;
    std::optional<QString> notes;
    QStringList studentIds;
    QString targetMode;
  };

  // Due types.

  /// Inserts the type; returns the stored row's id.
  QString createType(const AdditionalDueTypesCompanion& type);
  /// Writes the present values over the type; true when a row changed.
  bool updateType(const QString& typeId, const AdditionalDueTypesCompanion& type);
  /// Sets `is_active` and stamps `updated_at`; true when a row changed.
  bool setTypeActive(const QString& typeId, bool active);
  /// Hard-deletes the type unless an issue uses it; true when deleted.
  bool deleteTypeIfUnused(const QString& typeId);
  [[nodiscard]] bool hasIssuesForType(const QString& typeId);
  /// Active, not deleted, by name.
  [[nodiscard]] std::vector<AdditionalDueTypeRow> getActiveTypes();
  /// Not deleted (active or not), by name.
  [[nodiscard]] std::vector<AdditionalDueTypeRow> getAllTypes();
  /// The first non-deleted type whose trimmed name equals the trimmed
  /// `name` ignoring case, or a new one in the teacher's base currency.
  QString resolveOrCreateTypeByName(qint64 defaultAmount, const QString& name);

  // Issuing.

  /// Issues the due to each distinct student of the list, in one
  /// transaction; a student that already holds the issue is counted, not
  /// written again. Throws InvalidArgumentException for an empty list.
  AdditionalDuesIssueResult issueDue(const IssueDueRequest& request);
  [[nodiscard]] std::optional<AdditionalDueIssueRow> getIssueById(const QString& issueId);

  // Detail reads: live students only, and no issue of a deleted group. Due
  // rows are not filtered; no order.

  [[nodiscard]] std::vector<AdditionalDueAssignmentDetails> getAssignmentsForGroup(const QString& groupId);
  [[nodiscard]] std::vector<AdditionalDueAssignmentDetails> getAssignmentsForStudent(const QString& studentId);
  [[nodiscard]] std::vector<AdditionalDueAssignmentDetails> getAllAssignments();

  /// The source id of the due row of an issue for one student.
  [[nodiscard]] static QString obligationSourceId(const QString& issueId, const QString& studentId);

private:
  std::vector<AdditionalDueAssignmentDetails> assignmentDetails(const QString& condition, const SqlArgs& args);
  QString issueToStudent(const AdditionalDueIssueRow& issue, const QString& studentId, bool& created);
};

}  // namespace quorvi
