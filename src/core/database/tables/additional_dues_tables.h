#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Additional dues: charges the teacher issues by hand. The money lives in
// the due rows of billing_obligations; these tables say where a due came
// from and to whom it was issued.

namespace quorvi {

// additional_due_types: the teacher's saved kinds of due with a default amount.
// clang-format off
#define QUORVI_ADDITIONAL_DUE_TYPES_COLUMNS(X)                                           \
  X(QString,                id,                   column().primaryKey().uuidV4Default()) \
  X(QString,                name,                 column())                              \
  X(qint64,                 defaultAmount,        column())                              \
  X(QString,                currency,             column().defaultValue(u"EGP"))         \
  X(std::optional<QString>, notes,                column())                              \
  X(bool,                   isActive,             column().defaultValue(true))           \
  X(QDateTime,              createdAt,            column().defaultNow())                 \
  X(QDateTime,              updatedAt,            column().defaultNow())                 \
  X(bool,                   isDeleted,            column().defaultValue(false))          \
  X(std::optional<QString>, workspaceId,          column())                              \
  X(std::optional<QString>, lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(AdditionalDueTypesTable, AdditionalDueTypeRow, AdditionalDueTypesCompanion,
                     QUORVI_ADDITIONAL_DUE_TYPES_COLUMNS,
                     [[nodiscard]] static AdditionalDueTypesCompanion insert(QString name, qint64 defaultAmount);)

[[nodiscard]] AdditionalDueTypesCompanion toCompanion(const AdditionalDueTypeRow& row, bool nullToAbsent = false);

// additional_due_issues: one act of issuing, with a snapshot of the name,
// amount and currency used. The id is the issuing's operation id, chosen by
// the caller, so it has no client default.
// clang-format off
#define QUORVI_ADDITIONAL_DUE_ISSUES_COLUMNS(X)                                                                            \
  X(QString,                  id,                   column().primaryKey())                                                 \
  X(QString,                  dueTypeId,            column().references("additional_due_types", "id", OnDelete::restrict)) \
  X(QString,                  nameSnapshot,         column())                                                              \
  X(qint64,                   amountSnapshot,       column())                                                              \
  X(QString,                  currencySnapshot,     column())                                                              \
  X(std::optional<QString>,   notes,                column())                                                              \
  X(QString,                  targetMode,           column())                                                              \
  X(std::optional<QString>,   groupId,              column().references("student_groups", "id", OnDelete::setNull))        \
  X(QDateTime,                issuedAt,             column())                                                              \
  X(std::optional<QDateTime>, dueDate,              column())                                                              \
  X(QDateTime,                createdAt,            column().defaultNow())                                                 \
  X(std::optional<QString>,   workspaceId,          column())                                                              \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(AdditionalDueIssuesTable, AdditionalDueIssueRow, AdditionalDueIssuesCompanion,
                     QUORVI_ADDITIONAL_DUE_ISSUES_COLUMNS,
                     [[nodiscard]] static AdditionalDueIssuesCompanion insert(QString id, QString dueTypeId,
                                                                              QString nameSnapshot,
                                                                              qint64 amountSnapshot,
                                                                              QString currencySnapshot,
                                                                              QString targetMode,
                                                                              QDateTime issuedAt);)

[[nodiscard]] AdditionalDueIssuesCompanion toCompanion(const AdditionalDueIssueRow& row, bool nullToAbsent = false);

// additional_due_assignments: one student who received an issue, linked to
// the due row that carries the money. A student holds an issue at most once.
// clang-format off
#define QUORVI_ADDITIONAL_DUE_ASSIGNMENTS_COLUMNS(X)                                                                      \
  X(QString,                id,                   column().primaryKey().uuidV4Default())                                  \
  X(QString,                issueId,              column().references("additional_due_issues", "id", OnDelete::restrict)) \
  X(QString,                studentId,            column().references("students", "id", OnDelete::restrict))              \
  X(QString,                obligationId,         column().references("billing_obligations", "id", OnDelete::restrict))   \
  X(QDateTime,              createdAt,            column().defaultNow())                                                  \
  X(std::optional<QString>, workspaceId,          column())                                                               \
  X(std::optional<QString>, lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(AdditionalDueAssignmentsTable, AdditionalDueAssignmentRow, AdditionalDueAssignmentsCompanion,
                     QUORVI_ADDITIONAL_DUE_ASSIGNMENTS_COLUMNS,
                     [[nodiscard]] static AdditionalDueAssignmentsCompanion insert(QString issueId, QString studentId,
                                                                                   QString obligationId);)

[[nodiscard]] AdditionalDueAssignmentsCompanion toCompanion(const AdditionalDueAssignmentRow& row,
                                                            bool nullToAbsent = false);

}  // namespace quorvi
