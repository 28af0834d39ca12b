#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/student_tables.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

/// Join moments wished per key (group id or student id). A missing key or an
/// invalid date-time means that no moment is wished.
using JoinMoments = QHash<QString, QDateTime>;

/// Outcome of a bulk import: committed students and failed ones.
struct BulkInsertResult {
  int added = 0;
  int failed = 0;
  /// The ids of the students inserted, in the order given.
  QStringList insertedIds;
  friend bool operator==(const BulkInsertResult&, const BulkInsertResult&) = default;
};

/// The students table and the memberships that follow a student's group
/// list. Every local change of a student row is queued in the workspace
/// outbox; every write of several statements runs in one transaction.
class StudentDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Students that are not soft-deleted, in table order.
  [[nodiscard]] std::vector<StudentData> getAllStudents();
  /// The row with that id, soft-deleted or not.
  [[nodiscard]] std::optional<StudentData> getStudentById(const QString& id);
  /// The rows with those ids, soft-deleted ones included; no query for an empty list.
  [[nodiscard]] std::vector<StudentData> getStudentsByIds(const QStringList& ids);
  /// The open memberships of every group and student.
  [[nodiscard]] std::vector<GroupMemberData> getAllGroupMembers();
  /// The open memberships of one student, in table order.
  [[nodiscard]] std::vector<GroupMemberData> getOpenMembershipsOfStudent(const QString& studentId);

  /// Inserts the student stamped with the workspace and user, one open
  /// membership per group, and queues the outbox row. A companion without
  /// an id gets a new one first.
  void insertStudent(const StudentsCompanion& student, const std::optional<QString>& userId,
                     const QStringList& groupIds, const JoinMoments& joinedAtByGroup,
                     const std::optional<QString>& workspaceId);

  /// Writes the present columns over the stored row (absent ones stay as
  /// stored), queues it and reconciles its memberships with `groupIds`.
  /// False, with nothing written, when no row has the companion's id.
  bool updateStudent(const StudentsCompanion& student, const std::optional<QString>& userId,
                     const QStringList& groupIds, const JoinMoments& joinedAtByGroup);

  /// Soft delete; gives the number of student rows changed (0 or 1).
  qint64 deleteStudentById(const QString& id, const std::optional<QString>& userId);

  /// Each student in a transaction of its own, joined to `groupId`; a
  /// failing student is counted and the others go on.
  BulkInsertResult bulkInsertStudentsWithGroup(const std::vector<StudentsCompanion>& students,
                                               const QString& groupId, const std::optional<QString>& userId,
                                               const JoinMoments& joinedAtByStudent,
                                               const std::optional<QString>& workspaceId);

  /// Stores a pulled row as synced: inserted, or its present columns written
  /// over the local row.
  void applyRemoteUpsert(const StudentsCompanion& student);

  /// Marks the row pushed; gives the number of rows changed.
  qint64 markSynced(const QString& id);

  /// `wished` to the whole second, or one second after the student's latest
  /// join of the group when that is not earlier: (group, student, joined_at)
  /// stays unique and a new membership starts after every earlier one.
  [[nodiscard]] QDateTime nextJoinedAt(const QDateTime& wished, const QString& groupId, const QString& studentId);

private:
  void enqueueWorkspaceSync(const QString& studentId, const std::optional<QString>& workspaceId);
  void insertStamped(StudentsCompanion student, const std::optional<QString>& userId,
                     const std::optional<QString>& workspaceId, const QStringList& groupIds,
                     const JoinMoments& joinedAtByGroup);
  void insertMembership(const QString& groupId, const QString& studentId, const QDateTime& joinedAt);
  void reconcileMemberships(const QString& studentId, const QStringList& groupIds,
                            const JoinMoments& joinedAtByGroup);
};

}  // namespace quorvi
