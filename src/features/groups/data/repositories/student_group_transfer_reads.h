#pragma once

#include "core/database/tables/student_tables.h"

#include <QString>

#include <vector>

namespace quorvi {

class DatabaseConnection;

/// A student's group transfers, newest transfer first.
[[nodiscard]] std::vector<StudentGroupTransferRow> readStudentGroupTransfers(DatabaseConnection& connection,
                                                                             const QString& studentId);

}  // namespace quorvi
