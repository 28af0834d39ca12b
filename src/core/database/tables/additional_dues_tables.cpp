/*
 * Defines the three tables of additional dues from the column lists in the header, with builders
 * for their insert companions. Each insert() fills in just the columns that are neither optional
 * nor defaulted, and writes nothing to the database itself. The foreign keys set the order of
 * work: a type must exist before its issue and an issue before its assignments, while restrict
 * makes deletion run the other way.
 */
#include "core/database/tables/additional_dues_tables.h"

#include "core/database/table_definition.h"
#include "core/database/tables/companion_from_row.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(AdditionalDueTypesTable, "additional_due_types", QUORVI_ADDITIONAL_DUE_TYPES_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(AdditionalDueTypeRow, AdditionalDueTypesCompanion, QUORVI_ADDITIONAL_DUE_TYPES_COLUMNS)

AdditionalDueTypesCompanion AdditionalDueTypesCompanion::insert(QString name, qint64 defaultAmount) {
  // currency stays unset here and falls to its column default, EGP, so a type in another currency
  // must set it afterwards.
  AdditionalDueTypesCompanion c;
  c.name = std::move(name);
  c.defaultAmount = defaultAmount;
  return c;
}

QUORVI_DEFINE_TABLE(AdditionalDueIssuesTable, "additional_due_issues", QUORVI_ADDITIONAL_DUE_ISSUES_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(AdditionalDueIssueRow, AdditionalDueIssuesCompanion, QUORVI_ADDITIONAL_DUE_ISSUES_COLUMNS)

AdditionalDueIssuesCompanion AdditionalDueIssuesCompanion::insert(QString id, QString dueTypeId, QString nameSnapshot,
                                                                  qint64 amountSnapshot, QString currencySnapshot,
                                                                  QString targetMode, QDateTime issuedAt) {
  // The strings share one type, so swapped arguments still compile.
  AdditionalDueIssuesCompanion c;
  c.id = std::move(id);
  c.dueTypeId = std::move(dueTypeId);
  c.nameSnapshot = std::move(nameSnapshot);
  c.amountSnapshot = amountSnapshot;
  c.currencySnapshot = std::move(currencySnapshot);
  c.targetMode = std::move(targetMode);
  c.issuedAt = std::move(issuedAt);
  return c;
}

// One issue may go to students A and B, but a second row for A conflicts even under a fresh id.
QUORVI_DEFINE_TABLE(AdditionalDueAssignmentsTable, "additional_due_assignments",
                    QUORVI_ADDITIONAL_DUE_ASSIGNMENTS_COLUMNS,
                    TableOptions().uniqueKey({QStringLiteral("issue_id"), QStringLiteral("student_id")}))
QUORVI_DEFINE_TO_COMPANION(AdditionalDueAssignmentRow, AdditionalDueAssignmentsCompanion,
                           QUORVI_ADDITIONAL_DUE_ASSIGNMENTS_COLUMNS)

AdditionalDueAssignmentsCompanion AdditionalDueAssignmentsCompanion::insert(QString issueId, QString studentId,
                                                                            QString obligationId) {
  AdditionalDueAssignmentsCompanion c;
  c.issueId = std::move(issueId);
  c.studentId = std::move(studentId);
  c.obligationId = std::move(obligationId);
  return c;
}

}  // namespace quorvi
