#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/student_credit_ledger.h"
#include "features/students/domain/student.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

class FinanceReadRepository;

/// What the credit audit screen shows: the audit rows, highest credit
/// first, and the students' names by id.
struct CreditAuditData {
  std::vector<StudentCreditAuditRow> rows;
  QHash<QString, QString> studentNames;

  /// The student's name, or his id when none is known.
  [[nodiscard]] QString nameOf(const QString& studentId) const;

  friend bool operator==(const CreditAuditData&, const CreditAuditData&) = default;
};

/// Reads the audit once: a failed audit read is the failure; a failed
/// student read only leaves the names empty.
[[nodiscard]] Result<CreditAuditData> loadCreditAuditData(
    FinanceReadRepository& reads, const std::function<Result<std::vector<Student>>()>& allStudents);

}  // namespace quorvi
