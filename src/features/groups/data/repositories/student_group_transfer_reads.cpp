/*
 * One bound query maps the student's stored transfer records; a student without any gives an empty
 * vector, and transfers sharing a date come in no fixed order.
 */
#include "features/groups/data/repositories/student_group_transfer_reads.h"

#include "core/database/database_connection.h"

namespace quorvi {

std::vector<StudentGroupTransferRow> readStudentGroupTransfers(DatabaseConnection& connection,
                                                               const QString& studentId) {
  return connection.select(
      StudentGroupTransfersTable::instance(),
      "SELECT * FROM student_group_transfers WHERE student_id = ? ORDER BY membership_transfer_date DESC",
      {SqlValue(studentId)});
}

}  // namespace quorvi
