#include "core/database/tables/student_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

QUORVI_DEFINE_TABLE(StudentGroupsTable, "student_groups", QUORVI_STUDENT_GROUPS_COLUMNS)

StudentGroupsCompanion StudentGroupsCompanion::insert(QString teacherId, QString name) {
  StudentGroupsCompanion c;
  c.teacherId = std::move(teacherId);
  c.name = std::move(name);
  return c;
}

QUORVI_DEFINE_TABLE(StudentsTable, "students", QUORVI_STUDENTS_COLUMNS)

StudentsCompanion StudentsCompanion::insert(QString teacherId, QString name) {
  StudentsCompanion c;
  c.teacherId = std::move(teacherId);
  c.name = std::move(name);
  return c;
}

// One period per join moment: the same student may hold several periods in
// one group as long as they start at different seconds.
QUORVI_DEFINE_TABLE(GroupMembersTable, "group_members", QUORVI_GROUP_MEMBERS_COLUMNS,
                    TableOptions().uniqueKey({u"group_id"_s, u"student_id"_s, u"joined_at"_s}))

GroupMembersCompanion GroupMembersCompanion::insert(QString groupId, QString studentId) {
  GroupMembersCompanion c;
  c.groupId = std::move(groupId);
  c.studentId = std::move(studentId);
  return c;
}

QUORVI_DEFINE_TABLE(StudentGroupTransfersTable, "student_group_transfers", QUORVI_STUDENT_GROUP_TRANSFERS_COLUMNS)

StudentGroupTransfersCompanion StudentGroupTransfersCompanion::insert(
    QString operationId, QString studentId, QString fromGroupId, QString toGroupId, QString fromGroupNameSnapshot,
    QString toGroupNameSnapshot, QDateTime membershipTransferDate, QDateTime financialEffectiveDate,
    QString financialMode) {
  StudentGroupTransfersCompanion c;
  c.operationId = std::move(operationId);
  c.studentId = std::move(studentId);
  c.fromGroupId = std::move(fromGroupId);
  c.toGroupId = std::move(toGroupId);
  c.fromGroupNameSnapshot = std::move(fromGroupNameSnapshot);
  c.toGroupNameSnapshot = std::move(toGroupNameSnapshot);
  c.membershipTransferDate = std::move(membershipTransferDate);
  c.financialEffectiveDate = std::move(financialEffectiveDate);
  c.financialMode = std::move(financialMode);
  return c;
}

QUORVI_DEFINE_TABLE(ParentPortalLinksTable, "parent_portal_links", QUORVI_PARENT_PORTAL_LINKS_COLUMNS)

ParentPortalLinksCompanion ParentPortalLinksCompanion::insert(QString studentId, QString token, QString permissions) {
  ParentPortalLinksCompanion c;
  c.studentId = std::move(studentId);
  c.token = std::move(token);
  c.permissions = std::move(permissions);
  return c;
}

}  // namespace quorvi
