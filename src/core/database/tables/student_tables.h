#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// student_groups: one row per teaching group, with its display data, its
// billing plan and the day from which it operates. Shared with a workspace.
// clang-format off
#define QUORVI_STUDENT_GROUPS_COLUMNS(X)                                                                                 \
  X(QString,                  id,                           column().primaryKey().uuidV4Default())                    \
  X(QString,                  teacherId,                    column().references("teachers", "id", OnDelete::cascade)) \
  X(QString,                  name,                         column().length(2, 100))                                  \
  X(std::optional<QString>,   subjectId,                    column().references("subjects", "id", OnDelete::setNull)) \
  X(std::optional<QString>,   grade,                        column())                                                 \
  X(std::optional<qint64>,    maxCapacity,                  column())                                                 \
  X(std::optional<QString>,   color,                        column())                                                 \
  X(std::optional<QString>,   icon,                         column())                                                 \
  X(QString,                  groupType,                    column().defaultValue(u"center"))                         \
  X(QString,                  pricingMode,                  column().defaultValue(u"per_student"))                    \
  X(QString,                  paymentType,                  column().defaultValue(u"per_session"))                    \
  X(qint64,                   sessionPrice,                 column().defaultValue(0))                                 \
  X(QString,                  currency,                     column().defaultValue(u"EGP"))                            \
  X(QString,                  firstMonthBillingMode,        column().defaultValue(u"full_month"))                     \
  X(std::optional<qint64>,    customFirstMonthAmount,       column())                                                 \
  X(std::optional<qint64>,    sessionsPerBillingCycle,      column())                                                 \
  X(std::optional<QString>,   sessionCycleCollectionTiming, column())                                                 \
  X(std::optional<QDateTime>, billingConfigEffectiveAt,     column())                                                 \
  X(bool,                     autoRenewSessionCycle,        column().defaultValue(true))                              \
  X(std::optional<QDateTime>, sessionCycleRoundStartsAt,    column())                                                 \
  X(bool,                     isActive,                     column().defaultValue(true))                              \
  X(std::optional<QDateTime>, groupStartDate,               column())                                                 \
  X(QDateTime,                createdAt,                    column().defaultNow())                                    \
  X(QDateTime,                updatedAt,                    column().defaultNow())                                    \
  X(bool,                     isDeleted,                    column().defaultValue(false))                             \
  X(std::optional<QDateTime>, deletedAt,                    column())                                                 \
  X(bool,                     isSynced,                     column().defaultValue(false))                             \
  X(std::optional<QString>,   whatsappGroupLink,            column())                                                 \
  X(std::optional<QString>,   workspaceId,                  column())                                                 \
  X(std::optional<QString>,   lastModifiedByUserId,         column())
// clang-format on

QUORVI_DECLARE_TABLE(StudentGroupsTable, StudentGroupData, StudentGroupsCompanion, QUORVI_STUDENT_GROUPS_COLUMNS,
                     /// `teacherId` and `name` are required; every other column may follow as a slot.
                     [[nodiscard]] static StudentGroupsCompanion insert(QString teacherId, QString name);)

// students: one row per student, with contact data, the private-lesson
// billing plan and the workspace stamps. Never deleted by a feature: a
// deleted student stays as a soft-deleted tombstone.
// clang-format off
#define QUORVI_STUDENTS_COLUMNS(X)                                                                                            \
  X(QString,                  id,                           column().primaryKey().uuidV4Default())                         \
  X(QString,                  teacherId,                    column().references("teachers", "id", OnDelete::cascade))      \
  X(std::optional<QString>,   code,                         column())                                                      \
  X(QString,                  name,                         column().length(2, 100))                                       \
  X(std::optional<QString>,   phone,                        column())                                                      \
  X(std::optional<QString>,   parentName,                   column())                                                      \
  X(std::optional<QString>,   parentPhone,                  column())                                                      \
  X(std::optional<QString>,   grade,                        column())                                                      \
  X(std::optional<QString>,   subjectId,                    column().references("subjects", "id", OnDelete::setNull))      \
  X(QString,                  enrollmentType,               column().defaultValue(u"individual"))                          \
  X(std::optional<QString>,   groupId,                      column().references("student_groups", "id", OnDelete::setNull)) \
  X(qint64,                   sessionPrice,                 column().defaultValue(0))                                      \
  X(qint64,                   sessionDuration,              column().defaultValue(60))                                     \
  X(QString,                  currency,                     column().defaultValue(u"EGP"))                                 \
  X(QString,                  educationType,                column().defaultValue(u"online"))                              \
  X(std::optional<QString>,   platform,                     column())                                                      \
  X(std::optional<QString>,   address,                      column())                                                      \
  X(std::optional<QString>,   avatarPath,                   column())                                                      \
  X(QString,                  status,                       column().defaultValue(u"active"))                              \
  X(QString,                  paymentType,                  column().defaultValue(u"per_session"))                         \
  X(std::optional<qint64>,    sessionsPerBillingCycle,      column())                                                      \
  X(std::optional<QString>,   sessionCycleCollectionTiming, column())                                                      \
  X(std::optional<QDateTime>, billingConfigEffectiveAt,     column())                                                      \
  X(bool,                     autoRenewSessionCycle,        column().defaultValue(true))                                   \
  X(std::optional<QDateTime>, sessionCycleRoundStartsAt,    column())                                                      \
  X(std::optional<QString>,   notes,                        column())                                                      \
  X(std::optional<QDateTime>, startDate,                    column())                                                      \
  X(QDateTime,                createdAt,                    column().defaultNow())                                         \
  X(QDateTime,                updatedAt,                    column().defaultNow())                                         \
  X(bool,                     isDeleted,                    column().defaultValue(false))                                  \
  X(std::optional<QDateTime>, deletedAt,                    column())                                                      \
  X(bool,                     isSynced,                     column().defaultValue(false))                                  \
  X(std::optional<QString>,   workspaceId,                  column())                                                      \
  X(std::optional<QString>,   lastModifiedByUserId,         column())                                                      \
  X(QString,                  billingAdjustment,            column().defaultValue(u"standard"))                            \
  X(std::optional<QString>,   discountType,                 column())                                                      \
  X(qint64,                   discountValue,                column().defaultValue(0))                                      \
  X(std::optional<QString>,   billingAdjustmentReason,      column())
// clang-format on

QUORVI_DECLARE_TABLE(StudentsTable, StudentData, StudentsCompanion, QUORVI_STUDENTS_COLUMNS,
                     /// `teacherId` and `name` are required; every other column may follow as a slot.
                     [[nodiscard]] static StudentsCompanion insert(QString teacherId, QString name);)

// group_members: one membership period of one student in one group. Leaving
// closes the row (`left_at`); joining again adds a row with a later join
// moment. A rowid table: rows are found by `id` or by the unique key.
// clang-format off
#define QUORVI_GROUP_MEMBERS_COLUMNS(X)                                                                      \
  X(QString,                  groupId,  column().references("student_groups", "id", OnDelete::cascade))     \
  X(QString,                  studentId, column().references("students", "id", OnDelete::cascade))          \
  X(QDateTime,                joinedAt, column().defaultNow())                                              \
  X(std::optional<QDateTime>, leftAt,   column())                                                           \
  X(bool,                     isSynced, column().defaultValue(false))                                       \
  X(std::optional<QString>,   id,       column().uuidV4Default())
// clang-format on

QUORVI_DECLARE_TABLE(GroupMembersTable, GroupMemberData, GroupMembersCompanion, QUORVI_GROUP_MEMBERS_COLUMNS,
                     [[nodiscard]] static GroupMembersCompanion insert(QString groupId, QString studentId);)

// student_group_transfers: the record of one completed move of a student
// between groups, written once inside the transfer's transaction and keyed
// for idempotency by `operation_id`. Its RESTRICT references keep the
// history readable: a student or group it names cannot be deleted.
// clang-format off
#define QUORVI_STUDENT_GROUP_TRANSFERS_COLUMNS(X)                                                                   \
  X(QString,                id,                     column().primaryKey().uuidV4Default())                         \
  X(QString,                operationId,            column().unique())                                             \
  X(QString,                studentId,              column().references("students", "id", OnDelete::restrict))     \
  X(QString,                fromGroupId,            column().references("student_groups", "id", OnDelete::restrict)) \
  X(QString,                toGroupId,              column().references("student_groups", "id", OnDelete::restrict)) \
  X(QString,                fromGroupNameSnapshot,  column())                                                      \
  X(QString,                toGroupNameSnapshot,    column())                                                      \
  X(QDateTime,              membershipTransferDate, column())                                                      \
  X(QDateTime,              financialEffectiveDate, column())                                                      \
  X(QString,                financialMode,          column())                                                      \
  X(qint64,                 reallocatedAmount,      column().defaultValue(0))                                      \
  X(qint64,                 resultingCredit,        column().defaultValue(0))                                      \
  X(QString,                currency,               column().defaultValue(u"EGP"))                                 \
  X(QDateTime,              createdAt,              column().defaultNow())                                         \
  X(QDateTime,              updatedAt,              column().defaultNow())                                         \
  X(std::optional<QString>, workspaceId,            column())                                                      \
  X(std::optional<QString>, lastModifiedByUserId,   column())
// clang-format on

QUORVI_DECLARE_TABLE(StudentGroupTransfersTable, StudentGroupTransferRow, StudentGroupTransfersCompanion,
                     QUORVI_STUDENT_GROUP_TRANSFERS_COLUMNS,
                     /// The nine required columns, in column order.
                     [[nodiscard]] static StudentGroupTransfersCompanion insert(
                         QString operationId, QString studentId, QString fromGroupId, QString toGroupId,
                         QString fromGroupNameSnapshot, QString toGroupNameSnapshot, QDateTime membershipTransferDate,
                         QDateTime financialEffectiveDate, QString financialMode);)

// parent_portal_links: the teacher side's record of each student's
// read-only parent-portal link: token, visible sections (a JSON array of
// section keys), active flag and whether the backend has the current state.
// `token` is NOT NULL as well as UNIQUE: a row without a token could never
// be read back.
// clang-format off
#define QUORVI_PARENT_PORTAL_LINKS_COLUMNS(X)                                                              \
  X(QString,                  id,            column().primaryKey().uuidV4Default())                       \
  X(QString,                  studentId,     column().references("students", "id", OnDelete::cascade))    \
  X(QString,                  token,         column().unique())                                           \
  X(QString,                  permissions,   column())                                                    \
  X(bool,                     isActive,      column().defaultValue(true))                                 \
  X(std::optional<QDateTime>, lastVisitedAt, column())                                                    \
  X(QDateTime,                createdAt,     column().defaultNow())                                       \
  X(QDateTime,                updatedAt,     column().defaultNow())                                       \
  X(bool,                     isSynced,      column().defaultValue(false))
// clang-format on

QUORVI_DECLARE_TABLE(ParentPortalLinksTable, ParentPortalLinkData, ParentPortalLinksCompanion,
                     QUORVI_PARENT_PORTAL_LINKS_COLUMNS,
                     [[nodiscard]] static ParentPortalLinksCompanion insert(QString studentId, QString token,
                                                                            QString permissions);)

}  // namespace quorvi
